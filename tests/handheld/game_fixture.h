#pragma once
// Game tests: the front end's settings at known values, a skin of solid colours so that
// pixel probes are exact, and a first game started on the test layer (its fixed process
// identifier seeds the engine).
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/board/board.h"
#include "engine/genmove/interface.h"
#include "handheld/app_state.h"
#include "handheld/game_control.h"
#include "handheld/png_writer.h"
#include "handheld_fixture.h"
#include "sgf/sgfnode.h"
#include "sgf/sgftree.h"

class GameTest : public HandheldTest {
 protected:
  void SetUp() override {
    HandheldTest::SetUp();
    write_solid_skin();
    snprintf(skin_name, SKIN_NAME_SIZE, "default");
    set_test_colours();
    settings_record &s = app_state.settings;
    s = {};
    s.go_player_color = 1;
    s.go_level = 1;
    s.go_game_mode = MODE_HUMAN_HUMAN;
    s.go_komi = 65;
    s.go_show_coord = 1;
    app_state.go_board_width = 9;
    redraw_needed = 0;
    auto_play = 1;
    panel_visible = 0;
    reset_game_flags();
    first_game();
  }

  void TearDown() override {
    set_move_generator(nullptr);
    answers.clear();
    sgftreeDiscard(&app_state.game_tree);
    HandheldTest::TearDown();
  }

  // A new game of n lines with the given handicap.
  static void start(int n, int handicap = 0) {
    app_state.go_board_width = n;
    app_state.settings.go_handicap = handicap;
    restart_game();
  }

  // Plays the colour to move at (i, j); fails the test when it is refused.
  static void play(int i, int j) {
    app_state.cursor_x = i;
    app_state.cursor_y = j;
    ASSERT_EQ(play_human_move(), 1) << i << "," << j;
  }

  // The position as rows i = 0.. from the top, columns j: X black, O white, . empty.
  static std::vector<std::string> position() {
    int cells[19][19];
    copy_board_out(cells);
    std::vector<std::string> rows;
    for (int i = 0; i < board_size; i++) {
      std::string row;
      for (int j = 0; j < board_size; j++)
        row += cells[i][j] == BLACK ? 'X' : cells[i][j] == WHITE ? 'O' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  // Rows as position() gives them for an n x n board holding the listed stones, each a
  // colour letter and an SGF point ("Xee Occ": Black at ee, White at cc).
  static std::vector<std::string> board_of(int n, const std::string &stones) {
    std::vector<std::string> rows(n, std::string(n, '.'));
    std::istringstream list(stones);
    std::string stone;
    while (list >> stone)
      rows[stone[2] - 'a'][stone[1] - 'a'] = stone[0];
    return rows;
  }

  // One move of a record's main line; (-1, -1) a pass.
  struct line_move {
    int color, i, j;
    bool operator==(const line_move &) const = default;
  };
  // The moves of the main line below root, in order.
  static std::vector<line_move> main_line(sgf_node *root) {
    std::vector<line_move> moves;
    for (sgf_node *node = root ? root->first_child : nullptr; node; node = node->first_child) {
      line_move m = {sgfNodeMoveColor(node), -1, -1};
      for (sgf_prop *p = node->first_prop; p; p = p->next)
        if (p->code == sgfPropCode("B") || p->code == sgfPropCode("W"))
          sgfParsePoint(p, &m.i, &m.j, board_size);
      moves.push_back(m);
    }
    return moves;
  }
  // Replays moves on an empty board of n lines (which it leaves in the engine): success
  // when the colours take turns from first and each move is a pass or legal when played.
  static testing::AssertionResult replays_legally(const std::vector<line_move> &moves, int n, int first = BLACK) {
    engine_clear_board(n);
    int color = first;
    for (size_t k = 0; k < moves.size(); k++) {
      const line_move &m = moves[k];
      if (m.color != color)
        return testing::AssertionFailure() << "move " << k + 1 << " has the wrong colour";
      if (m.i != -1 && !engine_is_legal_ij(m.i, m.j, color))
        return testing::AssertionFailure() << "move " << k + 1 << " at " << m.i << "," << m.j << " is illegal";
      engine_play_ij(m.i, m.j, color);
      color = OTHER_COLOR(color);
    }
    return testing::AssertionSuccess();
  }

  // The engine's answers as checking_genmove saw them, with their legality before play.
  struct answer {
    int color, i, j;
    bool legal;
  };
  static inline std::vector<answer> answers;
  // engine_genmove, noting each answer and whether it was a pass or a legal move.
  static int checking_genmove(int *i, int *j, int color) {
    const int value = engine_genmove(i, j, color);
    const bool pass = *i == -1 && *j == -1;
    const bool on_board = *i >= 0 && *i < board_size && *j >= 0 && *j < board_size;
    answers.push_back({color, *i, *j, pass || (on_board && engine_is_legal_ij(*i, *j, color) == 1)});
    return value;
  }

  // The answer fixed_genmove gives, whatever the position.
  struct fixed {
    int i, j, value;
  };
  static inline fixed fixed_answer = {-1, -1, -1};
  static int fixed_genmove(int *i, int *j, int) {
    *i = fixed_answer.i;
    *j = fixed_answer.j;
    return fixed_answer.value;
  }

  static std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void write_file(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  // Solid colours, each exact in 5-6-5 pixels.
  static constexpr int kBoard[3] = {200, 160, 80};
  // Sprite sizes by set: the drawn stone is w x w around its point.
  static constexpr int kSpriteSize[3] = {11, 17, 23};
  static Uint16 sprite_colour(int set, int kind) {
    return map_rgb(8 * (4 + set), 4 * (10 + 10 * kind), 8 * (20 + set));
  }

  static void set_test_colours() {
    skin_colors_record &k = skin_colors;
    k.grid_color = map_rgb(0, 0, 248);
    k.coord_color = map_rgb(248, 0, 248);
    k.game_color = map_rgb(248, 0, 0);
    k.last_color_white = map_rgb(0, 252, 0);
    k.last_color_black = map_rgb(248, 252, 0);
    k.menu_text_color = map_rgb(0, 252, 248);
    k.menu_black_color = map_rgb(8, 8, 8);
    k.menu_white_color = map_rgb(248, 252, 248);
  }

 private:
  static void write_solid_skin() {
    std::filesystem::create_directories("skins/default");
    std::vector<uint8_t> px(320 * 240 * 3);
    for (size_t i = 0; i < px.size(); i += 3)
      px[i] = kBoard[0], px[i + 1] = kBoard[1], px[i + 2] = kBoard[2];
    ASSERT_EQ(write_png_pixels("skins/default/board.png", 320, 240, 3, px.data()), 1);
    const char *kinds[4] = {"node_black", "node_white", "ghost_black", "ghost_white"};
    for (int set = 0; set < 3; set++)
      for (int kind = 0; kind < 4; kind++) {
        const int w = kSpriteSize[set];
        std::vector<uint8_t> sprite((size_t)w * w * 4);
        for (size_t i = 0; i < sprite.size(); i += 4) {
          sprite[i] = (uint8_t)(8 * (4 + set));
          sprite[i + 1] = (uint8_t)(4 * (10 + 10 * kind));
          sprite[i + 2] = (uint8_t)(8 * (20 + set));
          sprite[i + 3] = 255;
        }
        std::string path = "skins/default/" + std::string(kinds[kind]) + "_" + std::to_string(set) + ".png";
        ASSERT_EQ(write_png_pixels(path.c_str(), w, w, 4, sprite.data()), 1);
      }
    std::ofstream("skins/default/skin.cfg") << "";
  }
};
