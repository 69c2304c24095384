/*
 * Runs prepare_record_path over typed names and checks three results together: the return code,
 * the name as edited in place and the path built from it. A name without a dot gains ".sgf", and a
 * refused name stays as typed with an empty path.
 */
#include "handheld/record_name.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(RecordName, SavesInsideTheRecordFolder) {
  struct {
    std::string typed;
    int result;
    std::string name, path;  // name and path after preparing (name unchanged on refusal)
  } cases[] = {
      {"game", 0, "game.sgf", "./sgf/game.sgf"},
      {"", 0, "newgame.sgf", "./sgf/newgame.sgf"},
      {"g.txt", 0, "g.txt", "./sgf/g.txt"},
      {"my game", 0, "my game.sgf", "./sgf/my game.sgf"},
      {".sgf", 0, ".sgf", "./sgf/.sgf"},
      {"../game", 1, "../game", ""},
      {"..", 1, "..", ""},
      {"a..b.sgf", 1, "a..b.sgf", ""},
      {"/etc/passwd", 1, "/etc/passwd", ""},
      {"old/game.sgf", 1, "old/game.sgf", ""},
      {"back\\slash", 0, "back\\slash.sgf", "./sgf/back\\slash.sgf"},
      {std::string(122, 'a'), 0, std::string(122, 'a') + ".sgf",
       "./sgf/" + std::string(122, 'a') + ".sgf"},
      // 123 letters and ".sgf" would pass the 126 characters the buffer keeps.
      {std::string(123, 'a'), 1, std::string(123, 'a'), ""},
      {std::string(126, 'a'), 1, std::string(126, 'a'), ""},
      {std::string(122, 'a') + ".sg", 0, std::string(122, 'a') + ".sg",
       "./sgf/" + std::string(122, 'a') + ".sg"},
  };
  for (const auto& c : cases) {
    char filename[RECORD_NAME_SIZE] = {};
    // The copy includes the terminator, so the longest name here, 126 letters, takes 127 bytes of
    // the buffer.
    memcpy(filename, c.typed.c_str(), c.typed.size() + 1);
    char path[256] = "";
    // Each case starts with an empty path, so the "" expected on refusal means nothing was left in
    // it.
    EXPECT_EQ(prepare_record_path(filename, path, sizeof path), c.result) << c.typed;
    EXPECT_EQ(std::string(filename), c.name) << c.typed;
    EXPECT_EQ(std::string(path), c.path) << c.typed;
  }
}

TEST(RecordName, PathThatDoesNotFitIsRefused) {
  char filename[RECORD_NAME_SIZE] = "game";
  char path[14] = "";
  // The terminator needs a byte too: 14 characters are refused in 14 bytes and fit in 15.
  EXPECT_EQ(prepare_record_path(filename, path, sizeof path), 1);  // "./sgf/game.sgf" is 14
  EXPECT_STREQ(filename, "game");
  char wide[15] = "";
  EXPECT_EQ(prepare_record_path(filename, wide, sizeof wide), 0);
  EXPECT_STREQ(wide, "./sgf/game.sgf");
}

}  // namespace
