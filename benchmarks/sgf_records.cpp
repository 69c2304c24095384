// Writing and reading game records: a long game with a side variation every ten moves.

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "sgf/sgfreader.h"
#include "sgf/sgfwriter.h"

namespace {

// Builds the tree in memory; the caller frees it with sgfFreeTree. The points come from
// arithmetic, not from play, and repeat every 19 moves: k = 19 lands on (0, 0) again, like k = 0.
sgf_node *longGame(int moves)
{
  sgf_node *root = sgfNewSizedRoot(19, 6.5f);
  sgf_node *node = root;
  for (int k = 0; k < moves; k++) {
    int colour = k % 2 ? SGF_WHITE : SGF_BLACK;
    sgf_node *next = sgfAddMoveLast(node, colour, (k * 7) % 19, (k * 11) % 19);
    if (k % 10 == 0) {
      // Added to the same parent as next, so it is a sibling branch, and the main line goes on
      // from next.
      sgf_node *side = sgfAddMoveLast(node, colour, (k * 5) % 19, (k * 3) % 19);
      sgfAppendComment(side, "Another idea [with brackets] and a \\ backslash.");
    }
    node = next;
  }
  return root;
}

std::string scratchFile()
{
  // A writable array, because mkdtemp replaces the X characters in place.
  char folder[] = "/tmp/sgf-bench-XXXXXX";
  return std::string(mkdtemp(folder)) + "/game.sgf";
}

void removeScratch(const std::string &path)
{
  // The file goes first, since rmdir removes only an empty folder.
  unlink(path.c_str());
  rmdir(path.substr(0, path.rfind('/')).c_str());
}

void BM_WriteRecord(benchmark::State &state)
{
  sgf_node *root = longGame(static_cast<int>(state.range(0)));
  std::string path = scratchFile();
  for (auto _ : state)
    benchmark::DoNotOptimize(sgfWriteFile(root, path.c_str()));
  sgfFreeTree(root);
  removeScratch(path);
}
BENCHMARK(BM_WriteRecord)->Arg(300)->Arg(3000);

void BM_ReadRecord(benchmark::State &state)
{
  sgf_node *root = longGame(static_cast<int>(state.range(0)));
  std::string path = scratchFile();
  sgfWriteFile(root, path.c_str());
  sgfFreeTree(root);
  for (auto _ : state) {
    sgf_node *read = sgfReadFile(path.c_str());
    benchmark::DoNotOptimize(read);
    // Freeing is inside the timed loop, so the result covers reading plus releasing the tree.
    sgfFreeTree(read);
  }
  removeScratch(path);
}
BENCHMARK(BM_ReadRecord)->Arg(300)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();
