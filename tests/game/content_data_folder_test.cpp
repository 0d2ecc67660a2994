// Where the binary reads its data from, for the layouts it is run from: an install under any
// prefix, a build tree, and a lone copy of the binary that only has its source tree to go by.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/content/DataFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "{}";
}

struct Layout {
  const char* name;
  std::vector<const char*> files;  // made under the scratch root
  const char* exe;                 // the binary's path under the root
  const char* expected;            // the data folder under the root; "" for the source fallback
};

TEST(GameDataDir, PicksTheFolderOfTheLayoutTheBinaryIsIn) {
  const std::vector<Layout> layouts = {
      {"installed", {"opt/wh/share/wordheap/levels.json"}, "opt/wh/bin/wordheap", "opt/wh/share/wordheap"},
      // An install inside a checkout: its own data wins over the tree's.
      {"installed inside a tree",
       {"src/data/levels.json", "src/inst/share/wordheap/levels.json"},
       "src/inst/bin/wordheap",
       "src/inst/share/wordheap"},
      {"build tree", {"src/data/levels.json"}, "src/build/release/wordheap", "src/data"},
      // A share/wordheap without the level records is someone else's folder, not ours.
      {"empty share folder",
       {"p/share/wordheap/readme.txt", "p/data/levels.json"},
       "p/bin/wordheap",
       "p/data"},
      {"nothing near", {"elsewhere/levels.json"}, "lonely/bin/wordheap", ""},
  };
  for (const Layout& l : layouts) {
    TempDir root;
    for (const char* f : l.files) Touch(root.path() / f);
    const fs::path source = root.path() / "source-data";
    const fs::path got = GameDataDirFor(root.path() / l.exe, source);
    const fs::path want = *l.expected ? root.path() / l.expected : source;
    EXPECT_EQ(got.lexically_normal(), want.lexically_normal()) << l.name;
  }
}

TEST(GameDataDir, ThisTestFindsTheSourceTreeData) {
  // A test binary sits in the build tree, so the lookup lands on data/ with the shipped levels.
  EXPECT_TRUE(fs::is_regular_file(GameDataDir() / "levels.json")) << GameDataDir();
  EXPECT_TRUE(fs::is_regular_file(GameDataDir() / "dailyrewards.json")) << GameDataDir();
}

}  // namespace
