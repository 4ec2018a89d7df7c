#pragma once
// The loading screen: starts loading its scene when it becomes active. From the splash scene it first
// fills the progress bar for two seconds; the bar never shows the real progress.
#include <string>

#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/common/scene_name.h"

namespace game {

class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::Text> progressText;
  engine::Ref<engine::Image> loadingBar;
  // The scene being loaded.
  inline static std::string _SceneName;
  SceneName sceneName = SceneName::Garage;
  // Percent the fake fill climbs towards.
  float fakeFillValue = 80.f;

  bool IsSceneLoading() const { return isSceneLoading_; }

  void Start() override;
  void OnEnable() override;

  void LoadSceneAsync(const std::string& scene);
  void LoadSceneAsync(SceneName scene);
  void Loading();
  void LoadMenu();
  void LoadMainMenu();

 private:
  engine::Routine LoadRoutine(std::string scene);
  engine::Routine FakeFill();

  bool isSceneLoading_ = false;
};

}  // namespace game
