/*
 * Resets the engine's static state one subsystem at a time; the template registry is the one part
 * the caller may keep.
 */
#include "engine/loop/process_state.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/network.h"
#include "engine/device/quality_settings.h"
#include "engine/device/system_info.h"
#include "engine/input/screen.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/resources.h"

namespace engine {

void ResetProcessState(Templates templates) {
  // A fixed seed makes the random stream repeat from one reset to the next.
  Random::InitState(0);
  if (templates == Templates::Clear) Resources::Clear();
  // Listeners go even when templates are kept, so a callback left by an earlier game is not called
  // in the next.
  Resources::unloadingUnusedAssets().RemoveAllListeners();
  Physics::ResetSettings();
  Screen::Reset();
  Network::Reset();
  QualitySettings::Reset();
  SystemInfo::Reset();
  Application::Reset();
  Time::ResetUnbound();
  Logger::SetSink({});
  EngineLog::SetSink({});
  EngineLog::SetQuiet(false);
  PlayerPrefs::Close();
}

}  // namespace engine
