#include "scenes/device_managers.h"

#include "game/device/memory_monitor.h"
#include "game/device/render_settings_manager.h"
#include "scenes/widget_factory.h"

namespace scenes {
namespace {

// Above every scene's own canvases: the notice shows over whatever scene is up.
constexpr int kNoticeOrder = 100;
const engine::Color kNoticeBackground{0.f, 0.f, 0.f, 0.7f};
const engine::Color kNoticeText{1.f, 0.85f, 0.3f, 1.f};

engine::GameObject& BuildPerformancePopup(engine::Scene& scene, engine::Transform& owner) {
  engine::GameObject& canvas = MakeCanvas(scene, "PerformancePopup", &owner, kNoticeOrder);
  // Between the splash title and its progress bar, and above the race's start button.
  const Placement strip{.anchor = {0.5f, 0.42f}, .size = {760.f, 110.f}};
  engine::GameObject& group = MakeGroup(scene, "Notice", canvas.transform(), strip);
  MakeImage(scene, "Background", group.transform(), {.size = strip.size}, kNoticeBackground);
  MakeLabel(scene, "Message", group.transform(), {.size = strip.size}, "OPTIMIZING FOR YOUR DEVICE...", 44,
            kNoticeText);
  canvas.SetActive(false);
  return canvas;
}

}  // namespace

void BuildDeviceManagers(engine::Scene& scene) {
  if (!game::MemoryMonitor::instance) scene.CreateGameObject("MemoryMonitor").AddComponent<game::MemoryMonitor>();
  if (!game::RenderSettingsManager::instance) {
    engine::GameObject& object = scene.CreateGameObject("RenderSettingsManager");
    auto& manager = object.AddComponent<game::RenderSettingsManager>();
    manager.performancePopup = BuildPerformancePopup(scene, object.transform());
  }
}

}  // namespace scenes
