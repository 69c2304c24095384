// The tools that derive the opening sources, and mkpat reading written and derived
// files together.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// A scratch folder of the running test, removed when the test ends.
struct scratch {
  std::filesystem::path folder;
  scratch()
  {
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = std::filesystem::temp_directory_path() /
             (std::string("quorvel_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~scratch() { std::filesystem::remove_all(folder); }
  std::string write(const std::string &name, const std::string &text) const
  {
    std::string path = (folder / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::string read(const std::string &name) const
  {
    std::ifstream in(folder / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string path(const std::string &name) const { return (folder / name).string(); }
};

struct run_result {
  int status;
  std::string messages;
};

run_result run(const std::string &command)
{
  FILE *pipe = popen((command + " 2>&1").c_str(), "r");
  std::string messages;
  char buffer[512];
  while (fgets(buffer, sizeof(buffer), pipe))
    messages += buffer;
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, messages};
}

// Runs a derivation tool on the written file, the frame and the data, writing OUT and
// the report beside it.
run_result derive(const char *tool, const scratch &s, const std::string &written,
                  const std::string &frame, const std::string &data, const char *out)
{
  return run(std::string(tool) + " --report " + s.path("report") + " -o " + s.path(out) + " " +
             written + " " + frame + " " + data);
}

// Corner points (row from the top edge, column from the right edge) in SGF on 19 x 19:
// (3,3) pd, (2,5) nc, (5,2) qf, (2,2) qc, (2,3) pc, (0,0) sa, (0,1) ra, (1,0) sb,
// (4,2) qe, (5,3) pf, (3,5) nd; dd is (3,15), beyond line 11.
const char joseki_tree[] =
    "(;"
    // 4-4: a low approach and its mirror image, a move elsewhere, the 3-3 invasion
    // blocked, and a far move that no leaf can hold.
    "(;B[pd](;W[nc];B[qf];W[dd])(;W[qf])(;W[ot];B[nc])(;W[qc];B[pc]))"
    // 3-3: a written leaf again, and a capture in the corner after a move elsewhere.
    "(;B[qc](;W[sa];B[ra];W[ot];B[sb];W[pd])(;W[pd]))"
    // 3-4: two move orders that reach one position.
    "(;B[pc](;W[qe];B[nc];W[pf];B[nd])(;W[pf];B[nc];W[qe];B[nd])))";

const char written_corner[] =
    "corner-tree testtree\n"
    "class standard 0x820010\n"
    "class less-urgent 0x840010\n"
    "origin given\n"
    "leaf JS1 stones A2,2 move B3,3 class less-urgent far 8,8 first-four\n";

// JK1 is a designed leaf that no position covers: derived leaves leave its name alone.
const char corner_frame[] = "corner-tree testtree\n"
                            "names JHK1-20\n"
                            "names JHO1-20\n"
                            "name JK1 test constraint origin given\n"
                            "names JK2-7\n"
                            "name JS1 origin given\n"
                            "names JS2-5\n";

TEST(DeriveJoseki, LeavesOfEveryLinePositionInNameOrder)
{
  scratch s;
  std::string written = s.write("written.corner", written_corner);
  std::string frame = s.write("tree.frame", corner_frame);
  std::string tree = s.write("tree.sgf", joseki_tree);
  run_result r = derive(QUORVEL_DERIVE_JOSEKI, s, written, frame, tree, "derived.corner");
  ASSERT_EQ(r.status, 0) << r.messages;
  // The mirrored approach (5,2) is the same leaf as (2,5); the blocks of the 3-3 invasion
  // are one leaf, the matcher's other orientation giving the other block; the move
  // elsewhere makes the approach less urgent, and Black's answer to it is JHO (no White
  // stone approaches); the 3-4 transposition's last leaf finds no name in JK2..JK7;
  // after the capture the corner stone is gone.
  EXPECT_EQ(s.read("derived.corner"),
            "// Derived by derive_joseki from the joseki dictionary; do not edit.\n"
            "origin derived\n"
            "leaf JHK1 stones A3,3 move B2,5 class less-urgent far 5,7\n"
            "leaf JHK2 stones A3,3 B2,5 move A5,2 class standard far 7,7\n"
            "leaf JHO1 stones A3,3 move B2,2 class less-urgent far 5,5 first-four\n"
            "leaf JHO2 stones A3,3 move A2,5 class standard far 5,7\n"
            "leaf JHO3 stones A2,2 B3,3 move B2,3 class standard far 5,5\n"
            "leaf JK2 stones A2,3 move B4,2 class standard far 6,5\n"
            "leaf JK3 stones A2,3 move B5,3 class standard far 7,5\n"
            "leaf JK4 stones A2,3 B4,2 move A2,5 class standard far 6,7\n"
            "leaf JK5 stones A2,3 B5,3 move A2,5 class standard far 7,7\n"
            "leaf JK6 stones A2,3 B4,2 A2,5 move B5,3 class standard far 7,7\n"
            "leaf JK7 stones A2,3 A2,5 B5,3 move B4,2 class standard far 7,7\n"
            "leaf JS2 stones A2,2 move B0,0 class standard far 4,4 first-four\n"
            "leaf JS3 stones A0,0 B2,2 move B0,1 class standard far 4,4\n"
            "leaf JS4 stones A0,0 B0,1 B2,2 move B1,0 class standard far 4,4\n"
            "leaf JS5 stones A0,1 A1,0 A2,2 move B3,3 class standard far 5,5 first-four\n");
  std::string report = s.read("report");
  EXPECT_NE(report.find("JK: 6 derived, 1 without a name\n"), std::string::npos) << report;
  EXPECT_NE(report.find("repeats 2, repeats of written leaves 1, beyond line 11 1,"),
            std::string::npos)
      << report;

  // The written and derived files compile together under the frame.
  r = run(std::string(QUORVEL_MKPAT) + " --corner --frame " + frame + " --stats " +
          s.path("stats") + " -o " + s.path("tree.cpp") + " " + written + " " +
          s.path("derived.corner"));
  ASSERT_EQ(r.status, 0) << r.messages;
  EXPECT_NE(s.read("stats").find("corner tree testtree: 16 leaves"), std::string::npos)
      << s.read("stats");
}

TEST(DeriveJoseki, UnreadableInputsStopTheTool)
{
  scratch s;
  std::string written = s.write("written.corner", written_corner);
  std::string frame = s.write("tree.frame", corner_frame);
  run_result r = derive(QUORVEL_DERIVE_JOSEKI, s, written, frame, s.path("missing.sgf"), "out");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.messages.find("cannot read the variation tree"), std::string::npos) << r.messages;
  EXPECT_FALSE(std::filesystem::exists(s.path("out")));
}

const char written_fuseki[] = "table fuseki_db_9 size 9\n"
                              "origin given\n"
                              "entry Fuseki1 weight 10 move 4,4\n"
                              "entry Fuseki2 weight 6 move 2,2\n"
                              "entry Fuseki8 weight 5 X4,4 move 2,6\n";

const char fuseki_frame[] = "table fuseki_db_9\n"
                            "skip Fuseki7\n"
                            "names Fuseki1-6 Fuseki8-12\n";

TEST(DeriveFuseki, CountsPositionsUpToSymmetryAndWeighsThemOnTheWrittenScale)
{
  scratch s;
  std::string written = s.write("written.fuseki", written_fuseki);
  std::string frame = s.write("tables.frame", fuseki_frame);
  std::filesystem::create_directories(s.folder / "games");
  // Moves are column then row. Games 1 and 2 are mirror images (White left or right of
  // Black's centre stone, then Black above on the far side); game 3 passes at once;
  // game 4 opens on the 3-3 point; game 5's answer is the written Fuseki8 turned; game 6
  // plays on a stone and stops there.
  s.write("games/games9.txt", "2000 7 B+R eecegc\n"
                              "2001 7 W+R eegecc\n"
                              "2002 7 B+2 ee--cc\n"
                              "2003 7 W+3 ccgg--\n"
                              "2004 7 B+R eecc\n"
                              "2005 7 B+R eeeecc\n");
  run_result r =
      derive(QUORVEL_DERIVE_FUSEKI, s, written, frame, s.path("games"), "derived.fuseki");
  ASSERT_EQ(r.status, 0) << r.messages;
  // Weights: count * 16 (the written empty-board weights) / 6 games, rounded. The
  // one-stone runs come first, the heavier first; free names skip 1, 2, 7 and 8.
  EXPECT_EQ(s.read("derived.fuseki"),
            "// Derived by derive_fuseki from professional games; do not edit.\n"
            "origin derived\n"
            "table fuseki_db_9 size 9\n"
            "entry Fuseki3 weight 5 X4,4 move 2,4\n"
            "entry Fuseki4 weight 3 X2,2 move 6,6\n"
            "entry Fuseki5 weight 5 X2,4 O4,4 move 6,2\n");
  std::string report = s.read("report");
  EXPECT_NE(report.find("fuseki_db_9: 6 games, "), std::string::npos) << report;
  EXPECT_NE(report.find("3 written and 3 derived entries, 0 pairs without a name, 1 pairs a "
                        "written entry gives"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("entries by stones: 0:2 1:3 2:1\n"), std::string::npos) << report;

  // Written and derived tables compile together, entries in the frame's order.
  r = run(std::string(QUORVEL_MKPAT) + " --fuseki --frame " + frame + " -o " + s.path("t.cpp") +
          " " + written + " " + s.path("derived.fuseki"));
  ASSERT_EQ(r.status, 0) << r.messages;
  std::string text = s.read("t.cpp");
  size_t table = text.find("whole_board_pattern fuseki_db_9[]");
  ASSERT_NE(table, std::string::npos);
  // The table's entries by their name strings, in table order.
  std::vector<std::string> order;
  for (size_t at = text.find("fuseki_name_", table); at != std::string::npos;
       at = text.find("fuseki_name_", at + 1)) {
    std::string id = text.substr(at, text.find(',', at) - at);
    size_t declared = text.find("const char " + id + "[] = \"");
    ASSERT_NE(declared, std::string::npos) << id;
    size_t q = text.find('"', declared);
    order.push_back(text.substr(q + 1, text.find('"', q + 1) - q - 1));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"Fuseki1", "Fuseki2", "Fuseki3", "Fuseki4",
                                             "Fuseki5", "Fuseki8"}));
}

}  // namespace
