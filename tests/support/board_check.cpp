/*
 * Rebuilds strings, liberties, neighbours and the hash from the bare board array and compares them
 * with the tables the board core keeps up to date. board_core_consistent checks the frame first,
 * as the flood fill relies on it to stop, then collects the strings, has check_string test each,
 * and ends with the ko point and hash. The first mismatch ends the check with a message.
 * record_position and is_position are a separate pair that takes a snapshot and compares the
 * position with it later.
 */
#include "tests/support/board_check.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "engine/board/board.h"
#include "engine/board/printutils.h"

namespace {
// Stones of the string at pos by flood fill, in increasing order.
std::vector<int> flood(int pos) {
  std::vector<int> stones{pos};
  std::set<int> seen{pos};
  // stones is both the result and the queue. It grows inside the loop, so it is walked by index,
  // which stays valid when the vector reallocates.
  for (size_t k = 0; k < stones.size(); k++) {
    for (int d = 0; d < 4; d++) {
      const int n = stones[k] + delta[d];
      // Frame cells are GRAY and never match a stone, so the fill needs no bounds test as long as
      // pos holds a stone.
      if (board[n] == board[pos] && seen.insert(n).second)
        stones.push_back(n);
    }
  }
  // Puts the lowest position first; check_string takes stones[0] as the origin.
  std::sort(stones.begin(), stones.end());
  return stones;
}

// The set counts a point touched by two stones once. Three stones in an L in the open have 8 empty
// sides but only 7 liberties.
std::set<int> naive_liberties(const std::vector<int> &stones) {
  std::set<int> libs;
  for (int s : stones)
    for (int d = 0; d < 4; d++)
      if (board[s + delta[d]] == EMPTY)
        libs.insert(s + delta[d]);
  return libs;
}

// Origin of the flood-filled string at every stone.
int naive_origin[BOARDSIZE];

// Origins of the opposing strings touching the stones.
std::set<int> naive_neighbours(const std::vector<int> &stones) {
  // Strings are named by origin here, since the ids in string_table are themselves under test.
  std::set<int> origins;
  const int other = OTHER_COLOR(board[stones[0]]);
  for (int s : stones)
    for (int d = 0; d < 4; d++)
      if (board[s + delta[d]] == other)
        origins.insert(naive_origin[s + delta[d]]);
  return origins;
}

::testing::AssertionResult check_string(const std::vector<int> &stones) {
  const int origin = stones[0];
  const char *name = position_to_text(origin);
  // Also makes sure that the id lies in 0..strings_used-1 before it is used as an index below.
  for (int s : stones)
    if (string_id[s] != string_id[origin] || string_id[s] < 0 || string_id[s] >= strings_used)
      return ::testing::AssertionFailure()
             << "stone " << position_to_text(s) << " has string id " << string_id[s]
             << ", its string at " << name << " has " << string_id[origin];
  const string_record &r = string_table[string_id[origin]];
  if (r.color != board[origin] || r.size != static_cast<int>(stones.size()) || r.origin != origin)
    return ::testing::AssertionFailure()
           << "string " << name << ": colour " << r.color << " size " << r.size << " origin "
           << position_to_text(r.origin) << ", expected colour " << int(board[origin])
           << " size " << stones.size();

  std::set<int> cycle;
  int pos = origin;
  // Takes exactly as many steps as there are stones, so a broken cycle cannot hang the test.
  // Ending at the origin is not enough: a cycle through 2 of 4 stones is also back there after 4
  // steps, but its set has only 2 members.
  for (size_t k = 0; k < stones.size(); k++) {
    cycle.insert(pos);
    pos = next_in_string[pos];
  }
  if (pos != origin || cycle != std::set<int>(stones.begin(), stones.end()))
    return ::testing::AssertionFailure() << "string " << name << ": stone cycle is broken";

  const std::set<int> libs = naive_liberties(stones);
  if (r.liberties != static_cast<int>(libs.size()))
    return ::testing::AssertionFailure() << "string " << name << ": " << r.liberties
                                         << " liberties, expected " << libs.size();
  // The count covers all liberties, but at most MAX_STORED_LIBS of them are listed, so the list is
  // checked only for being distinct and real.
  const int stored = std::min<int>(r.liberties, MAX_STORED_LIBS);
  std::set<int> stored_libs(r.libs, r.libs + stored);
  if (static_cast<int>(stored_libs.size()) != stored)
    return ::testing::AssertionFailure() << "string " << name << ": repeated stored liberty";
  for (int lib : stored_libs)
    if (!libs.count(lib))
      return ::testing::AssertionFailure() << "string " << name << ": stored liberty "
                                           << position_to_text(lib) << " is not a liberty";

  std::set<int> adjacent;
  for (int k = 0; k < r.neighbors; k++) {
    const int a = r.adjacent[k];
    if (a < 0 || a >= strings_used)
      return ::testing::AssertionFailure() << "string " << name << ": neighbour index " << a;
    if (!adjacent.insert(string_table[a].origin).second)
      return ::testing::AssertionFailure() << "string " << name << ": neighbour listed twice";
    const string_record &t = string_table[a];
    // The record must be in use: its origin holds a stone whose id leads back to the same index.
    // An entry for a string that was captured or merged away fails here.
    if (!IS_STONE(board[t.origin]) || string_id[t.origin] != a)
      return ::testing::AssertionFailure() << "string " << name << ": neighbour record " << a
                                           << " is not a string on the board";
  }
  if (adjacent != naive_neighbours(stones))
    return ::testing::AssertionFailure() << "string " << name << ": wrong neighbour list";
  return ::testing::AssertionSuccess();
}
}  // namespace

