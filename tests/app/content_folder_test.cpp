/*
 * Checks where the game looks for its content folder and which candidate it picks. The first test
 * fixes the search order from an executable path alone; the second builds real folders and shows
 * that levels.json is what makes one count.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/content_folder.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(ContentFolderTest, LooksBesideTheExecutableThenInTheInstalledDataFolderThenInTheSourceTree) {
  // The share folder is a sibling of bin, so an install under another prefix is found relative to
  // its own executable.
  const std::vector<fs::path> candidates = ContentFolderCandidates("/opt/game/bin/slide_racer");
  EXPECT_EQ(candidates,
            (std::vector<fs::path>{"/opt/game/bin/content", "/opt/game/share/slide_racer/content", SLIDE_CONTENT_DIR}));
}

TEST(ContentFolderTest, TheFirstFolderHoldingALevelCatalogueWins) {
  test_support::TempDir dir;
  const fs::path empty = dir.path() / "empty";
  const fs::path first = dir.path() / "first";
  const fs::path second = dir.path() / "second";
  for (const fs::path& folder : {empty, first, second}) fs::create_directories(folder);
  std::ofstream(first / "levels.json") << "{}";
  std::ofstream(second / "levels.json") << "{}";
  // The empty folder comes first and exists, so existence alone must not win.
  EXPECT_EQ(FirstContentFolder({empty, first, second}), first);
  EXPECT_EQ(FirstContentFolder({empty, second}), second);
  // None holds content: the last is named, so that the error says where the game looked last.
  EXPECT_EQ(FirstContentFolder({dir.path() / "missing", empty}), empty);
}

}  // namespace
}  // namespace app
