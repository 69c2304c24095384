#include "handheld/keyboard.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/handheld/handheld_fixture.h"
#include "tests/handheld/screen_script.h"

namespace {

constexpr uint32_t kWhole = 0xF800;       // whole keyboard, centre cell highlighted
constexpr uint32_t kWholeOuter = 0x001F;  // whole keyboard, another cell highlighted

// Highlight colour of cell (column, row) in a fixture sprite sheet.
uint16_t sprite_colour(int column, int row) { return static_cast<uint16_t>(0x0100 * (1 + column + 3 * row)); }

SDL_Surface* solid(int w, int h, uint16_t colour) {
  SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xF800, 0x07E0, 0x001F, 0);
  SDL_FillRect(s, nullptr, colour);
  return s;
}

// Writes a keyboard image set under ./graphics/name/, leaving out the image `skip`.
void make_image_set(const std::string& name, int skip = -1) {
  mkdir("graphics", 0755);
  std::string dir = "graphics/" + name;
  mkdir(dir.c_str(), 0755);
  for (int i = 0; i < OSK_IMAGE_COUNT; i++) {
    if (i == skip) continue;
    SDL_Surface* image;
    if (i % 3 == 2) {
      image = solid(192, 192, 0);
      for (int row = 0; row < 3; row++)
        for (int column = 0; column < 3; column++) {
          SDL_Rect cell = {static_cast<Sint16>(64 * column), static_cast<Sint16>(64 * row), 64, 64};
          SDL_FillRect(image, &cell, sprite_colour(column, row));
        }
    } else {
      image = solid(OSK_SIZE, OSK_SIZE, i % 3 == 0 ? kWhole : kWholeOuter);
    }
    std::string path = dir + osk_image_names[i];
    SDL_SaveBMP(image, path.c_str());  // the loader goes by content, not by name
    SDL_FreeSurface(image);
  }
}

uint16_t pixel(SDL_Surface* s, int x, int y) {
  return static_cast<uint16_t*>(s->pixels)[y * s->pitch / 2 + x];
}

input_event buttons_event(uint32_t buttons) {
  input_event e = {};
  e.buttons = buttons;
  return e;
}

input_event touch_event(uint16_t state, int x, int y) {
  input_event e = {};
  e.touch_state = state;
  e.touch_x = static_cast<uint16_t>(x);
  e.touch_y = static_cast<uint16_t>(y);
  return e;
}

class Keyboard : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    surface_ = screen;
    osk_attach(surface_);
    osk_reset();
  }
  void TearDown() override {
    osk_reset();
    osk_attach(nullptr);
    HandheldTest::TearDown();
  }

  // Polls like the menu does until the script is done, typing what the keyboard gives.
  template <typename Code>
  std::string type_until_done(const input_script& script, Code code) {
    std::string typed;
    while (!script.done()) {
      input_event event;
      read_input(&event);
      if (int c = code(event)) typed += static_cast<char>(c);
    }
    return typed;
  }

  // Presses each button set once (with a release between) and returns the codes given.
  std::vector<int> press_all(const std::vector<uint32_t>& presses) {
    std::vector<int> codes;
    for (uint32_t buttons : presses) {
      int code = osk_stick_char(buttons_event(buttons));
      if (code) codes.push_back(code);
      osk_stick_char(buttons_event(0));
    }
    return codes;
  }

  SDL_Surface* surface_ = nullptr;
};

TEST_F(Keyboard, StickAndFaceButtonsPickCharacters) {
  struct {
    const char* what;
    std::vector<uint32_t> presses;  // the last press gives the code
    int code;
  } cases[] = {
      {"up-left X on letters", {PAD_UP | PAD_LEFT | PAD_X}, 'b'},
      {"no direction forward", {PAD_FORWARD}, OSK_BACKSPACE},
      {"no direction bottom is space", {PAD_X}, ' '},
      {"rewind then A gives a digit", {PAD_REWIND, PAD_A}, '5'},
      {"to-end then down-right back", {PAD_TO_END, PAD_DOWN | PAD_RIGHT | PAD_BACK}, 'X'},
      {"symbols: up forward", {PAD_REWIND, PAD_TO_END, PAD_UP | PAD_FORWARD}, '"'},
      {"two toggles cancel", {PAD_REWIND, PAD_REWIND, PAD_RIGHT | PAD_A}, 'q'},
      {"left and right together is the centre", {PAD_LEFT | PAD_RIGHT | PAD_BACK}, 'm'},
      {"digits: down-left right", {PAD_REWIND, PAD_DOWN | PAD_LEFT | PAD_A}, '7'},
      {"digits: centre-left bottom is clear", {PAD_REWIND, PAD_LEFT | PAD_X}, OSK_CLEAR},
      {"menu button", {PAD_MENU}, OSK_MENU},
      {"panel button", {PAD_PANEL}, OSK_PANEL},
  };
  for (const auto& c : cases) {
    osk_reset();
    std::vector<int> codes = press_all(c.presses);
    ASSERT_FALSE(codes.empty()) << c.what;
    EXPECT_EQ(codes.back(), c.code) << c.what;
  }
}

