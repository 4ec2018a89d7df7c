#include "app/race_recorder.h"

#include <algorithm>
#include <utility>

#include "app/race_settings.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "game/save/player_pref.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

bool IsGameplayScene(const std::string& name) {
  return std::find(scenes::kGameplaySceneNames.begin(), scenes::kGameplaySceneNames.end(), name) !=
         scenes::kGameplaySceneNames.end();
}

}  // namespace

RaceRecorder::RaceRecorder(engine::Engine& engine, std::function<uint32_t()> nextSeed, Finished finished)
    : engine_(engine),
      source_(std::make_shared<engine::RecordingInputSource>(nullptr)),
      nextSeed_(std::move(nextSeed)),
      finished_(std::move(finished)) {
  engine_.scenes().AddSceneBuildingListener([this](const engine::Scene& scene) { OnSceneBuilding(scene); });
}

std::shared_ptr<engine::InputSource> RaceRecorder::Wrap(std::shared_ptr<engine::InputSource> input) {
  source_ = std::make_shared<engine::RecordingInputSource>(std::move(input));
  return source_;
}

void RaceRecorder::BeforeFrame(float unscaledDelta) {
  frameStart_ = engine_.clock();
  frameSeconds_ = unscaledDelta;
  if (recording_) recording_->frameTimes.push_back(unscaledDelta);
}

void RaceRecorder::OnSceneBuilding(const engine::Scene& scene) {
  if (!recording_) {
    if (IsGameplayScene(scene.name())) Start(scene);
    return;
  }
  // A gameplay scene that hands over to a themed one, or a restart, is still the race; any other
  // scene means the race was left. This frame belongs to that scene, so it is not part of the race.
  if (IsGameplayScene(scene.name())) return;
  recording_->frameTimes.pop_back();
  left_ = true;
  source_->SetRecording(false);
}

void RaceRecorder::Start(const engine::Scene& scene) {
  RaceRecording& r = recording_.emplace();
  r.gameVersion = GameVersion();
  r.scene = scene.name();
  r.seed = nextSeed_();
  engine::Random::InitState(r.seed);
  r.settings = CaptureRaceSettings();
  r.level = game::PlayerPref::LevelNumber() + 1;
  r.screenWidth = engine::Screen::width();
  r.screenHeight = engine::Screen::height();
  r.mousePresent = source_->mousePresent();
  r.clock = frameStart_;
  r.frameTimes.push_back(frameSeconds_);
  watch_ = RaceWatch(r.level);
  left_ = false;
  source_->TakeRecording();
  source_->SetRecording(true);
}

void RaceRecorder::AfterFrame() {
  if (!recording_) return;
  if (!left_) {
    watch_.Observe(engine_.clock());
    recording_->result = watch_.Result(engine_.clock());
  }
  if (finished_ && (left_ || watch_.resultShown())) finished_(*Finish());
}

std::optional<RaceRecording> RaceRecorder::Finish() {
  if (!recording_) return std::nullopt;
  source_->SetRecording(false);
  recording_->input = source_->TakeRecording();
  std::optional<RaceRecording> done = std::exchange(recording_, std::nullopt);
  left_ = false;
  return done;
}

}  // namespace app
