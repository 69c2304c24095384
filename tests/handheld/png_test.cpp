/*
 * Writes PNG files through write_png, write_png_pixels and take_screenshot, then reads them back
 * with libpng to compare bytes. read_png is the path back for RGB files, while the alpha test
 * reads its file itself because it needs four channels. The screenshot tests share the global
 * screenshot_counter, so they set it before the first shot. The write under a size limit runs in a
 * child process, as the limit stays with the process that sets it.
 */
#include <png.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <vector>

#include "handheld/png_writer.h"
#include "handheld_fixture.h"

namespace {

using PngTest = HandheldTest;

struct decoded {
  bool ok;
  int w, h;
  std::vector<uint8_t> rgb;
};

// A file that cannot be opened gives ok false and zero sizes, so callers check ok before they
// index rgb.
decoded read_png(const char *path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  decoded d{false, 0, 0, {}};
  if (!png_image_begin_read_from_file(&image, path))
    return d;
  // The format has to be set before the size is taken: 320x240 in RGB gives 320 * 240 * 3 = 230400
  // bytes.
  image.format = PNG_FORMAT_RGB;
  d.w = (int)image.width, d.h = (int)image.height;
  d.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, which is what lets the test index pixels as (y *
  // 320 + x) * 3.
  d.ok = png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr) != 0;
  return d;
}

TEST_F(PngTest, ScreenIsWrittenAndReadsBackPixelByPixel) {
  // Every pixel different: all 5-6-5 fields get many values, white and black included.
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++)
      *pixel_at(x, y) = (Uint16)(y * 320 + x) * 7;
  *pixel_at(0, 0) = 0xFFFF;
  *pixel_at(1, 0) = 0x0000;
  *pixel_at(2, 0) = 0xF800;
  ASSERT_EQ(write_png("shot.png"), 1);
  decoded d = read_png("shot.png");
  ASSERT_TRUE(d.ok);
  ASSERT_EQ(d.w, 320);
  ASSERT_EQ(d.h, 240);
  int wrong = 0;
  for (int y = 0; y < SCREEN_HEIGHT; y++) {
    for (int x = 0; x < SCREEN_WIDTH; x++) {
      Uint16 p = *pixel_at(x, y);
      const uint8_t *q = &d.rgb[(y * 320 + x) * 3];
      // 5-6-5 widened by shifting: the low bits stay 0.
      wrong += q[0] != ((p >> 11) & 0x1F) << 3 || q[1] != ((p >> 5) & 0x3F) << 2 || q[2] != (p & 0x1F) << 3;
    }
  }
  EXPECT_EQ(wrong, 0);
  // 0xFFFF gives 31 << 3 = 248 for red and blue and 63 << 2 = 252 for green, so white does not
  // come back as 255.
  EXPECT_EQ(std::vector<uint8_t>(d.rgb.begin(), d.rgb.begin() + 9),
            (std::vector<uint8_t>{248, 252, 248, 0, 0, 0, 248, 0, 0}));
}

TEST_F(PngTest, FileThatCannotBeCreatedIsAFailure) {
  EXPECT_EQ(write_png("no-such-folder/shot.png"), 0);
  std::filesystem::create_directory("taken");
  EXPECT_EQ(write_png("taken"), 0);
  EXPECT_TRUE(std::filesystem::is_directory("taken"));
}

// Under a file size limit of 2000 bytes the writes fail part-way through the image;
// ends with 0 when that was reported and no file is left.
[[noreturn]] void write_under_size_limit() {
  // By default this signal ends the process; ignored, the write returns an error that the writer
  // can report.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {2000, 2000};
  setrlimit(RLIMIT_FSIZE, &limit);
  // A flat picture could compress to under 2000 bytes and never reach the limit, so the pixels
  // vary in both directions.
  for (int y = 0; y < SCREEN_HEIGHT; y++)
    for (int x = 0; x < SCREEN_WIDTH; x++)
      *pixel_at(x, y) = (Uint16)((x * 7919 + y * 104729) ^ (x * y));
  int written = write_png("shot.png");
  std::exit(written == 0 && !std::filesystem::exists("shot.png") ? 0 : 1);
}

TEST_F(PngTest, WriteThatFailsHalfWayIsAFailureAndLeavesNoFile) {
  EXPECT_EXIT(write_under_size_limit(), testing::ExitedWithCode(0), "");
}

TEST_F(PngTest, ScreenshotsAreNumberedZeroToNineInTurn) {
  std::filesystem::create_directory("scr");
  // The counter is global and may hold a value from an earlier test.
  screenshot_counter = 0;
  fill_screen(0x07E0);
  for (int k = 0; k < 10; k++)
    take_screenshot();
  EXPECT_EQ(screenshot_counter, 0);
  for (int k = 0; k < 10; k++)
    EXPECT_TRUE(std::filesystem::exists("scr/screenshot_" + std::to_string(k) + ".png")) << k;
  // The eleventh overwrites the first.
  fill_screen(0x001F);
  take_screenshot();
  decoded d = read_png("scr/screenshot_0.png");
  ASSERT_TRUE(d.ok);
  EXPECT_EQ(std::vector<uint8_t>(d.rgb.begin(), d.rgb.begin() + 3), (std::vector<uint8_t>{0, 0, 248}));
  EXPECT_EQ(screenshot_counter, 1);
}

TEST_F(PngTest, FailedScreenshotStillAdvancesTheCounter) {
  // Starting at 9 shows the wrap as well: the failed shot still moves the counter to 0.
  screenshot_counter = 9;
  take_screenshot();
  EXPECT_EQ(screenshot_counter, 0);
  EXPECT_FALSE(std::filesystem::exists("scr"));
}

TEST_F(PngTest, PixelBuffersKeepTheirAlpha) {
  const uint8_t px[2 * 4] = {10, 20, 30, 0, 200, 100, 50, 255};
  ASSERT_EQ(write_png_pixels("two.png", 2, 1, 4, px), 1);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "two.png"));
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> out(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, out.data(), 0, nullptr));
  // Bytes 3 and 7 are the alphas of the two pixels, and byte 4 is the red of the second.
  EXPECT_EQ(out[3], 0);
  EXPECT_EQ(out[4], 200);
  EXPECT_EQ(out[7], 255);
}

}  // namespace