// The whole character table, page by page as the keyboard's layout gives it:
// per cell (row, column) the codes of the top, left, bottom and right slots, 0
// for an empty slot.
const int layout[4][3][3][4] = {
    // lower-case letters
    {{{0x2C, 0x61, 0x62, 0x63}, {0x2E, 0x64, 0x65, 0x66}, {0x21, 0x67, 0x68, 0x69}},
     {{0x2D, 0x6A, 0x6B, 0x6C}, {0x08, 0x6D, 0x20, 0x6E}, {0x7C, 0x6F, 0x70, 0x71}},
     {{0x28, 0x72, 0x73, 0x74}, {0x3A, 0x75, 0x76, 0x77}, {0x29, 0x78, 0x79, 0x7A}}},
    // capitals
    {{{0x5E, 0x41, 0x42, 0x43}, {0x5C, 0x44, 0x45, 0x46}, {0x2A, 0x47, 0x48, 0x49}},
     {{0x5F, 0x4A, 0x4B, 0x4C}, {0x08, 0x4D, 0x20, 0x4E}, {0x22, 0x4F, 0x50, 0x51}},
     {{0x3D, 0x52, 0x53, 0x54}, {0x3B, 0x55, 0x56, 0x57}, {0x2F, 0x58, 0x59, 0x5A}}},
    // digits
    {{{0x00, 0x15, 0x00, 0x31}, {0x0E, 0x16, 0x00, 0x32}, {0x0C, 0x17, 0x00, 0x33}},
     {{0x09, 0x18, 0x0C, 0x34}, {0x08, 0x19, 0x20, 0x35}, {0x13, 0x1A, 0x0D, 0x36}},
     {{0x0F, 0x1B, 0x10, 0x37}, {0x12, 0x1C, 0x11, 0x38}, {0x2E, 0x1D, 0x30, 0x39}}},
    // symbols
    {{{0x2C, 0x28, 0x2E, 0x29}, {0x22, 0x3C, 0x27, 0x3E}, {0x2D, 0x5B, 0x5F, 0x5D}},
     {{0x21, 0x7B, 0x3F, 0x7D}, {0x08, 0x00, 0x20, 0x00}, {0x2B, 0x5C, 0x3D, 0x2F}},
     {{0x3A, 0x40, 0x3B, 0x23}, {0x7E, 0x24, 0x60, 0x25}, {0x2A, 0x5E, 0x7C, 0x26}}},
};
const char* const page_names[4] = {"lower case", "capitals", "digits", "symbols"};

// Calls check(page, row, column, slot) for every one of the 144 places.
template <typename Check>
void for_every_place(Check check) {
  for (int page = 0; page < 4; page++)
    for (int row = 0; row < 3; row++)
      for (int column = 0; column < 3; column++)
        for (int slot = 0; slot < 4; slot++) check(page, row, column, slot);
}

TEST_F(Keyboard, EveryCharacterOfEveryPageByStick) {
  const uint32_t rows[3] = {PAD_UP, 0, PAD_DOWN};
  const uint32_t columns[3] = {PAD_LEFT, 0, PAD_RIGHT};
  const uint32_t slots[4] = {PAD_FORWARD, PAD_BACK, PAD_X, PAD_A};
  for_every_place([&](int page, int row, int column, int slot) {
    osk_reset();
    // To-end toggles capitals, rewind toggles digits.
    if (page & 1) press_all({PAD_TO_END});
    if (page & 2) press_all({PAD_REWIND});
    ASSERT_EQ(osk_page(), page);
    EXPECT_EQ(osk_stick_char(buttons_event(rows[row] | columns[column] | slots[slot])),
              layout[page][row][column][slot])
        << page_names[page] << ", cell (" << row << ", " << column << "), slot " << slot;
  });
}

