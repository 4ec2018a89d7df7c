// `validate` checks the ads network's settings as it checks the other content files: the content's own
// ads.json, and a file --ads-config names, a line per fault and exit 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/racer_run.h"
#include "support/shipped_content.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

// Faults of three kinds, each its own line: a number out of range, a misspelt member, an unknown status.
constexpr const char* kFaultyAds =
    R"({"formats": {"rewarded": {"fillRate": 1.5}}, "netwrokReachable": false, "consent": {"status": "Maybe"}})";
const char* const kFaultLines[] = {"netwrokReachable: unknown field",
                                   "formats.rewarded.fillRate: must lie within 0..1, found 1.5",
                                   "consent.status: unknown kind \"Maybe\""};

TEST(ValidateCommandTest, TheShippedAdsSettingsAreSound) {
  const test_support::RacerRun run = test_support::RunRacer("validate");
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("\ncontent/ads.json: 3 mediation adapters, network reachable, consent NotRequired\n"),
            std::string::npos)
      << run.out;
}

TEST(ValidateCommandTest, EachFaultOfTheContentsAdsFileIsALine) {
  test_support::TempDir content;
  test_support::CopyShippedContent(content.path());
  std::ofstream(content.path() / "ads.json") << kFaultyAds;
  const test_support::RacerRun run = test_support::RunRacer("validate --content " + content.path().string());
  EXPECT_EQ(run.exitCode, 1);
  for (const char* fault : kFaultLines) {
    EXPECT_NE(run.out.find(std::string("\ncontent/ads.json: ") + fault + "\n"), std::string::npos) << run.out;
  }
  EXPECT_NE(run.out.find("\nvalidate: 3 problems\n"), std::string::npos) << run.out;
}

TEST(ValidateCommandTest, AGivenAdsConfigIsCheckedBesideTheContentsOwn) {
  test_support::TempDir scratch;
  const std::filesystem::path faulty = scratch.path() / "faulty_ads.json";
  std::ofstream(faulty) << kFaultyAds;
  const test_support::RacerRun run = test_support::RunRacer("--ads-config " + faulty.string() + " validate");
  EXPECT_EQ(run.exitCode, 1);
  for (const char* fault : kFaultLines) {
    EXPECT_NE(run.out.find("\n" + faulty.string() + ": " + fault + "\n"), std::string::npos) << run.out;
  }
  EXPECT_NE(run.out.find("\ncontent/ads.json: 3 mediation adapters"), std::string::npos) << run.out;

  const std::filesystem::path missing = scratch.path() / "missing.json";
  const test_support::RacerRun gone = test_support::RunRacer("--ads-config " + missing.string() + " validate");
  EXPECT_EQ(gone.exitCode, 1);
  EXPECT_NE(gone.out.find("\n" + missing.string() + ": cannot be read"), std::string::npos) << gone.out;
}

}  // namespace
}  // namespace app
