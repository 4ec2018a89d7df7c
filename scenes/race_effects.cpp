#include "scenes/race_effects.h"

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "game/race_ui/sound_manager.h"
#include "game/vehicle/particle_manager.h"
#include "game/vehicle/player_particles.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::ParticleSystem;

constexpr engine::Color kWind{1.f, 1.f, 1.f, 0.5f};
constexpr engine::Color kSpark{1.f, 0.85f, 0.3f, 1.f};
constexpr engine::Color kYellowFlame{1.f, 0.75f, 0.2f, 0.9f};
constexpr engine::Color kBlueFlame{0.3f, 0.55f, 1.f, 0.9f};
constexpr engine::Vector3 kWindAhead{0.f, 0.f, 6.f};

ParticleSystem& Effect(engine::Scene& scene, const char* name, engine::Transform& parent, engine::Color color) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& effect = object.AddComponent<ParticleSystem>();
  effect.startColor = color;
  return effect;
}

ParticleSystem& WindLines(engine::Scene& scene, const char* name, GameObject& camera, float speed) {
  ParticleSystem& wind = Effect(scene, name, camera.transform(), kWind);
  wind.transform().SetLocalPosition(kWindAhead);
  wind.transform().SetLocalRotation(engine::Quat::Euler(0.f, 180.f, 0.f));
  wind.startSpeed = speed;
  wind.coneAngle = 40.f;
  wind.startSize = 0.05f;
  wind.startLifetime = 0.4f;
  wind.emissionRate = 60.f;
  return wind;
}

// Sparks fly up over the pool and rain back down; each Play gives a short burst.
ParticleSystem& FinishSparks(engine::Scene& scene, GameObject& anchor) {
  engine::Transform* pool = anchor.transform().Find("Pool");
  ParticleSystem& sparks = Effect(scene, "FinishSparks", pool ? *pool : anchor.transform(), kSpark);
  sparks.transform().SetLocalRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));
  sparks.loop = false;
  sparks.duration = 1.5f;
  sparks.emissionRate = 120.f;
  sparks.startSpeed = 12.f;
  sparks.gravity = {0.f, -9.81f, 0.f};
  return sparks;
}

ParticleSystem& Flame(engine::Scene& scene, const char* name, GameObject& parent, engine::Color color) {
  ParticleSystem& flame = Effect(scene, name, parent.transform(), color);
  flame.startSpeed = 2.f;
  flame.startLifetime = 0.25f;
  flame.startSize = 0.15f;
  flame.coneAngle = 10.f;
  return flame;
}

engine::AudioSource& Channel(GameObject& object) {
  auto& channel = object.AddComponent<engine::AudioSource>();
  channel.SetPlayOnAwake(false);
  return channel;
}

void BuildSoundManager(engine::Scene& scene) {
  GameObject& object = scene.CreateGameObject("SoundManager");
  auto& sounds = object.AddComponent<game::SoundManager>();
  sounds.audioSource = &Channel(object);
  sounds.secondaryAudioSource = &Channel(object);
  sounds.skidAudioSource = &Channel(object);
  sounds.BgAudioSource = &Channel(object);
  sounds.BgAudioSource->SetLoop(true);
  const auto clip = [](const char* name) { return engine::AudioClips::Find(name); };
  sounds.buttonClickSound = clip("buttonClickSound");
  sounds.carRace = clip("carRace");
  sounds.carFly = clip("carFly");
  sounds.carLand = clip("carLand");
  sounds.hitGround = clip("hitGround");
  sounds.Pool = clip("Pool");
  sounds.hitObstacle = clip("hitObstacle");
  sounds.nitro = clip("nitro");
  sounds.cashDeduction = clip("cashDeduction");
  sounds.victory = clip("victory");
  sounds.upGrade = clip("upGrade");
  sounds.reward = clip("reward");
  sounds.propHit = clip("propHit");
  sounds.carSkid = clip("carSkid");
  sounds.carJump = clip("carJump");
  sounds.smallWin = clip("smallWin");
  sounds.skidAudioSource->SetClip(sounds.carSkid);
  sounds.skidAudioSource->SetLoop(true);
}

}  // namespace

void BuildRaceEffects(engine::Scene& scene, GameObject& camera, const std::vector<GameObject*>& finishAnchors) {
  scene.CreateGameObject("SkidMarks").AddComponent<engine::SkidMarks>();

  GameObject& particlesObject = scene.CreateGameObject("ParticleManager");
  auto& particles = particlesObject.AddComponent<game::ParticleManager>();
  particles.windlinesParticles = &WindLines(scene, "WindlinesNitro", camera, 30.f);
  particles.windlinesNormalParticles = &WindLines(scene, "WindlinesNormal", camera, 18.f);
  for (GameObject* anchor : finishAnchors) particles.endPointSparks.push_back(&FinishSparks(scene, *anchor));

  GameObject& flamesObject = scene.CreateGameObject("PlayerParticles");
  auto& flames = flamesObject.AddComponent<game::PlayerParticles>();
  flames.yellowNitroLeft = &Flame(scene, "YellowLeft", flamesObject, kYellowFlame);
  flames.yellowNitroRight = &Flame(scene, "YellowRight", flamesObject, kYellowFlame);
  flames.blueNitroLeft = &Flame(scene, "BlueLeft", flamesObject, kBlueFlame);
  flames.blueNitroRight = &Flame(scene, "BlueRight", flamesObject, kBlueFlame);

  BuildSoundManager(scene);
}

}  // namespace scenes
