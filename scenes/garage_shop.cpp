// The garage's shop with its tabs and cards, the showcase car, and the new-car pop-up.
#include <string>
#include <vector>

#include "engine/render/box_mesh.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/ui/rect_transform.h"
#include "game/garage/add_on_prices.h"
#include "game/garage/button_click_event.h"
#include "game/garage/garage_card.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_ui_controller.h"
#include "game/garage/move_car.h"
#include "game/garage/new_car_unlock.h"
#include "scenes/garage_widgets.h"
#include "scenes/menu_palette.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

using engine::GameObject;

const engine::Color kCardColor{0.1f, 0.25f, 0.42f, 0.95f};
const engine::Color kStageColor{0.3f, 0.35f, 0.42f, 1.f};

// BuildShowcase places the car holder at the entry point, nine units along negative x from the
// spot it hands to MoveCar as the target.
constexpr engine::Vector3 kShowcaseSpot{0.f, 0.f, 0.f};
constexpr engine::Vector3 kShowcaseEntry{-9.f, 0.f, 0.f};
// Tied to kCardShare: cards and tabs start at 0.02 and step by 0.25 of the width, so the fourth
// one runs from 0.77 to exactly 1.0. A fifth column, or a fifth tab, would need a smaller share.
constexpr int kCardsPerRow = 4;
constexpr float kCardShare = 0.23f;  // of the shelf's width

// One tab of the shop and the kind of goods behind it. AddOnType::None stands for the cars
// themselves, which are not add-ons.
struct Tab {
  // Names the panel object, prefixes the names of both tab buttons ("WheelMenuSelected",
  // "WheelMenuTab") and is the argument passed to MenuButtonPressed, so one edit here changes all
  // of them.
  const char* panel;
  const char* caption;
  game::AddOnType type;
};
// The order here sets the tabs' left-to-right order and the order of the controller's button and
// panel lists.
constexpr Tab kTabs[] = {{"CarMenu", "CARS", game::AddOnType::None},
                         {"WheelMenu", "WHEELS", game::AddOnType::Wheels},
                         {"PaintMenu", "PAINT", game::AddOnType::Paint},
                         {"WingMenu", "WINGS", game::AddOnType::Wings}};

// A car is shown under its displayName. Any other key is turned into a caption: underscores become
// spaces and letters go to upper case, so "red_paint" reads "RED PAINT".
std::string Caption(const game::ShopData& shop, const std::string& key) {
  if (const game::ShopCar* car = shop.FindCar(key)) return car->displayName;
  std::string shown = key;
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold.
  for (char& c : shown) c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return shown;
}

// One card, named by its key: the whole card is the button; its buy face shows the price, its select
// face that it is owned.
game::GarageCard& AddCard(engine::Scene& scene, engine::Transform& panel, const game::ShopData& shop,
                          game::GarageCard::PurchaseType type, game::AddOnType kind, const std::string& key, int price,
                          int index) {
  // Cards fill row by row: index 5 gives column 1, row 1, and so a vertical offset of -15 - 150 =
  // -165. Cards are 140 high on a pitch of 150, which leaves 10 between rows.
  const float column = static_cast<float>(index % kCardsPerRow);
  const float row = static_cast<float>(index / kCardsPerRow);
  const Placement at{.anchor = {0.5f, 1.f}, .size = {190.f, 140.f}, .offset = {0.f, -15.f - row * 150.f}};
  // The button's own caption stays empty because the name, price and select texts are separate
  // labels below. The object carries the bare key, and its children use the key as a prefix.
  engine::Button& button = MakeButton(scene, key, panel, at, kCardColor, "");
  const float left = 0.02f + column * (kCardShare + 0.02f);
  // Replaces the fixed width of 190 with a share of the panel, so the columns follow the screen's
  // width.
  SpanAcross(button.gameObject(), left, left + kCardShare);
  button.gameObject().AddComponent<game::ButtonClickEvent>();
  MakeLabel(scene, key + "Name", button.transform(), {.anchor = {0.5f, 0.8f}, .size = {180.f, 40.f}},
            Caption(shop, key), 26);
  // The add-on's colour, so a player sees what a paint or a wheel set looks like before buying it.
  if (const game::AddOnLook* look = shop.FindLook(key)) {
    // For wheels the swatch takes the look's second colour; other kinds take the main one. Cars
    // normally have no look entry, and without one no swatch is made.
    MakeImage(scene, key + "Swatch", button.transform(), {.anchor = {0.96f, 0.93f}, .size = {28.f, 28.f}},
              kind == game::AddOnType::Wheels ? look->secondColor : look->color);
  }
  // The buy and select faces sit at the same place on the card. Both are created here and handed
  // to the card as purchaseBtn and selectBtn; this function hides neither.
  GameObject& buy = MakeImage(scene, key + "Buy", button.transform(), {.anchor = {0.5f, 0.2f}, .size = {170.f, 50.f}},
                              palette::kAction)
                        .gameObject();
  auto& card = button.gameObject().AddComponent<game::GarageCard>();
  SpanAcross(buy, 0.05f, 0.95f);
  card.priceText = MakeLabel(scene, key + "Price", buy.transform(), {.size = {170.f, 50.f}}, "", 22);
  // The buy face was widened to a share of the card, so its label is stretched to match instead of
  // keeping its fixed 170.
  card.priceText.get()->GetComponent<engine::RectTransform>()->StretchToParent();
  GameObject& select = MakeImage(scene, key + "Select", button.transform(),
                                 {.anchor = {0.5f, 0.2f}, .size = {170.f, 50.f}}, palette::kGo)
                           .gameObject();
  MakeLabel(scene, key + "SelectCaption", select.transform(), {.size = {170.f, 50.f}}, "SELECT", 26);
  card.purchaseType = type;
  card.addOnType = kind;
  card.keyValue = key;
  card.price = price;
  card.purchaseBtn = buy;
  card.selectBtn = select;
  // The listener holds a Ref and checks it on each press, so a card that is gone by then is
  // skipped.
  button.onClick.AddListener([ref = engine::Ref<game::GarageCard>(card)] {
    if (game::GarageCard* tapped = ref.get()) tapped->CardbuttonPressed();
  });
  return card;
}

