/*
 * Plays the garage's buying, selecting and fitting rules against stored preferences, then checks
 * that cards and car models show the result. A card press goes through the cash balance and the
 * garage manager, which records what is owned and fitted per car; cards and models read that state
 * back. Preferences are shared by the whole process, so they are wiped before and after each test.
 * The scenes are assembled by hand inside build brackets, with component fields filled in before
 * the bracket closes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/loop/engine.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/resources.h"
#include "game/garage/add_on_model_script.h"
#include "game/garage/car_model_addons.h"
#include "game/garage/car_paint_script.h"
#include "game/garage/garage_card.h"
#include "game/garage/garage_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/toast.h"

namespace game {
namespace {

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Wiping first makes the garage start as a fresh install, so CarType1 and its starter set are
    // what each test begins with.
    engine::PlayerPrefs::DeleteAll();
    scene().CreateGameObject("CashManager").AddComponent<CashManager>();
    engine::GameObject& toast = scene().CreateGameObject("Toast");
    scene().BeginBuild();
    scene().CreateGameObject("Message", &toast.transform()).AddComponent<engine::Text>();
    toast.AddComponent<Toast>();
    scene().EndBuild();
    GarageManager& garage = GarageManager::Instance();
    // An empty object stands in for the popup; the tests ask only whether a copy of it appears. It
    // has to be registered before the load below can find it.
    engine::Resources::Register("Test/NewCarPopup", {"NewCarPopup", [](engine::Scene& s) -> engine::GameObject& {
                                                       return s.CreateGameObject("NewCarPopup");
                                                     }});
    garage.newCarUnlockedUi = engine::Resources::Load("Test/NewCarPopup");
  }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  engine::Scene& scene() { return engine.scenes().active(); }
  static void SetBalance(int cash) { engine::PlayerPrefs::SetInt(CashManager::hashKeyCash, cash); }
  static int Balance() { return engine::PlayerPrefs::GetInt(CashManager::hashKeyCash); }
  // Reads the toast built in the set-up, so the text is whatever message was shown last.
  static std::string ToastText() { return Toast::current->toast_Text.get()->text; }

  // Builds a card with its own buy, select and price objects. The fields are set before EndBuild,
  // and the price text and buttons are right as soon as this returns, with no frame run. Each call
  // points `buy` and `select` at the new card's buttons.
  GarageCard& Card(GarageCard::PurchaseType type, AddOnType kind, const std::string& key, int price) {
    engine::GameObject& object = scene().CreateGameObject(key);
    scene().BeginBuild();
    buy = &scene().CreateGameObject("Buy", &object.transform());
    select = &scene().CreateGameObject("Select", &object.transform());
    auto& card = object.AddComponent<GarageCard>();
    card.purchaseType = type;
    card.addOnType = kind;
    card.keyValue = key;
    card.price = price;
    card.purchaseBtn = buy;
    card.selectBtn = select;
    card.priceText = scene().CreateGameObject("Price", &object.transform()).AddComponent<engine::Text>();
    scene().EndBuild();
    return card;
  }
  // Runs one frame before looking, so each call also moves the game on. The copy carries the
  // template's name with "(Clone)" added.
  bool PopupShown() {
    engine.Frame();
    return engine::GameObject::Find("NewCarPopup(Clone)") != nullptr;
  }

  engine::Engine engine;
  // The buttons of the card built last, owned by the scene; null until a card is built.
  engine::GameObject* buy = nullptr;
  engine::GameObject* select = nullptr;
};

// The starter set is wheel_type1, paint_type4 and wings_type1. Fitting paint_type2 and
// initialising again shows the grant happens once: a repeated grant would put paint_type4 back.
TEST_F(CatalogueTest, FreshInstallOwnsAndFitsTheStarterSet) {
  EXPECT_EQ(GarageManager::Instance().GetSelectedCar(), "CarType1");
  EXPECT_TRUE(GarageManager::CarPurchased("CarType1"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wheel_type1", "Wheels"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "paint_type4", "Paint"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wings_type1", "Wings"));
  EXPECT_FALSE(GarageManager::CarPurchased("CarType2"));
  // A second start grants nothing again.
  GarageManager::Instance().SelectPurchasedAddon("CarType1", "paint_type2", "Paint");
  GarageManager::Instance().InitGarage();
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "paint_type2", "Paint"));
}

// The upper side of the price boundary: 1800 in the wallet against a price of 1800 is enough and
// leaves 0. The new car also arrives with its own starter set fitted.
TEST_F(CatalogueTest, ACarCostingTheWholeBalanceIsBoughtSelectedFittedAndPresented) {
  SetBalance(1800);
  GarageCard& card = Card(GarageCard::PurchaseType::Car, AddOnType::None, "CarType2", 1800);
  EXPECT_EQ(card.priceText.get()->text, "UNLOCK  $1800");
  EXPECT_TRUE(buy->activeSelf());
  card.CardbuttonPressed();
  EXPECT_EQ(Balance(), 0);
  EXPECT_EQ(GarageManager::Instance().GetSelectedCar(), "CarType2");
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType2", "wheel_type1", "Wheels"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType2", "paint_type4", "Paint"));
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType2", "wings_type1", "Wings"));
  EXPECT_TRUE(PopupShown());
  EXPECT_FALSE(buy->activeSelf());
  EXPECT_TRUE(select->activeSelf());
}

// The lower side of the boundary: 1799 is one short of 1800, so the press leaves the balance,
// ownership and selection alone and only raises the toast.
TEST_F(CatalogueTest, TooLittleCashChangesNothing) {
  SetBalance(1799);
  GarageCard& card = Card(GarageCard::PurchaseType::Car, AddOnType::None, "CarType2", 1800);
  card.CardbuttonPressed();
  EXPECT_EQ(ToastText(), "NOT ENOUGH CASH!");
  EXPECT_EQ(Balance(), 1799);
  EXPECT_FALSE(GarageManager::CarPurchased("CarType2"));
  EXPECT_EQ(GarageManager::Instance().GetSelectedCar(), "CarType1");
  EXPECT_FALSE(PopupShown());
}

// One card is read against two cars. CarType2 is the selected car once bought and owns
// wheel_type3, so the card offers select; after switching to CarType1, which does not own it, the
// same card offers buy.
TEST_F(CatalogueTest, AddOnOwnershipIsPerCar) {
  GarageManager& garage = GarageManager::Instance();
  garage.PurchaseCar("CarType2");
  garage.PurchaseAddon("CarType2", "wheel_type3", "Wheels");
  GarageCard& card = Card(GarageCard::PurchaseType::Addon, AddOnType::Wheels, "wheel_type3", 300);
  EXPECT_TRUE(select->activeSelf());
  garage.SelectCar("CarType1");
  card.UpdateUI();
  EXPECT_TRUE(buy->activeSelf());
  EXPECT_FALSE(select->activeSelf());
}

// The first press pays 300 of the 500 and fits the wheels. The last press on the same card finds
// them owned, so the balance stays at 200 although the card still carries its price. The popup
// belongs to cars and stays away for add-ons.
TEST_F(CatalogueTest, BuyingAnAddOnFitsItAndSelectingAnOwnedOneIsFree) {
  SetBalance(500);
  GarageCard& wheels = Card(GarageCard::PurchaseType::Addon, AddOnType::Wheels, "wheel_type3", 300);
  wheels.CardbuttonPressed();
  EXPECT_EQ(Balance(), 200);
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wheel_type3", "Wheels"));
  // This card has a price of 0, so it only puts the starter wheels back on; the free reselection
  // is proved by pressing the 300 card again.
  GarageCard& starter = Card(GarageCard::PurchaseType::Addon, AddOnType::Wheels, "wheel_type1", 0);
  starter.CardbuttonPressed();
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wheel_type1", "Wheels"));
  wheels.CardbuttonPressed();
  EXPECT_EQ(Balance(), 200);
  EXPECT_TRUE(GarageManager::AddOnSelected("CarType1", "wheel_type3", "Wheels"));
  EXPECT_FALSE(PopupShown());
}

TEST_F(CatalogueTest, ModelsFollowTheSelectedCarsFittedPaintAndWheels) {
  engine::GameObject& model = scene().CreateGameObject("CarType2Model");
  scene().BeginBuild();
  auto& body = scene().CreateGameObject("Body", &model.transform()).AddComponent<engine::MeshRenderer>();
  auto& wing = scene().CreateGameObject("Wing", &model.transform()).AddComponent<engine::MeshRenderer>();
  engine::GameObject& plain = scene().CreateGameObject("wheel_type1", &model.transform());
  engine::GameObject& sport = scene().CreateGameObject("wheel_type3", &model.transform());
  auto& paint = model.AddComponent<CarPaintScript>();
  paint.carkeyValue = "CarType2";
  paint.bodyMatSource = {body};
  paint.wingMatSource = {wing};
  // Each entry holds a key, the body colours and the wing colours. The wing of paint_type1 lists
  // green, then blue.
  paint.addOns = {{"paint_type1", {engine::Color::red}, {engine::Color::green, engine::Color::blue}},
                  {"paint_type4", {engine::Color::yellow}, {engine::Color::gray}}};
  auto& wheels = model.AddComponent<AddOnModelScript>();
  // The two lists run in parallel: the key at an index decides whether the object at that index
  // shows.
  wheels.keyValueWheel = {"wheel_type1", "wheel_type3"};
  wheels.objectMesh = {plain, sport};
  scene().EndBuild();

  GarageManager& garage = GarageManager::Instance();
  // Another car's paint leaves this model as it is.
  garage.SelectPurchasedAddon("CarType1", "paint_type1", "Paint");
  EXPECT_EQ(body.color, engine::Color::white);
  // Buying fits the starter set, so paint_type4 turns the body yellow and only the wheel_type1
  // object stays on.
  garage.PurchaseCar("CarType2");
  EXPECT_EQ(body.color, engine::Color::yellow);
  EXPECT_TRUE(plain.activeSelf());
  EXPECT_FALSE(sport.activeSelf());
  garage.PurchaseAddon("CarType2", "paint_type1", "Paint");
  garage.PurchaseAddon("CarType2", "wheel_type3", "Wheels");
  EXPECT_EQ(body.color, engine::Color::red);
  // With a single wing renderer and two listed colours, the wing ends in the last one.
  EXPECT_EQ(wing.color, engine::Color::blue);
  EXPECT_FALSE(plain.activeSelf());
  EXPECT_TRUE(sport.activeSelf());
}

// One component for all three kinds: each entry's wheel and wing show by their own kind's fitting, and
// only the fitted paint goes on.
TEST_F(CatalogueTest, CombinedModelComponentShowsEachKindByItsOwnFitting) {
  engine::GameObject& model = scene().CreateGameObject("Model");
  scene().BeginBuild();
  auto& body = scene().CreateGameObject("Body", &model.transform()).AddComponent<engine::MeshRenderer>();
  engine::GameObject& plainWheels = scene().CreateGameObject("Plain", &model.transform());
  engine::GameObject& sportWheels = scene().CreateGameObject("Sport", &model.transform());
  engine::GameObject& shortWings = scene().CreateGameObject("Short", &model.transform());
  engine::GameObject& longWings = scene().CreateGameObject("Long", &model.transform());
  auto& addOns = model.AddComponent<CarModelAddons>();
  addOns.paintSource = {body};
  // An entry groups a paint, a wheel and a wing, but the grouping is only storage; the three keys
  // are matched separately.
  addOns.addOns = {{"paint_type4", {engine::Color::yellow}, "wheel_type1", plainWheels, "wings_type1", shortWings},
                   {"paint_type1", {engine::Color::red}, "wheel_type3", sportWheels, "wings_type2", longWings}};
  scene().EndBuild();
  // The starter set already shows when the build closes, without a purchase to trigger it.
  EXPECT_EQ(body.color, engine::Color::yellow);
  EXPECT_TRUE(plainWheels.activeSelf() && shortWings.activeSelf());
  EXPECT_FALSE(sportWheels.activeSelf() || longWings.activeSelf());

  // This fitting crosses the entries: the wing now comes from the second one while wheel and paint
  // stay with the first. A component that switched whole entries would fail here.
  GarageManager::Instance().PurchaseAddon("CarType1", "wings_type2", "Wings");
  EXPECT_TRUE(plainWheels.activeSelf());
  EXPECT_FALSE(shortWings.activeSelf());
  EXPECT_TRUE(longWings.activeSelf());
  EXPECT_EQ(body.color, engine::Color::yellow);
}

}  // namespace
}  // namespace game
