// The real platform layer over SDL's dummy video driver: start-up, and the desktop
// keyboard standing in for the device's buttons and stick.
#include <gtest/gtest.h>

#include "handheld/draw.h"
#include "handheld/exit.h"
#include "handheld/input.h"
#include "handheld/platform.h"

namespace {

// Each test opens the video anew and closes it afterwards, with input state reset so that no
// button stays held from the test before.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform = &sdl_platform;
    reset_input_state();
    ASSERT_EQ(init_video(), 1) << SDL_GetError();
  }
  void TearDown() override {
    platform->quit();
    // Clears the global pointer so that nothing draws on the screen of a closed video.
    screen = nullptr;
  }
  // Queues one key event as SDL would report it. A failed ASSERT leaves only this helper, not the
  // test that called it.
  static void key(SDLKey sym, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = sym;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
  }
  // One read of the input, returning the buttons held after it.
  static uint32_t poll_buttons() {
    input_event event;
    read_input(&event);
    return event.buttons;
  }
};

TEST_F(SdlPlatformTest, ScreenIs320By240At16Bits) {
  EXPECT_EQ(screen->w, 320);
  EXPECT_EQ(screen->h, 240);
  EXPECT_EQ(screen->format->BitsPerPixel, 16);
  // Nothing is compared here; the drawing and the flip only have to run on the real screen.
  fill_rect(0, 0, 319, 239, 0xFFFF, 0);
  flip_screen();
}

TEST_F(SdlPlatformTest, DesktopKeysBecomeTheDeviceButtons) {
  const struct {
    SDLKey key;
    uint32_t bit;
  } cases[] = {
      {SDLK_RETURN, PAD_X}, {SDLK_BACKSPACE, PAD_A}, {SDLK_ESCAPE, PAD_MENU}, {SDLK_TAB, PAD_PANEL},
      {SDLK_b, PAD_BACK},   {SDLK_f, PAD_FORWARD},   {SDLK_HOME, PAD_REWIND}, {SDLK_END, PAD_TO_END},
  };
  for (const auto &c : cases) {
    key(c.key, true);
    // A single read after the push has to show the button, and no other bit with it.
    EXPECT_EQ(poll_buttons(), c.bit) << c.key;
    key(c.key, false);
    EXPECT_EQ(poll_buttons(), 0u) << c.key;
  }
  // Every key of the table sets a button of the device.
  for (int k = 0; k < desktop_key_count; k++)
    EXPECT_NE(joystick_button_bit(desktop_keys[k].joystick_button), 0u) << desktop_keys[k].role;
}

TEST_F(SdlPlatformTest, ArrowKeysDriveTheStick) {
  key(SDLK_UP, true);
  key(SDLK_RIGHT, true);
  uint32_t buttons = 0;
  // Only the last of eight reads counts, which leaves the stick time to reach its position before
  // both directions are expected at once.
  for (int k = 0; k < 8; k++)
    buttons = poll_buttons();
  EXPECT_EQ(buttons, PAD_UP | PAD_RIGHT);
  key(SDLK_UP, false);
  key(SDLK_RIGHT, false);
  for (int k = 0; k < 8; k++)
    buttons = poll_buttons();
  EXPECT_EQ(buttons, 0u);
}

}  // namespace
