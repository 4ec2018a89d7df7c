/*
 * Handles a collision with a player or AI car in independent steps, each skipped when the
 * component it needs is missing; other objects are ignored.
 */
#include "game/vehicle/obstacle_force.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/common/game_layers.h"
#include "game/vehicle/movements.h"

namespace game {

void ObstacleForce::OnCollisionEnter(const engine::Collision& collision) {
  const engine::GameObject& car = *collision.gameObject;
  if (!car.CompareTag(GameTags::Player) && !car.CompareTag(GameTags::AICar)) return;
  if (Movements* movements = GetComponent<Movements>(); movements && !movements->layerChangeRestoring) {
    movements->CarHitByObstacle();
  }
  if (engine::Rigidbody* body = collision.rigidbody) {
    // Normalizing drops the distance between contact point and car position, so the strength comes
    // from `impactForce` alone.
    const engine::Vector3 away =
        engine::Vector::Normalized(collision.transform->position() - collision.GetContact(0).point);
    body->AddForce(away * impactForce, engine::ForceMode::Impulse);
  }
  engine::AudioSource* audio = GetComponent<engine::AudioSource>();
  if (audio && audio->clip()) audio->Play();
}

}  // namespace game
