#pragma once
// Records the races an engine runs: from the frame a gameplay scene is built (its seed set on the
// random stream, the stored settings and clock it starts from noted) to the frame its completion or
// late-finish panel comes up, every frame's length and every input event with the frame it was
// delivered in, and what the ads network drew meanwhile. A crash panel ends the race only when the race
// is left from it (or restarted): a revive watched there carries the race on. Headless races and a
// person's races in the window are recorded alike.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/race_recording.h"
#include "app/race_runner.h"
#include "engine/input/recording_input_source.h"
#include "engine/loop/engine.h"
#include "engine/render/window_loop.h"
#include "sdk/ads/local_ads_network.h"

namespace app {

class RaceRecorder final : public engine::WindowFrameObserver {
 public:
  // Called with each race recorded to its end (its completion or late panel up, or its scene left).
  using Finished = std::function<void(RaceRecording)>;

  // `nextSeed` gives each race its seed. The recorder must live as long as `engine` runs frames.
  RaceRecorder(engine::Engine& engine, std::function<uint32_t()> nextSeed, Finished finished = {});
  RaceRecorder(const RaceRecorder&) = delete;
  RaceRecorder& operator=(const RaceRecorder&) = delete;

  // The source for the engine's input to read: `input`'s events, kept while a race is recorded.
  std::shared_ptr<engine::InputSource> Wrap(std::shared_ptr<engine::InputSource> input) override;
  bool recording() const { return recording_.has_value(); }

  // Around every engine frame, with the length the frame is given.
  void BeforeFrame(float unscaledDelta) override;
  void AfterFrame() override;
  // The race being recorded, as it stands after the last frame; nullopt when none is.
  std::optional<RaceRecording> Finish();

 private:
  void OnSceneBuilding(const engine::Scene& scene);
  void Start(const engine::Scene& scene);

  engine::Engine& engine_;
  sdk::LocalAdsNetwork* adsNetwork_ = nullptr;  // the installed one, while a race is recorded
  std::shared_ptr<engine::RecordingInputSource> source_;
  std::function<uint32_t()> nextSeed_;
  Finished finished_;
  engine::Clock frameStart_;
  float frameSeconds_ = 0.f;
  std::optional<RaceRecording> recording_;
  RaceWatch watch_;
  bool left_ = false;
  // The crash panel was up after the last frame; a scene being built cannot ask the race it replaces.
  bool crashPanelUp_ = false;
};

}  // namespace app
