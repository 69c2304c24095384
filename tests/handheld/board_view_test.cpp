// The game screen on a skin of solid colours: grid, coordinates, star points, stones,
// marks and cursor, the side panel and the game-over dialog, probed pixel by pixel.
#include <set>
#include <utility>

#include "engine/board/strings.h"
#include "game_fixture.h"
#include "handheld/board_view.h"

namespace {

constexpr int kButtonX = 1;

class BoardViewTest : public GameTest {
 protected:
  Uint16 wood() const { return map_rgb(kBoard[0], kBoard[1], kBoard[2]); }

  static int count_in(int x0, int y0, int x1, int y1, Uint16 colour) {
    int n = 0;
    for (int y = y0; y <= y1; y++)
      for (int x = x0; x <= x1; x++)
        n += x >= 0 && y >= 0 && x < SCREEN_WIDTH && y < SCREEN_HEIGHT && *pixel_at(x, y) == colour;
    return n;
  }

  // The text as draw_text would put it at (x, y) in colour: every glyph pixel of it is
  // on the screen, and no other pixel of its cells has that colour.
  static void expect_text(int x, int y, const std::string &text, Uint16 colour) {
    SDL_Surface *real = screen;
    SDL_Surface *scratch = SDL_CreateRGBSurface(0, SCREEN_WIDTH, SCREEN_HEIGHT, 16, 0xF800, 0x07E0, 0x001F, 0);
    screen = scratch;
    fill_screen(colour == 0 ? 1 : 0);
    draw_text(x, y, text.c_str(), colour);
    std::vector<bool> ink(SCREEN_WIDTH * SCREEN_HEIGHT);
    for (int py = 0; py < SCREEN_HEIGHT; py++)
      for (int px = 0; px < SCREEN_WIDTH; px++)
        ink[py * SCREEN_WIDTH + px] = *pixel_at(px, py) == colour;
    screen = real;
    SDL_FreeSurface(scratch);
    int wrong = 0;
    for (int py = y; py < y + current_font.height; py++)
      for (int px = x; px < x + current_font.width * (int)text.size() && px < SCREEN_WIDTH; px++)
        wrong += (*pixel_at(px, py) == colour) != ink[py * SCREEN_WIDTH + px];
    EXPECT_EQ(wrong, 0) << "text \"" << text << "\" at " << x << "," << y;
  }

