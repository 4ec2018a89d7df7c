// The replay command as a tester runs it: the built game records a race and plays it again, several
// replays at once, without touching the player's stored progress; recordings it must not play are
// refused in one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/race_recording.h"
#include "support/racer_run.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReplayCommandTest : public ::testing::Test {
 protected:
  // One recorded race for the whole suite: a flight on a generated level, raced into the player's folder.
  static void SetUpTestSuite() {
    folders_ = new test_support::TempDir;
    race_ = new test_support::RacerRun(
        test_support::RunRacer("race --level 34 --seed 9 --autopilot fly --max-race-seconds 60 --json --data-dir " +
                               Player().string() + " --record " + File().string()));
  }
  static void TearDownTestSuite() {
    delete race_;
    delete folders_;
  }
  static std::filesystem::path Player() { return folders_->path() / "player"; }
  static std::filesystem::path File() { return folders_->path() / "race.race"; }
  static std::string Replay(const std::filesystem::path& file) {
    return "replay --headless --json --data-dir " + Player().string() + " " + file.string();
  }

  // The suite's recording with one thing changed, written as the game writes recordings.
  template <class Change>
  std::filesystem::path Altered(const char* name, Change change) {
    std::string error;
    std::optional<RaceRecording> r = LoadRecording(File(), error);
    EXPECT_TRUE(r) << error;
    change(*r);
    const std::filesystem::path file = folders_->path() / name;
    EXPECT_TRUE(SaveRecording(*r, file, error)) << error;
    return file;
  }

  static test_support::TempDir* folders_;
  static test_support::RacerRun* race_;
};

test_support::TempDir* ReplayCommandTest::folders_ = nullptr;
test_support::RacerRun* ReplayCommandTest::race_ = nullptr;

TEST_F(ReplayCommandTest, ReplaysRunAtOnceAllPrintTheRecordedRaceAndLeaveTheStoreAlone) {
  ASSERT_EQ(race_->exitCode, 0) << race_->out;
  ASSERT_TRUE(race_->json.is_object()) << race_->out;
  const std::string prefs = Bytes(Player() / "prefs.sqlite");
  const std::string events = Bytes(Player() / "events.jsonl");

  std::vector<std::pair<FILE*, std::string>> replays(6);
  const std::string racer = SLIDE_TEST_HELPER_DIR "/../app/slide_racer ";
  for (auto& [pipe, out] : replays) pipe = popen((racer + Replay(File()) + " 2>/dev/null").c_str(), "r");
  for (auto& [pipe, out] : replays) {
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, read);
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
    EXPECT_EQ(nlohmann::json::parse(out, nullptr, false), race_->json) << out;
  }
  // The reward was paid once, by the race: the replays raced in stores of their own.
  EXPECT_EQ(Bytes(Player() / "prefs.sqlite"), prefs);
  EXPECT_EQ(Bytes(Player() / "events.jsonl"), events);
}

TEST_F(ReplayCommandTest, RecordingsItMustNotPlayAreRefusedInOneLine) {
  ASSERT_EQ(race_->exitCode, 0) << race_->out;
  std::ofstream(folders_->path() / "cut.race") << Bytes(File()).substr(0, 4000);
  const struct {
    std::filesystem::path file;
    int exitCode;
    const char* says;
  } cases[] = {
      {Altered("old.race", [](RaceRecording& r) { r.gameVersion = "0.0.1+000000000000"; }), 2,
       "recorded by version 0.0.1+000000000000"},
      {Altered("other-content.race", [](RaceRecording& r) { r.contentHash = std::string(64, '0'); }), 2,
       "recorded with other content"},
      {folders_->path() / "cut.race", 2, "cut short"},
      {folders_->path() / "missing.race", 2, "cannot read"},
      // The replay checks itself against the race it was recorded from.
      {Altered("other-end.race", [](RaceRecording& r) { r.result.poseHash ^= 1; }), 1, "went differently"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.filename().string());
    const test_support::RacerRun run = test_support::RunRacer(Replay(c.file));
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

}  // namespace
}  // namespace app
