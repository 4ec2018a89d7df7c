/*
 * Reads the sound setting only on enabling, so a switch made while active waits for the next
 * enable.
 */
#include "game/race_ui/crash_sound_check.h"

#include "engine/audio/audio_source.h"
#include "game/save/player_pref.h"

namespace game {

void CrashSoundCheck::OnEnable() {
  if (auto* source = GetComponent<engine::AudioSource>()) source->SetEnabled(PlayerPref::SoundOn());
}

}  // namespace game
