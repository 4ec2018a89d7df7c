/*
 * Pins the storage contract of PlayerPref: which key each member uses, whether it holds an int or
 * a float, and what it reads when nothing usable is stored. A table built by Members wraps every
 * setter and getter in one float signature, so two loops can put all of them through the same
 * checks for several car keys. The level number and the upgrade prices have rules of their own and
 * get separate tests. Changing a key or a kind here means that values already saved by players
 * would no longer be found.
 */
#include "game/save/player_pref.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// Every test starts from a fresh install: the in-memory settings, emptied.
class PlayerPrefTest : public ::testing::Test {
 protected:
  // The store is shared by the whole process, so a value left by another test would hide a wrong
  // default.
  void SetUp() override { PlayerPrefs::DeleteAll(); }
  void TearDown() override { PlayerPrefs::DeleteAll(); }
};

// One row of the table: write and read go through PlayerPref, while key and isFloat let a test
// reach the same value directly in the store.
struct Member {
  std::string name;
  std::string key;
  bool isFloat;
  std::function<void(float)> write;
  std::function<float()> read;
  float defaultValue;
};

// The table holds every value as a float; these adapt each member's own kind.
template <class T>
std::function<void(float)> Setter(void (*set)(T)) {
  // The cast turns the table's float into the setter's own type, so 7.f reaches an int setter as
  // 7. The test values are small and exact in both kinds, so nothing is lost on the way.
  return [set](float v) { set(static_cast<T>(v)); };
}
// The overload for setters that take a car key. Where PlayerPref has two setters of one name, as
// with SetCarHandling, the argument list used in the table picks the right one.
template <class T>
std::function<void(float)> Setter(const std::string& car, void (*set)(const std::string&, T)) {
  // The key is captured by copy, because the function lives on in the table after this call has
  // returned.
  return [car, set](float v) { set(car, static_cast<T>(v)); };
}
template <class R>
std::function<float()> Getter(const std::string& car, R (*get)(const std::string&)) {
  // R is deduced, so int and float getters share this one adapter.
  return [car, get] { return static_cast<float>(get(car)); };
}

// Every member with the key and kind it must use, for one car key.
std::vector<Member> Members(const std::string& car) {
  // The keys do not follow one pattern, so copy them exactly. For CarType1 the speed price is
  // under CarType1_Cash but the handling price under CarType1Handling_Cash, with no underscore
  // after the car. The last row uses the car key itself, without a suffix. Kinds differ between
  // similar members too: FlyUpgradeTutorial is a float, SpeedUpgradeTutorial an int. The upgrade
  // counters default to 1, not 0, because they hold the number of the next purchase.
  return {
      {"LevelNumber", "levelNumber", false, Setter(PlayerPref::SetLevelNumber), PlayerPref::LevelNumber, 0},
      {"FirstLaunch", "FirstLaunch", false, Setter(PlayerPref::SetFirstLaunch), PlayerPref::FirstLaunch, 0},
      {"CarLastPosition", "CarLastPosition", false, Setter(PlayerPref::SetCarLastPosition), PlayerPref::CarLastPosition,
       0},
      {"CarFlight", "CarFlight", true, Setter(PlayerPref::SetCarFlight), PlayerPref::CarFlight, 0.5f},
      {"CarHandling", "CarHandling", true, Setter(PlayerPref::SetCarHandling), PlayerPref::CarHandling, 0},
      {"NitroAvailable", "NitroAvailable", false, Setter(PlayerPref::SetNitroAvailable), PlayerPref::NitroAvailable, 2},
      {"RAdNeededForNitro", "RAdNeededForNitro", false, Setter(PlayerPref::SetRAdNeededForNitro),
       PlayerPref::RAdNeededForNitro, 0},
      {"Vibration", "Vibration", false, Setter(PlayerPref::SetVibration), PlayerPref::Vibration, 1},
      {"Music", "Music", false, Setter(PlayerPref::SetMusic), PlayerPref::Music, 1},
      {"Sound", "Sound", false, Setter(PlayerPref::SetSound), PlayerPref::Sound, 1},
      {"WingReach", "WingReach", false, Setter(PlayerPref::SetWingReach), PlayerPref::WingReach, 1},
      {"WingFillReach", "WingFillReach", true, Setter(PlayerPref::SetWingFillReach), PlayerPref::WingFillReach, 0},
      {"FlyUpgradeTutorial", "FlyUpgradeTutorial", true, Setter(PlayerPref::SetFlyUpgradeTutorial),
       PlayerPref::FlyUpgradeTutorial, 0},
      {"SpeedUpgradeTutorial", "SpeedUpgradeTutorial", false, Setter(PlayerPref::SetSpeedUpgradeTutorial),
       PlayerPref::SpeedUpgradeTutorial, 0},
      {"MissionReached", "MissionReached", false, Setter(PlayerPref::SetMissionReached), PlayerPref::MissionReached, 0},
      {"CarSpeed", car + "_Speed", true, Setter(car, PlayerPref::SetCarSpeed), Getter(car, PlayerPref::GetCarSpeed), 0},
      {"CashForSpeed", car + "_Cash", true, Setter(car, PlayerPref::SetCashForSpeed),
       Getter(car, PlayerPref::GetCashForSpeed), 0},
      {"CountForSpeed", car + "_counter", false, Setter(car, PlayerPref::SetCountForSpeed),
       Getter(car, PlayerPref::GetCountForSpeed), 1},
      {"CarHandling(car)", car + "_Handling", true, Setter(car, PlayerPref::SetCarHandling),
       Getter(car, PlayerPref::GetCarHandling), 0},
      {"CashForHandling", car + "Handling_Cash", true, Setter(car, PlayerPref::SetCashForHandling),
       Getter(car, PlayerPref::GetCashForHandling), 0},
      {"CountForHandling", car + "Handling_counter", false, Setter(car, PlayerPref::SetCountForHandling),
       Getter(car, PlayerPref::GetCountForHandling), 1},
      {"CarFlyTimer", car + "_FlyTimer", true, Setter(car, PlayerPref::SetCarFlyTimer),
       Getter(car, PlayerPref::GetCarFlyTimer), 0},
      {"CashForFlight", car + "FlyTimer_Cash", true, Setter(car, PlayerPref::SetCashForFlight),
       Getter(car, PlayerPref::GetCashForFlight), 0},
      {"CountForFlyTimer", car + "FlyTimer_counter", false, Setter(car, PlayerPref::SetCountForFlyTimer),
       Getter(car, PlayerPref::GetCountForFlyTimer), 1},
      {"RAdNeededForNitro(key)", car, false, Setter(car, PlayerPref::SetRAdNeededForNitro),
       Getter(car, PlayerPref::GetRAdNeededForNitro), 0},
  };
}

