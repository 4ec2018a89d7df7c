#pragma once
// What a scripted session reports of the running game: the active scene, the time scale, the wallet,
// every stored setting and the active widgets (see widget_lookup.h for which widgets count).
#include <optional>
#include <string>
#include <vector>

#include "app/widget_lookup.h"
#include "engine/loop/engine.h"
#include "engine/prefs/prefs_store.h"

namespace app {

struct SessionState {
  std::string scene;
  float timeScale = 1.f;
  std::optional<int> wallet;  // none until the wallet exists
  std::vector<engine::PrefsStore::Setting> settings;
  std::vector<WidgetView> widgets;
};

SessionState CaptureState(engine::Engine& engine);

// {"scene": ..., "timeScale": ..., "wallet": ..., "settings": {key: value, ...},
//  "widgets": [{"name": ..., "text": ..., "interactable": ...}, ...]} on one line.
std::string StateJson(const SessionState& state);
// The same for a person to read, several lines.
std::string StateText(const SessionState& state);

// A stored value as the reports show it: whole numbers plainly, floats at their shortest exact form,
// texts in JSON quotes.
std::string SettingText(const engine::PrefsStore::Setting& setting);

// A text in JSON quotes, as the reports and messages show texts.
std::string QuotedText(const std::string& text);

}  // namespace app
