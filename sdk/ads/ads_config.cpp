/*
 * Reads the ad settings from JSON into AdsConfig and writes them back under the same keys. Load
 * opens the file and passes its root to Read, which goes through the sections with small helpers
 * for durations, rates, text lists, formats and consent. A member that is left out keeps its
 * default, so a file needs to name only what it changes. Unknown members are checked for section
 * by section, so a new setting has to be added to its section's list of names as well as to the
 * reading and writing code.
 */
#include "sdk/ads/ads_config.h"

#include <optional>

namespace sdk {
namespace {

// Upper limit for every duration in the file, one hour.
constexpr float kMaxSeconds = 3600.f;

// Compares against Name, so reading and writing share one spelling. The match is exact: "Required"
// is found, "required" is not. A new status must be added both to this list and to the switch in
// Name.
std::optional<ConsentStatus> ParseStatus(std::string_view name) {
  for (ConsentStatus status :
       {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required, ConsentStatus::Obtained}) {
    if (Name(status) == name) return status;
  }
  return std::nullopt;
}

// A number that GetWithin does not accept gives way to the fallback and is not clamped: with a
// limit of 3600, an entry of 4000 leaves the default in place.
float Seconds(const engine::JsonNode& node, std::string_view key, float fallback) {
  const std::optional<engine::JsonNode> member = node.Member(key, false);
  return member ? member->GetWithin<float>(0.f, kMaxSeconds).value_or(fallback) : fallback;
}

// Works like Seconds, but for a share from 0 to 1, so a quarter is written 0.25 and not 25.
float Rate(const engine::JsonNode& node, std::string_view key, float fallback) {
  const std::optional<engine::JsonNode> member = node.Member(key, false);
  return member ? member->GetWithin<float>(0.f, 1.f).value_or(fallback) : fallback;
}

// Returns the fallback when the key is absent or yields no text at all. Elements that are not text
// are left out, so a list holding "a" and 5 gives just "a".
std::vector<std::string> Texts(const engine::JsonNode& node, std::string_view key, std::vector<std::string> fallback) {
  if (!node.Member(key, false)) return fallback;
  std::vector<std::string> texts;
  for (const engine::JsonNode& element : node.OptionalArray(key)) {
    if (std::optional<std::string> text = element.Get<std::string>()) texts.push_back(std::move(*text));
  }
  if (texts.empty()) {
    // A list that is present but yields nothing is reported, unlike an absent key, which is a
    // normal way to ask for the default.
    node.Report("\"" + std::string(key) + "\" needs at least one text");
    return fallback;
  }
  return texts;
}

// Starts from a default-constructed format, which is returned unchanged when the node is not an
// object.
AdFormatConfig ReadFormat(const engine::JsonNode& node) {
  AdFormatConfig format;
  if (!node.IsObject()) return format;
  node.RejectUnknownMembers({"loadSeconds", "fillRate", "errors"});
  format.loadSeconds = Seconds(node, "loadSeconds", format.loadSeconds);
  format.fillRate = Rate(node, "fillRate", format.fillRate);
  format.errors = Texts(node, "errors", format.errors);
  return format;
}

ConsentConfig ReadConsent(const engine::JsonNode& node) {
  ConsentConfig consent;
  if (!node.IsObject()) return consent;
  node.RejectUnknownMembers({"seconds", "status", "canRequestAds", "formAvailable", "error", "formError", "answer",
                             "dismissError", "privacyFormError"});
  consent.seconds = Seconds(node, "seconds", consent.seconds);
  // Status and answer go through the same parser, so they accept the same four names; the current
  // value is passed along as the fallback.
  if (auto status = node.Member("status", false)) consent.status = status->AsKind(ParseStatus, consent.status);
  if (auto answer = node.Member("answer", false)) consent.answer = answer->AsKind(ParseStatus, consent.answer);
  consent.canRequestAds = node.Optional("canRequestAds", consent.canRequestAds);
  consent.formAvailable = node.Optional("formAvailable", consent.formAvailable);
  consent.error = node.Optional("error", consent.error);
  consent.formError = node.Optional("formError", consent.formError);
  consent.dismissError = node.Optional("dismissError", consent.dismissError);
  consent.privacyFormError = node.Optional("privacyFormError", consent.privacyFormError);
  return consent;
}

}  // namespace

std::string_view Name(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast. Leaving out a
  // default case lets the compiler warn about a status the switch lacks.
  return "Unknown";
}

AdsConfig AdsConfig::Read(const engine::JsonNode& root) {
  AdsConfig config;
  if (!root.IsObject()) return config;
  root.RejectUnknownMembers({"initSeconds", "networkReachable", "formats", "show", "adapters", "consent"});
  config.initSeconds = Seconds(root, "initSeconds", config.initSeconds);
  config.networkReachable = root.Optional("networkReachable", config.networkReachable);
  if (auto formats = root.OptionalObject("formats")) {
    formats->RejectUnknownMembers({"interstitial", "rewarded", "banner", "appOpen"});
    // Pairs each key with the field it fills, so one loop serves all four formats. The pointers
    // refer to the local config, and a format that is present replaces its whole entry.
    for (auto [key, target] : {std::pair{"interstitial", &config.interstitial}, std::pair{"rewarded", &config.rewarded},
                               std::pair{"banner", &config.banner}, std::pair{"appOpen", &config.appOpen}}) {
      if (auto format = formats->Member(key, false)) *target = ReadFormat(*format);
    }
  }
  if (auto show = root.OptionalObject("show")) {
    show->RejectUnknownMembers({"seconds", "failRate", "closeBeforeRewardRate", "rewardAfterSeconds", "failErrors"});
    config.showSeconds = Seconds(*show, "seconds", config.showSeconds);
    config.showFailRate = Rate(*show, "failRate", config.showFailRate);
    config.closeBeforeRewardRate = Rate(*show, "closeBeforeRewardRate", config.closeBeforeRewardRate);
    config.rewardAfterSeconds = Seconds(*show, "rewardAfterSeconds", config.rewardAfterSeconds);
    config.showErrors = Texts(*show, "failErrors", config.showErrors);
  }
  for (const engine::JsonNode& node : root.OptionalArray("adapters")) {
    // An entry that is not an object is passed over, and the ones after it are still read.
    if (!node.IsObject()) continue;
    node.RejectUnknownMembers({"className", "description", "ready"});
    // Adapters are kept in file order, duplicates included, and count as ready unless the file
    // says otherwise.
    config.adapters.push_back({node.Required<std::string>("className", ""),
                               node.Optional<std::string>("description", ""), node.Optional("ready", true)});
  }
  if (auto consent = root.Member("consent", false)) config.consent = ReadConsent(*consent);
  return config;
}

nlohmann::json AdsConfig::ToJson() const {
  using nlohmann::json;
  const auto format = [](const AdFormatConfig& f) {
    return json{{"loadSeconds", f.loadSeconds}, {"fillRate", f.fillRate}, {"errors", f.errors}};
  };
  // Made an array explicitly, because a default json value is null and would be written that way
  // when there are no adapters.
  json adapterList = json::array();
  for (const AdapterConfig& a : adapters) {
    adapterList.push_back({{"className", a.className}, {"description", a.description}, {"ready", a.ready}});
  }
  // The JSON library turns a braced list into an object when each element is a pair that starts
  // with a string, which is how these nested lists become sections.
  return {{"initSeconds", initSeconds},
          {"networkReachable", networkReachable},
          {"formats",
           {{"interstitial", format(interstitial)},
            {"rewarded", format(rewarded)},
            {"banner", format(banner)},
            {"appOpen", format(appOpen)}}},
          {"show",
           {{"seconds", showSeconds},
            {"failRate", showFailRate},
            {"closeBeforeRewardRate", closeBeforeRewardRate},
            {"rewardAfterSeconds", rewardAfterSeconds},
            {"failErrors", showErrors}}},
          {"adapters", adapterList},
          {"consent",
           {{"seconds", consent.seconds},
            {"status", std::string(Name(consent.status))},
            {"canRequestAds", consent.canRequestAds},
            {"formAvailable", consent.formAvailable},
            {"error", consent.error},
            {"formError", consent.formError},
            {"answer", std::string(Name(consent.answer))},
            {"dismissError", consent.dismissError},
            {"privacyFormError", consent.privacyFormError}}}};
}

// Gives back defaults when the document cannot be loaded, so the caller has to look at the errors
// to tell that from a file that changes nothing. A non-empty shownAs replaces the path as the name
// given to the reader.
AdsConfig AdsConfig::Load(const std::filesystem::path& file, std::vector<engine::ContentError>& errors,
                          const std::string& shownAs) {
  engine::JsonReader reader(shownAs.empty() ? file.string() : shownAs);
  AdsConfig config;
  if (const std::optional<nlohmann::json> document = reader.Load(file)) config = Read(reader.Root(*document));
  // Taken after Read, so that problems found in the members are included. The assignment discards
  // whatever the caller's list held before.
  errors = reader.errors();
  return config;
}

}  // namespace sdk
