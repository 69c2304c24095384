// Engine start-up: the hash codes and table keys do not depend on the game's seed.

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/board/hash.h"
#include "engine/genmove/interface.h"
#include "engine/reading/transposition.h"
#include "tests/genmove/genmove_fixture.h"
#include "utils/random.h"

namespace {

// Taking the array by reference lets the compiler supply its length, and a plain pointer would not
// compile. For a table with several dimensions T is a whole row, so sizeof(T) * N still covers
// every entry.
template <typename T, size_t N>
void write_words(FILE *file, const T (&words)[N]) {
  std::fwrite(words, sizeof(T), N, file);
}

// Starts the engine in a fresh process and writes its codes, keys, seed and
// the generator's next draw to path.
[[noreturn]] void start_and_write_keys(int seed, const std::string &path) {
  engine_init(1.0f, seed);
  FILE *file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    std::exit(3);
  write_words(file, zobrist_white);
  write_words(file, zobrist_black);
  write_words(file, zobrist_ko);
  write_words(file, komaster_keys);
  write_words(file, kom_pos_keys);
  write_words(file, target1_keys);
  write_words(file, target2_keys);
  write_words(file, routine_keys);
  // The seed and the next draw go last, behind the keys, so the parent can split them off by size.
  // Braces are evaluated left to right: the seed is read before the draw is made.
  const int seeds[2] = {seed_get(), static_cast<int>(next_rand())};
  std::fwrite(seeds, sizeof seeds, 1, file);
  std::fclose(file);
  std::exit(0);
}

std::vector<unsigned char> file_bytes(const std::string &path) {
  std::vector<unsigned char> bytes;
  FILE *file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    return bytes;
  // An int can hold EOF as well as every byte value. In a char, the byte 255 could be taken for
  // the end of the file.
  int c;
  while ((c = std::fgetc(file)) != EOF)
    bytes.push_back(static_cast<unsigned char>(c));
  std::fclose(file);
  return bytes;
}

TEST(EngineInitDeathTest, CodesAndKeysAreTheSameWhateverTheSeed) {
  // In this style the child re-executes the test program instead of continuing a fork. Each seed
  // therefore meets an engine that no earlier test has started.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const int seeds[2] = {1, 424242};
  std::vector<unsigned char> dumps[2];
  for (int k = 0; k < 2; k++) {
    // The same name in the re-executed child, which has its own process id.
    const std::string path = std::string(::testing::TempDir()) + "engine_init_keys_" +
                             std::to_string(seeds[k]);
    EXPECT_EXIT(start_and_write_keys(seeds[k], path), ::testing::ExitedWithCode(0), "");
    dumps[k] = file_bytes(path);
    std::remove(path.c_str());
  }
  // This is unsigned arithmetic and wraps when the dump is empty, as it is for a missing file. The
  // size check on the next line ends the test before the value is used.
  const size_t key_bytes = dumps[0].size() - 2 * sizeof(int);
  ASSERT_GT(dumps[0].size(), 2 * sizeof(int));
  ASSERT_EQ(dumps[0].size(), dumps[1].size());
  EXPECT_TRUE(std::equal(dumps[0].begin(), dumps[0].begin() + key_bytes, dumps[1].begin()));

  // The codes are drawn, not zero.
  int nonzero = 0;
  for (size_t b = 0; b < key_bytes; b++)
    nonzero += dumps[0][b] != 0;
  // Random bytes are zero about once in 256, so well over half must be non-zero. Tables left
  // unfilled would pass the comparison above and fail here.
  EXPECT_GT(nonzero, static_cast<int>(key_bytes / 2));

  // After the keys, each process runs on its own seed.
  int tail[2][2];
  for (int k = 0; k < 2; k++)
    std::memcpy(tail[k], dumps[k].data() + key_bytes, sizeof tail[k]);
  EXPECT_EQ(tail[0][0], seeds[0]);
  EXPECT_EQ(tail[1][0], seeds[1]);
  EXPECT_NE(tail[0][1], tail[1][1]);
}

TEST(EngineInit, LeavesAnEmptyBoardOfTheCurrentSize) {
  start_engine_for_tests();
  game_setup setup{};
  reset_game_setup(&setup, 9, 6.5f);
  EXPECT_EQ(get_board_size(), 9);
  EXPECT_FLOAT_EQ(get_komi_value(), 6.5f);
  EXPECT_EQ(setup.to_move, BLACK);
  EXPECT_EQ(setup.computer_player, WHITE);
  // Resetting the setup creates no game record. A caller that wants to record moves has to make
  // the root first, as the play test below does.
  EXPECT_EQ(setup.game_record.root, nullptr);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 0);
  EXPECT_EQ(test_gray_border(), -1);
}

