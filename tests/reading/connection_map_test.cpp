#include "engine/reading/connection_map.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/board/printutils.h"
#include "tests/reading/connection_fixture.h"
#include "tests/support/board_diagram.h"
#include "utils/random.h"

namespace {

constexpr float EPS = 1e-5f;

const std::initializer_list<const char *> lone_stone = {". . . . . . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . X . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . . . . . .",  //
                                                        ". . . . . . . . ."};

struct expected_point {
  const char *point;
  float dist;
  float step;
  const char *weak_a;  // nullptr: none
  const char *weak_b;
};

// Distance, step and weak points of each listed point of map.
template <size_t N>
void check_points(const connection_map &map, const expected_point (&cases)[N]) {
  for (const expected_point &c : cases) {
    SCOPED_TRACE(c.point);
    const int pos = at(c.point);
    EXPECT_NEAR(map.dist[pos], c.dist, EPS);
    EXPECT_NEAR(map.step[pos], c.step, EPS);
    EXPECT_EQ(map.weak_point_a[pos], c.weak_a ? at(c.weak_a) : 0);
    EXPECT_EQ(map.weak_point_b[pos], c.weak_b ? at(c.weak_b) : 0);
  }
}

// A lone stone in the open: its liberties cost one move, the diagonals a
// little more and depend on both points beside them, two lines away costs two.
TEST(ConnectionMap, LoneStoneInTheOpen) {
  setup_diagram(lone_stone);
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  static connection_map map;
  compute_distances_from(at("E5"), 0, 1.5f, &map, 1);
  EXPECT_TRUE(position_unchanged(before));

  const expected_point cases[] = {
      {"E5", 0.0f, 0.0f, nullptr, nullptr},
      {"E4", 1.0f, 1.0f, nullptr, nullptr},
      {"E6", 1.0f, 1.0f, nullptr, nullptr},
      {"D5", 1.0f, 1.0f, nullptr, nullptr},
      {"F5", 1.0f, 1.0f, nullptr, nullptr},
      {"F4", 1.3f, 1.0f, "F5", "E4"},
      {"D4", 1.3f, 1.0f, "E4", "D5"}, {"D6", 1.3f, 1.0f, "D5", "E6"},
      {"F6", 1.3f, 1.0f, "E6", "F5"}, {"E3", 2.0f, 1.0f, nullptr, nullptr},
      {"D3", 2.3f, 1.0f, nullptr, nullptr},
      // Beyond the cutoff nothing is spread any more.
      {"E2", 100.0f, 0.0f, nullptr, nullptr},
      {"A1", 100.0f, 0.0f, nullptr, nullptr},
  };
  check_points(map, cases);
  EXPECT_EQ(map.queue[0], at("E5"));
  EXPECT_EQ(map.came_from[at("E5")], 0);
  EXPECT_EQ(map.came_from[at("E4")], at("E5"));
}

// A stone on the second line: a white stone below it would die crawling along
// the first line; the diagonals below are cheap because after Black's move
// there White's cut would be a self-atari; along the edge two points each way
// cost 1.3.
TEST(ConnectionMap, StoneOnTheSecondLine) {
  setup_diagram({". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . . . . . .",  //
                 ". . . . X . . . .",  //
                 ". . . . . . . . ."});
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  static connection_map map;
  compute_distances_from(at("E2"), 0, 1.5f, &map, 1);
  EXPECT_TRUE(position_unchanged(before));
  const expected_point cases[] = {
      {"E1", 0.6f, 0.6f, "E1", nullptr},  {"D2", 1.0f, 1.0f, nullptr, nullptr},
      {"F2", 1.0f, 1.0f, nullptr, nullptr}, {"E3", 1.0f, 1.0f, nullptr, nullptr},
      {"D1", 1.1f, 1.0f, "E1", nullptr},  {"F1", 1.1f, 1.0f, "E1", nullptr},
      {"C2", 1.3f, 1.0f, nullptr, nullptr}, {"C1", 1.3f, 1.0f, nullptr, nullptr},
      {"G2", 1.3f, 1.0f, nullptr, nullptr}, {"G1", 1.3f, 1.0f, nullptr, nullptr},
  };
  check_points(map, cases);
}

struct shape_case {
  const char *name;
  std::initializer_list<const char *> rows;
  const char *from;
  const char *to;
  float dist;
  const char *weak_a = nullptr;
  const char *weak_b = nullptr;
};

// Distances from one string to another in the common connection shapes.
TEST(ConnectionMap, DistanceBetweenStringsOfCommonShapes) {
  const shape_case cases[] = {
      // The two pairs of a bamboo joint are as good as connected.
      {"bamboo joint", bamboo_joint, "C5", "C3", 0.1f},
      // An open one-point jump: a white wedge would have two liberties.
      {"one-point jump", one_point_jump, "E5", "G5", 0.95f},
      // A diagonal with both cutting points open costs little; its
      // weakness lies in the points beside it.
      {"diagonal",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . X . . . .",  //
        ". . . X . . .",  //
        ". . X . . . .",  //
        ". . . . . . .",  //
        ". . . . . . ."},
       "C5", "D4", 0.1f, "D5",
       "C4"},
      // A tiger's mouth: a white stone at D5 would be in atari, so the mouth
      // joins C5 to E5; a white peep at D6 would spoil that.
      {"tiger's mouth", tigers_mouth, "C5", "E5", 0.1f, "D6"},
    }; for (const shape_case &c : cases) { SCOPED_TRACE(c.name); setup_diagram(c.rows);
    prepare_reading();
    const position_snapshot before = position_snapshot::take();
    static connection_map map;
    compute_distances_from(at(c.from), 0, 3.051f, &map, 1);
    EXPECT_TRUE(position_unchanged(before));
    EXPECT_NEAR(map.dist[at(c.to)], c.dist, EPS);
    EXPECT_EQ(map.weak_point_a[at(c.to)], c.weak_a ? at(c.weak_a) : 0);
    EXPECT_EQ(map.weak_point_b[at(c.to)], c.weak_b ? at(c.weak_b) : 0);
  }
}

