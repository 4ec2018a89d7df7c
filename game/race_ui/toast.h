#pragma once
// A one-line message that fades out over a number of frames, and a second, independent line for
// energy messages. Callers reach the live one through `current`.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/common/message_line.h"

namespace game {

class Toast : public engine::Component, public MessageLine {
 public:
  // The most recently created toast; empty once it is destroyed.
  inline static Toast* current = nullptr;

  engine::Ref<engine::Text> toast_Text;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Text> energy_Text;
  engine::Ref<engine::CanvasGroup> energyCanvasGroup;
  // A fade lowers the alpha by alphachange / 100 each frame: 1 / hideDelay makes it 100 × hideDelay frames.
  float alphachange = 0.1f;

  void Awake() override;
  void OnDestroy() override;

  void Show(const std::string& message, float hideDelay) override;
  void ShowEnergyToast(const std::string& message, float hideDelay);

 private:
  void ShowOn(engine::Text& label, engine::CanvasGroup* group, const std::string& message, float hideDelay);
  engine::Routine Fade(engine::Ref<engine::CanvasGroup> group);
};

}  // namespace game
