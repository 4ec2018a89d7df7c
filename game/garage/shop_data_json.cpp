/*
 * Turns the parsed shop document into a ShopData, reporting a fault at the node it concerns and
 * then reading on, so one pass can list several. ReadShopData drives the helpers in a fixed order:
 * the looks first, then the cars, whose price lists are checked against those looks, and last the
 * earnable wings, which are checked against the cars. Several checks swap a bad value for a
 * fallback or the nearest bound, while an add-on that is unknown or repeated is left out of its
 * list.
 */
#include "game/garage/shop_data_json.h"

#include <algorithm>
#include <string>

namespace game {

using engine::JsonNode;

namespace {

constexpr int kCarCount = 4;
constexpr int kHighestStat = 100;

// Alpha is not read from the file but fixed at 1. The smallest and largest channel stand for all
// three: {1.2, 0, 0} is reported for its maximum.
engine::Color ReadColor(const JsonNode& entry, std::string_view key) {
  const engine::Vector3 rgb = entry.Required(key, engine::Vector3{1.f, 1.f, 1.f});
  if (std::min({rgb.x, rgb.y, rgb.z}) < 0.f || std::max({rgb.x, rgb.y, rgb.z}) > 1.f) {
    entry.Member(key, true)->Report("colour channels lie in 0 .. 1");
  }
  return {rgb.x, rgb.y, rgb.z, 1.f};
}

// Zero fails as a negative does: a radius of 0 is reported and the caller's fallback is returned.
float ReadPositive(const JsonNode& entry, std::string_view key, float fallback) {
  const float value = entry.Required(key, fallback);
  if (value > 0.f) return value;
  entry.Member(key, true)->Report("must be positive");
  return fallback;
}

// Appends the looks of one kind to the list all kinds share, so a key has to be unique across
// wheels, paints and wings, not just within its own array.
void ReadLooks(const JsonNode& root, std::string_view key, AddOnType type, ShopData& shop) {
  for (const JsonNode& entry : root.RequiredArray(key)) {
    if (!entry.IsObject()) continue;
    AddOnLook look;
    look.type = type;
    look.key = entry.Required<std::string>("key", "");
    switch (type) {
      case AddOnType::Wheels:
        entry.RejectUnknownMembers({"key", "tyre", "rim", "radius", "width"});
        look.color = ReadColor(entry, "tyre");
        look.secondColor = ReadColor(entry, "rim");
        look.radius = ReadPositive(entry, "radius", look.radius);
        look.width = ReadPositive(entry, "width", look.width);
        break;
      case AddOnType::Paint:
        entry.RejectUnknownMembers({"key", "body", "wings"});
        look.color = ReadColor(entry, "body");
        look.secondColor = ReadColor(entry, "wings");
        break;
      case AddOnType::Wings:
        entry.RejectUnknownMembers({"key", "span", "chord", "sweep"});
        // Wings pass their own fallbacks for span and chord, where wheels fall back on the 0.2
        // defaults of AddOnLook.
        look.radius = ReadPositive(entry, "span", 2.6f);
        look.width = ReadPositive(entry, "chord", 0.7f);
        look.sweep = entry.Required("sweep", 0.f);
        break;
      case AddOnType::None: break;
    }
    if (shop.FindLook(look.key)) {
      entry.Report("add-on \"" + look.key + "\" is listed twice");
      continue;
    }
    // Looks without a key are not stored, so FindLook cannot match an empty key and a second
    // keyless entry is not taken for a duplicate.
    if (!look.key.empty()) shop.looks.push_back(std::move(look));
  }
}

// [{"key": ..., "price": ...}, ...]: each key an add-on of the kind, listed once, its price not negative.
std::vector<PricedAddOn> ReadPrices(const JsonNode& car, std::string_view member, AddOnType type,
                                    const ShopData& shop) {
  std::vector<PricedAddOn> priced;
  for (const JsonNode& entry : car.RequiredArray(member)) {
    if (!entry.IsObject()) continue;
    entry.RejectUnknownMembers({"key", "price"});
    PricedAddOn addOn{entry.Required<std::string>("key", ""), entry.Required("price", 0)};
    const AddOnLook* look = shop.FindLook(addOn.key);
    // A key of another kind fails too: a paint listed under wheels is found, but its type differs.
    if (!look || look->type != type) {
      entry.Report("no " + std::string(ToString(type)) + " add-on \"" + addOn.key + "\"");
      continue;
    }
    // The add-on stays on offer: a price of -5 is reported and becomes 0.
    if (addOn.price < 0) {
      entry.Report("a price cannot be negative");
      addOn.price = 0;
    }
    if (std::any_of(priced.begin(), priced.end(), [&addOn](const PricedAddOn& p) { return p.key == addOn.key; })) {
      entry.Report("\"" + addOn.key + "\" is offered twice");
      continue;
    }
    priced.push_back(std::move(addOn));
  }
  return priced;
}

// Out-of-range numbers are reported and moved to the nearest bound: 120 becomes 100 and -5 becomes
// 0.
int ReadStat(const JsonNode& car, std::string_view key) {
  const int value = car.Required(key, 0);
  if (value >= 0 && value <= kHighestStat) return value;
  car.Member(key, true)->Report("lies in 0 .. " + std::to_string(kHighestStat));
  return std::clamp(value, 0, kHighestStat);
}

// Checks that the car offers the given starter add-on and asks nothing for it. It only reports;
// the car is left as it was read.
void RequireOffered(const JsonNode& car, const ShopCar& read, AddOnType type, std::string_view key) {
  const auto& offered = read.AddOns(type);
  const auto found = std::find_if(offered.begin(), offered.end(), [key](const PricedAddOn& p) { return p.key == key; });
  if (found == offered.end()) {
    car.Report("offers no starter " + std::string(ToString(type)) + " \"" + std::string(key) + "\"");
  } else if (found->price != 0) {
    car.Report("the starter " + std::string(ToString(type)) + " \"" + std::string(key) + "\" comes with the car at 0");
  }
}

// The index counts from 0 and decides the key: index 0 has to be "CarType1". A different key is
// reported and replaced, so the car's key matches its place whatever the file says.
ShopCar ReadCar(const JsonNode& entry, int index, const ShopData& shop) {
  entry.RejectUnknownMembers({"key", "name", "price", "handling", "speed", "acceleration", "body", "cabin",
                              "cabinOffset", "cabinColor", "spoiler", "wheels", "paints", "wings"});
  ShopCar car;
  // The race registers one car template per key, "CarType1" to "CarType4" in order.
  const std::string expected = "CarType" + std::to_string(index + 1);
  // With the expected key as the fallback, an entry without a key passes the comparison below and
  // is not reported there as well.
  car.key = entry.Required<std::string>("key", expected);
  if (car.key != expected) {
    entry.Member("key", true)->Report("car " + std::to_string(index + 1) + " is \"" + expected + "\"");
    car.key = expected;
  }
  car.displayName = entry.Required<std::string>("name", car.key);
  car.price = entry.Required("price", 0);
  if (car.price < 0) entry.Member("price", true)->Report("a price cannot be negative");
  if (index == 0 && car.price != 0) entry.Member("price", true)->Report("the starter car is granted at 0");
  car.handling = ReadStat(entry, "handling");
  car.speed = ReadStat(entry, "speed");
  car.acceleration = ReadStat(entry, "acceleration");
  car.bodySize = entry.Required("body", car.bodySize);
  car.cabinSize = entry.Required("cabin", car.cabinSize);
  car.cabinOffset = entry.Required("cabinOffset", car.cabinOffset);
  car.cabinColor = ReadColor(entry, "cabinColor");
  // Read with Optional, unlike the members around it: a car that leaves it out has no spoiler.
  car.spoiler = entry.Optional("spoiler", false);
  car.wheels = ReadPrices(entry, "wheels", AddOnType::Wheels, shop);
  car.paints = ReadPrices(entry, "paints", AddOnType::Paint, shop);
  car.wings = ReadPrices(entry, "wings", AddOnType::Wings, shop);
  // These look through the three lists just read, so they have to come after them.
  RequireOffered(entry, car, AddOnType::Wheels, ShopData::kStarterWheels);
  RequireOffered(entry, car, AddOnType::Paint, ShopData::kStarterPaint);
  RequireOffered(entry, car, AddOnType::Wings, ShopData::kStarterWings);
  return car;
}

// A cap of 1.5 is reported and the fallback used, which is the default of 10 that the caller
// passes from ShopData.
float ReadCap(const JsonNode& upgrades, std::string_view key, float fallback) {
  const float cap = upgrades.Required(key, fallback);
  if (cap >= 2.f) return cap;
  upgrades.Member(key, true)->Report("a cap below 2 allows no upgrade");
  return fallback;
}

}  // namespace

ShopData ReadShopData(const JsonNode& root) {
  ShopData shop;
  // A root that is not an object gives the defaults: the caps keep their values and every list is
  // empty.
  if (!root.IsObject()) return shop;
  root.RejectUnknownMembers({"upgrades", "earnableWings", "wheels", "paints", "wings", "cars"});
  if (const std::optional<JsonNode> upgrades = root.RequiredObject("upgrades")) {
    upgrades->RejectUnknownMembers(
        {"startFillAmount", "speedUpgradeRequired", "handlingUpdgradesRequired", "flightUpdgradesRequired"});
    const float fill = upgrades->Required("startFillAmount", shop.startFillAmount);
    if (fill >= 0.f && fill <= 1.f) {
      shop.startFillAmount = fill;
    } else {
      upgrades->Member("startFillAmount", true)->Report("lies in 0 .. 1");
    }
    shop.speedUpgradeRequired = ReadCap(*upgrades, "speedUpgradeRequired", shop.speedUpgradeRequired);
    shop.handlingUpdgradesRequired = ReadCap(*upgrades, "handlingUpdgradesRequired", shop.handlingUpdgradesRequired);
    shop.flightUpdgradesRequired = ReadCap(*upgrades, "flightUpdgradesRequired", shop.flightUpdgradesRequired);
  }
  ReadLooks(root, "wheels", AddOnType::Wheels, shop);
  ReadLooks(root, "paints", AddOnType::Paint, shop);
  ReadLooks(root, "wings", AddOnType::Wings, shop);
  const std::vector<JsonNode> cars = root.RequiredArray("cars");
  // The count is checked only if the member exists, so a missing "cars" draws no complaint about
  // its number.
  if (root.value().contains("cars") && cars.size() != kCarCount) {
    root.Member("cars", true)->Report(std::to_string(cars.size()) + " cars, expected " + std::to_string(kCarCount));
  }
  // Cars past the fourth are dropped. A skipped entry still uses up its index, so if the second is
  // not an object, the third is still checked as "CarType3".
  for (size_t i = 0; i < cars.size() && i < kCarCount; ++i) {
    if (cars[i].IsObject()) shop.cars.push_back(ReadCar(cars[i], static_cast<int>(i), shop));
  }
  // The meter works towards earnableWings[WingReach], and WingReach starts at 1: the first entry is the
  // wing every car comes with. Each wing must fit every car, as it is fitted to whichever is selected.
  const std::vector<JsonNode> wings = root.RequiredArray("earnableWings");
  for (const JsonNode& entry : wings) {
    const std::string key = entry.As<std::string>("");
    for (const ShopCar& car : shop.cars) {
      const auto& offered = car.wings;
      if (std::none_of(offered.begin(), offered.end(), [&key](const PricedAddOn& p) { return p.key == key; })) {
        entry.Report("\"" + key + "\" is not a wing of " + car.key);
      }
    }
    // The key is kept even if a car lacks the wing, so positions here match those in the file and
    // front() below is valid whenever wings is not empty.
    shop.earnableWings.push_back(key);
  }
  if (root.value().contains("earnableWings") && wings.size() < 2) {
    root.Member("earnableWings", true)->Report("the meter needs the starter wing and at least one to earn");
  } else if (!wings.empty() && shop.earnableWings.front() != ShopData::kStarterWings) {
    wings.front().Report("the first wing is the starter \"" + std::string(ShopData::kStarterWings) + "\"");
  }
  return shop;
}

// The nodes read from document, which stays alive in this scope until the ShopData is built. A
// file that cannot be loaded yields a default ShopData with empty lists.
ShopData LoadShopData(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  return document ? ReadShopData(reader.Root(*document)) : ShopData{};
}

}  // namespace game