TEST_F(Keyboard, EveryCharacterOfEveryPageByTouch) {
  const int ox = osk_origin_x(), oy = osk_origin_y();
  // The square of each slot within a cell, as (row, column) of 17-pixel squares.
  const int squares[4][2] = {{0, 1}, {1, 0}, {2, 1}, {1, 2}};
  for_every_place([&](int page, int row, int column, int slot) {
    osk_reset();
    // A sideways swipe toggles digits, an upright one capitals.
    if (page & 1) osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_DOWN, ox + 75, oy + 75));
    if (page & 2) osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_RIGHT, ox + 75, oy + 75));
    ASSERT_EQ(osk_page(), page);
    const int x = ox + 50 * column + 17 * squares[slot][1] + 8;
    const int y = oy + 50 * row + 17 * squares[slot][0] + 8;
    EXPECT_EQ(osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_TAP, x, y)),
              layout[page][row][column][slot])
        << page_names[page] << ", cell (" << row << ", " << column << "), slot " << slot;
  });
}

TEST_F(Keyboard, EmptySlotGivesNothing) {
  EXPECT_TRUE(press_all({PAD_REWIND, PAD_UP | PAD_LEFT | PAD_FORWARD}).empty());
  osk_reset();
  EXPECT_TRUE(press_all({PAD_REWIND, PAD_TO_END, PAD_BACK}).empty());
}

TEST_F(Keyboard, HeldButtonGivesOneCharacterPerPress) {
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_X)), ' ');
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_X)), 0);
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_X)), 0);
  // Moving the stick while holding still gives nothing.
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_X | PAD_UP)), 0);
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_UP)), 0);
  EXPECT_EQ(osk_stick_char(buttons_event(PAD_UP | PAD_X)), 'e');
  // A held page toggle switches once.
  osk_stick_char(buttons_event(0));
  osk_stick_char(buttons_event(PAD_REWIND));
  osk_stick_char(buttons_event(PAD_REWIND));
  EXPECT_EQ(osk_page(), 2);
}

TEST_F(Keyboard, TypesANameWithTheStickThroughScriptedInput) {
  // "go9": g is up-right left slot, o right left slot, then digits, 9 down-right right slot.
  input_script script;
  script.hold(PAD_UP | PAD_RIGHT).idle(30).press(PAD_BACK, 50);
  script.release(PAD_UP).idle(30).press(PAD_BACK, 200).release(PAD_RIGHT);
  script.press(PAD_REWIND);
  script.hold(PAD_DOWN | PAD_RIGHT).idle(30).press(PAD_A).release(PAD_DOWN | PAD_RIGHT);
  std::string typed = type_until_done(script, [](const input_event& e) { return osk_stick_char(e); });
  EXPECT_EQ(typed, "go9");
  EXPECT_EQ(osk_page(), 2);
}

TEST_F(Keyboard, StickMovesTheHighlightedCell) {
  struct {
    uint32_t buttons;
    int row, column;
  } cases[] = {
      {0, 1, 1},         {PAD_UP, 0, 1},          {PAD_DOWN | PAD_LEFT, 2, 0},
      {PAD_RIGHT, 1, 2}, {PAD_UP | PAD_DOWN, 1, 1},
  };
  for (const auto& c : cases) {
    osk_stick_char(buttons_event(c.buttons));
    EXPECT_EQ(osk_cell_row(), c.row) << c.buttons;
    EXPECT_EQ(osk_cell_column(), c.column) << c.buttons;
  }
}

TEST_F(Keyboard, TapsPickTheCharacterUnderThePen) {
  osk_move(0, 0);
  int ox = osk_origin_x(), oy = osk_origin_y();
  ASSERT_EQ(ox, 170);
  ASSERT_EQ(oy, 90);
  struct {
    int dx, dy;
    int code;
  } cases[] = {
      {25, 8, ','},      // top square of cell (0, 0)
      {8, 25, 'a'},      // left square
      {25, 42, 'b'},     // bottom square
      {42, 25, 'c'},     // right square
      {25, 25, 0},       // centre square
      {3, 3, 0},         // corner square
      {50 + 25, 50 + 8, OSK_BACKSPACE},
      {50 + 25, 50 + 40, ' '},
      {100 + 49, 100 + 25, 'z'},  // last column inside
      {100 + 25, 100 + 34, 'y'},  // first pixel of the bottom square
      {100 + 25, 100 + 33, 0},
      {0, 25, 0},        // on the left edge: outside
      {150, 25, 0},      // on the right edge: outside
      {-5, 25, 0},
  };
  for (const auto& c : cases) {
    input_event tap = touch_event(TOUCH_RELEASED | TOUCH_TAP, ox + c.dx, oy + c.dy);
    EXPECT_EQ(osk_touch_char(tap), c.code) << c.dx << "," << c.dy;
  }
  // Only a released touch counts.
  EXPECT_EQ(osk_touch_char(touch_event(TOUCH_HELD, ox + 25, oy + 8)), 0);
}

