#pragma once
// Every front-end test runs on the test platform layer with a fresh 320x240 screen,
// fresh input state and its own empty working folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/input.h"
#include "handheld/platform_test.h"
#include "handheld/skin.h"

class HandheldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_platform_start();
    reset_input_state();
    ASSERT_EQ(init_video(), 1);
    fill_screen(0);
    set_default_colors();
    home = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::current_path(folder);
  }

  void TearDown() override {
    free_skin_images();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(folder);
    test_platform_stop();
    screen = nullptr;
  }

  // Counts the screen pixels equal to colour.
  static int count_pixels(Uint16 colour) {
    int n = 0;
    for (int y = 0; y < SCREEN_HEIGHT; y++)
      for (int x = 0; x < SCREEN_WIDTH; x++)
        n += *pixel_at(x, y) == colour;
    return n;
  }

  std::filesystem::path home, folder;
};
