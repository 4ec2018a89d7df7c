/*
 * Holds the registry of scene builders, the active scene, and a persistent scene for objects that
 * outlive loads. Load requests only join a queue; ProcessLoads later picks one and calls Activate,
 * which replaces the active scene and runs the builder and listeners. The SceneManager functions
 * at the end forward to the instance held by the engine services.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/engine_services.h"
#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
constexpr int kAsyncLoadFrames = 3;  // an asynchronous load reports progress over a few frames
}

Scenes::Scenes()
    : active_(std::make_unique<Scene>("Untitled", -1)), persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

Scenes::~Scenes() {
  // Explicit order: the active scene's objects are torn down while the persistent ones still
  // exist.
  active_.reset();
  persistent_.reset();
}

void Scenes::Register(std::string name, SceneBuilder builder) {
  for (auto& e : registry_) {
    if (e.name == name) {
      // Replaced in place, so the scene keeps its build index and loads already queued by index
      // still refer to it.
      e.builder = std::move(builder);
      return;
    }
  }
  registry_.push_back({std::move(name), std::move(builder)});
}

bool Scenes::Has(std::string_view name) const { return BuildIndexOf(name) >= 0; }

int Scenes::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < registry_.size(); ++i) {
    if (registry_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Scenes::LoadScene(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    EngineLog::Error("scene '" + std::string(name) + "' is not registered");
    return;
  }
  LoadScene(index);
}

void Scenes::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(registry_.size())) {
    EngineLog::Error("scene build index " + std::to_string(buildIndex) + " is not registered");
    return;
  }
  // A null operation marks a plain load, which is how ProcessLoads tells the two kinds apart.
  pending_.push_back({buildIndex, nullptr, 0});
}

std::shared_ptr<AsyncOperation> Scenes::LoadSceneAsync(std::string_view name) {
  auto operation = std::make_shared<AsyncOperation>();
  int index = BuildIndexOf(name);
  if (index < 0) {
    EngineLog::Error("scene '" + std::string(name) + "' is not registered");
    // The caller gets a real operation even for an unknown name, but nothing is queued for it.
    return operation;
  }
  pending_.push_back({index, operation, kAsyncLoadFrames});
  return operation;
}

void Scenes::DontDestroyOnLoad(GameObject& object) {
  // The whole tree moves, not just the given object, since a child lives in its parent's scene.
  GameObject& root = object.transform().root().gameObject();
  if (&root.scene() == persistent_.get()) return;
  if (auto released = root.scene().Release(root)) persistent_->Adopt(std::move(released));
}

void Scenes::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  loadedListeners_.push_back(std::move(listener));
}

void Scenes::AddSceneBuildingListener(std::function<void(const Scene&)> listener) {
  buildingListeners_.push_back(std::move(listener));
}

// Performs at most one scene change per call. Plain loads take effect on the next call,
// asynchronous ones after their countdown.
void Scenes::ProcessLoads() {
  if (pending_.empty()) return;
  // A plain load wins over everything queued before it, as only the last one would survive anyway.
  auto lastPlain = std::find_if(pending_.rbegin(), pending_.rend(), [](const PendingLoad& p) { return !p.operation; });
  if (lastPlain != pending_.rend()) {
    int index = lastPlain->buildIndex;
    // base() points just past the found entry, so this keeps what was queued after it. With async
    // A, plain B, async C queued, B is activated, A is dropped and C remains.
    std::vector<PendingLoad> later(lastPlain.base(), pending_.end());
    // The queue is settled before Activate, because builders and listeners may request further
    // loads.
    pending_ = std::move(later);
    Activate(index);
    return;
  }
  PendingLoad& load = pending_.front();
  if (load.framesLeft > 0) {
    --load.framesLeft;
    // With 3 frames, successive calls report 0.3, 0.6 and 0.9. The remaining tenth is added once
    // the scene has been activated, on a fourth call at the earliest.
    load.operation->progress_ = 0.9f * (1.f - static_cast<float>(load.framesLeft) / kAsyncLoadFrames);
    return;
  }
  // Holds the load at 0.9 for as long as the caller withholds activation; asynchronous loads
  // queued behind it wait too.
  if (!load.operation->allowSceneActivation) return;
  // Copied out because the erase below invalidates load.
  auto operation = load.operation;
  int index = load.buildIndex;
  pending_.erase(pending_.begin());
  Activate(index);
  operation->progress_ = 1.f;
  operation->done_ = true;
}

void Scenes::Activate(int buildIndex) {
  const Entry& entry = registry_[static_cast<size_t>(buildIndex)];
  active_.reset();  // the old scene's objects get OnDisable and OnDestroy before the new scene wakes
  active_ = std::make_unique<Scene>(entry.name, buildIndex);
  // These listeners see the new scene while it is still empty, before its builder runs.
  for (auto& listener : buildingListeners_) listener(*active_);
  active_->BeginBuild();
  entry.builder(*active_);
  // Awake and OnEnable run here for the components the builder added to active objects, so the
  // loaded listeners below meet a scene that is already awake.
  active_->EndBuild();
  for (auto& listener : loadedListeners_) listener(*active_);
}

void SceneManager::LoadScene(std::string_view name) { EngineServices::Get().scenes().LoadScene(name); }
void SceneManager::LoadScene(int buildIndex) { EngineServices::Get().scenes().LoadScene(buildIndex); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return EngineServices::Get().scenes().LoadSceneAsync(name);
}
Scene& SceneManager::GetActiveScene() { return EngineServices::Get().scenes().active(); }
void SceneManager::ForEachLoadedScene(const std::function<void(Scene&)>& visit) {
  // With no engine running this visits nothing, so object searches come back empty.
  if (EngineServices* e = EngineServices::current()) e->scenes().ForEachLoaded(visit);
}

void DontDestroyOnLoad(GameObject& object) { EngineServices::Get().scenes().DontDestroyOnLoad(object); }

}  // namespace engine
