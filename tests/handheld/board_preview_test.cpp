// Draws the default skin's board with stones, coordinates, a last-move mark and the
// cursor as the game screen lays them out, checks the pixels that matter and leaves
// board_preview_<n>.png in the test folder for a person to look at.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/genmove/interface.h"
#include "handheld/app_state.h"
#include "handheld/board_view.h"
#include "handheld/game_control.h"
#include "handheld/png_writer.h"
#include "handheld_fixture.h"

namespace {

class BoardPreviewTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    std::filesystem::create_directory_symlink(std::filesystem::path(QUORVEL_GAME_DIR) / "skins", "skins");
    snprintf(skin_name, SKIN_NAME_SIZE, "default");
    load_skin_config();
  }
  void TearDown() override {
    sgftreeDiscard(&app_state.game_tree);
    HandheldTest::TearDown();
  }
};

struct geometry {
  int n, cell, grid, x0, y0;
  int sx(int i) const { return x0 + i * cell; }
  int sy(int j) const { return y0 + (n - 1 - j) * cell; }
};

geometry preview_geometry(int n) {
  int cell = 240 / (n + 1), grid = cell * (n - 1);
  return {n, cell, grid, (320 - grid) / 2, (240 - grid) / 2};
}

// Rows of the diagram from the top line down, columns left to right: X black, O white.
// The diagram's row r, column c is the point (i, j) = (c, n - 1 - r). The game screen
// draws it as a game of the front end would show it.
void draw_position(const geometry &g, const std::vector<std::string> &rows, int last_i, int last_j, int cursor_i,
                   int cursor_j) {
  const int n = g.n;
  app_state.go_board_width = n;
  app_state.settings.go_show_coord = 1;
  app_state.settings.go_game_mode = MODE_HUMAN_HUMAN;
  app_state.settings.go_handicap = 0;
  app_state.settings.go_level = 1;
  if (app_state.game_tree.root)
    restart_game();
  else
    first_game();
  for (int r = 0; r < (int)rows.size(); r++)
    for (int c = 0; c < (int)rows[r].size(); c++)
      if (rows[r][c] == 'X' || rows[r][c] == 'O')
        engine_add_stone_ij(c, n - 1 - r, rows[r][c] == 'X' ? BLACK : WHITE);
  app_state.last_move_x = last_i;
  app_state.last_move_y = last_j;
  // The cursor shows the colour to move: the other colour of the last move's stone.
  const bool black_moved_last = last_i >= 0 && rows[n - 1 - last_j][last_i] == 'X';
  app_state.setup.to_move = black_moved_last ? WHITE : BLACK;
  app_state.cursor_x = cursor_i;
  app_state.cursor_y = cursor_j;
  draw_board();
}

int luminance(Uint16 p) { return (((p >> 11) & 31) * 8 * 3 + ((p >> 5) & 63) * 4 * 6 + (p & 31) * 8) / 10; }

struct preview_case {
  int n;
  std::vector<std::string> rows;
  int last_i, last_j, cursor_i, cursor_j;
};

TEST_F(BoardPreviewTest, DefaultSkinDrawsAReadableBoardAtEverySize) {
  const preview_case cases[] = {
      {9,
       {".........", ".........", "..OX.X...", "..OXO....", "...OX.X..", "..OX.....", "...O.....",
        ".........", "........."},
       4, 5, 6, 2},
      {13,
       {".............", ".............", "...O.....X...", ".............", "...X...O.....",
        ".............", ".............", ".............", ".............", "...X.....O...",
        "..XO.........", ".............", "............."},
       3, 2, 9, 6},
      {19,
       {"...................", "...................", "...................", "...X.....O.....O...",
        "...................", "..O................", "...................", "...................",
        "...................", "...................", "...................", "...................",
        "...................", "...................", "..X.............X..", "...X...........O...",
        "...O....X......O...", "...................", "..................."},
       8, 2, 10, 10},
      {5, {".....", ".XO..", ".XO..", "..X..", "....."}, 2, 1, 3, 3},
  };
  for (const preview_case &c : cases) {
    SCOPED_TRACE(c.n);
    geometry g = preview_geometry(c.n);
    draw_position(g, c.rows, c.last_i, c.last_j, c.cursor_i, c.cursor_j);
    std::string name = "board_preview_" + std::to_string(c.n) + ".png";
    ASSERT_EQ(write_png((home / name).c_str()), 1);
    // Stone centres: black dark, white light, both far from the wood around them.
    for (int r = 0; r < c.n; r++) {
      for (int col = 0; col < c.n; col++) {
        char stone = c.rows[r][col];
        int x = g.sx(col), y = g.sy(c.n - 1 - r);
        if (stone == 'X' && !(col == c.last_i && c.n - 1 - r == c.last_j)) {
          EXPECT_LT(luminance(*pixel_at(x + 1, y + 1)), 70) << "black at " << col << "," << r;
        }
        if (stone == 'O') {
          EXPECT_GT(luminance(*pixel_at(x + 1, y + 1)), 150) << "white at " << col << "," << r;
        }
      }
    }
    // Wood between lines is a mid tone the stones stand out from.
    int wood = luminance(*pixel_at(g.sx(0) + g.cell / 2, g.sy(0) - g.cell / 2));
    EXPECT_GT(wood, 110);
    EXPECT_LT(wood, 210);
    // Lines and the grid corner are in the grid colour.
    EXPECT_EQ(*pixel_at(g.x0, g.y0), skin_colors.grid_color);
    EXPECT_EQ(*pixel_at(g.x0 + g.grid, g.y0 + g.grid), skin_colors.grid_color);
  }
}

