// The recorded race's file: everything read back exactly, and every way a file can be cut short,
// damaged or of another kind told in one line instead of replaying something else.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "app/race_recording.h"
#include "engine/device/sha256.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

// A recording whose values suffer in a narrower type or a shorter printout. The seed 4000000000 is
// above the signed 32-bit maximum of 2147483647, clock.time has 17 significant digits, and
// poseHash needs more bits than a double holds exactly.
RaceRecording Sample() {
  RaceRecording r;
  r.gameVersion = GameVersion();
  // As long as a SHA-256 digest in hex, without any content folder having to be hashed.
  r.contentHash = std::string(64, 'a');
  r.level = 42;
  r.scene = "GameplyCity";
  r.seed = 4000000000u;
  r.screenWidth = 1920;
  r.screenHeight = 1080;
  r.mousePresent = true;
  r.clock.time = 37.123456789012345;
  r.clock.unscaledTime = 41.5;
  r.clock.fixedTime = 37.12;
  r.clock.realtime = 41.500000000001;
  r.clock.timeScale = 0.5f;
  r.clock.frameCount = 2471;
  // One integer, one float and one string, so each kind of stored value makes the round trip.
  r.settings.values = {{"levelNumber", 41}, {"CarType3_Speed", 1.1f}, {"SelectedCarID", std::string("CarType3")}};
  r.settings.canShowBooster = -3;
  r.frameTimes = {0.0166f, 0.0166f, 0.0171f, 0.3f, 0.0166f};
  // Input frames follow on from clock.frameCount, 2471. The damage test searches the saved file
  // for the text 640.25, so a change to this coordinate must be made there too.
  r.input.Add(2472, engine::InputEvent::Down({640.25f, 100.f}));
  r.input.Add(2475, engine::InputEvent::Up({641.5f, 99.f}, engine::kMouseLeftPointer));
  r.result.level = 42;
  r.result.outcome = "late";
  r.result.position = 4;
  r.result.poseHash = 0xfedcba9876543210ull;
  sdk::AdsConfig ads;
  ads.rewarded.fillRate = 0.85f;
  ads.rewarded.errors = {"NoFill", "Request Error: No ad to show."};
  ads.adapters = {{"com.ads.unity.Adapter", "Unity Ads", false}};
  ads.consent.status = sdk::ConsentStatus::Required;
  ads.consent.dismissError = "The form could not be shown.";
  r.ads = RaceRecording::Ads{ads, 3000000000u, {0.125f, 1.f, 0.987654f}};
  return r;
}

// Binary mode and stream-buffer iterators keep every byte, line ends and whitespace included. A
// file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any earlier contents. The temporary stream closes at the end of the statement, so the
// file is complete before the caller goes on to read it.
void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(RaceRecordingTest, EverythingSavedIsReadBackExactly) {
  test_support::TempDir dir;
  const RaceRecording saved = Sample();
  std::string error;
  ASSERT_TRUE(SaveRecording(saved, dir.path() / "r.race", error)) << error;
  const std::optional<RaceRecording> loaded = LoadRecording(dir.path() / "r.race", error);
  // An assertion that stops the test, since the checks below dereference the optional.
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->gameVersion, saved.gameVersion);
  EXPECT_EQ(loaded->contentHash, saved.contentHash);
  EXPECT_EQ(loaded->level, saved.level);
  EXPECT_EQ(loaded->scene, saved.scene);
  EXPECT_EQ(loaded->seed, saved.seed);
  EXPECT_EQ(loaded->screenWidth, 1920);
  EXPECT_EQ(loaded->screenHeight, 1080);
  EXPECT_TRUE(loaded->mousePresent);
  // Compared without a tolerance: a replay starts from these clock values, so losing even the last
  // digit in the text form must fail here.
  EXPECT_EQ(loaded->clock.time, saved.clock.time);
  EXPECT_EQ(loaded->clock.realtime, saved.clock.realtime);
  EXPECT_EQ(loaded->clock.fixedTime, saved.clock.fixedTime);
  EXPECT_EQ(loaded->clock.timeScale, saved.clock.timeScale);
  EXPECT_EQ(loaded->clock.fixedDeltaTime, saved.clock.fixedDeltaTime);
  EXPECT_EQ(loaded->clock.frameCount, saved.clock.frameCount);
  EXPECT_EQ(loaded->settings, saved.settings);
  EXPECT_EQ(loaded->frameTimes, saved.frameTimes);
  EXPECT_EQ(loaded->input.entries(), saved.input.entries());
  EXPECT_EQ(loaded->result, saved.result);
  ASSERT_TRUE(loaded->ads);
  // The ads settings are compared through their JSON form, so this covers the fields that ToJson
  // writes.
  EXPECT_EQ(loaded->ads->config.ToJson(), saved.ads->config.ToJson());
  EXPECT_EQ(loaded->ads->seed, saved.ads->seed);
  EXPECT_EQ(loaded->ads->draws, saved.ads->draws);
  // Written whole or not at all: nothing is left beside it.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "r.race.partial"));
}

