// The commands that write pictures say "written" only for a whole file: a full disk, a missing folder or
// a file-size limit gives exit 1 with the reason, and no broken picture is left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

bool IsPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char signature[8] = {};
  in.read(signature, sizeof signature);
  return in && std::string(signature, sizeof signature) == "\x89PNG\r\n\x1a\n";
}

struct PictureCase {
  std::string name;
  std::string out;          // under the temp folder unless absolute
  std::string shellPrefix;  // limits set before the game starts
  std::string reason;       // empty: the picture is written
};

void CheckPictureCommand(const std::string& command, const std::string& written) {
  const std::vector<PictureCase> cases = {
      {"a full disk", "/dev/full", "", "No space left on device"},
      {"a folder that does not exist", "missing/level.png", "", "No such file or directory"},
      {"a file-size limit", "level.png", "trap '' XFSZ; ulimit -f 8; ", "File too large"},
      {"room enough", "level.png", "", ""},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    test_support::TempDir dir;
    const fs::path out = c.out.front() == '/' ? fs::path(c.out) : dir.path() / c.out;
    const test_support::RacerRun run = test_support::RunRacer(command + " --out " + out.string(), c.shellPrefix);
    if (run.err.find("cannot draw") != std::string::npos) GTEST_SKIP() << run.err;
    if (c.reason.empty()) {
      EXPECT_EQ(run.exitCode, 0) << run.err;
      EXPECT_NE(run.out.find(written), std::string::npos) << run.out;
      EXPECT_TRUE(IsPng(out));
      continue;
    }
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.find(written), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("cannot write " + out.string() + ": " + c.reason), std::string::npos) << run.err;
    if (c.out.front() != '/') {
      EXPECT_FALSE(fs::exists(out));
    }
  }
}

TEST(PictureCommandsTest, MapWritesAWholePictureOrSaysWhyNot) {
  CheckPictureCommand("map --level 3", "map written to");
}

TEST(PictureCommandsTest, ScreenshotWritesAWholePictureOrSaysWhyNot) {
  CheckPictureCommand("screenshot --level 1 --at-seconds 0.5", "frame written to");
}

}  // namespace
}  // namespace game
