/*
 * Each Update moves and ages the particles, drops the expired ones, then emits new ones. Ageing
 * comes before the playing_ check, so particles in flight finish after emission ends. Play
 * restarts the emission clock and the fractional count that carries over between frames.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/transform.h"

namespace engine {

void ParticleSystem::Awake() {
  random_.Seed(static_cast<uint32_t>(GetInstanceID()));
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  if (playing_) return;
  playing_ = true;
  emitted_ = 0.f;
  pending_ = 0.f;
}

void ParticleSystem::Stop() { playing_ = false; }

Color ParticleSystem::ColorOf(const Particle& particle) const {
  Color c = startColor;
  float life = particle.lifetime > 0.f ? particle.age / particle.lifetime : 1.f;
  c.a *= Mathf::Clamp01(1.f - life);
  return c;
}

void ParticleSystem::Update() {
  const float dt = Time::deltaTime();
  for (Particle& p : particles_) {
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.age += dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!playing_) return;

  float span = dt;
  if (!loop) {
    // The last frame emits only for the time left: at 4.99 of 5 seconds, a dt of 0.02 counts as
    // 0.01.
    span = std::min(dt, std::max(duration - emitted_, 0.f));
    if (emitted_ + dt >= duration) playing_ = false;
  }
  emitted_ += dt;
  // At 20 a second and a dt of 0.02 each frame owes 0.4, so the third reaches 1.2, emits one and
  // keeps 0.2.
  pending_ += std::max(emissionRate, 0.f) * span;
  for (; pending_ >= 1.f; pending_ -= 1.f) Emit();
}

void ParticleSystem::Emit() {
  // At the cap a particle is dropped, not postponed, since Update still takes it off pending_.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  // A direction in the cone: a random tilt off forward, turned a random amount about it.
  const float tilt = random_.Range(0.f, std::max(coneAngle, 0.f));
  const float spin = random_.Range(0.f, 360.f);
  const Quaternion local = Quat::AngleAxis(spin, Vec3::forward) * Quat::AngleAxis(tilt, Vec3::right);
  const Vector3 direction = Quat::Rotate(transform().rotation() * local, Vec3::forward);
  Particle p;
  p.position = transform().position();
  p.velocity = direction * startSpeed;
  p.lifetime = std::max(startLifetime, 0.01f);
  particles_.push_back(p);
}

}  // namespace engine