  // No cursor and no coordinates: only the grid, stars and stones are drawn.
  void plain_board(int n) {
    app_state.settings.go_show_coord = 0;
    start(n);
    set_autoplay(0);
    app_state.settings.go_game_mode = MODE_HUMAN_CPU;
    app_state.setup.computer_player = app_state.setup.to_move;
    set_autoplay(1);
  }
};

TEST_F(BoardViewTest, GridOutlineOnNineteen) {
  plain_board(19);
  draw_board();
  const Uint16 grid = skin_colors.grid_color;
  for (auto [x, y] : {std::pair{52, 12}, {268, 12}, {52, 228}, {268, 228}, {160, 12}, {52, 120}})
    EXPECT_EQ(*pixel_at(x, y), grid) << x << "," << y;
  for (auto [x, y] : {std::pair{51, 12}, {52, 11}, {269, 228}, {268, 229}, {58, 18}})
    EXPECT_EQ(*pixel_at(x, y), wood()) << x << "," << y;
  // Nineteen lines each way, a cell apart.
  for (int k = 0; k < 19; k++) {
    EXPECT_EQ(*pixel_at(52 + 12 * k, 100), grid);
    EXPECT_EQ(*pixel_at(100, 12 + 12 * k), grid);
  }
}

TEST_F(BoardViewTest, CoordinatesAroundTheGrid) {
  const Uint16 coord = skin_colors.coord_color;
  const struct {
    int n;
    int left_x;      // the row numbers' left column
    int top_y;       // the letters above the grid
    int bottom_y;    // below it, -1 for none
  } cases[] = {{19, 52 - 24, 1, -1}, {13, 58 - 34, 2, -1}, {10, 65 - 42, 7, 224}, {9, 64 - 24, 4, 228},
               {5, 80 - 40, 12, 220}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    start(c.n);
    app_state.settings.go_show_coord = 1;
    draw_board();
    const board_geometry g = current_geometry();
    // Top row number n and bottom row 1 on the left, in "%-2d", and on the right in "%2d".
    char text[8];
    snprintf(text, sizeof text, "%-2d", c.n);
    expect_text(c.left_x, g.y0 - 4, text, coord);
    expect_text(c.left_x, g.y0 + g.grid - 4, "1 ", coord);
    snprintf(text, sizeof text, "%2d", c.n);
    expect_text(g.x0 + g.grid + g.cell, g.y0 - 4, text, coord);
    // The letters skip I: column 8 is J.
    expect_text(g.x0 - 3, c.top_y, "A", coord);
    expect_text(point_screen_x(g, c.n - 1) - 3, c.top_y, std::string(1, (char)('A' + c.n - 1 + (c.n > 8))), coord);
    if (c.bottom_y >= 0)
      expect_text(g.x0 - 3, c.bottom_y, "A", coord);
    else
      EXPECT_EQ(count_in(g.x0 - 3, 229, g.x0 + g.grid + 3, 239, coord), 0);
  }
  // Off: nothing in the coordinate colour.
  app_state.settings.go_show_coord = 0;
  draw_board();
  EXPECT_EQ(count_in(0, 0, 319, 239, coord), 0);
}

TEST_F(BoardViewTest, StarPointsOfEveryRowOfTheTable) {
  const struct {
    int n;
    std::set<std::pair<int, int>> stars;
  } cases[] = {
      {5, {{1, 1}, {3, 1}, {1, 3}, {3, 3}, {2, 2}}},
      {6, {{2, 2}, {3, 2}, {2, 3}, {3, 3}}},
      {10, {{2, 2}, {7, 2}, {2, 7}, {7, 7}}},
      {9, {{2, 2}, {6, 2}, {2, 6}, {6, 6}, {4, 4}}},
      {12, {{3, 3}, {8, 3}, {3, 8}, {8, 8}}},
      {19, {{3, 3}, {15, 3}, {3, 15}, {15, 15}, {3, 9}, {9, 3}, {9, 15}, {15, 9}, {9, 9}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    plain_board(c.n);
    draw_board();
    const board_geometry g = current_geometry();
    std::set<std::pair<int, int>> found;
    for (int i = 0; i < c.n; i++)
      for (int j = 0; j < c.n; j++) {
        const int x = point_screen_x(g, i), y = point_screen_y(g, j);
        int marks = 0;
        for (auto [dx, dy] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
          marks += *pixel_at(x + dx, y + dy) == skin_colors.grid_color;
        EXPECT_TRUE(marks == 0 || marks == 4) << i << "," << j;
        if (marks == 4)
          found.insert({i, j});
      }
    EXPECT_EQ(found, c.stars);
  }
}

// Each set's sprite covers w x w pixels from (x - h, y - h), h = (w - 2) / 2.
TEST_F(BoardViewTest, StonesAndTheLastMoveMark) {
  const struct {
    int n, set;
  } cases[] = {{19, 0}, {9, 1}, {5, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    plain_board(c.n);
    app_state.settings.go_game_mode = MODE_HUMAN_HUMAN;
    play(2, 1);  // Black
    play(3, 3);  // White, the last move
    app_state.settings.go_game_mode = MODE_CPU_CPU;  // no cursor
    draw_board();
    const board_geometry g = current_geometry();
    const int w = kSpriteSize[c.set], h = (w - 2) / 2;
    const int bx = point_screen_x(g, 2), by = point_screen_y(g, 1);
    const Uint16 black = sprite_colour(c.set, NODE_BLACK), white = sprite_colour(c.set, NODE_WHITE);
    EXPECT_EQ(count_in(bx - h, by - h, bx - h + w - 1, by - h + w - 1, black), w * w);
    EXPECT_EQ(count_in(bx - h - 1, by - h - 1, bx - h + w, by - h + w, black), w * w);
    // The white stone carries the plus in the black key's colour, h + 1 pixels each way.
    const int wx = point_screen_x(g, 3), wy = point_screen_y(g, 3);
    const Uint16 mark = skin_colors.last_color_black;
    EXPECT_EQ(count_in(wx - h, wy - h, wx - h + w - 1, wy - h + w - 1, mark), 2 * (h + 1) - 1);
    EXPECT_EQ(count_in(wx - h + h / 2, wy, wx - h + h / 2 + h, wy, mark), h + 1);
    EXPECT_EQ(count_in(wx, wy - h + h / 2, wx, wy - h + h / 2 + h, mark), h + 1);
    EXPECT_EQ(count_in(wx - h, wy - h, wx - h + w - 1, wy - h + w - 1, white), w * w - (2 * (h + 1) - 1));
    // On a black last move the plus takes the white key's colour.
    app_state.last_move_x = 2;
    app_state.last_move_y = 1;
    draw_board();
    EXPECT_EQ(count_in(bx - h, by - h, bx - h + w - 1, by - h + w - 1, skin_colors.last_color_white),
              2 * (h + 1) - 1);
    EXPECT_EQ(count_in(wx - h, wy - h, wx - h + w - 1, wy - h + w - 1, mark), 0);
  }
}

TEST_F(BoardViewTest, CursorOnlyWhileAHumanIsToMove) {
  plain_board(9);
  const board_geometry g = current_geometry();
  app_state.cursor_x = 5;
  app_state.cursor_y = 6;
  const int x = point_screen_x(g, 5), y = point_screen_y(g, 6), h = (kSpriteSize[1] - 2) / 2;
  const Uint16 ghost_black = sprite_colour(1, GHOST_BLACK), ghost_white = sprite_colour(1, GHOST_WHITE);
  const struct {
    int mode, auto_play, to_move, computer;
    Uint16 ghost;  // 0: none
  } cases[] = {
      {MODE_HUMAN_CPU, 1, BLACK, BLACK, 0},         {MODE_HUMAN_CPU, 1, BLACK, WHITE, ghost_black},
      {MODE_HUMAN_CPU, 0, WHITE, WHITE, ghost_white}, {MODE_CPU_CPU, 1, BLACK, WHITE, 0},
      {MODE_HUMAN_HUMAN, 1, WHITE, WHITE, ghost_white},
  };
  for (const auto &c : cases) {
    app_state.settings.go_game_mode = c.mode;
    set_autoplay(c.auto_play);
    app_state.setup.to_move = c.to_move;
    app_state.setup.computer_player = c.computer;
    draw_board();
    const int cell = kSpriteSize[1] * kSpriteSize[1];
    const int last = kSpriteSize[1] - 1;
    EXPECT_EQ(count_in(x - h, y - h, x - h + last, y - h + last, ghost_black), c.ghost == ghost_black ? cell : 0);
    EXPECT_EQ(count_in(x - h, y - h, x - h + last, y - h + last, ghost_white), c.ghost == ghost_white ? cell : 0);
  }
}

TEST_F(BoardViewTest, SidePanelTextsInTheirRowsAndColours) {
  const skin_colors_record &k = skin_colors;
  start(19);
  play(3, 15);
  play(15, 3);
  panel_visible = 1;
  const struct {
    int mode, to_move, game_over, auto_play;
    const char *title, *side, *state;
  } cases[] = {
      {MODE_HUMAN_CPU, BLACK, 0, 1, "Human vs PSP", "Black to play", ""},
      {MODE_HUMAN_CPU, WHITE, 0, 1, "Human vs PSP", "White to play", "PSP Thinking"},
      {MODE_HUMAN_HUMAN, BLACK, 1, 1, "Human vs Human", "Black to play", "GAME OVER !"},
      {MODE_CPU_CPU, WHITE, 0, 0, "PSP vs PSP", "White to play", ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.title);
    app_state.settings.go_game_mode = c.mode;
    app_state.setup.to_move = c.to_move;
    app_state.setup.computer_player = WHITE;
    app_state.game_over = c.game_over;
    set_autoplay(c.auto_play);
    redraw();
    // The outline in black, its inside restored: the stone at D4 (3, 15) is covered.
    EXPECT_EQ(count_in(5, 5, 125, 5, 0), 121);
    EXPECT_EQ(count_in(5, 205, 125, 205, 0), 121);
    EXPECT_EQ(count_in(5, 5, 5, 205, 0), 201);
    EXPECT_EQ(count_in(125, 5, 125, 205, 0), 201);
    EXPECT_EQ(*pixel_at(6, 6), wood());
    EXPECT_EQ(count_in(6, 6, 124, 204, sprite_colour(0, NODE_BLACK)), 0);
    EXPECT_EQ(count_in(6, 6, 124, 204, k.grid_color), 0);
    expect_text(10, 15, c.title, k.game_color);
    expect_text(10, 35, c.side, c.to_move == BLACK ? k.menu_black_color : k.menu_white_color);
    if (*c.state)
      expect_text(10, 55, c.state, k.game_color);
    else
      EXPECT_EQ(count_in(6, 55, 124, 64, k.game_color), 0);
    expect_text(10, 75, "Last move :", k.menu_white_color);
    expect_text(10, 85, "[2] Q4", k.menu_text_color);
    expect_text(10, 105, "White :", k.menu_white_color);
    expect_text(10, 115, "0 captured", k.menu_text_color);
    expect_text(10, 135, "Black :", k.menu_black_color);
    expect_text(10, 145, "0 captured", k.menu_text_color);
    EXPECT_EQ(count_in(6, 165, 124, 204, k.menu_text_color), 0) << "no comment";
  }
}

TEST_F(BoardViewTest, PanelCountsCaptures) {
  // A white stone surrounded on its four sides by Black on 9x9.
  start(9);
  const std::pair<int, int> moves[] = {{1, 2}, {2, 2}, {3, 2}, {8, 8}, {2, 1}, {7, 7}, {2, 3}};
  for (auto [i, j] : moves)
    play(i, j);
  panel_visible = 1;
  redraw();
  expect_text(10, 115, std::to_string(white_captured) + " captured", skin_colors.menu_text_color);
  EXPECT_EQ(white_captured, 1);
  expect_text(10, 145, "0 captured", skin_colors.menu_text_color);
}

TEST_F(BoardViewTest, CommentLines) {
  const struct {
    const char *comment;
    std::vector<std::string> lines;
  } cases[] = {
      {"Nice move", {"Nice move"}},
      {"1234567890abcdefghijklmnopqrstuvwxyzABCD", {"1234567890abcde", "fghijklmnopqrst"}},
      {"one two three four five six", {"one two three", "four five six"}},
      {"a long way to go yet, friend, and more", {"a long way to", "go yet,"}},
      {"exactly fifteen", {"exactly fifteen"}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.comment);
    start(19);
    play(9, 9);
    sgfAppendComment(app_state.game_tree.current, c.comment);
    panel_visible = 1;
    redraw();
    for (size_t l = 0; l < c.lines.size(); l++)
      expect_text(10, 165 + 10 * (int)l, c.lines[l], skin_colors.menu_text_color);
    EXPECT_EQ(count_in(6, 165 + 10 * (int)c.lines.size(), 124, 204, skin_colors.menu_text_color), 0);
  }
}

TEST_F(BoardViewTest, ResultTexts) {
  EXPECT_STREQ(game_result_text(6.5f), "White wins with 6 points");
  EXPECT_STREQ(game_result_text(-0.5f), "Black wins with 0 points");
  EXPECT_STREQ(game_result_text(0.0f), "No winner, Jigo");
  EXPECT_STREQ(game_result_text(-12.5f), "Black wins with 12 points");
}

// Two passes end the game; the dialog waits for X, then the computer stays quiet and
// moves are ignored while navigation still works.
TEST_F(BoardViewTest, GameOverDialogWaitsForX) {
  start(9);
  play(4, 4);
  human_pass();
  human_pass();
  ASSERT_GT(app_state.pass_count, 1);
  test_platform_step_per_poll(5);
  test_platform_button_at(400, kButtonX, true);
  test_platform_button_at(500, kButtonX, false);
  redraw_needed = 0;
  show_game_over();
  EXPECT_GE(platform->ticks_ms(), 500u);
  EXPECT_EQ(app_state.game_over, 1);
  EXPECT_EQ(auto_play, 0);
  EXPECT_EQ(app_state.pass_count, 0);
  EXPECT_EQ(redraw_needed, 1);
  EXPECT_GE(test_platform_seen().flips, 1);
  // The box: outline in black, its inside the board image, the prompt in the game colour.
  EXPECT_EQ(count_in(15, 80, 295, 80, 0), 281);
  EXPECT_EQ(count_in(15, 125, 295, 125, 0), 281);
  EXPECT_EQ(count_in(15, 80, 15, 125, 0), 46);
  EXPECT_EQ(count_in(16, 81, 294, 124, skin_colors.grid_color), 0);
  expect_text(25, 105, "Game over press X to continue ...", skin_colors.game_color);
  // A lone black stone with nothing to fight owns every empty point: Black
  // leads by 80 less the komi.
  expect_text(25, 95, game_result_text(get_komi_value() - 80.0f), skin_colors.game_color);

  app_state.cursor_x = app_state.cursor_y = 2;
  human_play();
  human_pass();
  EXPECT_EQ(get_move_number(), 3);
  EXPECT_EQ(take_back(), 1);
  EXPECT_EQ(get_move_number(), 2);
  panel_visible = 1;
  redraw();
  expect_text(10, 55, "GAME OVER !", skin_colors.game_color);
}

}  // namespace
