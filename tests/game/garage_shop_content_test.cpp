/*
 * Checks the shipped shop file in three ways: it must load without errors, edited copies must
 * produce errors that name the right place, and its prices must give a reasonable pace of
 * progress. The fault tests load the real file, change the JSON in memory and pass it to
 * ReadShopData, so they depend on the shipped content and may need new indexes when that changes.
 * The pace test plays sixty levels with the game's own reward and cost functions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/content/json_reader.h"
#include "game/garage/shop_data_json.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/in_game_ui.h"

namespace game {
namespace {

// Errors stay in the caller's reader, which is why it is passed in and not created here.
ShopData LoadShipped(engine::JsonReader& reader) { return LoadShopData(SLIDE_CONTENT_DIR "/shop.json", reader); }

TEST(ShopContent, ShippedShopIsSoundAndOffersEveryCarItsStarterSet) {
  engine::JsonReader reader{std::string(kShopFile)};
  const ShopData shop = LoadShipped(reader);
  // ADD_FAILURE does not stop the test, so one run lists every content error.
  for (const engine::ContentError& error : reader.errors()) ADD_FAILURE() << error.ToString();
  ASSERT_EQ(shop.cars.size(), 4u);
  for (const ShopCar& car : shop.cars) {
    for (const AddOnType type : {AddOnType::Wheels, AddOnType::Paint, AddOnType::Wings}) {
      EXPECT_GE(car.AddOns(type).size(), 2u) << car.key << " " << ToString(type);
    }
  }
  EXPECT_EQ(shop.earnableWings.front(), ShopData::kStarterWings);
}

struct FaultCase {
  const char* name;
  const char* edit;  // JSON merged over the shipped file's root
  const char* expectedPath;
  const char* expectedMessage;
};

class ShopFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ShopFaultTest, FaultIsReportedWithItsPath) {
  const FaultCase& c = GetParam();
  engine::JsonReader shipped{std::string(kShopFile)};
  nlohmann::json document = *shipped.Load(SLIDE_CONTENT_DIR "/shop.json");
  // A merge patch joins objects key by key but replaces arrays whole. The edit of upgrades
  // therefore keeps its other values, while the edit of earnableWings or paints drops the shipped
  // list.
  document.merge_patch(nlohmann::json::parse(c.edit));
  // A second reader, so that the errors checked below come from the edited document alone.
  engine::JsonReader reader{std::string(kShopFile)};
  ReadShopData(reader.Root(document));
  ASSERT_FALSE(reader.errors().empty());
  bool found = false;
  for (const engine::ContentError& error : reader.errors()) {
    // One edit may cause several errors, so a single match is enough; the path must be equal, the
    // message need only contain the text.
    found |= error.jsonPath == c.expectedPath && error.message.find(c.expectedMessage) != std::string::npos;
  }
  EXPECT_TRUE(found) << reader.errors().front().ToString();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ShopFaultTest,
    ::testing::Values(
        FaultCase{"CapTooLow", R"({"upgrades": {"speedUpgradeRequired": 1}})", "upgrades.speedUpgradeRequired",
                  "allows no upgrade"},
        FaultCase{"FillOutOfRange", R"({"upgrades": {"startFillAmount": 1.5}})", "upgrades.startFillAmount", "0 .. 1"},
        FaultCase{"UnknownWing", R"({"earnableWings": ["wings_type1", "wings_type9"]})", "earnableWings[1]",
                  "not a wing of CarType1"},
        FaultCase{"NoStarterWing", R"({"earnableWings": ["wings_type2", "wings_type3"]})", "earnableWings[0]",
                  "starter"},
        FaultCase{"BadColour", R"({"paints": [{"key": "paint_type4", "body": [2, 0, 0], "wings": [1, 1, 1]}]})",
                  "paints[0].body", "0 .. 1"},
        FaultCase{"Misspelt", R"({"upgrade": {}})", "upgrade", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ShopContent, CarFaultsNameTheCar) {
  engine::JsonReader shipped{std::string(kShopFile)};
  nlohmann::json document = *shipped.Load(SLIDE_CONTENT_DIR "/shop.json");
  document["cars"][1]["key"] = "CarType7";
  document["cars"][2]["price"] = -5;
  document["cars"][3]["wheels"][0]["price"] = 100;
  // Appended after the shipped paints, so the expected index 6 holds only while this car ships
  // with six of them.
  document["cars"][3]["paints"].push_back({{"key", "wheel_type2"}, {"price", 10}});
  engine::JsonReader reader{std::string(kShopFile)};
  const ShopData shop = ReadShopData(reader.Root(document));
  std::vector<std::string> paths;
  for (const engine::ContentError& error : reader.errors()) paths.push_back(error.jsonPath);
  // Compares the whole list, so the order of the errors and the absence of further ones are
  // checked too.
  EXPECT_EQ(paths, (std::vector<std::string>{"cars[1].key", "cars[2].price", "cars[3].paints[6]", "cars[3]"}));
  // The wrong key does not reach the result: the second car keeps the key that belongs to its
  // position.
  EXPECT_EQ(shop.cars[1].key, "CarType2");
}

// A player who completes every race, buys the next car as soon as the balance covers it and spends a
// quarter of what is left on the speed upgrade of the car in hand.
struct Progress {
  std::vector<int> carBoughtAtLevel;  // the level number on which each further car was bought
  int speedCapAtLevel = 0;            // the level number on which the car in hand reached the speed cap
};

Progress Play(const ShopData& shop) {
  Progress progress;
  long long cash = 100;
  size_t held = 0;
  int counter = 1;
  float cost = 50.f;
  for (int level = 0; level < 60; ++level) {
    cash += InGameUI::CalculateReward(100, level, 10, 1.2f);
    // At most one car per level, and before any upgrade, so upgrades are paid from what the car
    // leaves over. A new car starts again with counter 1 and cost 50.
    if (held + 1 < shop.cars.size() && cash >= shop.cars[held + 1].price) {
      cash -= shop.cars[++held].price;
      counter = 1;
      cost = 50.f;
      progress.carBoughtAtLevel.push_back(level + 1);
    }
    // With 400 in hand the budget is 100: the first upgrade takes 50, the next costs 65 against
    // the 50 left, so the loop ends with 350 in cash.
    double budget = static_cast<double>(cash) / 4.0;
    while (static_cast<float>(counter) < shop.speedUpgradeRequired && cost <= budget) {
      budget -= cost;
      cash -= static_cast<long long>(cost);
      ++counter;
      cost = UpgradeManager::NextCost(cost);
    }
    // Watches only the last car but one, the third of four, and keeps the first level that
    // qualifies, since 0 means not reached yet.
    if (progress.speedCapAtLevel == 0 && held + 2 == shop.cars.size() &&
        static_cast<float>(counter) >= shop.speedUpgradeRequired) {
      progress.speedCapAtLevel = level + 1;
    }
  }
  return progress;
}

TEST(ShopContent, PricesLetAWinningPlayerBuyACarAboutEveryFewLevels) {
  engine::JsonReader reader{std::string(kShopFile)};
  const Progress progress = Play(LoadShipped(reader));
  // Must be an ASSERT, because the lines below index all three entries.
  ASSERT_EQ(progress.carBoughtAtLevel.size(), 3u);
  EXPECT_NEAR(progress.carBoughtAtLevel[0], 8, 1);
  EXPECT_NEAR(progress.carBoughtAtLevel[1], 15, 1);
  EXPECT_NEAR(progress.carBoughtAtLevel[2], 25, 1);
  EXPECT_NEAR(progress.speedCapAtLevel, 20, 2);
}

}  // namespace
}  // namespace game