// Reaching the target lowers the cutoff just below its distance, so points
// taken afterwards at the same distance or more are not spread from.
TEST(ConnectionMap, ReachingTheTargetEndsTheSpread) {
  setup_diagram(one_point_jump);
  prepare_reading();
  static connection_map map;
  compute_distances_from(at("E5"), at("G5"), 3.051f, &map, 1);
  EXPECT_NEAR(map.dist[at("G5")], 0.95f, EPS);
  EXPECT_NEAR(map.cutoff, 0.95f - 0.0001f, EPS);
  // The liberties at 1.0 are reached but never taken: nothing lies beyond them.
  EXPECT_NEAR(map.dist[at("E4")], 1.0f, EPS);
  EXPECT_EQ(map.dist[at("E3")], 100.0f);
  EXPECT_EQ(map.dist[at("H5")], 100.0f);
}

// The delayed steps come off the heap smallest first; a pushed entry stops
// below an equal key; a pop of the last entry leaves an empty heap.
TEST(ConnectionMap, HeapOrder) {
  setup_diagram(lone_stone);
  static connection_map map;
  init_connection_map(&map);
  const float keys[] = {1.2f, 0.6f, 0.3f, 0.6f, 2.0f, 0.3f};
  for (int k = 0; k < 6; k++)
    conn_heap_push(&map, keys[k], k + 1, 100 + k, step_rule_liberties);
  // Sifting down takes the right child only when the left one is larger, so
  // the two 0.6 entries come off in the order the sift left them.
  const int expected_came_from[] = {3, 6, 4, 2, 1, 5};
  for (int k = 0; k < 6; k++) {
    ASSERT_GT(map.heap_size, 0);
    EXPECT_EQ(map.heap[0]->came_from, expected_came_from[k]) << "pop " << k;
    distance_heap_pop(&map);
  }
  EXPECT_EQ(map.heap_size, 0);
  EXPECT_EQ(map.heap_data_size, 6);
}

