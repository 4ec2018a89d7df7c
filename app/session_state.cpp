/*
 * Takes a snapshot of the running game and renders it as one line of JSON or as indented text.
 * CaptureState does the reading of the engine, the wallet and the stored settings; the two
 * renderers work only from the SessionState it fills, so they can run later without the game.
 * Floats start from ShortestText in both forms, and both the JSON line and the quoted texts leave
 * through Dump.
 */
#include "app/session_state.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/prefs/player_prefs.h"
#include "game/race_ui/cash_manager.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Without a precision, to_chars writes the fewest digits that read back as the same float. It adds
// no terminating zero, so the string's length comes from result.ptr.
std::string ShortestText(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

// The float's shortest text read back as a double, so that 0.1f prints as 0.1 and not 0.10000000149011612.
Json FloatJson(float value) {
  const std::string text = ShortestText(value);
  // An infinity or NaN survives the round trip, and the JSON library then prints it as null.
  double wide = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), wide);
  return wide;
}

// Texts that are not valid UTF-8 come out with replacement characters instead of stopping the report.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json SettingJson(const engine::PrefsStore::Setting& setting) {
  return std::visit(
      [](const auto& value) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, float>) {
          return FloatJson(value);
        } else {
          return value;
        }
      },
      setting.value);
}

}  // namespace

SessionState CaptureState(engine::Engine& engine) {
  SessionState state;
  state.scene = engine.scenes().active().name();
  state.timeScale = engine.clock().timeScale;
  // Before the wallet exists the optional stays empty, which the reports show as null or "none"
  // rather than as 0.
  if (const game::CashManager* wallet = game::CashManager::instance) state.wallet = wallet->GetTotalCash();
  state.settings = engine::PlayerPrefs::List();
  state.widgets = ShownWidgets(engine.scenes());
  return state;
}

std::string StateJson(const SessionState& state) {
  Json line;
  line["scene"] = state.scene;
  line["timeScale"] = FloatJson(state.timeScale);
  // Both branches must have one type, hence the null wrapped in Json.
  line["wallet"] = state.wallet ? Json(*state.wallet) : Json(nullptr);
  // Starting from an explicit object makes an empty settings list print as {} instead of null; the
  // widgets array below is [] for the same reason.
  Json settings = Json::object();
  for (const engine::PrefsStore::Setting& setting : state.settings) settings[setting.key] = SettingJson(setting);
  line["settings"] = std::move(settings);
  Json widgets = Json::array();
  for (const WidgetView& widget : state.widgets) {
    widgets.push_back({{"name", widget.name},
                       {"text", widget.text ? Json(*widget.text) : Json(nullptr)},
                       {"interactable", widget.interactable}});
  }
  line["widgets"] = std::move(widgets);
  return Dump(line);
}

std::string StateText(const SessionState& state) {
  std::string text = "scene " + state.scene + ", time scale " + ShortestText(state.timeScale) + ", wallet " +
                     (state.wallet ? std::to_string(*state.wallet) : "none") + "\nsettings:\n";
  for (const engine::PrefsStore::Setting& setting : state.settings) {
    text += "  " + setting.key + " = " + SettingText(setting) + "\n";
  }
  text += "widgets:\n";
  for (const WidgetView& widget : state.widgets) {
    text += "  " + widget.name;
    // A widget without text shows only its name, while one with an empty text shows "".
    if (widget.text) text += " " + QuotedText(*widget.text);
    if (widget.interactable) text += " (interactable)";
    text += "\n";
  }
  return text;
}

std::string SettingText(const engine::PrefsStore::Setting& setting) {
  return std::visit(
      [](const auto& value) -> std::string {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, float>) {
          return ShortestText(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
          // The quotes tell the stored text "1" from the number 1.
          return QuotedText(value);
        } else {
          return std::to_string(value);
        }
      },
      setting.value);
}

// JSON escaping also turns a line break into \n, so a text stays on its line of the report.
std::string QuotedText(const std::string& text) { return Dump(Json(text)); }

}  // namespace app
