/*
 * Checks the analysis of eye shapes given as text, first against fixed values, then beside rows of
 * the stored shape table and the evaluation of the same shapes on a board. Apart from the table
 * row test, all tests go through read_shape, which clears the game board to 19 lines, runs
 * analyze_eyegraph and returns its status, value and redrawn shape. The last test lays each shape
 * out twice, as text and as a hole in a White wall on a 9x9 board, and compares the two results.
 * As read_shape overwrites the global board, the text has to be analysed before the wall position
 * is set up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/reading/reading.h"
#include "tests/analysis/eye_fixture.h"

namespace {

// redrawn stays empty unless status is 1, so it is worth comparing only after a successful
// analysis.
struct reading {
  int status;
  eye_value value;
  std::string redrawn;
};

// capacity is only the limit reported to the analysis. The buffer behind it has 256 bytes whatever
// is passed, so a caller must not give more than that.
reading read_shape(const char *text, size_t capacity = 256) {
  init_board_core_for_tests();
  board_size = 19;
  reset_board();
  reading r{};
  char buffer[256];
  r.status = analyze_eyegraph(text, &r.value, buffer, capacity);
  if (r.status == 1)
    r.redrawn = buffer;
  return r;
}

TEST(EyeGraph, SmallShapes) {
  struct row {
    const char *text;
    eye_value value;
    const char *redrawn;
  };
  // The first number of a value is the eyes left after two Black moves in a row, the last the eyes
  // after two White moves. In the redrawn text '%' has become a line break, the last line ends in
  // one too, and wall points come back as spaces.
  const row rows[] = {
      {".", value_of(1, 1, 1, 1), ".\n"},
      {"...", value_of(1, 1, 2, 2), ".*.\n"},
      // Vital marks in the input are read as plain points.
      {".*.", value_of(1, 1, 2, 2), ".*.\n"},
      // Square four: two White moves in a row make two one-point eyes.
      {"..%..", value_of(1, 1, 1, 2), ">>\n>>\n"},
      // Straight four: two Black moves in the middle leave one eye.
      {"....", value_of(1, 2, 2, 2), ".<<.\n"},
      // Straight three on the lower edge.
      {"O...O%-----", value_of(1, 1, 2, 2), " .*. \n-----\n"},
  };
  for (const row &r : rows) {
    const reading got = read_shape(r.text);
    EXPECT_EQ(got.status, 1) << r.text;
    EXPECT_EQ(got.value, r.value) << r.text;
    EXPECT_EQ(got.redrawn, r.redrawn) << r.text;
  }
}

TEST(EyeGraph, MarginalVertexWithoutRoomGivesZero) {
  // The marginal point has shape points on all four sides.
  EXPECT_EQ(read_shape("O.O%.!.%O.O").status, 0);
}

TEST(EyeGraph, MarginalVertexGetsALivingGroup) {
  // A half eye beside a one-point eye: one eye only if White plays first.
  const reading r = read_shape(".!");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.value.b, 0);
  EXPECT_EQ(r.value.c, 1);
}

TEST(EyeGraph, RefusesWhatDoesNotFit) {
  // The redrawn shape is a dot, a star, a dot and a line break, which with the terminating zero
  // takes 5 bytes: 4 are refused and 5 just suffice.
  EXPECT_EQ(read_shape("...", 4).status, EYEGRAPH_REFUSED);
  EXPECT_EQ(read_shape("...", 5).status, 1);
  // Twenty points in a row, one more than the 19 lines of the board.
  EXPECT_EQ(read_shape("....................").status, EYEGRAPH_REFUSED);
  // A Black stone without liberties is no position.
  EXPECT_EQ(read_shape("X").status, EYEGRAPH_REFUSED);
}

TEST(EyeGraphDeathTest, TooManyVerticesIsAnInternalError) {
  // The threadsafe style runs the test binary anew for the dying statement, so the child does not
  // depend on state copied from this process.
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  EXPECT_DEATH(read_shape("..........%....."), "num_vertices <= 17");
}

// The table's given rows, as the shape database defines them.
TEST(EyeGraphTable, HoldsTheGivenRows) {
  // Neighbours are indices into the vertex list of the same row. In row 464 they form the ring 0,
  // 1, 3, 2 and back to 0.
  struct vertex {
    int marginal, edge, flags;
    std::vector<int> neighbors;
  };
  struct row {
    int id;
    std::vector<vertex> vertices;
    eye_value value;
  };
  const std::vector<row> rows = {
      {101, {{0, 0, 3, {}}}, value_of(1, 1, 1, 1)},
      {102, {{1, 0, 2, {}}}, value_of(0, 0, 0, 0)},
      {201, {{0, 0, 3, {1}}, {0, 0, 3, {0}}}, value_of(1, 1, 1, 1)},
      {202, {{1, 0, 13, {1}}, {0, 0, 3, {0}}}, value_of(0, 0, 1, 1)},
      {302, {{0, 0, 3, {1}}, {0, 0, 13, {0, 2}}, {0, 0, 3, {1}}}, value_of(1, 1, 2, 2)},
      {303, {{0, 0, 3, {1}}, {0, 0, 2, {0, 2}}, {0, 0, 3, {1}}}, value_of(1, 1, 1, 1)},
      {401, {{0, 1, 1, {1}}, {0, 2, 1, {0, 2}}, {0, 1, 13, {1, 3}}, {0, 1, 1, {2}}},
       value_of(1, 1, 2, 2)},
      {464, {{0, 0, 3, {1, 2}}, {0, 0, 3, {0, 3}}, {0, 0, 3, {0, 3}}, {0, 0, 3, {1, 2}}},
       value_of(1, 1, 1, 1)},
  };
  for (const row &r : rows) {
    const eye_graph_entry *found = nullptr;
    // The table ends at an entry without vertices. The search does not stop at a match, so the
    // last entry with the id would be the one checked.
    for (const eye_graph_entry *e = eye_graph_table; e->vertices; e++)
      if (e->id == r.id)
        found = e;
    ASSERT_NE(found, nullptr) << r.id;
    EXPECT_EQ(found->value, r.value) << r.id;
    // This has to stop the test on a mismatch, because the loop below indexes the entry's vertices
    // by the expected count.
    ASSERT_EQ(found->vertex_count, static_cast<int>(r.vertices.size())) << r.id;
    int marginal = 0;
    for (size_t k = 0; k < r.vertices.size(); k++) {
      const eye_graph_vertex &v = found->vertices[k];
      const vertex &want = r.vertices[k];
      marginal += want.marginal;
      EXPECT_EQ(v.marginal, want.marginal) << r.id << " vertex " << k;
      EXPECT_EQ(v.edge, want.edge) << r.id << " vertex " << k;
      EXPECT_EQ(v.flags, want.flags) << r.id << " vertex " << k;
      ASSERT_EQ(v.neighbor_count, static_cast<int>(want.neighbors.size())) << r.id;
      for (size_t n = 0; n < want.neighbors.size(); n++)
        EXPECT_EQ(v.neighbors[n], want.neighbors[n]) << r.id << " vertex " << k;
      // Unused neighbour slots must hold -1 up to the fourth.
      for (size_t n = want.neighbors.size(); n < 4; n++)
        EXPECT_EQ(v.neighbors[n], -1) << r.id << " vertex " << k;
    }
    EXPECT_EQ(found->marginal_count, marginal) << r.id;
  }
}

// Shapes laid out for the analysis and on a board inside a safe White wall
// (Black stones inside taken as dead) must get the same value, and vital
// points the analysis found.
TEST(EyeGraphTable, BoardSpacesGetTheAnalysedValue) {
  enum where { OPEN, EDGE, CORNER };
  // All rows of a shape need the same length, since the width is taken from the first one.
  struct row {
    std::vector<const char *> rows;  // '.' empty, 'X' Black, 'O' wall
    where placement;
  };
  const std::vector<row> rows = {
      {{"..."}, OPEN},
      {{".X."}, OPEN},
      {{"X.."}, OPEN},
      {{"..", ".O"}, OPEN},
      {{"X.", ".O"}, OPEN},
      {{"...."}, OPEN},
      {{".X.."}, OPEN},
      {{"..", "X."}, OPEN},
      {{"O.O", "..."}, OPEN},
      {{"O.O", "...", "O.O"}, OPEN},
      {{"O.O", ".X.", "O.O"}, OPEN},
      {{"..", "..", ".O"}, OPEN},
      {{"...."}, EDGE},
      {{"X..."}, EDGE},
      {{"O.", ".."}, EDGE},
      {{"O.", ".."}, CORNER},
      {{"..", ".."}, CORNER},
      {{"O..", "..."}, CORNER},
      {{".", ".", "."}, CORNER},
  };
  constexpr int size = 9;
  for (const row &r : rows) {
    const int height = static_cast<int>(r.rows.size());
    const int width = static_cast<int>(std::strlen(r.rows[0]));
    // The corner shape of two rows "O." and ".." becomes "O.|%..|%--+", while on the edge it is
    // "O.%..%--".
    std::string text;
    for (const char *line : r.rows) {
      text += line;
      if (r.placement == CORNER)
        text += '|';
      text += '%';
    }
    if (r.placement != OPEN)
      text += std::string(width, '-') + (r.placement == CORNER ? "+" : "");
    const reading analysed = read_shape(text.c_str());
    // Without a successful analysis redrawn would be empty, and the search for marks below needs
    // its lines.
    ASSERT_EQ(analysed.status, 1) << text;

    // An open shape of one row and three columns starts at row 4, column 3, so wall surrounds it.
    // Edge shapes end on the bottom row, and corner shapes also on the last column.
    const int top = r.placement == OPEN ? (size - height) / 2 : size - height;
    const int left = r.placement == CORNER ? size - width : (size - width) / 2;
    std::vector<std::string> diagram(size, std::string(size, 'O'));
    for (int i = 0; i < height; i++)
      for (int j = 0; j < width; j++)
        diagram[top + i][left + j] = r.rows[i][j];
    // These pointers refer into the strings of diagram, which must stay unchanged until the
    // position is set up.
    std::vector<const char *> lines;
    for (const std::string &line : diagram)
      lines.push_back(line.c_str());
    setup_eye_position(lines);
    // Zero means that no point was found yet. The wall is all White, so the first point that is
    // not White belongs to the shape and identifies its space.
    int first = 0;
    for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
      if (!ON_BOARD1(pos) || board[pos] == WHITE)
        continue;
      if (!first)
        first = pos;
      // An attack that wins with no defence makes the stone dead. This must be recorded before the
      // eye spaces are analysed.
      if (board[pos] == BLACK)
        mark_worm_tactics(pos, WIN, 0, 0, 0);
    }
    analyse_eye_spaces();
    const evaluated_space s = evaluate_space_at(first, WHITE);
    EXPECT_EQ(s.value, analysed.value) << text;
    // With no urgency, as for a settled 1 1 1 1, there is no vital point to compare.
    if (eye_value_urgency(&s.value) <= 0)
      continue;
    // The redrawn text has the input's layout; find the marked board points.
    auto marked = [&](int pos, const char *marks) {
      // Board coordinates become row and column within the shape; the loop then skips i line
      // breaks to reach that row in the text.
      const int i = row_of(pos) - top, j = col_of(pos) - left;
      int line = 0;
      size_t start = 0;
      while (line < i) {
        start = analysed.redrawn.find('\n', start) + 1;
        line++;
      }
      return std::strchr(marks, analysed.redrawn[start + j]) != nullptr;
    };
    // Several points can be marked, as in ".<<.", so the chosen point only has to be one of them.
    // The star and '@' are accepted for attack and defence alike.
    EXPECT_TRUE(marked(s.attack_point, "<*(@")) << text << analysed.redrawn;
    EXPECT_TRUE(marked(s.defense_point, ">*)@")) << text << analysed.redrawn;
  }
}

}  // namespace