::testing::AssertionResult board_core_consistent() {
  if (test_gray_border() >= 0)
    return ::testing::AssertionFailure() << "frame cell " << test_gray_border() << " is not GRAY";
  std::vector<std::vector<int>> strings;
  // The table keeps its values between calls. A 0 marks a point that no string has claimed yet.
  for (int &origin : naive_origin)
    origin = 0;
  // The scan goes upwards, so pos is the lowest stone of its string, the same origin that flood
  // puts first.
  for (int pos = BOARD_FIRST_POINT; pos <= BOARD_LAST_POINT; pos++) {
    if (!IS_STONE(board[pos]) || naive_origin[pos] != 0)
      continue;
    strings.push_back(flood(pos));
    for (int s : strings.back())
      naive_origin[s] = pos;
  }
  // Runs only after all strings are filled, because a neighbour may have a higher origin than the
  // string being checked.
  for (const std::vector<int> &stones : strings) {
    ::testing::AssertionResult result = check_string(stones);
    if (!result)
      return result;
  }
  if (ko_point != 0 && (!ON_BOARD1(ko_point) || board[ko_point] != EMPTY))
    return ::testing::AssertionFailure() << "ko point " << ko_point << " is not an empty point";
  hash_value expected = 0;
  hash_recalc(&expected, board, ko_point);
  if (expected != current_hash)
    return ::testing::AssertionFailure() << "current_hash " << hash_to_string(&current_hash)
                                         << " differs from a recalculation";
  return ::testing::AssertionSuccess();
}

position_record record_position() {
  position_record r;
  // BOARDSIZE serves as a byte count here, which holds while a board cell is one byte.
  std::memcpy(r.cells, board, BOARDSIZE);
  r.ko = ko_point;
  r.white = white_captured;
  r.black = black_captured;
  r.hash = current_hash;
  return r;
}

::testing::AssertionResult is_position(const position_record &r) {
  if (std::memcmp(r.cells, board, BOARDSIZE) != 0)
    return ::testing::AssertionFailure() << "board differs";
  if (r.ko != ko_point || r.white != white_captured || r.black != black_captured)
    return ::testing::AssertionFailure()
           << "ko " << ko_point << " captures " << white_captured << "/" << black_captured
           << ", expected ko " << r.ko << " captures " << r.white << "/" << r.black;
  // Cells and ko point are compared first, so a failure here means the hash alone is off.
  if (r.hash != current_hash)
    return ::testing::AssertionFailure() << "hash differs";
  return ::testing::AssertionSuccess();
}
