/*
 * Puts the game's static state back to its start-up values so that a new game in the same process
 * starts fresh. The plain values are listed once in a tuple, which serves both for the copy taken
 * at start-up and for writing that copy back. Pointers, containers and events are reset one by one
 * after that, and the services' state is reset first.
 */
#include "game/process_state.h"

#include <memory>
#include <tuple>

#include "game/ads/mediation_handler.h"
#include "game/ads/ump_consent_manager.h"
#include "game/camera/smooth_follow_camera.h"
#include "game/common/ad_frequncy_manager.h"
#include "game/device/memory_monitor.h"
#include "game/device/render_settings_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/move_car.h"
#include "game/garage/upgrade_manager.h"
#include "game/race_ui/cash_manager.h"
#include "game/race_ui/garage_audio_manager.h"
#include "game/race_ui/hud.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/scene_loader.h"
#include "game/race_ui/sound_manager.h"
#include "game/race_ui/toast.h"
#include "game/save/constant.h"
#include "game/save/player_pref.h"
#include "game/track/toboggan_generator.h"
#include "game/vehicle/finish_point_checker.h"
#include "game/vehicle/input_manager.h"
#include "game/vehicle/movements.h"
#include "game/vehicle/particle_manager.h"
#include "game/vehicle/player.h"
#include "game/vehicle/player_particles.h"
#include "sdk/process_state.h"

namespace game {
namespace {

// Every plain value the game keeps for the whole process, named once.
auto ProcessValues() {
  // std::tie holds references, so reading the tuple reads the live variables and assigning to it
  // changes them. A value added here is both saved and restored without further code; one left out
  // keeps what the last game gave it.
  return std::tie(Constant::isAdmobInitialized, Constant::onLoadingLoadFlag, Constant::canBlockAppOpenAd,
                  Constant::PlacementforAds, Constant::ifUserGeoIsCN, Constant::canShowGARemoteAppOpenAd,
                  Constant::canShowGARemoteLoadingAd, Constant::forceShowOnLowMemory, Constant::noAdCriticalMem,
                  Constant::canShowAlternateIAdGARemote, Constant::inventory_rv, Constant::showCPAd,
                  Constant::AIDifficultyIncrease, Constant::AI_Noise_Hearing, Constant::isLowEndDevice,
                  Constant::explicitPlayerCameraFar, Constant::explicitSecondaryCameraFar, Constant::isComingFromSplash,
                  AdFrequncyManager::COOLDOWN_DURATION, InputManager::MouseX, Movements::Moving,
                  PlayerPref::canShowBooster, RenderSettingsManager::onLowOnMemory,
                  RenderSettingsManager::isLowEndDevice, SceneLoader::_SceneName);
}

// Their values as the process started, copied before any game code ran.
const auto kAtStartUp = std::apply([](const auto&... value) { return std::make_tuple(value...); }, ProcessValues());

}  // namespace

void ResetProcessState(engine::Templates templates) {
  sdk::ResetProcessState(templates);
  // Assigns element by element through the references; the saved copy is const and can serve for
  // each later reset.
  ProcessValues() = kAtStartUp;

  // Only the pointers are cleared; the objects they named are not destroyed here.
  UpgradeManager::Instance = nullptr;
  GarageManager::instance = nullptr;
  MoveCar::instance = nullptr;
  TobogganGenerator::instance = nullptr;
  PlayerParticles::Instance = nullptr;
  ParticleManager::Instance = nullptr;
  SmoothFollowCamera::Instance = nullptr;
  RenderSettingsManager::instance = nullptr;
  MemoryMonitor::instance = nullptr;
  GarageAudioManager::Instance = nullptr;
  CashManager::instance = nullptr;
  SoundManager::instance = nullptr;
  HUD::Instance = nullptr;
  Toast::current = nullptr;
  InGameUI::instance = nullptr;
  MediationHandler::Instance = nullptr;
  UMPConsentManager::Instance = nullptr;

  // A new path object rather than an emptied one, so a holder of the old shared pointer keeps its
  // path unchanged.
  TobogganGenerator::TotalPath = std::make_shared<TobogganGenerator::Path>();
  TobogganGenerator::aiCars.clear();
  FinishPointChecker::leaderBoardCars.clear();

  // Listeners can capture a raw component pointer, as UpgradeMenuBtn's cash listener does; one
  // left over would call into an object from the earlier game.
  GarageManager::carUpdate.RemoveAllListeners();
  GarageManager::onAddOnUpdate.RemoveAllListeners();
  Player::onGameTutorial.RemoveAllListeners();
  RenderSettingsManager::onLowOnMemoryEvent.RemoveAllListeners();
  MemoryMonitor::OnMemoryStateChanged.RemoveAllListeners();
  CashManager::onCashUpdate.RemoveAllListeners();
  InGameUI::GameStart.RemoveAllListeners();
}

}  // namespace game