// A card for every add-on of the kind; the selected car's prices are kept on them.
void AddCards(engine::Scene& scene, engine::Transform& panel, const game::ShopData& shop, const Tab& tab,
              game::AddOnPrices& prices) {
  int index = 0;
  // The car tab takes its prices straight from the shop data. These cards are not added to
  // prices.cards, which holds add-on cards only.
  if (tab.type == game::AddOnType::None) {
    for (const game::ShopCar& car : shop.cars) {
      AddCard(scene, panel, shop, game::GarageCard::PurchaseType::Car, tab.type, car.key, car.price, index++);
    }
    return;
  }
  for (const game::AddOnLook& look : shop.looks) {
    // Looks of other kinds are skipped before index++ is reached, so the cards of this kind stay
    // packed without gaps.
    if (look.type != tab.type) continue;
    // Add-on cards start at price 0, since the price depends on the selected car; the list gives
    // AddOnPrices the cards to fill in.
    prices.cards.emplace_back(
        AddCard(scene, panel, shop, game::GarageCard::PurchaseType::Addon, tab.type, look.key, 0, index++));
  }
}

}  // namespace

// Builds camera, turntable and the holder for the car models, and returns the holder. BuildShop
// reads the holder's children, so this has to run first.
GameObject& BuildShowcase(engine::Scene& scene, const game::ShopData& shop) {
  GameObject& camera = scene.CreateGameObject("GarageCamera");
  camera.SetTag("MainCamera");
  // Looking below the car puts it in the upper half, clear of the shop's shelf.
  camera.transform().SetPosition({0.f, 2.f, -4.6f});
  // The direction is the look-at point minus the camera's position, so the position must already
  // be set: (0, -1.4, 0) - (0, 2, -4.6) = (0, -3.4, 4.6).
  camera.transform().SetRotation(
      engine::Quat::LookRotation(engine::Vector3{0.f, -1.4f, 0.f} - camera.transform().position()));
  camera.AddComponent<engine::Camera>().backgroundColor = {0.12f, 0.3f, 0.45f, 1.f};
  GameObject& stage = scene.CreateGameObject("Turntable");
  stage.transform().SetPosition({0.f, -0.75f, 0.f});
  auto& floor = stage.AddComponent<engine::MeshRenderer>();
  floor.mesh = std::make_shared<const engine::RenderMesh>(engine::BoxMesh({5.f, 0.2f, 5.f}));
  floor.color = kStageColor;

  GameObject& spot = scene.CreateGameObject("ShowcaseSpot");
  spot.transform().SetPosition(kShowcaseSpot);
  GameObject& showcase = scene.CreateGameObject("Showcase");
  showcase.transform().SetPosition(kShowcaseEntry);
  // Three quarters on, the bonnet towards the camera's left.
  showcase.transform().SetRotation(engine::Quat::Euler(0.f, -125.f, 0.f));
  auto& entrance = showcase.AddComponent<game::MoveCar>();
  entrance.target = spot;
  for (const game::ShopCar& car : shop.cars) {
    if (auto recipe = engine::Resources::Load("Showcase/" + car.key)) {
      GameObject& model = engine::Instantiate(*recipe, &showcase.transform());
      model.SetName(car.key);
      // Each model starts hidden, as they all share the holder's position and would overlap.
      model.SetActive(false);
    }
  }
  return showcase;
}

