/*
 * Creates the objects behind a race's visual effects and sound, and hands their particle systems
 * to two components that hold pointers to them. The small helpers set only what differs between
 * effects and leave the rest at the particle system's defaults. The sound mix is built by a
 * separate call, which needs the race UI with its panels already in place.
 */
#include "scenes/race_effects.h"

#include <string>

#include "engine/render/particle_system.h"
#include "engine/render/skid_marks.h"
#include "game/race_ui/in_game_ui.h"
#include "game/race_ui/race_sound_mix.h"
#include "game/vehicle/particle_manager.h"
#include "game/vehicle/player_particles.h"
#include "scenes/sound_manager_builder.h"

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
  // The emitter sits 6 units in front of the camera and is turned by 180 degrees, so the lines
  // stream back towards the viewer.
  wind.transform().SetLocalPosition(kWindAhead);
  wind.transform().SetLocalRotation(engine::Quat::Euler(0.f, 180.f, 0.f));
  wind.startSpeed = speed;
  wind.coneAngle = 40.f;
  wind.startSize = 0.05f;
  // Along the axis a line covers speed times lifetime: 30 * 0.4 = 12 units with nitro and 18 * 0.4
  // = 7.2 without. Both exceed the 6 units to the camera, so a shorter lifetime or lower speed
  // could end the lines in view.
  wind.startLifetime = 0.4f;
  wind.emissionRate = 60.f;
  return wind;
}

// Sparks fly up over the pool and rain back down; each Play gives a short burst.
ParticleSystem& FinishSparks(engine::Scene& scene, GameObject& anchor) {
  // An anchor without a "Pool" child still gets its sparks, at the anchor itself.
  engine::Transform* pool = anchor.transform().Find("Pool");
  ParticleSystem& sparks = Effect(scene, "FinishSparks", pool ? *pool : anchor.transform(), kSpark);
  sparks.transform().SetLocalRotation(engine::Quat::Euler(-90.f, 0.f, 0.f));
  // With looping off, one Play emits for 1.5 seconds at 120 a second, about 180 sparks.
  sparks.loop = false;
  sparks.duration = 1.5f;
  sparks.emissionRate = 120.f;
  sparks.startSpeed = 12.f;
  sparks.gravity = {0.f, -9.81f, 0.f};
  return sparks;
}

ParticleSystem& Flame(engine::Scene& scene, const char* name, GameObject& parent, engine::Color color) {
  ParticleSystem& flame = Effect(scene, name, parent.transform(), color);
  // A flame particle travels 2 * 0.25 = 0.5 units before it dies, which sets the length of the
  // flame.
  flame.startSpeed = 2.f;
  flame.startLifetime = 0.25f;
  flame.startSize = 0.15f;
  flame.coneAngle = 10.f;
  return flame;
}

}  // namespace

void BuildRaceEffects(engine::Scene& scene, GameObject& camera, const std::vector<GameObject*>& finishAnchors) {
  scene.CreateGameObject("SkidMarks").AddComponent<engine::SkidMarks>();

  GameObject& particlesObject = scene.CreateGameObject("ParticleManager");
  auto& particles = particlesObject.AddComponent<game::ParticleManager>();
  particles.windlinesParticles = &WindLines(scene, "WindlinesNitro", camera, 30.f);
  particles.windlinesNormalParticles = &WindLines(scene, "WindlinesNormal", camera, 18.f);
  // The sparks keep the order of `finishAnchors`, so an index means the same finish in both lists.
  // Each pointer is dereferenced and must not be null.
  for (GameObject* anchor : finishAnchors) particles.endPointSparks.push_back(&FinishSparks(scene, *anchor));

  GameObject& flamesObject = scene.CreateGameObject("PlayerParticles");
  auto& flames = flamesObject.AddComponent<game::PlayerParticles>();
  flames.yellowNitroLeft = &Flame(scene, "YellowLeft", flamesObject, kYellowFlame);
  flames.yellowNitroRight = &Flame(scene, "YellowRight", flamesObject, kYellowFlame);
  flames.blueNitroLeft = &Flame(scene, "BlueLeft", flamesObject, kBlueFlame);
  flames.blueNitroRight = &Flame(scene, "BlueRight", flamesObject, kBlueFlame);

  BuildSoundManager(scene);
}

void BuildRaceSoundMix(engine::Scene& scene, const game::InGameUI& ui) {
  auto& mix = scene.CreateGameObject("RaceSoundMix").AddComponent<game::RaceSoundMix>();
  // The references are taken at this moment, so the panels must be assigned to `ui` before this
  // call.
  mix.panels = {ui.LevelComplete, ui.LevelFail, ui.FailPanel, ui.NitroPanel};
  // The pause panel is found by its object name, so renaming that object would leave it out of the
  // mix without any error.
  if (engine::Transform* pause = ui.transform().Find("PausePanel")) mix.panels.emplace_back(pause->gameObject());
}

}  // namespace scenes