TEST(RaceRecordingTest, AFileThatIsNotAWholeRecordingIsRefusedInOneLine) {
  test_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(SaveRecording(Sample(), dir.path() / "good.race", error));
  const std::string good = Read(dir.path() / "good.race");
  // The search starts at size - 2 to skip the file's final newline and so finds the one before the
  // closing line. In "a\nb\n", of size 4, it starts at 2, finds 1 and yields 2, the start of "b".
  const size_t closing = good.rfind('\n', good.size() - 2) + 1;
  const size_t firstEvent = good.find("{\"frame\":");
  std::string otherDigit = good;
  // Turns 640.25 into 740.25, which is still a well-formed number, so only the checksum can give
  // the change away.
  otherDigit[otherDigit.find("640.25")] = '7';
  std::string otherFormat = good;
  // The 10 is the length of the searched text, quotes and colon included.
  otherFormat.replace(otherFormat.find("\"format\":2"), 10, "\"format\":7");
  // A line the checksum vouches for that is still not an event: a writer's fault, not a cut.
  const std::string badBody = good.substr(0, firstEvent) + "{\"frame\":1,\"type\":\"jump\"}\n";
  // The digest covers everything ahead of the closing line, the last newline included. With a
  // matching digest the loader gets past the checksum and has to judge the event itself.
  const std::string badLine =
      badBody + "{\"frames\":5,\"events\":1,\"result\":{},\"sha256\":\"" + engine::Sha256Hex(badBody) + "\"}\n";

  // Each case pairs a file's bytes with a phrase its error must contain. The binary case passes
  // its length, 10, because a string built from the bare literal would stop at the first zero
  // byte. The cuts fall inside an event, right before the closing line and inside that line.
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } cases[] = {
      {"empty", "", "not a race recording"},
      {"another file", "{\"frame\":3,\"type\":\"down\",\"pointer\":0,\"x\":1,\"y\":2}\n", "not a race recording"},
      {"not text", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not a race recording"},
      {"another format", otherFormat, "format 7; this game reads format 2"},
      {"cut in an event", good.substr(0, firstEvent + 20), "cut short"},
      {"cut before the closing line", good.substr(0, closing), "cut short"},
      {"cut in the closing line", good.substr(0, good.size() - 30), "cut short"},
      {"a changed digit", otherDigit, "damaged: its checksum"},
      {"a line that is not an event", badLine, "line 3 is not an input event"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Write(dir.path() / "bad.race", c.text);
    // Cleared so that a message left by the previous case cannot satisfy the checks below.
    error.clear();
    EXPECT_FALSE(LoadRecording(dir.path() / "bad.race", error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(RaceRecordingTest, AFolderTargetGetsAFileOfItsOwnForEveryRace) {
  test_support::TempDir dir;
  const RaceRecording r = Sample();
  std::string error;
  const std::filesystem::path first = RecordingPath(dir.path() / "races", r, true);
  ASSERT_TRUE(SaveRecording(r, first, error)) << error;
  // The arguments are the same as for the first path; what has changed is that the first file now
  // exists in the folder.
  const std::filesystem::path second = RecordingPath(dir.path() / "races", r, true);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), dir.path() / "races");
  EXPECT_NE(first.filename().string().find("level42"), std::string::npos);
  // Without the folder flag, a path that does not exist yet is used exactly as given.
  EXPECT_EQ(RecordingPath(dir.path() / "one.race", r, false), dir.path() / "one.race");
  // A file named after a folder that exists goes into it.
  EXPECT_EQ(RecordingPath(dir.path() / "races", r, false).parent_path(), dir.path() / "races");
}

TEST(RaceRecordingTest, TheContentHashFollowsEveryFileAndItsName) {
  test_support::TempDir dir;
  std::filesystem::create_directories(dir.path() / "levels");
  Write(dir.path() / "a.json", "{}");
  Write(dir.path() / "levels" / "b.json", "[1]");
  const std::string before = ContentHash(dir.path());
  EXPECT_EQ(ContentHash(dir.path()), before);
  // The new text is as long as the old one and sits in a subfolder, so neither file sizes nor a
  // look at the top level alone would notice it.
  Write(dir.path() / "levels" / "b.json", "[2]");
  const std::string changed = ContentHash(dir.path());
  EXPECT_NE(changed, before);
  std::filesystem::rename(dir.path() / "levels" / "b.json", dir.path() / "levels" / "c.json");
  // Compared with the hash taken just before the rename: the bytes are the same, so only the name
  // can make the difference.
  EXPECT_NE(ContentHash(dir.path()), changed);
}

}  // namespace
}  // namespace app
