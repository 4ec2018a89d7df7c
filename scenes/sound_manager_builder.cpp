#include "scenes/sound_manager_builder.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "game/race_ui/sound_manager.h"

namespace scenes {
namespace {

using engine::GameObject;

// Under the effects: the tune is there to be felt, not followed.
constexpr float kMusicVolume = 0.3f;
// The second channel carries the finish jump and skid and the position jingle, which come together
// with the main channel's effects and the cars' landings.
constexpr float kSecondChannelVolume = 0.5f;

engine::AudioSource& MakeChannel(engine::Scene& scene, std::string name, GameObject& owner) {
  auto& source = scene.CreateGameObject(std::move(name), &owner.transform()).AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  return source;
}

}  // namespace

// A clip not registered leaves its sound silent.
void BuildSoundManager(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("SoundManager");
  auto& sounds = object.AddComponent<game::SoundManager>();
  sounds.audioSource = MakeChannel(scene, "MainChannel", object);
  engine::AudioSource& second = MakeChannel(scene, "SecondChannel", object);
  second.SetVolume(kSecondChannelVolume);
  sounds.secondaryAudioSource = second;
  sounds.skidAudioSource = MakeChannel(scene, "SkidChannel", object);
  // Switched on by the manager when the music setting says so; it starts playing as it is switched on.
  engine::AudioSource& music = MakeChannel(scene, "Music", object);
  music.SetClip(engine::AudioClips::Find("bgMusic"));
  music.SetLoop(true);
  music.SetVolume(kMusicVolume);
  music.SetPlayOnAwake(true);
  music.SetEnabled(false);
  sounds.BgAudioSource = music;
  using engine::AudioClips;
  sounds.buttonClickSound = AudioClips::Find("buttonClickSound");
  sounds.carRace = AudioClips::Find("carRace");
  sounds.carFly = AudioClips::Find("carFly");
  sounds.carLand = AudioClips::Find("carLand");
  sounds.hitGround = AudioClips::Find("hitGround");
  sounds.Pool = AudioClips::Find("Pool");
  sounds.hitObstacle = AudioClips::Find("hitObstacle");
  sounds.nitro = AudioClips::Find("nitro");
  sounds.cashDeduction = AudioClips::Find("cashDeduction");
  sounds.victory = AudioClips::Find("victory");
  sounds.upGrade = AudioClips::Find("upGrade");
  sounds.reward = AudioClips::Find("reward");
  sounds.propHit = AudioClips::Find("propHit");
  sounds.carSkid = AudioClips::Find("carSkid");
  sounds.carJump = AudioClips::Find("carJump");
  sounds.smallWin = AudioClips::Find("smallWin");
  if (engine::AudioSource* skid = sounds.skidAudioSource.get()) {
    skid->SetClip(sounds.carSkid);
    skid->SetLoop(true);
  }
}

}  // namespace scenes
