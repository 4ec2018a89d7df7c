/*
 * Sets the volume of each known car's sources every frame, after the ordinary updates. Cars are
 * searched for on a timer, each gets a claim from its distance to the camera, the claims are
 * scaled to fit one budget, and the result is multiplied by the duck level. Entry i of claims_
 * belongs to entry i of cars_, so both are sized together.
 */
#include "game/race_ui/race_sound_mix.h"

#include <algorithm>
#include <numeric>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/find_object.h"
#include "game/race_ui/in_game_ui.h"
#include "game/vehicle/car_sounds.h"
#include "game/vehicle/movements.h"

namespace game {
namespace {

// Cars are dropped in during the race; a look for them twice a second hears them soon enough.
constexpr float kSearchEverySeconds = 0.5f;

void SetVolume(engine::AudioSource* source, float volume) {
  if (source) source->SetVolume(volume);
}

engine::AudioSource* SkidSource(const CarSounds& car) {
  return car.skidMardAudioSource ? car.skidMardAudioSource->GetComponent<engine::AudioSource>() : nullptr;
}

// Without a race screen the race counts as still running.
bool RaceOver() {
  const InGameUI* ui = InGameUI::instance;
  return ui && (ui->invokeLevelComplete || ui->invokeLevelFails);
}

}  // namespace

float RaceSoundMix::Closeness(float distance, float near, float far) {
  if (distance >= far) return 0.f;
  return distance <= near ? 1.f : near / distance;
}

// Claims of 1, 0.5 and 0.5 sum to 2 and become 0.5, 0.25 and 0.25; a lone claim of 0.5 stays, so a
// distant car is not raised.
void RaceSoundMix::ShareOut(std::vector<float>& claims) {
  const float total = std::accumulate(claims.begin(), claims.end(), 0.f);
  if (total <= 1.f) return;
  for (float& claim : claims) claim /= total;
}

void RaceSoundMix::LateUpdate() {
  sinceSearch_ -= engine::Time::unscaledDeltaTime();
  if (sinceSearch_ <= 0.f) FindCars();

  const bool over = RaceOver();
  // Stopping and restarting happen only on the frame the state changes; stopped_ remembers the
  // previous frame's answer.
  if (over && !stopped_) StopCars();
  if (!over && stopped_) RestartEngines();
  stopped_ = over;

  const float duckTarget = PanelShown() ? duckLevel : 1.f;
  // The step covers the whole way from 1 to duckLevel in duckSeconds: 0.7 / 0.25 = 2.8 per second
  // by default. The lower bound avoids dividing by zero.
  duck_ = engine::Mathf::MoveTowards(
      duck_, duckTarget, (1.f - duckLevel) * engine::Time::unscaledDeltaTime() / std::max(duckSeconds, 1e-3f));

  const engine::Camera* camera = engine::Camera::main();
  // Zero is the default claim, so a missing camera or a finished race silences every car.
  claims_.assign(cars_.size(), 0.f);
  if (camera && !over) {
    const engine::Vector3 ear = camera->transform().position();
    for (size_t i = 0; i < cars_.size(); ++i) {
      if (const CarSounds* car = cars_[i].get()) {
        claims_[i] = Closeness(engine::Vector::Distance(car->transform().position(), ear), nearDistance, farDistance);
      }
    }
  }
  ShareOut(claims_);
  for (size_t i = 0; i < cars_.size(); ++i) {
    if (CarSounds* car = cars_[i].get()) SetLevel(*car, claims_[i] * duck_);
  }
}

void RaceSoundMix::FindCars() {
  sinceSearch_ = kSearchEverySeconds;
  cars_.clear();
  for (CarSounds* car : engine::FindObjectsOfType<CarSounds>()) cars_.emplace_back(car);
}

bool RaceSoundMix::PanelShown() const {
  return std::any_of(panels.begin(), panels.end(), [](const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* shown = panel.get();
    return shown && shown->activeInHierarchy();
  });
}

void RaceSoundMix::SetLevel(CarSounds& car, float level) const {
  SetVolume(car.audioSource, engineVolume * level);
  SetVolume(car.audioSourceEvent, eventVolume * level);
  SetVolume(SkidSource(car), skidVolume * level);
}

void RaceSoundMix::StopCars() {
  for (const engine::Ref<CarSounds>& ref : cars_) {
    CarSounds* car = ref.get();
    if (!car) continue;
    if (car->audioSource) car->audioSource->Stop();
    if (car->audioSourceEvent) car->audioSourceEvent->Stop();
    if (engine::AudioSource* skid = SkidSource(*car)) skid->Stop();
  }
}

void RaceSoundMix::RestartEngines() {
  for (const engine::Ref<CarSounds>& ref : cars_) {
    CarSounds* car = ref.get();
    const Movements* movements = car ? car->GetComponent<Movements>() : nullptr;
    // Only a car still driving gets its engine back; skid and event sounds are left stopped.
    if (!movements || !movements->enabled() || movements->finished || !Movements::Moving) continue;
    if (car->audioSource && !car->audioSource->isPlaying()) car->PlayCarRaceSound();
  }
}

}  // namespace game
