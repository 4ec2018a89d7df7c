#pragma once
// A simple emitter: particles leave the object's position in a cone around its forward, fly straight
// (pulled by `gravity`), shrink nothing and fade out over their life; they are drawn as quads facing the
// camera. Simulated on game time in Update. Each emitter has its own random stream, so effects never
// disturb the race's random sequence.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0.f};  // world space: particles stay where they were emitted as the object moves
    Vector3 velocity{0.f};
    float age = 0.f;
    float lifetime = 1.f;
  };

  float emissionRate = 20.f;  // particles a second
  float startLifetime = 1.f;  // seconds
  float startSpeed = 3.f;     // units a second
  float startSize = 0.3f;     // quad side in world units
  Color startColor = Color::white;
  float coneAngle = 25.f;  // degrees between forward and the widest direction
  Vector3 gravity{0.f};    // world units a second squared
  float duration = 5.f;    // seconds of emission a Play gives when not looping
  bool loop = true;
  bool playOnAwake = false;
  int maxParticles = 500;

  // Starts emitting; a system that is already emitting carries on.
  void Play();
  // Stops emitting; the particles in flight live out their lifetime.
  void Stop();
  // Emitting: played, not stopped, and (unless looping) within its duration.
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }
  // The start colour, its alpha falling to 0 over the particle's life.
  Color ColorOf(const Particle& particle) const;

  void Awake() override;
  void Update() override;

 private:
  void Emit();

  RandomStream random_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float emitted_ = 0.f;  // seconds of emission since Play
  float pending_ = 0.f;  // fraction of a particle owed to the next frame
};

}  // namespace engine
