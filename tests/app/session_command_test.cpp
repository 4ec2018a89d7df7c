// The session command as a tester runs it: the built game over the scripts in fixtures/sessions, each
// saying in "# test:" comments what the run must give (exit code, the one stderr line, settings stored
// before it starts). A new script there is a new case.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/player_prefs.h"
#include "testkit/temp_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const fs::path kSessions = fs::path(SLIDE_TEST_FIXTURES) / "sessions";

struct SessionRun {
  int exitCode = -1;
  std::vector<std::string> out;  // standard output, line by line
  std::string err;
};

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs `slide_racer session <arguments>` in `workDir`, with its data folder in `data`.
SessionRun RunSession(const fs::path& workDir, const std::string& arguments, const test_support::TempDir& data) {
  const fs::path racer = fs::absolute(SLIDE_TEST_HELPER_DIR "/../app/slide_racer");
  const fs::path out = data.path() / "stdout.txt";
  const fs::path err = data.path() / "stderr.txt";
  const std::string command = "cd '" + workDir.string() + "' && '" + racer.string() + "' session " + arguments +
                              " --data-dir '" + (data.path() / "game").string() + "' >'" + out.string() + "' 2>'" +
                              err.string() + "'";
  SessionRun run;
  const int status = std::system(command.c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Lines(ReadText(out));
  run.err = ReadText(err);
  return run;
}

struct Expectations {
  int exitCode = 0;
  std::optional<std::string> stderrLine;
  std::vector<std::pair<std::string, int>> storedInts;
  std::optional<std::string> adsConfig;
  std::vector<std::string> unknown;  // directives this test does not know: a typo in a fixture
};

Expectations ReadExpectations(const fs::path& script) {
  constexpr std::string_view kMark = "# test: ";
  Expectations expect;
  for (const std::string& line : Lines(ReadText(script))) {
    if (!line.starts_with(kMark)) continue;
    std::istringstream words(line.substr(kMark.size()));
    std::string directive;
    words >> directive;
    if (directive == "exit") {
      words >> expect.exitCode;
    } else if (directive == "stderr") {
      std::string rest;
      std::getline(words >> std::ws, rest);
      expect.stderrLine = rest;
    } else if (directive == "stored-int") {
      std::pair<std::string, int> setting;
      words >> setting.first >> setting.second;
      expect.storedInts.push_back(setting);
    } else if (directive == "ads-config") {
      std::string file;
      words >> file;
      expect.adsConfig = file;
    } else {
      expect.unknown.push_back(line);
    }
    if (words.fail()) expect.unknown.push_back(line);
  }
  return expect;
}

std::vector<std::string> ScriptFixtures() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSessions)) {
    if (entry.path().extension() == ".session") names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class SessionScripts : public ::testing::TestWithParam<std::string> {};

TEST_P(SessionScripts, EndAsTheScriptSays) {
  const Expectations expect = ReadExpectations(kSessions / GetParam());
  EXPECT_TRUE(expect.unknown.empty()) << "unknown test directive: " << expect.unknown.front();
  test_support::TempDir data;
  if (!expect.storedInts.empty()) {
    engine::PlayerPrefs::Open(data.path() / "game");
    for (const auto& [key, value] : expect.storedInts) engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Close();
  }
  const std::string ads = expect.adsConfig ? "--ads-config " + *expect.adsConfig + " " : "";
  const SessionRun run = RunSession(kSessions, ads + "--json --script " + GetParam(), data);
  EXPECT_EQ(run.exitCode, expect.exitCode) << run.err;
  if (expect.stderrLine) {
    EXPECT_EQ(run.err, *expect.stderrLine + "\n");
  } else if (expect.exitCode == 0) {
    EXPECT_EQ(run.err, "");
  }
  // A script that does not read prints nothing; once the game has run, its last line is the state it
  // ended in.
  if (expect.exitCode != 2 || !run.out.empty()) {
    ASSERT_FALSE(run.out.empty());
    const nlohmann::json state = nlohmann::json::parse(run.out.back(), nullptr, false);
    ASSERT_TRUE(state.is_object()) << run.out.back();
    EXPECT_TRUE(state.contains("scene"));
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SessionScripts, ::testing::ValuesIn(ScriptFixtures()), [](const auto& row) {
  std::string name = fs::path(row.param).stem().string();
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
});

class SessionCommandTest : public ::testing::Test {
 protected:
  std::string Script(const std::string& name, const std::string& text) {
    std::ofstream(scripts_.path() / name) << text;
    return name;
  }
  SessionRun Run(const std::string& arguments, const test_support::TempDir& data) {
    return RunSession(scripts_.path(), arguments, data);
  }

  test_support::TempDir scripts_;
};

TEST_F(SessionCommandTest, TheStateLineHoldsSceneTimeScaleWalletSettingsAndActiveWidgets) {
  test_support::TempDir data;
  const SessionRun run = Run("--json --script " + Script("state.session", "wait 2.5\nstate\n"), data);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The state asked for, then the state at the end: nothing happened between them.
  ASSERT_EQ(run.out.size(), 2u);
  EXPECT_EQ(run.out[0], run.out[1]);
  const nlohmann::json state = nlohmann::json::parse(run.out[0]);
  EXPECT_EQ(state["scene"], "Garage");
  EXPECT_EQ(state["timeScale"], 1.0);
  EXPECT_EQ(state["wallet"], 100);
  // The starting cash and the starter car, granted on the first launch.
  EXPECT_EQ(state["settings"]["TotalCash"], 100);
  EXPECT_EQ(state["settings"]["SelectedCarID"], "CarType1");
  EXPECT_EQ(state["settings"]["InitfirstCar"], 1);
  const nlohmann::json play = {{"name", "tapToContinue"}, {"text", "RACE"}, {"interactable", true}};
  const nlohmann::json wallet = {{"name", "totalCash"}, {"text", "100"}, {"interactable", false}};
  ASSERT_TRUE(state["widgets"].is_array());
  EXPECT_NE(std::find(state["widgets"].begin(), state["widgets"].end(), play), state["widgets"].end());
  EXPECT_NE(std::find(state["widgets"].begin(), state["widgets"].end(), wallet), state["widgets"].end());
  // A caption is its button's text, not a widget of its own.
  for (const nlohmann::json& widget : state["widgets"]) EXPECT_NE(widget["name"], "tapToContinueCaption");
}

TEST_F(SessionCommandTest, WithoutJsonTheStateIsForAPersonToRead) {
  test_support::TempDir data;
  const SessionRun run = Run("--script " + Script("plain.session", "wait 2.5\n"), data);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_FALSE(run.out.empty());
  EXPECT_EQ(run.out[0], "scene Garage, time scale 1, wallet 100");
  EXPECT_NE(std::find(run.out.begin(), run.out.end(), "  tapToContinue \"RACE\" (interactable)"), run.out.end());
}

// What one session stores, the next finds: the level it advanced to and the reward in the wallet.
TEST_F(SessionCommandTest, SettingsPersistFromOneSessionToTheNext) {
  test_support::TempDir data;
  const SessionRun first = RunSession(kSessions, "--script race_and_back_to_garage.session", data);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const SessionRun second =
      Run("--script " + Script("again.session", "wait 2.5\nexpect-pref levelNumber 1\nexpect-cash 175\n"), data);
  EXPECT_EQ(second.exitCode, 0) << second.err;
}

// How many of the design events logged in the data folder are named `event`.
int LoggedEvents(const test_support::TempDir& data, const std::string& event) {
  int count = 0;
  for (const std::string& line : Lines(ReadText(data.path() / "game" / "events.jsonl"))) {
    const nlohmann::json logged = nlohmann::json::parse(line, nullptr, false);
    if (logged.is_object() && logged.value("event", "") == event) ++count;
  }
  return count;
}

// Every setting switched in the settings panel is stored, and the next start finds it so. A second tap
// in the same direction changes nothing: the setting's event is sent once.
TEST_F(SessionCommandTest, EverySettingToggledIsStoredAndFoundAfterARestart) {
  struct Setting {
    std::string key, button, event;
  };
  const Setting settings[] = {{"Music", "music", "GamePlay:Music"},
                              {"Sound", "sound", "GamePlay:Sound"},
                              {"Vibration", "vibration", "GamePlay:Vibration"}};
  const std::string openSettings = "wait 2.5\ntap menuButton\ntap settingButton\nwait 0.5\n";
  auto toggleAll = [&](const std::string& state, int stored) {
    std::string script = openSettings;
    for (const Setting& setting : settings) {
      script += "tap " + setting.button + state + "\ntap " + setting.button + state + "\n";
      script += "expect-pref " + setting.key + " " + std::to_string(stored) + "\n";
    }
    return script + "tap settingClose\nwait 0.5\n";
  };
  auto expectStored = [&](int stored) {
    std::string script = "wait 2.5\n";
    for (const Setting& setting : settings)
      script += "expect-pref " + setting.key + " " + std::to_string(stored) + "\n";
    return script;
  };

  test_support::TempDir data;
  const SessionRun off = Run("--script " + Script("off.session", toggleAll("Off", 0)), data);
  ASSERT_EQ(off.exitCode, 0) << off.err;
  const SessionRun restartedOff = Run("--script " + Script("stored_off.session", expectStored(0)), data);
  EXPECT_EQ(restartedOff.exitCode, 0) << restartedOff.err;
  const SessionRun on = Run("--script " + Script("on.session", toggleAll("On", 1)), data);
  ASSERT_EQ(on.exitCode, 0) << on.err;
  const SessionRun restartedOn = Run("--script " + Script("stored_on.session", expectStored(1)), data);
  EXPECT_EQ(restartedOn.exitCode, 0) << restartedOn.err;
  for (const Setting& setting : settings) {
    EXPECT_EQ(LoggedEvents(data, setting.event + "OffPressed"), 1) << setting.key;
    EXPECT_EQ(LoggedEvents(data, setting.event + "OnPressed"), 1) << setting.key;
  }
}

// The game time at which the first design event named `event` was logged, or a negative time.
double LoggedAt(const test_support::TempDir& data, const std::string& event) {
  for (const std::string& line : Lines(ReadText(data.path() / "game" / "events.jsonl"))) {
    const nlohmann::json logged = nlohmann::json::parse(line, nullptr, false);
    if (logged.is_object() && logged.value("event", "") == event) return logged.value("gameTime", -1.0);
  }
  return -1.0;
}

// Speed bought in the garage reaches the race: from the same wallet, the same level and the same seed,
// the upgraded car runs home sooner than the car as it came.
TEST_F(SessionCommandTest, ASpeedUpgradeBoughtInTheGarageWinsTheSameRaceSooner) {
  auto raceSeconds = [&](int speedTaps) {
    test_support::TempDir data;
    engine::PlayerPrefs::Open(data.path() / "game");
    engine::PlayerPrefs::SetInt("TotalCash", 10000);
    engine::PlayerPrefs::Close();
    std::string script = "wait 2.5\n";
    for (int i = 0; i < speedTaps; ++i) script += "tap speedButton\n";
    script += "tap tapToContinue\nwait 1\nrace idle\nexpect-text Title \"Level complete!\"\n";
    const std::string name = "speed" + std::to_string(speedTaps) + ".session";
    const SessionRun run = Run("--seed 1 --script " + Script(name, script), data);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // From the start tap to the finish.
    const double started = LoggedAt(data, "GamePlay:PlayPressed");
    const double finished = LoggedAt(data, "Level:Completed:Episode1:Level1");
    EXPECT_GT(started, 0.0);
    EXPECT_GT(finished, started);
    return finished - started;
  };
  const double asItCame = raceSeconds(0);
  const double upgraded = raceSeconds(2);
  EXPECT_LT(upgraded, asItCame * 0.9) << "as it came " << asItCame << " s, upgraded " << upgraded << " s";
}

// Offline, the revive offer says why there is no ad and the crash stands.
TEST_F(SessionCommandTest, OfflineTheReviveOfferToastsItsMessageAndGrantsNothing) {
  test_support::TempDir data;
  engine::PlayerPrefs::Open(data.path() / "game");
  engine::PlayerPrefs::SetInt("levelNumber", 4);
  engine::PlayerPrefs::Close();
  std::ofstream(scripts_.path() / "offline.json") << R"({"networkReachable": false})";
  std::string script;
  for (const std::string& line : Lines(ReadText(kSessions / "revive_after_crash.session"))) {
    if (line == "tap Revive") break;
    if (!line.starts_with("#")) script += line + "\n";
  }
  script +=
      "tap Revive\nwait 0.5\nexpect-text Message \"Ad Not Available, Please Check your Internet\"\n"
      "wait 8\nexpect-text Title \"Crashed!\"\nexpect-text Revive Revive\n";
  const SessionRun run = Run("--ads-config offline.json --script " + Script("offline.session", script), data);
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// A claimed achievement's coins and its claimed tier are stored: the next start finds both.
TEST_F(SessionCommandTest, AClaimedRewardIsInTheWalletAfterARestart) {
  test_support::TempDir data;
  engine::PlayerPrefs::Open(data.path() / "game");
  engine::PlayerPrefs::SetInt("TotalCash", 1000);
  engine::PlayerPrefs::Close();
  const SessionRun first = RunSession(kSessions, "--script claim_achievement.session", data);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const SessionRun second = Run(
      "--script " + Script("after_claim.session",
                           "wait 2.5\nexpect-cash 976\nexpect-pref UpgradeSpeed_3_State 2\n"
                           "tap menuButton\nwait 2\ntap achievementsButton\nwait 1\nexpect-text ProgressText 03/10\n"),
      data);
  EXPECT_EQ(second.exitCode, 0) << second.err;
}

TEST_F(SessionCommandTest, AScriptThatCannotBeReadIsExit2WithOneLine) {
  test_support::TempDir data;
  const SessionRun run = Run("--script missing.session", data);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "session: cannot read script \"missing.session\": No such file or directory\n");
  EXPECT_TRUE(run.out.empty());
}

}  // namespace
}  // namespace app