// The settings menu's rows and a page of the help text over the skin's images, laid
// out as those screens draw them: the texts must read clearly on their backgrounds.
TEST_F(BoardPreviewTest, MenuAndHelpTextsReadOnTheirBackgrounds) {
  const struct {
    const char *label, *value;
    int y;
  } rows[] = {
      {"Filename        : ", "new_game.sgf_", 15}, {"Game mode       : ", "Human vs CPU", 25},
      {"Board size      : ", "19", 35},            {"Player color    : ", "black", 45},
      {"Handicap        : ", "0", 55},             {"Komi            : ", "6.5", 65},
      {"Coordinates     : ", "yes", 75},           {"Level           : ", "5", 85},
      {"Skin name       : ", "default", 95},       {"Save Screenshot : ", "0", 105},
      {"Help", "", 125},                           {"New game", "", 145},
      {"Resign game", "", 155},                    {"Load SGF", "", 165},
      {"Save SGF", "", 175},                       {"Back to game", "", 185},
      {"Save config", "", 195},                    {"Exit", "", 215},
  };
  draw_menu_background();
  draw_skin_preview();
  for (int r = 0; r < 18; r++) {
    Uint16 colour = r == 0    ? skin_colors.menu_select_color
                    : r == 17 ? skin_colors.menu_red_color
                    : r == 10 ? skin_colors.menu_green_color
                              : skin_colors.menu_text_color;
    draw_text_on_bg(10, rows[r].y, rows[r].label, colour);
    draw_text_on_bg(130, rows[r].y, rows[r].value, colour);
  }
  draw_text_on_bg(140, 160, "File saved !", skin_colors.menu_note_color);
  ASSERT_EQ(write_png((home / "menu_preview.png").c_str()), 1);
  // Text pixels stand well apart from the background around them.
  int text = luminance(skin_colors.menu_text_color);
  int background = luminance(bg_image_pixel(8, 120));
  EXPECT_GT(std::abs(text - background), 100);

  draw_help_background();
  std::ifstream help(std::filesystem::path(QUORVEL_GAME_DIR) / "help.txt");
  std::string line;
  for (int row = 0; row < 24; row++) {
    if (!std::getline(help, line))
      line.clear();
    line.resize(53, ' ');
    draw_text_on_bg(0, 10 * row, line.c_str(), skin_colors.menu_help_color);
  }
  ASSERT_EQ(write_png((home / "help_preview.png").c_str()), 1);
  EXPECT_GT(std::abs(luminance(skin_colors.menu_help_color) - luminance(bg_image_pixel(316, 120))), 120);
}

}  // namespace

