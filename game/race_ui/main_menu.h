#pragma once
// The garage's tab bar: the selected tab takes its highlighted sprite and grows a little.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace game {

class MainMenu : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Image>> simpleSprites;
  // Per tab: its normal sprite and its highlighted one.
  std::vector<std::string> _selectedSprited;
  std::vector<std::string> selectedSprited;

  void SelectedButton(int id);
};

}  // namespace game