// "Defualt" is the garage's default car key; an empty key leaves the suffix alone.
const std::vector<std::string> kCarKeys = {"Defualt", "CarType1", ""};

TEST_F(PlayerPrefTest, AFreshStoreReadsEveryDefault) {
  for (const auto& car : kCarKeys) {
    for (const auto& member : Members(car)) {
      // Names the row in a failure message, since every row fails at the same line of code.
      SCOPED_TRACE(member.name + " for car \"" + car + "\"");
      EXPECT_EQ(member.read(), member.defaultValue);
    }
  }
}

TEST_F(PlayerPrefTest, EveryMemberWritesAndReadsItsOwnKeyWithItsKind) {
  for (const auto& car : kCarKeys) {
    for (const auto& member : Members(car)) {
      SCOPED_TRACE(member.name + " for car \"" + car + "\", key \"" + member.key + "\"");
      // Emptied for every row, so that a price setter meets a car without a price and no value
      // from an earlier row can satisfy the check.
      PlayerPrefs::DeleteAll();
      // Twice, so that a price setter is past its first-write seeding.
      member.write(7.f);
      // For a price the first write has stored 50, and only this one stores 7.
      member.write(7.f);
      if (member.isFloat) {
        EXPECT_EQ(PlayerPrefs::GetFloat(member.key, -1.f), 7.f);
        // The fallback of -1 shows that the value is held as a float only; the int branch below
        // checks the reverse.
        EXPECT_EQ(PlayerPrefs::GetInt(member.key, -1), -1);
        // Written past PlayerPref to test the getter on its own: a setter and getter that shared a
        // wrong key would agree with each other. The half in 3.5 would also reveal a getter that
        // goes through int.
        PlayerPrefs::SetFloat(member.key, 3.5f);
        EXPECT_EQ(member.read(), 3.5f);
      } else {
        EXPECT_EQ(PlayerPrefs::GetInt(member.key, -1), 7);
        EXPECT_EQ(PlayerPrefs::GetFloat(member.key, -1.f), -1.f);
        // Both 7 and 3 are valid level numbers, so the clamping of LevelNumber does not interfere
        // with its row.
        PlayerPrefs::SetInt(member.key, 3);
        EXPECT_EQ(member.read(), 3.f);
      }
      // A value of the wrong kind under the key reads as the default.
      PlayerPrefs::SetString(member.key, "7");
      // For a counter this means 1 and not the 7 in the text: the string is not converted.
      EXPECT_EQ(member.read(), member.defaultValue);
    }
  }
}

