#pragma once
// Scenes by name: a registry of builders, the active scene, the scene that outlives loads, and loads
// that finish on the next frame (or over several frames when asynchronous).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace engine {

class GameObject;

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // While false the load holds at 0.9 and the new scene does not replace the old one.
  bool allowSceneActivation = true;

 private:
  friend class Scenes;
  float progress_ = 0.f;
  bool done_ = false;
};

class Scenes {
 public:
  Scenes();
  ~Scenes();

  // Build indices follow registration order.
  void Register(std::string name, SceneBuilder builder);
  bool Has(std::string_view name) const;
  int BuildIndexOf(std::string_view name) const;

  // Replaces the active scene at the start of the next frame. An unknown name logs and does nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);
  template <class F>
  void ForEachLoaded(F&& visit) {
    visit(*persistent_);
    visit(*active_);
  }

  // Listeners called after a new scene has been built and woken.
  void AddSceneLoadedListener(std::function<void(Scene&)> listener);
  // Listeners called when a scene is about to be built: the old one is torn down and the new one is
  // still empty, so they see what its objects will start from. They must not create objects.
  void AddSceneBuildingListener(std::function<void(const Scene&)> listener);

  // Engine side: carries pending loads forward; called once at the start of every frame.
  void ProcessLoads();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingLoad {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;  // empty for a plain load
    int framesLeft;
  };
  void Activate(int buildIndex);

  std::vector<Entry> registry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<PendingLoad> pending_;
  std::vector<std::function<void(Scene&)>> loadedListeners_;
  std::vector<std::function<void(const Scene&)>> buildingListeners_;
};

// The static face game code uses; it reaches the running engine's scenes.
class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static Scene& GetActiveScene();
  static void ForEachLoadedScene(const std::function<void(Scene&)>& visit);
};

void DontDestroyOnLoad(GameObject& object);

}  // namespace engine
