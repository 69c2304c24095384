#include <cstdlib>

#include "handheld_fixture.h"

namespace {

using ExitTest = HandheldTest;

TEST_F(ExitTest, QuitEndsWithTheStatusAndSurvivesAMissingLauncher) {
  // The test layer has no launcher: the handler returns and the process ends normally
  // with the status given.
  EXPECT_EXIT(
      {
        atexit(return_to_launcher);
        quit_app(3);
      },
      testing::ExitedWithCode(3), "");
  EXPECT_EXIT(quit_ok(), testing::ExitedWithCode(0), "");
}

TEST_F(ExitTest, VideoStartFailsWithoutAScreen) {
  // A layer whose video mode cannot be set.
  static platform_ops broken = test_platform;
  broken.set_video_mode = [](int, int, int) -> SDL_Surface * { return nullptr; };
  platform = &broken;
  EXPECT_EQ(init_video(), 0);
  broken.init = [](Uint32) { return -1; };
  EXPECT_EQ(init_video(), 0);
  platform = &test_platform;
}

}  // namespace
