/*
 * Fills the label once at start; an object without a Text component is left alone.
 */
#include "game/race_ui/version_update.h"

#include <string>

#include "engine/device/application.h"
#include "engine/ui/text.h"

namespace game {

void VersionUpdate::Start() {
  if (auto* label = GetComponent<engine::Text>()) label->text = "V" + std::string(engine::Application::version());
}

}  // namespace game