TEST_F(PlayerPrefTest, ThePropertyCarHandlingIsNotThePerCarHandling) {
  PlayerPref::SetCarHandling(0.25f);
  // The car key is chosen to equal the property's own key. The suffix keeps them apart, as this
  // value goes under CarHandling_Handling.
  PlayerPref::SetCarHandling("CarHandling", 0.75f);
  EXPECT_EQ(PlayerPref::CarHandling(), 0.25f);
  EXPECT_EQ(PlayerPref::GetCarHandling("CarHandling"), 0.75f);
  EXPECT_EQ(PlayerPref::GetCarHandling(""), 0.f);
}

TEST_F(PlayerPrefTest, LevelNumberStopsAtTheLastCatalogueIndex) {
  struct Step {
    int written;
    int reads;
  };
  // A negative index is stored as given but read as the first level (the repair below).
  const Step steps[] = {{99, 99}, {100, 99}, {150, 99}, {42, 42}, {-3, 0}, {100, 0}};
  // The steps build on each other, with no reset between them. Writing 100 is ignored, so it reads
  // 99 after the 99 but 0 after the -3.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.written);
    PlayerPref::SetLevelNumber(step.written);
    EXPECT_EQ(PlayerPref::LevelNumber(), step.reads);
  }
  PlayerPrefs::DeleteAll();
  PlayerPref::SetLevelNumber(100);
  // On an empty store the ignored write leaves no key at all, which tells it apart from a write
  // clamped to 99.
  EXPECT_FALSE(PlayerPrefs::HasKey("levelNumber"));
}

// An older or edited store may hold any index: it is read clamped, stored back, and warned about once.
TEST_F(PlayerPrefTest, AStoredLevelOutsideTheCatalogueIsClampedWithOneWarning) {
  struct Case {
    int stored;
    int reads;
  };
  for (const Case c : {Case{250, 99}, Case{-7, 0}, Case{2147483647, 99}, Case{40, 40}}) {
    SCOPED_TRACE(c.stored);
    // Goes straight to the store, because SetLevelNumber would refuse 250.
    PlayerPrefs::SetInt("levelNumber", c.stored);
    // A new capture for each case, so the line count below belongs to this case alone.
    engine::LogCapture log(engine::LogCapture::Channel::Engine);
    EXPECT_EQ(PlayerPref::LevelNumber(), c.reads);
    // The second read finds the value repaired by the first, so it must give the same result
    // without another warning.
    EXPECT_EQ(PlayerPref::LevelNumber(), c.reads);
    EXPECT_EQ(PlayerPrefs::GetInt("levelNumber"), c.reads);
    // No line for 40, which is in range, and one for each of the others.
    EXPECT_EQ(log.lines().size(), c.stored == c.reads ? 0u : 1u);
  }
}

// Plain function pointers are enough here, since all three price pairs have the same signatures.
struct Price {
  const char* name;
  void (*set)(const std::string&, float);
  float (*get)(const std::string&);
};

TEST_F(PlayerPrefTest, APriceSetterStoresFiftyWhileTheCarHasNoPriceYet) {
  const Price prices[] = {{"speed", PlayerPref::SetCashForSpeed, PlayerPref::GetCashForSpeed},
                          {"handling", PlayerPref::SetCashForHandling, PlayerPref::GetCashForHandling},
                          {"flight", PlayerPref::SetCashForFlight, PlayerPref::GetCashForFlight}};
  for (const auto& price : prices) {
    SCOPED_TRACE(price.name);
    // The first write only seeds: 120 is passed but 50 is stored. The second write finds a price
    // and stores 120. All three kinds use CarType1 without a reset, so each must look at its own
    // price and not at one already set for another upgrade.
    price.set("CarType1", 120.f);
    EXPECT_EQ(price.get("CarType1"), 50.f);
    price.set("CarType1", 120.f);
    EXPECT_EQ(price.get("CarType1"), 120.f);
    // The upgrade screen writes back what it read: an existing price stays.
    price.set("CarType1", price.get("CarType1"));
    EXPECT_EQ(price.get("CarType1"), 120.f);
    // Seeding works per car.
    price.set("CarType2", 0.f);
    EXPECT_EQ(price.get("CarType2"), 50.f);
  }
}

}  // namespace
}  // namespace game