// Goal seeds: strings of the colour once each at 0, empty goal points at 1.0.
TEST(ConnectionMap, GoalSeeds) {
  setup_diagram({". . . . .",  //
                 ". X X . .",  //
                 ". . O . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  static char goal[POINT_TABLE_SIZE];
  std::memset(goal, 0, sizeof goal);
  goal[at("B4")] = goal[at("C4")] = goal[at("C3")] = goal[at("D2")] = 1;
  static connection_map map;
  seed_goal_distances(BLACK, goal, 0, 3.0f, &map, 1);
  ASSERT_EQ(map.queue_end, 2);
  EXPECT_EQ(map.queue[0], at("B4"));
  EXPECT_EQ(map.dist[at("B4")], 0.0f);
  EXPECT_EQ(map.queue[1], at("D2"));
  EXPECT_EQ(map.dist[at("D2")], 1.0f);
  EXPECT_EQ(map.step[at("D2")], 1.0f);
  EXPECT_EQ(map.dist[at("C3")], 100.0f);

  // Sorting the queue by distance keeps equal distances in queue order.
  queue_push_with_distance(at("A1"), 0.5f, &map);
  queue_push_with_distance(at("E1"), 0.5f, &map);
  sort_queue_by_distance(&map);
  const char *order[] = {"B4", "A1", "E1", "D2"};
  for (int k = 0; k < 4; k++)
    EXPECT_EQ(map.queue[k], at(order[k])) << k;

  // Expanding lists every stone of a string, the origin first.
  map.queue_head = 1;
  expand_queue_strings(&map);
  ASSERT_EQ(map.queue_end, 5);
  EXPECT_EQ(map.queue[0], at("B4"));
  EXPECT_EQ(map.queue[1], at("C4"));
  EXPECT_EQ(map.queue[2], at("A1"));
  EXPECT_EQ(map.queue_head, 2);
}

// The dump shows distances where reached, the stones and dots elsewhere, and
// the vulnerable points of the diagonals.
TEST(ConnectionMap, Dump) {
  setup_diagram(lone_stone);
  prepare_reading();
  static connection_map map;
  compute_distances_from(at("E5"), 0, 1.5f, &map, 1);
  testing::internal::CaptureStderr();
  dump_connection_map(&map);
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(text.substr(0, 40), "    A   B   C   D   E   F   G   H   J \n ");
  EXPECT_NE(text.find("\n 5  .   .  2.0 1.0 0.0 1.0 2.0  .   .  "), std::string::npos) << text;
  EXPECT_NE(text.find("\n 4  .   .  2.3 1.3 1.0 1.3 2.3  .   .  "), std::string::npos) << text;
  EXPECT_NE(text.find("\n\nVulnerable:\n D6: D5 E6\n F6: E6 F5\n D4: E4 D5\n F4: F5 E4\n"),
            std::string::npos)
      << text;
}

// A stone that would be lost at once: illegal, in atari, or caught in a ladder.
TEST(ConnectionMap, CapturableAfterMove) {
  const point_case cases[] = {
      {"self-atari in the corner",
       {". X . . .",  //
        "X . . . .",  //
        ". . . . .",  //
        ". . . . .",  //
        ". . . . ."},
       "A5", WHITE, 1},
      {"suicide is lost too",
       {". X . . .",  //
        "X X . . .",  //
        ". . . . .",  //
        ". . . . .",  //
        ". . . . ."},
       "A5", WHITE, 1},
      {"two liberties in a ladder",
       {". . . . .",  //
        ". . . . .",  //
        ". X . . .",  //
        ". . X . .",  //
        ". . . . ."},
       "B2", WHITE, 1},
      {"three liberties are safe",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . X . . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . .",  //
        ". . . . . . ."},
       "C4", WHITE, 0},
  };
  check_point_cases(cases, capturable_after_move);
}

// Inside a memo span the quick tests answer for the position of the span's
// level only: a deeper trial position is read afresh, and the span's
// position keeps its first answers.
TEST(ConnectionMap, QuickTestMemoFollowsTheStackLevel) {
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  prepare_reading();
  const position_snapshot before = position_snapshot::take();
  begin_quick_test_memo();
  // White at C3 has four liberties; Black at D3 leaves a C3 stone free.
  EXPECT_EQ(capturable_after_move(at("C3"), WHITE), 0);
  EXPECT_EQ(memo_trial_makes_self_atari(BLACK, at("D3"), at("C3")), 0);
  EXPECT_EQ(opponent_capturable_after_move(BLACK, at("D3"), at("C3")), 0);
  // Black on two sides: Black at D3 now leaves White at C3 one liberty.
  ASSERT_TRUE(trymove(at("B3"), BLACK, nullptr, 0));
  ASSERT_TRUE(trymove(at("C2"), BLACK, nullptr, 0));
  EXPECT_EQ(memo_trial_makes_self_atari(BLACK, at("D3"), at("C3")), 1);
  EXPECT_EQ(opponent_capturable_after_move(BLACK, at("D3"), at("C3")), 1);
  ASSERT_TRUE(trymove(at("D3"), BLACK, nullptr, 0));
  EXPECT_EQ(capturable_after_move(at("C3"), WHITE), 1);
  pop_move();
  pop_move();
  pop_move();
  EXPECT_EQ(capturable_after_move(at("C3"), WHITE), 0);
  EXPECT_EQ(memo_trial_makes_self_atari(BLACK, at("D3"), at("C3")), 0);
  EXPECT_EQ(opponent_capturable_after_move(BLACK, at("D3"), at("C3")), 0);
  end_quick_test_memo();
  EXPECT_TRUE(position_unchanged(before));

  // The white stone in the net is weak; with a white stone at C3 it runs out.
  setup_diagram({". . . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". X . X .",  //
                 ". X O X ."});
  prepare_reading();
  begin_quick_test_memo();
  EXPECT_EQ(string_weak_for_connection(at("C1")), 1);
  ASSERT_TRUE(trymove(at("C3"), WHITE, nullptr, 0));
  EXPECT_EQ(string_weak_for_connection(at("C1")), 0);
  pop_move();
  EXPECT_EQ(string_weak_for_connection(at("C1")), 1);
  end_quick_test_memo();
}

// Weak strings for connection: capturable in a short reading and not savable.
TEST(ConnectionMap, StringWeakForConnection) {
  const point_case cases[] = {
      {"atari that cannot be saved",
       {". . . . .",  //
        "X O X . .",  //
        ". X . . .",  //
        ". . . . .",  //
        ". . . . ."},
       "B4", WHITE, 1},
      {"atari that can run",
       {". . . . . . .",  //
        ". . . . . . .",  //
        ". . X . . . .",  //
        ". X O . . . .",  //
        ". . X . . . .",  //
        ". . . . . . .",  //
        ". . . . . . ."},
       "C4", WHITE, 0},
      {"two liberties, neither extension gains one",
       {". . . . .",  //
        "X . . . .",  //
        ". X . . .",  //
        "O X . . .",  //
        ". X . . ."},
       "A2", WHITE, 1},
      {"two liberties, an extension escapes",
       {". . . . .",  //
        "X . . . .",  //
        ". X . . .",  //
        "O X . . .",  //
        ". . . . ."},
       "A2", WHITE, 0},
  };
  for (const point_case &c : cases) {
    SCOPED_TRACE(c.name);
    read_on_diagram(c.rows,
                    [&] { EXPECT_EQ(string_weak_for_connection(at(c.point)), c.expected); });
  }
}

TEST(ConnectionMap, VulnerablePointNear) {
  setup_diagram({". . . . .",  //
                 ". X . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  // B4 has four liberties: too many to make its neighbours vulnerable together.
  EXPECT_EQ(vulnerable_point_near(at("B3"), at("C4"), BLACK), 0);
  EXPECT_EQ(vulnerable_point_near(at("B3"), at("B3"), BLACK), 1);
  EXPECT_EQ(vulnerable_point_near(0, at("B3"), BLACK), 0);
  setup_diagram({". O . . .",  //
                 ". X . . .",  //
                 ". . . . .",  //
                 ". . . . .",  //
                 ". . . . ."});
  // Now B4 has three: B3 touches it and C4 is its liberty.
  EXPECT_EQ(vulnerable_point_near(at("B3"), at("C4"), BLACK), 1);
  EXPECT_EQ(vulnerable_point_near(at("B3"), at("D4"), BLACK), 0);
  EXPECT_EQ(vulnerable_points_near(0, at("B3"), at("D4"), at("C4"), BLACK), 1);
}

}  // namespace

namespace {

// Random positions with stones up to the edges: spreads from every string,
// with the readers' cutoff and with none, keep to the board, list each point
// once and leave the position alone.
TEST(ConnectionMap, SpreadsOnRandomPositions) {
  for (int size : {9, 13, 19}) {
    for (int seed = 1; seed <= 3; seed++) {
      SCOPED_TRACE(testing::Message() << size << "x" << size << " seed " << seed);
      setup_random_position(size, static_cast<uint32_t>(100 * size + seed), size * size / 3);
      const position_snapshot before = position_snapshot::take();
      static connection_map map;
      for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
        if (!IS_STONE(board[pos]) || string_origin(pos) != pos)
          continue;
        for (float cutoff : {3.051f, 100.0f}) {
          compute_distances_from(pos, 0, cutoff, &map, 1);
          ASSERT_EQ(map.queue[0], pos);
          EXPECT_EQ(map.dist[pos], 0.0f);
          static char listed[POINT_TABLE_SIZE];
          std::memset(listed, 0, sizeof listed);
          for (int k = 0; k < map.queue_end; k++) {
            const int q = map.queue[k];
            ASSERT_TRUE(ON_BOARD1(q)) << q;
            EXPECT_FALSE(listed[q]) << position_to_text(q) << " listed twice";
            listed[q] = 1;
            EXPECT_LT(map.dist[q], 100.0f);
            if (IS_STONE(board[q])) {
              EXPECT_EQ(string_origin(q), q);
            }
            if (k > 0) {
              EXPECT_TRUE(ON_BOARD1(map.came_from[q])) << position_to_text(q);
            }
          }
        }
      }
      EXPECT_TRUE(position_unchanged(before));
    }
  }
}

}  // namespace
