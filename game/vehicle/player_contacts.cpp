#include "game/vehicle/player.h"

namespace game {

// Placeholder bodies, replaced as this file is written.
void Player::OnCollisionEnter(const engine::Collision&) {}
void Player::OnTriggerEnter(engine::Collider&) {}
void Player::ReportContact(const std::string&, const engine::Vector3&, const engine::Vector3&,
                           const engine::Collision*) {}
void Player::ApplyForceOnCollision(const engine::Collision&) {}

}  // namespace game