TEST_F(Keyboard, TypesANameWithTapsAndSwipesThroughScriptedInput) {
  osk_move(-20, -30);
  int ox = osk_origin_x(), oy = osk_origin_y();
  ASSERT_EQ(ox, 150);
  ASSERT_EQ(oy, 60);
  input_script script;
  script.tap(ox + 58, oy + 25);                      // cell (0, 1) left: d
  script.tap(ox + 100 + 25, oy + 42);                // cell (0, 2) bottom: h
  script.swipe(ox + 60, oy + 100, ox + 60, oy + 60); // up: capitals
  script.tap(ox + 50 + 42, oy + 100 + 25);           // cell (2, 1) right: W
  script.swipe(ox + 120, oy + 60, ox + 160, oy + 60);  // ends outside: nothing
  script.swipe(ox + 60, oy + 60, ox + 10, oy + 60);    // left: digits
  script.tap(ox + 42, oy + 25);                      // cell (0, 0) right on symbols: )
  script.tap(ox + 25, oy + 25);                      // a centre square: nothing
  std::string typed = type_until_done(script, [](const input_event& e) {
    return e.touch_state & TOUCH_RELEASED ? osk_touch_char(e) : 0;
  });
  EXPECT_EQ(typed, "dhW)");
  EXPECT_EQ(osk_page(), 3);
}

TEST_F(Keyboard, SwipesSwitchPagesOnlyInside) {
  int ox = osk_origin_x(), oy = osk_origin_y();
  EXPECT_EQ(osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_RIGHT, ox + 100, oy + 50)), 0);
  EXPECT_EQ(osk_page(), 2);
  EXPECT_EQ(osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_RIGHT, ox + 160, oy + 50)), 0);
  EXPECT_EQ(osk_page(), 2);
  osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_DOWN, ox + 50, oy + 100));
  EXPECT_EQ(osk_page(), 3);
  // A diagonal swipe counts as sideways.
  osk_touch_char(touch_event(TOUCH_RELEASED | TOUCH_SWIPE_LEFT | TOUCH_SWIPE_UP, ox + 10, oy + 10));
  EXPECT_EQ(osk_page(), 1);
  EXPECT_TRUE(osk_dirty());
}

TEST_F(Keyboard, MoveAndHitUseTheSurfaceSize) {
  osk_move(-20, -30);
  EXPECT_EQ(osk_origin_x(), 320 - 20 - 150);
  EXPECT_EQ(osk_origin_y(), 240 - 30 - 150);
  EXPECT_TRUE(osk_hit(touch_event(TOUCH_HELD, 151, 61)));
  EXPECT_FALSE(osk_hit(touch_event(TOUCH_HELD, 150, 61)));
  EXPECT_FALSE(osk_hit(touch_event(TOUCH_HELD, 300, 100)));
  EXPECT_TRUE(osk_hit(touch_event(TOUCH_HELD, 299, 209)));
}

TEST_F(Keyboard, DrawsTheWholeImageAndTheHighlightOfTheCell) {
  make_image_set("default");
  ASSERT_EQ(osk_load(), 1);
  ASSERT_TRUE(osk_loaded());
  int ox = osk_origin_x(), oy = osk_origin_y();

  osk_draw();
  EXPECT_FALSE(osk_dirty());
  EXPECT_EQ(pixel(surface_, ox + 10, oy + 10), kWhole);
  EXPECT_EQ(pixel(surface_, ox + 43, oy + 43), sprite_colour(1, 1));
  EXPECT_EQ(pixel(surface_, ox + 106, oy + 106), sprite_colour(1, 1));
  EXPECT_EQ(pixel(surface_, ox + 107, oy + 107), kWhole);
  EXPECT_EQ(pixel(surface_, ox - 1, oy - 1), 0);

  osk_stick_char(buttons_event(PAD_DOWN | PAD_RIGHT));
  EXPECT_TRUE(osk_dirty());
  osk_draw();
  EXPECT_EQ(pixel(surface_, ox + 10, oy + 10), kWholeOuter);
  EXPECT_EQ(pixel(surface_, ox + 86, oy + 86), sprite_colour(2, 2));
  EXPECT_EQ(pixel(surface_, ox + 149, oy + 149), sprite_colour(2, 2));
  EXPECT_EQ(pixel(surface_, ox + 85, oy + 85), kWholeOuter);
}

