/*
 * Checks the Zobrist codes and the hashes built from them: board hashes XOR stone and ko codes,
 * while goal hashes add stone codes up. The tests share the engine's global generator, code tables
 * and board, so each test that needs codes calls draw_engine_codes first. Only the first
 * initialisation fills the tables; later calls keep them and merely restart the generator.
 */
#include "engine/board/hash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "utils/random.h"

namespace {

// The codes are drawn once, while the generator runs from the engine's fixed
// start-up seed.
void draw_engine_codes() {
  seed_set(12345);
  init_hash_tables();
}

// The size must be set before the clearing, which marks the cells outside it as off the board.
void empty_board(int size) {
  board_size = size;
  clear_board_cells();
}

TEST(HashCodes, AreTheFirstOutputsOfTheStartSeedInTableOrder) {
  draw_engine_codes();
  ASSERT_EQ(hash_tables_ready, 1);
  // From an independent computation of the generator: outputs 0, 399, 400 and 800.
  EXPECT_EQ(zobrist_black[0], 0xc4d8d7b4u);
  EXPECT_EQ(zobrist_black[1], 0x0facb90cu);
  EXPECT_EQ(zobrist_black[399], 0x8148ce25u);
  EXPECT_EQ(zobrist_white[0], 0x28ff9573u);
  EXPECT_EQ(zobrist_ko[0], 0x38680c8bu);
  // Replays the start seed and compares 1200 outputs in turn: 400 for black, then white, then ko,
  // so zobrist_white[0] is output 400.
  rand_seed(12345);
  for (int k = 0; k < POINT_TABLE_SIZE; k++)
    ASSERT_EQ(zobrist_black[k], rand_u32()) << k;
  for (int k = 0; k < POINT_TABLE_SIZE; k++)
    ASSERT_EQ(zobrist_white[k], rand_u32()) << k;
  for (int k = 0; k < POINT_TABLE_SIZE; k++)
    ASSERT_EQ(zobrist_ko[k], rand_u32()) << k;
}

TEST(HashCodes, SecondInitialisationDrawsNothing) {
  draw_engine_codes();
  const hash_value black0 = zobrist_black[0];
  seed_set(1);
  const uint32_t expected_next = rand_u32();
  // Restarting the seed puts the generator back before expected_next; if the second initialisation
  // drew even one number, the final rand_u32 would return a later output.
  seed_set(1);
  init_hash_tables();
  EXPECT_EQ(zobrist_black[0], black0);
  EXPECT_EQ(rand_u32(), expected_next);
}

TEST(HashRecalc, SumsStoneAndKoCodes) {
  draw_engine_codes();
  empty_board(9);
  // A non-zero start value shows that the recalculation overwrites h rather than building on what
  // it holds.
  hash_value h = 12345;
  hash_recalc(&h, board, 0);
  EXPECT_EQ(h, 0u);
  board[pos_of(2, 3)] = BLACK;
  board[pos_of(2, 4)] = WHITE;
  board[pos_of(8, 8)] = BLACK;
  hash_recalc(&h, board, 0);
  EXPECT_EQ(h, zobrist_black[pos_of(2, 3)] ^ zobrist_white[pos_of(2, 4)] ^
                   zobrist_black[pos_of(8, 8)]);
  hash_value with_ko;
  hash_recalc(&with_ko, board, pos_of(3, 3));
  EXPECT_EQ(with_ko, h ^ zobrist_ko[pos_of(3, 3)]);
}

TEST(HashUpdates, InvertingAStoneTwiceGivesTheOldHash) {
  draw_engine_codes();
  hash_value h = 0x5a5a5a5au;
  hash_invert_stone(&h, pos_of(4, 4), BLACK);
  EXPECT_EQ(h, 0x5a5a5a5au ^ zobrist_black[pos_of(4, 4)]);
  hash_invert_stone(&h, pos_of(4, 4), BLACK);
  EXPECT_EQ(h, 0x5a5a5a5au);
  // EMPTY and GRAY have no code, so inverting them changes nothing; the next test relies on this
  // when it takes out an empty cell.
  hash_invert_stone(&h, pos_of(4, 4), EMPTY);
  hash_invert_stone(&h, pos_of(4, 4), GRAY);
  EXPECT_EQ(h, 0x5a5a5a5au);
  hash_invert_ko(&h, pos_of(0, 1));
  hash_invert_ko(&h, pos_of(0, 1));
  EXPECT_EQ(h, 0x5a5a5a5au);
}

TEST(HashUpdates, IncrementalChangesEqualARecalculation) {
  draw_engine_codes();
  empty_board(9);
  hash_value h;
  hash_recalc(&h, board, 0);
  int ko = 0;
  seed_set(2024);
  for (int step = 0; step < 2000; step++) {
    const int pos = pos_of(rand_u31() % 9, rand_u31() % 9);
    const int kind = rand_u31() % 4;
    if (kind == 3) {
      // Move the ko point: old code out, new code in.
      if (ko)
        hash_invert_ko(&h, ko);
      // Drawing the current ko point again clears it; 0 can mean no ko because pos_of gives no
      // board point that value.
      ko = (ko == pos) ? 0 : pos;
      if (ko)
        hash_invert_ko(&h, ko);
    } else {
      // Replace whatever is at pos by EMPTY, WHITE or BLACK.
      hash_invert_stone(&h, pos, board[pos]);
      // The old stone's code has to leave h before this write, since the cell alone tells which
      // code that was.
      board[pos] = static_cast<unsigned char>(kind);
      hash_invert_stone(&h, pos, board[pos]);
    }
    hash_value full;
    hash_recalc(&full, board, ko);
    ASSERT_EQ(h, full) << "step " << step;
  }
}

TEST(GoalHash, DependsOnTheMarkedPointsOnly) {
  draw_engine_codes();
  empty_board(9);
  char goal[POINT_TABLE_SIZE];
  std::memset(goal, 0, sizeof goal);
  EXPECT_EQ(goal_hash(goal), 0u);
  const int a = pos_of(1, 1), b = pos_of(7, 2);
  goal[a] = 1;
  goal[b] = static_cast<char>(-1);  // any non-zero byte marks the point
  const hash_value expected = zobrist_black[a] + zobrist_white[a] + zobrist_black[b] + zobrist_white[b];
  EXPECT_EQ(goal_hash(goal), expected);
  board[a] = BLACK;
  board[pos_of(4, 4)] = WHITE;
  EXPECT_EQ(goal_hash(goal), expected);
  // A mark on a cell off the 9x9 board counts for nothing.
  goal[pos_of(10, 10)] = 1;
  goal[pos_of(0, 9)] = 1;
  EXPECT_EQ(goal_hash(goal), expected);
}

TEST(HashText, AlwaysEightLowerCaseDigits) {
  const struct {
    hash_value value;
    const char *text;
  } cases[] = {
      {0u, "00000000"},          {0xau, "0000000a"},        {0x0fffffffu, "0fffffff"},
      {0xdeadbeefu, "deadbeef"}, {0xffffffffu, "ffffffff"}, {0x10u, "00000010"},
  };
  for (const auto &c : cases)
    EXPECT_STREQ(hash_to_string(&c.value), c.text);
  const hash_value one = 1, two = 2;
  const char *first = hash_to_string(&one);
  const std::string kept = first;
  hash_to_string(&two);
  EXPECT_EQ(kept, "00000001");
  EXPECT_STREQ(first, "00000002");  // one buffer, overwritten
}

}  // namespace
