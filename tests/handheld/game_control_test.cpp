// Game control on the test layer: geometry and taps, moves and passes into the engine
// and the record, saving and loading, and moving through the record.
#include "engine/board/game_moves.h"
#include "engine/board/options.h"
#include "game_fixture.h"
#include "handheld/file_browser.h"
#include "sgf/sgfnode.h"

namespace {

using GameControlTest = GameTest;

// Hand-worked layout of every board size: cell = 240 / (n + 1), grid = cell * (n - 1),
// the grid centred on the 320x240 screen.
TEST_F(GameControlTest, GeometryAndTapsForEverySize) {
  const struct {
    int n, cell, grid, x0, y0;
  } cases[] = {
      {5, 40, 160, 80, 40},  {6, 34, 170, 75, 35},  {7, 30, 180, 70, 30},  {8, 26, 182, 69, 29},
      {9, 24, 192, 64, 24},  {10, 21, 189, 65, 25}, {11, 20, 200, 60, 20}, {12, 18, 198, 61, 21},
      {13, 17, 204, 58, 18}, {14, 16, 208, 56, 16}, {15, 15, 210, 55, 15}, {16, 14, 210, 55, 15},
      {17, 13, 208, 56, 16}, {18, 12, 204, 58, 18}, {19, 12, 216, 52, 12},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    app_state.go_board_width = c.n;
    board_geometry g = current_geometry();
    EXPECT_EQ(g.cell, c.cell);
    EXPECT_EQ(g.grid, c.grid);
    EXPECT_EQ(g.x0, c.x0);
    EXPECT_EQ(g.y0, c.y0);
    // (0, n-1) is the top-left corner, (n-1, 0) the bottom-right one.
    EXPECT_EQ(point_screen_x(g, 0), c.x0);
    EXPECT_EQ(point_screen_y(g, c.n - 1), c.y0);
    EXPECT_EQ(point_screen_x(g, c.n - 1), c.x0 + c.grid);
    EXPECT_EQ(point_screen_y(g, 0), c.y0 + c.grid);
    // A tap on a point selects it.
    for (int i = 0; i < c.n; i += c.n - 1)
      for (int j = 0; j < c.n; j += 3) {
        ASSERT_EQ(tap_to_cursor(point_screen_x(g, i), point_screen_y(g, j)), 1);
        EXPECT_EQ(app_state.cursor_x, i);
        EXPECT_EQ(app_state.cursor_y, j);
      }
    // Half a cell left of and above the grid still counts; one pixel further does not.
    const int half = c.cell / 2;
    EXPECT_EQ(tap_to_cursor(c.x0 - half, c.y0 - half), 1);
    EXPECT_EQ(app_state.cursor_x, 0);
    EXPECT_EQ(app_state.cursor_y, c.n - 1);
    app_state.cursor_x = app_state.cursor_y = 2;
    EXPECT_EQ(tap_to_cursor(c.x0 - half - 1, c.y0), 0);
    EXPECT_EQ(tap_to_cursor(c.x0, c.y0 - half - 1), 0);
    EXPECT_EQ(tap_to_cursor(c.x0 + c.grid + half + 1, c.y0), 0);
    EXPECT_EQ(app_state.cursor_x, 2);
    EXPECT_EQ(app_state.cursor_y, 2);
  }
  const struct {
    int x, y, hit, i, j;
  } taps19[] = {{57, 12, 1, 0, 18}, {58, 12, 1, 1, 18}, {45, 12, 0, 0, 0}, {268, 228, 1, 18, 0}};
  app_state.go_board_width = 19;
  for (const auto &t : taps19) {
    SCOPED_TRACE(t.x);
    app_state.cursor_x = app_state.cursor_y = 0;
    EXPECT_EQ(tap_to_cursor(t.x, t.y), t.hit);
    EXPECT_EQ(app_state.cursor_x, t.i);
    EXPECT_EQ(app_state.cursor_y, t.j);
  }
}

TEST_F(GameControlTest, CursorWrapsAtTheEdges) {
  start(9);
  app_state.cursor_x = 8;
  app_state.cursor_y = 8;
  cursor_right();
  cursor_up();
  EXPECT_EQ(app_state.cursor_x, 0);
  EXPECT_EQ(app_state.cursor_y, 0);
  cursor_left();
  cursor_down();
  EXPECT_EQ(app_state.cursor_x, 8);
  EXPECT_EQ(app_state.cursor_y, 8);
  EXPECT_EQ(redraw_needed, 1);
}

// Four stones on the 3-3 points of 9x9; White moves first; the root learns HA and the
// stones only with the first move.
TEST_F(GameControlTest, HandicapFourOnNineByNine) {
  start(9, 4);
  EXPECT_EQ(app_state.setup.handicap_stones, 4);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_EQ(position(), (std::vector<std::string>{".........", ".........", "..X...X..", ".........",
                                                   ".........", ".........", "..X...X..", ".........",
                                                   "........."}));
  sgf_node *root = app_state.game_tree.root;
  EXPECT_EQ(sgfFindProp(root, sgfPropCode("HA")), nullptr);
  EXPECT_EQ(sgfFindProp(root, sgfPropCode("AB")), nullptr);
  play(4, 4);
  int handicap = 0;
  ASSERT_EQ(sgfReadIntProp(root, "HA", &handicap), 1);
  EXPECT_EQ(handicap, 4);
  std::vector<std::string> stones;
  for (sgf_prop *p = root->first_prop; p; p = p->next)
    if (p->code == sgfPropCode("AB"))
      stones.push_back(p->text);
  std::sort(stones.begin(), stones.end());
  EXPECT_EQ(stones, (std::vector<std::string>{"cc", "cg", "gc", "gg"}));
  EXPECT_EQ(app_state.setup.to_move, BLACK);
  EXPECT_EQ(std::string(root->first_child->first_prop->text), "ee");
}

TEST_F(GameControlTest, OccupiedPointIsIgnored) {
  start(9);
  play(4, 4);
  redraw_needed = 0;
  human_play();  // the cursor is still on the stone
  EXPECT_EQ(redraw_needed, 0);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_EQ(get_move_number(), 1);
  EXPECT_EQ(app_state.game_tree.current->first_child, nullptr);
  EXPECT_EQ(app_state.last_move_x, 4);
}

TEST_F(GameControlTest, TwoPassesEndTheGameAndAMoveResetsTheCount) {
  start(9);
  human_pass();
  EXPECT_EQ(app_state.pass_count, 1);
  play(2, 2);
  EXPECT_EQ(app_state.pass_count, 0);
  human_pass();
  human_pass();
  EXPECT_EQ(app_state.pass_count, 2);
  EXPECT_EQ(app_state.setup.to_move, BLACK);
  // A pass keeps the last-move mark on the last stone.
  EXPECT_EQ(app_state.last_move_x, 2);
  EXPECT_EQ(std::string(last_move_text()), "pass");
  // Once over, neither button acts; resigning again changes nothing.
  app_state.game_over = 1;
  app_state.pass_count = 0;
  human_pass();
  app_state.cursor_x = app_state.cursor_y = 5;
  human_play();
  request_resign();
  EXPECT_EQ(app_state.pass_count, 0);
  EXPECT_EQ(get_move_number(), 4);
}

TEST_F(GameControlTest, ComputerPlayingBothSidesIgnoresTheButtons) {
  app_state.settings.go_game_mode = MODE_CPU_CPU;
  start(9);
  app_state.cursor_x = app_state.cursor_y = 4;
  human_play();
  human_pass();
  EXPECT_EQ(get_move_number(), 0);
  EXPECT_EQ(app_state.pass_count, 0);
}

TEST_F(GameControlTest, ResignationEndsTheGameAtTheNextTurn) {
  request_resign();
  EXPECT_EQ(app_state.pass_count, 2);
}

TEST_F(GameControlTest, LastMoveTexts) {
  start(19);
  const struct {
    int i, j;
    const char *text;
  } cases[] = {{8, 9, "J10"}, {7, 0, "H1"}, {0, 18, "A19"}, {18, 0, "T1"}, {-1, -1, "pass"}};
  for (const auto &c : cases) {
    if (c.i < 0)
      play_pass();
    else
      play(c.i, c.j);
    EXPECT_EQ(std::string(last_move_text()), c.text);
  }
  app_state.game_tree.current = nullptr;
  EXPECT_EQ(std::string(last_move_text()), "NC");
  EXPECT_EQ(current_comment(), nullptr);
}

TEST_F(GameControlTest, RestartForgetsTheLastMove) {
  play(3, 3);
  restart_game();
  EXPECT_EQ(app_state.last_move_x, -1);
  EXPECT_EQ(app_state.last_move_y, -1);
  EXPECT_EQ(get_move_number(), 0);
  EXPECT_EQ(app_state.game_tree.root->first_child, nullptr);
  EXPECT_EQ(app_state.header_written, 0);
}

// The text with the value of its DT property replaced by "-".
std::string masked_date(std::string text) {
  const size_t start = text.find("DT[");
  const size_t end = text.find(']', start);
  if (start != std::string::npos && end != std::string::npos)
    text.replace(start + 3, end - start - 3, "-");
  return text;
}

// A move after taking one back becomes the main line; the old move stays as a variation.
TEST_F(GameControlTest, NewMoveAfterTakeBackIsTheMainLine) {
  start(9);
  play(4, 4);
  play(2, 2);
  ASSERT_EQ(take_back(), 1);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  play(3, 3);
  ASSERT_EQ(save_game_record("game.sgf"), 0);
  EXPECT_EQ(masked_date(read_file("game.sgf")),
            "(;GM[1]FF[4]\n"
            "SZ[9]\n"
            "GN[Quorvel 1.0 Random Seed 4242 level 1]\n"
            "DT[-]\n"
            "KM[6.5]RU[Japanese]AP[Quorvel:1.0]HA[0]\n"
            ";B[ee]\n"
            "(;W[dd])\n"
            "(;W[cc]))\n");
}

TEST_F(GameControlTest, SavedRecordLoadsBackAsTheSameGame) {
  app_state.settings.go_komi = 5;
  start(13, 3);
  play(6, 2);
  play(2, 6);
  play(10, 10);
  play_pass();
  // A long comment, as records from game servers carry, survives load and save whole.
  const std::string comment(6000, 'c');
  sgfAppendComment(app_state.game_tree.current, comment.c_str());
  testing::internal::CaptureStderr();
  EXPECT_EQ(save_game_record("sgf/first.sgf"), 1) << "no folder yet";
  testing::internal::GetCapturedStderr();
  std::filesystem::create_directory("sgf");
  ASSERT_EQ(save_game_record("sgf/first.sgf"), 0);
  const std::vector<std::string> board = position();
  const int moves = get_move_number();
  const std::string saved = read_file("sgf/first.sgf");
  char *gn = nullptr, *dt = nullptr;
  ASSERT_TRUE(sgfReadTextProp(app_state.game_tree.root, "GN", &gn));
  ASSERT_TRUE(sgfReadTextProp(app_state.game_tree.root, "DT", &dt));
  const std::string name = gn, date = dt;

  app_state.settings.go_handicap = 0;
  start(9);
  ASSERT_EQ(load_game_record("sgf/first.sgf"), 0);
  EXPECT_EQ(app_state.go_board_width, 13);
  EXPECT_EQ(board_size, 13);
  EXPECT_EQ(app_state.settings.go_handicap, 3);
  EXPECT_EQ(app_state.setup.handicap_stones, 3);
  EXPECT_EQ(get_move_number(), moves);
  EXPECT_EQ(position(), board);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_FLOAT_EQ(get_komi_value(), 0.5f);
  EXPECT_EQ(app_state.last_move_x, -1);
  ASSERT_TRUE(sgfReadTextProp(app_state.game_tree.root, "GN", &gn));
  ASSERT_TRUE(sgfReadTextProp(app_state.game_tree.root, "DT", &dt));
  EXPECT_EQ(name, gn);
  EXPECT_EQ(date, dt);
  ASSERT_NE(current_comment(), nullptr);
  EXPECT_EQ(std::string(current_comment()), comment);
  // Saved again, the record is the same file.
  ASSERT_EQ(save_game_record("sgf/second.sgf"), 0);
  EXPECT_EQ(read_file("sgf/second.sgf"), saved);
  EXPECT_EQ(read_file("sgf/first.sgf"), saved);
}

TEST_F(GameControlTest, LoadedSizeAndHandicapAreClampedForTheSettings) {
  write_file("big.sgf", "(;SZ[19]HA[12]AB[aa][ba][ca][da][ea][fa][ga][ha][ia][ja][ka][la];W[ss])");
  ASSERT_EQ(load_game_record("big.sgf"), 0);
  EXPECT_EQ(app_state.setup.handicap_stones, 12);
  EXPECT_EQ(app_state.settings.go_handicap, 9);
  EXPECT_EQ(app_state.go_board_width, 19);
}

// The first game makes the record loader the file browser's.
TEST_F(GameControlTest, TheFileBrowserLoadsThroughTheGameControl) {
  constexpr int kButtonX = 1, kButtonDown = 12;
  std::filesystem::create_directory("sgf");
  write_file("sgf/a.sgf", "(;SZ[7]KM[0.5];B[dd];W[cc])");
  reset_file_browser();
  test_platform_step_per_poll(5);
  // Row 0 is "..", row 1 the record.
  test_platform_button_at(100, kButtonDown, true);
  test_platform_button_at(130, kButtonDown, false);
  test_platform_button_at(400, kButtonX, true);
  test_platform_button_at(430, kButtonX, false);
  EXPECT_EQ(choose_and_load_sgf(1), 1);
  EXPECT_EQ(app_state.go_board_width, 7);
  EXPECT_EQ(get_move_number(), 2);
  EXPECT_EQ(app_state.setup.to_move, BLACK);
}

// A file that cannot be taken as a game leaves the game in progress, its record and the
// settings as they were, and the file itself unchanged.
TEST_F(GameControlTest, FailedLoadsLeaveTheGameUntouched) {
  const struct {
    const char *what, *text;
  } cases[] = {
      {"missing file", nullptr},
      {"malformed file", "(;SZ[9];B[ee];W[cc"},
      {"board too large", "(;SZ[25];B[ee])"},
      {"handicap beyond the board", "(;SZ[9]HA[81];W[ee])"},
  };
  start(9, 2);
  play(4, 4);
  play(3, 5);
  const std::vector<std::string> board = position();
  sgf_node *root = app_state.game_tree.root, *current = app_state.game_tree.current;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    if (c.text)
      write_file("record.sgf", c.text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(load_game_record(c.text ? "record.sgf" : "absent.sgf"), 1);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(position(), board);
    EXPECT_EQ(get_move_number(), 2);
    EXPECT_EQ(app_state.setup.to_move, WHITE);
    EXPECT_EQ(app_state.setup.handicap_stones, 2);
    EXPECT_EQ(app_state.game_tree.root, root);
    EXPECT_EQ(app_state.game_tree.current, current);
    EXPECT_EQ(app_state.go_board_width, 9);
    EXPECT_EQ(app_state.settings.go_handicap, 2);
    EXPECT_EQ(app_state.last_move_x, 3);
    EXPECT_FLOAT_EQ(get_komi_value(), 6.5f);
    if (c.text) {
      EXPECT_EQ(read_file("record.sgf"), c.text);
    }
  }
  // The game goes on where it was.
  play(6, 6);
  EXPECT_EQ(get_move_number(), 3);
}

// Setup-only and comment-only nodes cannot be undone by the engine: taking back over
// them rebuilds the record's position.
TEST_F(GameControlTest, TakeBackOverSetupAndCommentNodes) {
  write_file("setup.sgf", "(;SZ[9]KM[6.5];B[ee];W[cc];AB[gg];C[note];B[dc];W[ce])");
  ASSERT_EQ(load_game_record("setup.sgf"), 0);
  const struct {
    const char *node;
    int to_move;
    const char *stones;
  } steps[] = {
      {"B[dc]", WHITE, "Xee Occ Xgg Xdc"}, {"C[note]", BLACK, "Xee Occ Xgg"}, {"AB[gg]", BLACK, "Xee Occ Xgg"},
      {"W[cc]", BLACK, "Xee Occ"},         {"B[ee]", WHITE, "Xee"},          {"root", BLACK, ""},
  };
  for (const auto &s : steps) {
    SCOPED_TRACE(s.node);
    ASSERT_EQ(take_back(), 1);
    EXPECT_EQ(app_state.setup.to_move, s.to_move);
    EXPECT_EQ(position(), board_of(9, s.stones));
  }
  EXPECT_EQ(app_state.game_tree.current, app_state.game_tree.root);
  EXPECT_EQ(take_back(), 0);
  // Forward again to the end: the whole record's position.
  replay_to_end();
  EXPECT_EQ(position(), board_of(9, "Xee Occ Xgg Xdc Oce"));
  EXPECT_EQ(app_state.setup.to_move, BLACK);
  EXPECT_EQ(replay_forward(), 0);
}

// A move on an occupied point stops the load before it; stepping over it skips it, so
// the engine holds fewer moves than the record and taking back must not undo the stone
// before it.
TEST_F(GameControlTest, TakeBackOverASkippedMove) {
  write_file("clash.sgf", "(;SZ[9];B[ee];W[ee];B[cc])");
  testing::internal::CaptureStderr();
  ASSERT_EQ(load_game_record("clash.sgf"), 0);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  replay_to_end();
  testing::internal::GetCapturedStderr();
  const std::vector<std::string> only_e5 = board_of(9, "Xee");
  EXPECT_EQ(position(), board_of(9, "Xee Xcc"));
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  testing::internal::CaptureStderr();
  ASSERT_EQ(take_back(), 1);  // to the skipped move
  EXPECT_EQ(position(), only_e5);
  EXPECT_EQ(app_state.setup.to_move, BLACK);
  ASSERT_EQ(take_back(), 1);  // to Black's E5
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(position(), only_e5);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
}

// Rewinding a handicap game keeps its stones and komi; stepping forward replays it.
TEST_F(GameControlTest, RewindAndForwardInAHandicapGame) {
  start(9, 2);
  play(4, 4);
  play(4, 2);
  const std::vector<std::string> end = position();
  rewind_record();
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_EQ(position(), (std::vector<std::string>{".........", ".........", "......X..", ".........",
                                                   ".........", ".........", "..X......", ".........",
                                                   "........."}));
  EXPECT_FLOAT_EQ(get_komi_value(), 6.5f);
  EXPECT_EQ(replay_forward(), 1);
  EXPECT_EQ(app_state.setup.to_move, BLACK);
  EXPECT_EQ(std::string(last_move_text()), "E5");
  replay_to_end();
  EXPECT_EQ(position(), end);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  // Navigation leaves the last-move mark and the pass count.
  EXPECT_EQ(app_state.last_move_x, 4);
  EXPECT_EQ(app_state.last_move_y, 2);
}

// Before the first move the root has no komi or handicap yet: navigating then would lose
// them, so it does nothing.
TEST_F(GameControlTest, NavigationWithoutMovesDoesNothing) {
  start(9, 2);
  const std::vector<std::string> board = position();
  sgf_node *root = app_state.game_tree.root;
  rewind_record();
  EXPECT_EQ(take_back(), 0);
  EXPECT_EQ(replay_forward(), 0);
  replay_to_end();
  EXPECT_EQ(position(), board);
  EXPECT_EQ(app_state.setup.to_move, WHITE);
  EXPECT_FLOAT_EQ(get_komi_value(), 6.5f);
  EXPECT_EQ(app_state.game_tree.current, root);
  EXPECT_EQ(sgfFindProp(root, sgfPropCode("HA")), nullptr);
  // The first move still gets its handicap into the record.
  play(4, 4);
  int handicap = 0;
  EXPECT_TRUE(sgfReadIntProp(root, "HA", &handicap));
  EXPECT_EQ(handicap, 2);
}

TEST_F(GameControlTest, ComputerTurnGate) {
  const struct {
    int mode, auto_play, game_over, to_move, expected;
  } cases[] = {
      {MODE_HUMAN_CPU, 1, 0, WHITE, 1}, {MODE_HUMAN_CPU, 1, 0, BLACK, 0}, {MODE_HUMAN_CPU, 0, 0, WHITE, 0},
      {MODE_HUMAN_CPU, 1, 1, WHITE, 0}, {MODE_CPU_CPU, 1, 0, BLACK, 1},   {MODE_CPU_CPU, 0, 0, BLACK, 0},
      {MODE_HUMAN_HUMAN, 1, 0, WHITE, 0}, {7, 1, 0, WHITE, 0},
  };
  for (const auto &c : cases) {
    app_state.settings.go_game_mode = c.mode;
    set_autoplay(c.auto_play);
    app_state.game_over = c.game_over;
    app_state.setup.to_move = c.to_move;
    app_state.setup.computer_player = WHITE;
    EXPECT_EQ(is_computer_turn(), c.expected) << c.mode << " " << c.auto_play << " " << c.game_over;
  }
  // The player colour setting picks the computer's colour.
  app_state.settings.go_player_color = 2;
  restart_game();
  EXPECT_EQ(app_state.setup.computer_player, BLACK);
}

// The computer plays both colours for some moves at a low level: each answer is legal
// when it is given, is played, and is appended to the main line; its first move writes
// the game information, with the handicap.
TEST_F(GameControlTest, ComputerMovesAreLegalAndRecorded) {
  set_move_generator(checking_genmove);
  const struct {
    int n, handicap, moves;
  } cases[] = {{5, 0, 12}, {9, 0, 10}, {9, 3, 6}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    start(c.n, c.handicap);
    answers.clear();
    const int first = app_state.setup.to_move;
    EXPECT_EQ(first, c.handicap ? WHITE : BLACK);
    testing::internal::CaptureStderr();
    for (int k = 0; k < c.moves; k++) {
      const int color = app_state.setup.to_move;
      const int moves_before = get_move_number();
      ASSERT_EQ(play_computer_move(), 1);
      ASSERT_EQ(answers.size(), size_t(k + 1));
      const answer &a = answers.back();
      EXPECT_TRUE(a.legal) << "move " << k + 1 << " at " << a.i << "," << a.j;
      EXPECT_EQ(a.color, color);
      EXPECT_EQ(app_state.setup.to_move, OTHER_COLOR(color));
      EXPECT_EQ(app_state.last_move_x, a.i);
      EXPECT_EQ(app_state.last_move_y, a.j);
      EXPECT_EQ(get_move_number(), moves_before + 1);
      if (a.i != -1) {
        EXPECT_EQ(position()[a.i][a.j], color == BLACK ? 'X' : 'O');
      }
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("not legal"), std::string::npos);
    std::vector<line_move> expected;
    for (const answer &a : answers)
      expected.push_back({a.color, a.i, a.j});
    sgf_node *root = app_state.game_tree.root;
    EXPECT_EQ(main_line(root), expected);
    EXPECT_NE(sgfFindProp(root, sgfPropCode("GN")), nullptr);
    int handicap = -1;
    EXPECT_TRUE(sgfReadIntProp(root, "HA", &handicap));
    EXPECT_EQ(handicap, c.handicap);
    int black_stones = 0;
    for (sgf_prop *p = root->first_prop; p; p = p->next)
      black_stones += p->code == sgfPropCode("AB");
    EXPECT_EQ(black_stones, c.handicap);
  }
}

// Answers of the move generator that are no board move. White to move on 5x5, rows i
// from the top and columns j as position() shows them:
//   . X . . .    (0, 0) is suicide for White, (3, 3) holds a white stone
//   X . . . .
//   . . . . .
//   . . . O .
//   . . . . .
// An illegal answer is played as a pass and reported; a board point with a negative
// value gives the game up.
TEST_F(GameControlTest, ComputerAnswersThatAreNoBoardMove) {
  set_move_generator(fixed_genmove);
  const struct {
    const char *what;
    int i, j, value;
    int result, pass_count;
    bool reported;
  } cases[] = {
      {"occupied", 3, 3, 10, 1, 1, true},      {"suicide", 0, 0, 10, 1, 1, true},
      {"column off the board", 5, 0, 10, 1, 1, true}, {"far off the board", 25, 25, 3, 1, 1, true},
      {"row below 0", 0, -2, 10, 1, 1, true},  {"off the board, negative", 5, 0, -2, 1, 1, true},
      {"a pass", -1, -1, -1, 1, 1, false},     {"gives up", 2, 2, -4, 0, 2, false},
      {"a legal move", 2, 2, 7, 1, 0, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    start(5);
    play(0, 1);
    play(3, 3);
    play(1, 0);
    const std::vector<std::string> before = position();
    sgf_node *node = app_state.game_tree.current;
    fixed_answer = {c.i, c.j, c.value};
    testing::internal::CaptureStderr();
    EXPECT_EQ(play_computer_move(), c.result);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("not legal") != std::string::npos, c.reported) << errors;
    EXPECT_EQ(app_state.pass_count, c.pass_count);
    const bool played = c.value >= 0 && !c.reported;
    EXPECT_EQ(app_state.last_move_x, played ? c.i : -1);
    EXPECT_EQ(app_state.last_move_y, played ? c.j : -1);
    if (c.result == 0) {
      // Nothing is played or recorded; the dialog follows at the next loop turn.
      EXPECT_EQ(app_state.game_tree.current, node);
      EXPECT_EQ(node->first_child, nullptr);
      EXPECT_EQ(app_state.setup.to_move, WHITE);
      EXPECT_EQ(position(), before);
      continue;
    }
    EXPECT_EQ(app_state.setup.to_move, BLACK);
    EXPECT_EQ(get_move_number(), 4);
    ASSERT_EQ(app_state.game_tree.current, node->first_child);
    const line_move expected = {WHITE, played ? c.i : -1, played ? c.j : -1};
    EXPECT_EQ(main_line(app_state.game_tree.root).back(), expected);
    std::vector<std::string> after = before;
    if (played)
      after[c.i][c.j] = 'O';
    EXPECT_EQ(position(), after);
  }
}

}  // namespace