TEST_F(Keyboard, PrefersTheDefaultSetIgnoringCase) {
  make_image_set("alpha", 0);  // broken, so loading it would end the program
  make_image_set("DeFault");
  EXPECT_EQ(osk_load(), 1);
  osk_reset();
  make_image_set("zeta");
  std::filesystem::remove_all("graphics/DeFault");
  std::filesystem::remove_all("graphics/alpha");
  EXPECT_EQ(osk_load(), 1);  // the only set left
}

// Runs osk_load in a child, which must end with status 1 after printing message on
// standard output.
void expect_load_fails(const std::filesystem::path& folder, const std::string& message) {
  std::string out = folder / "stdout.txt";
  EXPECT_EXIT(
      {
        if (!freopen(out.c_str(), "w", stdout)) exit(3);
        osk_load();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EQ(read_file(out), message);
}

TEST_F(Keyboard, MissingGraphicsDirectoryEndsWithStatusOne) {
  expect_load_fails(folder, "no keyboard skin in ./graphics/ directory !\n");
}

TEST_F(Keyboard, GraphicsDirectoryWithoutSetsEndsWithStatusOne) {
  mkdir("graphics", 0755);
  write_file("graphics/keys.png", "not a set");
  expect_load_fails(folder, "no keyboard skin in ./graphics/ directory !\n");
}

TEST_F(Keyboard, MissingImageEndsWithStatusOneNamingIt) {
  struct {
    int skip;
    const char* message;
  } cases[] = {
      {0, "can't load image ./graphics/default//keys.png\n"},
      {4, "can't load image ./graphics/default//keys_c_t.png\n"},
      {11, "can't load image ./graphics/default//nums_s_c.png\n"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all("graphics");
    make_image_set("default", c.skip);
    expect_load_fails(folder, c.message);
  }
  // An image that exists but is not an image fails the same way.
  std::filesystem::remove_all("graphics");
  make_image_set("default");
  write_file("graphics/default/nums.png", "garbage");
  expect_load_fails(folder, "can't load image ./graphics/default//nums.png\n");
}

}  // namespace

namespace {

// The set drawn into the build's game folder: whole keyboards of 150 x 150, sprite sheets
// of 3 x 3 tiles of 64 x 64, see-through where no cell is, so that blits only light a cell.
TEST_F(Keyboard, DefaultImageSetFitsTheKeyboardGeometry) {
  ASSERT_TRUE(link_from_game_folder("graphics"));
  for (int i = 0; i < OSK_IMAGE_COUNT; i++) {
    std::string path = std::string("graphics/default") + osk_image_names[i];
    SDL_Surface* image = IMG_Load(path.c_str());
    ASSERT_NE(image, nullptr) << path;
    int size = i % 3 == 2 ? 192 : OSK_SIZE;
    EXPECT_EQ(image->w, size) << path;
    EXPECT_EQ(image->h, size) << path;
    ASSERT_EQ(image->format->BytesPerPixel, 4) << path;
    auto alpha = [image](int x, int y) {
      Uint32 p = static_cast<Uint32*>(image->pixels)[y * image->pitch / 4 + x];
      Uint8 r, g, b, a;
      SDL_GetRGBA(p, image->format, &r, &g, &b, &a);
      return a;
    };
    EXPECT_EQ(alpha(0, 0), 0) << path;  // rounded corner
    if (i % 3 == 2) {
      // Tile (1, 1) shows the keyboard from (43, 43): cell (1, 1) spans 53..96 there.
      EXPECT_EQ(alpha(64 + 5, 64 + 5), 0) << path;
      EXPECT_EQ(alpha(64 + 32, 64 + 32), 255) << path;
    } else {
      EXPECT_EQ(alpha(75, 75), 255) << path;
    }
    SDL_FreeSurface(image);
  }
  // And the keyboard takes it.
  EXPECT_EQ(osk_load(), 1);
  osk_draw();
}

}  // namespace
