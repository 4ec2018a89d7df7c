#include "app/race_recorder.h"

#include <algorithm>
#include <utility>

#include "app/race_settings.h"
#include "engine/core/random.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/save/player_pref.h"
#include "scenes/gameplay_scene.h"

namespace app {
namespace {

bool IsGameplayScene(const std::string& name) {
  return std::find(scenes::kGameplaySceneNames.begin(), scenes::kGameplaySceneNames.end(), name) !=
         scenes::kGameplaySceneNames.end();
}

bool Shown(const engine::Ref<engine::GameObject>& panel) {
  const engine::GameObject* object = panel.get();
  return object && object->activeInHierarchy();
}

// The crash panel is up: a revive may still carry the race on.
bool CrashPanelShown() {
  const game::InGameUI* ui = game::InGameUI::instance;
  return ui && Shown(ui->LevelFail);
}

// The race has ended for good: its completion or late-finish panel is up.
bool FinalPanelShown() {
  const game::InGameUI* ui = game::InGameUI::instance;
  return ui && (Shown(ui->LevelComplete) || Shown(ui->FailPanel));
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
  // A gameplay scene that hands over to a themed one, or a restart during the race, is still the race;
  // any other scene, or a restart from the crash panel, means the race was left. This frame belongs to
  // that scene, so it is not part of the race.
  if (IsGameplayScene(scene.name()) && !crashPanelUp_) return;
  recording_->frameTimes.pop_back();
  left_ = true;
  source_->SetRecording(false);
  if (!IsGameplayScene(scene.name())) return;
  // The restart is a race of its own.
  std::optional<RaceRecording> left = Finish();
  if (finished_) finished_(std::move(*left));
  Start(scene);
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
  adsNetwork_ = dynamic_cast<sdk::LocalAdsNetwork*>(sdk::AdsSdk::Installed());
  if (adsNetwork_) {
    r.ads = RaceRecording::Ads{adsNetwork_->config(), adsNetwork_->seed(), {}};
    adsNetwork_->StartDrawLog();
  }
}

void RaceRecorder::AfterFrame() {
  crashPanelUp_ = CrashPanelShown();
  if (!recording_) return;
  if (!left_) {
    watch_.Observe(engine_.clock());
    recording_->result = watch_.Result(engine_.clock());
  }
  if (finished_ && (left_ || FinalPanelShown())) finished_(*Finish());
}

std::optional<RaceRecording> RaceRecorder::Finish() {
  if (!recording_) return std::nullopt;
  source_->SetRecording(false);
  recording_->input = source_->TakeRecording();
  if (adsNetwork_ && recording_->ads) recording_->ads->draws = adsNetwork_->TakeDrawLog();
  adsNetwork_ = nullptr;
  std::optional<RaceRecording> done = std::exchange(recording_, std::nullopt);
  left_ = false;
  return done;
}

}  // namespace app