namespace {

// The side panel as the game screen lays it out, over the board image: every text
// colour of the panel must read on the wood.
TEST_F(BoardPreviewTest, SidePanelTextsReadOnTheBoard) {
  draw_position(preview_geometry(19), std::vector<std::string>(19, std::string(19, '.')), -1, -1, 9, 9);
  draw_rect(5, 5, 120, 200, 0, 0);
  restore_board_area(6, 6, 118, 198);
  const struct {
    int y;
    const char *text;
    Uint16 colour;
  } lines[] = {
      {15, "Human vs PSP", skin_colors.game_color},       {35, "Black to play", skin_colors.menu_black_color},
      {55, "PSP Thinking", skin_colors.game_color},       {75, "Last move :", skin_colors.menu_white_color},
      {85, "[12] D4", skin_colors.menu_text_color},       {105, "White :", skin_colors.menu_white_color},
      {115, "3 captured", skin_colors.menu_text_color},   {135, "Black :", skin_colors.menu_black_color},
      {145, "0 captured", skin_colors.menu_text_color},   {165, "A fine move", skin_colors.menu_text_color},
  };
  for (const auto &line : lines)
    draw_text(10, line.y, line.text, line.colour);
  ASSERT_EQ(write_png((home / "panel_preview.png").c_str()), 1);
}

// Smallest luminance gap between colour and the pixels of image in the box (x0, y0) to
// (x1, y1): the text must stand out wherever on the image it is drawn.
int smallest_gap(Uint16 colour, SDL_Surface *image, int x0, int y0, int x1, int y1) {
  int gap = 255;
  for (int y = y0; y <= y1; y++)
    for (int x = x0; x <= x1; x++) {
      const Uint8 *p = (const Uint8 *)image->pixels + y * image->pitch + 3 * x;
      gap = std::min(gap, std::abs(luminance(colour) - luminance(map_rgb(p[0], p[1], p[2]))));
    }
  return gap;
}

// Each text colour over every image that a screen draws it on: the side panel over
// the board, the menu rows and messages over the menu image, the help text and the
// file browser over the help image.
TEST_F(BoardPreviewTest, EveryTextColourReadsOnTheImagesItIsDrawnOver) {
  load_skin_images();
  const skin_colors_record &k = skin_colors;
  SDL_Surface *board = skin_images.board, *menu = skin_images.menu, *help = skin_images.help;
  const struct {
    const char *use;
    Uint16 colour;
    SDL_Surface *image;
    int x0, y0, x1, y1;
  } uses[] = {
      {"panel: game mode", k.game_color, board, 6, 6, 124, 204},
      {"panel: Black's texts", k.menu_black_color, board, 6, 6, 124, 204},
      {"panel: White's texts", k.menu_white_color, board, 6, 6, 124, 204},
      {"panel: values", k.menu_text_color, board, 6, 6, 124, 204},
      {"game over", k.game_color, board, 15, 80, 295, 125},
      {"coordinates", k.coord_color, board, 0, 0, 319, 239},
      {"menu rows", k.menu_text_color, menu, 10, 10, 300, 230},
      {"menu selection", k.menu_select_color, menu, 10, 10, 300, 230},
      {"menu Exit", k.menu_red_color, menu, 10, 210, 300, 225},
      {"menu Help", k.menu_green_color, menu, 10, 120, 300, 135},
      {"menu warning", k.menu_warning_color, menu, 140, 160, 300, 170},
      {"menu note", k.menu_note_color, menu, 140, 160, 300, 170},
      {"help text", k.menu_help_color, help, 0, 0, 319, 239},
      {"browser entries", k.menu_text_color, help, 6, 15, 196, 215},
      {"browser selection", k.menu_select_color, help, 6, 15, 196, 215},
      {"browser warning", k.menu_warning_color, help, 190, 70, 310, 90},
  };
  for (const auto &u : uses) {
    ASSERT_NE(u.image, nullptr) << u.use;
    EXPECT_GT(smallest_gap(u.colour, u.image, u.x0, u.y0, u.x1, u.y1), 60) << u.use;
  }
}

}  // namespace

namespace {

// Opaque pixels of the sprite's centre row (the row that lands on the board point).
int opaque_width(SDL_Surface *sprite) {
  int h = (sprite->w - 2) / 2, n = 0;
  for (int x = 0; x < sprite->w; x++) {
    Uint32 pixel = 0;
    memcpy(&pixel, (const Uint8 *)sprite->pixels + h * sprite->pitch + x * sprite->format->BytesPerPixel,
           sprite->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, sprite->format, &r, &g, &b, &a);
    n += a > 200;
  }
  return n;
}

// A set's stones fill most of the smallest cell they are drawn in without touching the
// stones on the neighbouring points: set 0 on 19x19 (cell 12), set 1 on 12x12 (18),
// set 2 on 8x8 (26).
TEST_F(BoardPreviewTest, StonesOfEachSetFitTheSmallestCellOfTheirBoards) {
  load_skin_images();
  const int smallest_cell[3] = {12, 18, 26};
  for (int set = 0; set < 3; set++) {
    SCOPED_TRACE(set);
    for (int kind : {NODE_BLACK, NODE_WHITE}) {
      int width = opaque_width(skin_images.sprites[set][kind]);
      EXPECT_LT(width, smallest_cell[set]);
      EXPECT_GE(width, smallest_cell[set] * 8 / 10);
    }
    EXPECT_EQ(skin_images.sprites[set][GHOST_BLACK]->w, skin_images.sprites[set][NODE_BLACK]->w);
    EXPECT_EQ(skin_images.sprites[set][GHOST_WHITE]->w, skin_images.sprites[set][NODE_WHITE]->w);
  }
}

}  // namespace