// Builds the shop under the menu canvas and wires it to its controller. The HUD's overlay, main
// menu and customization button are read during this call, so they must be set beforehand, and the
// showcase must already hold its models.
void BuildShop(engine::Scene& scene, engine::Transform& canvas, game::HUD& hud,
               std::shared_ptr<const game::ShopData> shopData, GameObject& showcase) {
  const game::ShopData& shop = *shopData;
  GameObject& root = MakeFullGroup(scene, "Shop", canvas);
  // The shop starts closed and is opened by the listener on the menu's garage entry. The
  // controller sits on the canvas, not on this root, so hiding the shop does not deactivate the
  // controller's object.
  root.SetActive(false);
  auto& controller = canvas.gameObject().AddComponent<game::GarageUiController>();
  controller.rootPanel = root;
  controller.loadingCanvas = hud.fakeOveraly;
  for (engine::Transform* model : showcase.transform().children())
    controller.carModels.emplace_back(model->gameObject());

  MakeLabel(scene, "ShopTitle", root.transform(), {.anchor = {0.5f, 0.95f}, .size = {500.f, 70.f}}, "GARAGE", 56);
  // What the player has to spend, beside the prices.
  AddBalance(scene, root.transform(), "shopCash");
  GameObject& shelf =
      MakeImage(scene, "Shelf", root.transform(), {.anchor = {0.5f, 0.f}, .size = {1280.f, 330.f}}, palette::kPanel)
          .gameObject();
  SpanAcross(shelf, 0.f, 1.f);
  // Makes the shelf's background a raycast target too, so a press between two cards lands on the
  // shelf.
  shelf.GetComponent<engine::Image>()->raycastTarget = true;
  auto& prices = root.AddComponent<game::AddOnPrices>();
  // Shares ownership of the shop data, which keeps it alive after this call returns.
  prices.shop = shopData;
  engine::Ref<game::GarageUiController> ref(controller);
  // Each pass appends one entry to each of the three controller lists, so the same index means the
  // same tab in all of them. Keep the three appends together.
  for (size_t i = 0; i < std::size(kTabs); ++i) {
    const Tab& tab = kTabs[i];
    const Placement at{.anchor = {0.5f, 1.f}, .size = {230.f, 64.f}, .offset = {0.f, 70.f}};
    const float left = 0.02f + static_cast<float>(i) * (kCardShare + 0.02f);
    // The chosen and unchosen looks are two buttons at the same place. Only the unchosen one gets
    // a listener, because pressing the tab already open has nothing to switch.
    engine::Button& selectedLook =
        MakeButton(scene, std::string(tab.panel) + "Selected", shelf.transform(), at, palette::kAction, tab.caption);
    engine::Button& unselected =
        MakeButton(scene, tab.panel + std::string("Tab"), shelf.transform(), at, palette::kQuiet, tab.caption);
    SpanAcross(selectedLook.gameObject(), left, left + kCardShare);
    SpanAcross(unselected.gameObject(), left, left + kCardShare);
    unselected.onClick.AddListener([ref, name = std::string(tab.panel)] {
      if (game::GarageUiController* shopScreen = ref.get()) shopScreen->MenuButtonPressed(name);
    });
    GameObject& panel = MakeFullGroup(scene, tab.panel, shelf.transform());
    AddCards(scene, panel.transform(), shop, tab, prices);
    controller.menuButtonsSelect.emplace_back(selectedLook.gameObject());
    controller.menuButtonsUnSelect.emplace_back(unselected.gameObject());
    controller.menuPanels.emplace_back(panel);
  }
  engine::Button& back = MakeButton(scene, "backButton", root.transform(),
                                    {.anchor = {0.03f, 0.95f}, .size = {180.f, 70.f}}, palette::kQuiet, "BACK");
  back.onClick.AddListener([ref] {
    if (game::GarageUiController* shopScreen = ref.get()) shopScreen->BackButtonPressed();
  });
  // The menu's garage entry opens the shop over the showcase.
  if (engine::Button* entry = hud.customizationButton.get()) {
    entry->onClick.AddListener([menu = hud.mainMenu, shopRoot = engine::Ref<GameObject>(root)] {
      if (GameObject* shown = shopRoot.get()) shown->SetActive(true);
      if (GameObject* hidden = menu.get()) hidden->SetActive(false);
    });
  }
}

