/*
 * Spends one stored nitro to raise speed for nitroDuration seconds. ActivateNitro stops time and
 * offers the panel when a boost is running or none is left; otherwise it lowers the saved count
 * and starts NitroRoutine. The routine adds nitroBoost, waits, then takes it back, and
 * isNitroActive stays set over that span to block a second boost.
 */
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/particle_system.h"
#include "game/analytics/analytics.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/sound_manager.h"
#include "game/save/player_pref.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/particle_manager.h"
#include "game/vehicle/player_particles.h"

namespace game {
namespace {

void ShowVintageScreen(const engine::Ref<InGameUI>& ui, bool show) {
  if (InGameUI* controller = ui.get()) {
    if (engine::GameObject* overlay = controller->vintageScreen.get()) overlay->SetActive(show);
  }
}

}  // namespace

void Movements::ActivateNitro() {
  InGameUI* ui = inGameUI.get();
  if (isNitroActive || PlayerPref::NitroAvailable() < 1) {
    // The panel offers a nitro for an ad; it restores the time scale when it closes.
    if (ui) {
      if (engine::GameObject* panel = ui->NitroPanel.get()) panel->SetActive(true);
    }
    engine::Time::SetTimeScale(0.f);
    return;
  }
  const int left = PlayerPref::NitroAvailable() - 1;
  PlayerPref::SetNitroAvailable(left);
  if (ui) {
    if (engine::Text* label = ui->nitroAvailableText.get()) label->text = std::to_string(left);
  }
  StartCoroutine(NitroRoutine());
}

engine::Routine Movements::NitroRoutine() {
  engine::Logger::Log("Apply Nitro");
  if (Analytics* analytics = Analytics::Instance()) analytics->LogDesignEvent("GamePlay:NitroPressed");
  isNitroActive = true;
  // The same field is subtracted after the wait, so nitroBoost must not change during a boost, or
  // speed would not return to its old value.
  speed += nitroBoost;
  // A car without nitroEffect still gets the speed, but no flames, wind lines, sound or overlay.
  if (nitroEffect) {
    nitroEffect->Play();
    if (PlayerParticles* flames = PlayerParticles::Instance) flames->SwitchNitro(true);
    if (ParticleManager* effects = ParticleManager::Instance) {
      effects->PlayParticle(effects->windlinesParticles);
      effects->StopParticle(effects->windlinesNormalParticles);
    }
    if (SoundManager* sounds = SoundManager::instance) sounds->PlayAudioClip(SoundManager::Sound::Nitro);
    ShowVintageScreen(inGameUI, true);
  }

  co_await engine::WaitForSeconds{nitroDuration};

  speed -= nitroBoost;
  if (PlayerParticles* flames = PlayerParticles::Instance) flames->SwitchNitro(false);
  if (SoundManager* sounds = SoundManager::instance) sounds->StopCLip();
  if (ParticleManager* effects = ParticleManager::Instance) {
    effects->StopParticle(effects->windlinesParticles);
    // The normal wind lines come back under the same threshold that the speed ramp uses to start
    // them.
    if (speedMultiplier > kFullSpeedShare) effects->PlayParticle(effects->windlinesNormalParticles);
  }
  ShowVintageScreen(inGameUI, false);
  isNitroActive = false;
  if (nitroEffect) nitroEffect->Stop();
}

}  // namespace game