TEST(EngineInterfaceDeathTest, BoardSizeOutsideFiveToNineteenIsAnAssertion) {
  start_engine_for_tests();
  // The values 4 and 20 lie just outside the accepted range, so both ends of the check are
  // covered.
  EXPECT_DEATH(engine_clear_board(4), "5 <= boardsize && boardsize <= 19");
  EXPECT_DEATH(engine_clear_board(20), "engine/interface");
}

}  // namespace

namespace {

TEST(EngineInterface, PlayRecordTestAndTakeBackByRowAndColumn) {
  start_engine_for_tests();
  game_setup setup{};
  reset_game_setup(&setup, 9, 5.5f);
  // Recorded moves are hung below this root, and the first one must become its first child.
  sgftreeNewRoot(&setup.game_record, 9, 5.5f);
  sgf_node *first = engine_play_and_record(&setup, 4, 4, BLACK);
  EXPECT_EQ(setup.to_move, WHITE);
  EXPECT_EQ(setup.game_record.root->first_child, first);
  EXPECT_EQ(engine_is_legal_ij(4, 4, WHITE), 0);
  // Row and column -1 stand for a pass, which is legal at this point. A pass also counts as a
  // move, so the move number reaches 2 below.
  EXPECT_EQ(engine_is_legal_ij(-1, -1, WHITE), 1);
  engine_play_and_record(&setup, -1, -1, WHITE);
  EXPECT_EQ(sgfNodeIsPass(setup.game_record.current, 9), 1);
  EXPECT_EQ(get_move_number(), 2);

  int cells[19][19] = {};
  copy_board_out(cells);
  EXPECT_EQ(cells[4][4], BLACK);
  EXPECT_EQ(cells[0][0], EMPTY);
  EXPECT_EQ(engine_is_pass_ij(-1, -1), 1);
  EXPECT_EQ(engine_is_pass_ij(0, 0), 0);

  // Two moves have been made, so a request for three fails and must take back none of them. The
  // request for two after it still succeeds.
  EXPECT_EQ(engine_undo(3), 0);
  EXPECT_EQ(engine_undo(2), 1);
  EXPECT_EQ(stones_on_board(BLACK | WHITE), 0);
  engine_add_stone_ij(0, 1, WHITE);
  engine_add_stone_ij(1, 0, WHITE);
  // Both neighbours of the corner are white, so a black stone there would have no liberty.
  // Removing one of them gives it a liberty, and the same move stops being suicide.
  EXPECT_EQ(engine_is_suicide_ij(0, 0, BLACK), 1);
  engine_remove_stone_ij(1, 0);
  EXPECT_EQ(engine_is_suicide_ij(0, 0, BLACK), 0);
  sgftreeDiscard(&setup.game_record);
}

TEST(EngineInterface, PrintGameSetupNamesTheComputerPlayer) {
  start_engine_for_tests();
  const struct {
    int player;
    const char *name;
  } players[] = {{0, "Both (solo)"}, {WHITE, "White"}, {BLACK, "Black"}, {7, "Nobody"}};
  // The value 7 is neither 0 nor a colour and shows what is printed for any other player.
  for (const auto &p : players) {
    game_setup setup{};
    reset_game_setup(&setup, 13, 6.5f);
    setup.computer_player = p.player;
    setup.handicap_stones = 3;
    ::testing::internal::CaptureStdout();
    print_game_setup(&setup);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Board Size:   13\nHandicap      3\nKomi:         6.5\nMove Number:  0\n"
              "To Move:      black\nComputer player: " +
                  std::string(p.name) + "\n");
  }
}

TEST(EngineInterface, HandicapRecordedOnANode) {
  start_engine_for_tests();
  engine_clear_board(9);
  sgf_node *node = sgfAllocNode();
  EXPECT_EQ(engine_place_handicap_recorded(2, node), 2);
  int stones = 0;
  // Each handicap stone is stored as its own AB property, so counting the properties counts the
  // stones.
  for (sgf_prop *prop = node->first_prop; prop != nullptr; prop = prop->next)
    stones += prop->code == sgfPropCode("AB");
  EXPECT_EQ(stones, 2);
  engine_clear_board(9);
  // A null node is accepted: the stones are placed and counted without being recorded.
  EXPECT_EQ(engine_place_handicap_recorded(3, nullptr), 3);
  EXPECT_EQ(engine_place_handicap(1), 0);
  sgfFreeTree(node);
}

}  // namespace