// Registers a builder, then returns the template loaded back under the same name. The lambda holds
// its own shared pointer to the shop data, so the data lasts as long as the registered builder.
std::shared_ptr<const engine::Template> RegisterNewCarPopup(std::shared_ptr<const game::ShopData> shop) {
  engine::Resources::Register(
      "Garage/NewCarUnlock",
      {"NewCarUnlock", [shop](engine::Scene& scene) -> GameObject& {
         GameObject& canvas = MakeCanvas(scene, "NewCarUnlock", nullptr, 20);
         GameObject& card = MakeImage(scene, "NewCarCard", canvas.transform(),
                                      {.anchor = {0.97f, 0.5f}, .size = {460.f, 520.f}}, palette::kPanel)
                                .gameObject();
         card.GetComponent<engine::Image>()->raycastTarget = true;
         auto& popup = canvas.AddComponent<game::NewCarUnlock>();
         MakeLabel(scene, "NewCarTitle", card.transform(), {.anchor = {0.5f, 0.92f}, .size = {420.f, 70.f}}, "NEW CAR!",
                   56);
         engine::Text& name =
             MakeLabel(scene, "NewCarName", card.transform(), {.anchor = {0.5f, 0.78f}, .size = {420.f, 50.f}}, "", 40);
         // Handling, top speed, acceleration: the bars, the values and the numbers in carData
         // below follow this same order, so a reordering must be made in all of them.
         const char* rows[] = {"HANDLING", "TOP SPEED", "ACCELERATION"};
         engine::Image* bars[3];
         engine::Text* values[3];
         for (int i = 0; i < 3; ++i) {
           // Rows go down the card at 0.62, 0.45 and 0.28 of its height.
           const float y = 0.62f - 0.17f * static_cast<float>(i);
           MakeLabel(scene, std::string("Row") + std::to_string(i), card.transform(),
                     {.anchor = {0.08f, y}, .size = {300.f, 40.f}}, rows[i], 28)
               .alignment = engine::TextAnchor::MiddleLeft;
           values[i] = &MakeLabel(scene, std::string("Value") + std::to_string(i), card.transform(),
                                  {.anchor = {0.92f, y}, .size = {90.f, 40.f}}, "", 28);
           MakeImage(scene, std::string("Track") + std::to_string(i), card.transform(),
                     {.anchor = {0.5f, y}, .size = {400.f, 14.f}, .offset = {0.f, -30.f}}, palette::kBarBack);
           // Shares the track's placement exactly and is made after it, so the fill lies over the
           // track.
           bars[i] =
               &MakeFillBar(scene, std::string("Bar") + std::to_string(i), card.transform(),
                            {.anchor = {0.5f, y}, .size = {400.f, 14.f}, .offset = {0.f, -30.f}}, palette::kBarFill);
         }
         popup.bars = {*bars[0], *bars[1], *bars[2], *values[0], *values[1], *values[2]};
         for (const game::ShopCar& car : shop->cars) {
           // Stats are stored both as bar fractions and as whole numbers: 85 becomes 0.85 and 85.
           // The cast comes before the division, as integer division would give 0 for anything
           // below 100.
           game::CarData data{car.key,
                              nullptr,
                              static_cast<float>(car.handling) / 100.f,
                              static_cast<float>(car.speed) / 100.f,
                              static_cast<float>(car.acceleration) / 100.f,
                              car.handling,
                              car.speed,
                              car.acceleration};
           popup.carData.push_back({data, nullptr});
         }
         // Read when the pop-up is built, not when it is registered. The name comes from the
         // currently selected car, so a new car must be selected before this runs; for an unknown
         // key the label stays empty.
         if (const game::ShopCar* bought = shop->FindCar(game::GarageManager::Instance().GetSelectedCar())) {
           name.text = bought->displayName;
         }
         engine::Button& close = MakeButton(scene, "closeNewCar", card.transform(),
                                            {.anchor = {0.5f, 0.06f}, .size = {240.f, 70.f}}, palette::kGo, "GREAT!");
         close.onClick.AddListener([ref = engine::Ref<game::NewCarUnlock>(popup)] {
           if (game::NewCarUnlock* shown = ref.get()) shown->DestroyThis();
         });
         return canvas;
       }});
  return engine::Resources::Load("Garage/NewCarUnlock");
}

}  // namespace scenes
