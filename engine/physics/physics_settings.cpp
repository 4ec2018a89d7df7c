// Project-wide physics settings: layer names, the layer collision matrix, gravity.
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

constexpr bool IsLayer(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; }
// Layer 3 is the gap here: it starts unnamed and may be named, like 6 and up. Negative numbers
// pass as well, so test IsLayer first.
constexpr bool IsBuiltInLayer(int layer) { return layer <= 2 || layer == 4 || layer == 5; }

struct Settings {
  std::array<std::string, LayerMask::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                        "",        "Water",         "UI"};
  // Bit b of entry a is set while layers a and b collide. IgnoreLayerCollision writes both halves,
  // which keeps the matrix symmetric.
  std::array<uint32_t, LayerMask::kLayerCount> collides = Everything();
  uint64_t matrixRevision = 0;
  Vector3 gravity{0.f, -9.81f, 0.f};
  bool queriesHitTriggers = false;

  static std::array<uint32_t, LayerMask::kLayerCount> Everything() {
    std::array<uint32_t, LayerMask::kLayerCount> all{};
    all.fill(~0u);
    return all;
  }
};

// Built on the first call, so static initialisers in other sources can use the settings too.
Settings& S() {
  static Settings settings;
  return settings;
}

}  // namespace

void Physics::ResetSettings() {
  // The revision keeps counting, so that nothing mistakes the reset matrix for one it has already read.
  const uint64_t revision = S().matrixRevision + 1;
  S() = Settings{};
  S().matrixRevision = revision;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string; without this test an empty name would find layer 3.
  if (name.empty()) return -1;
  const auto& names = S().names;
  // When two layers share a name, the lower index wins.
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
  static const std::string none;
  return IsLayer(layer) ? S().names[static_cast<size_t>(layer)] : none;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // Unknown names add nothing. "Water" and "UI" give 1 << 4 | 1 << 5, which is 48. The shift is
    // unsigned because layer 31 uses the top bit.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void Physics::SetLayerName(int layer, std::string name) {
  if (!IsLayer(layer) || IsBuiltInLayer(layer)) {
    EngineLog::Warning("layer " + std::to_string(layer) + " cannot be named '" + name + "'");
    return;
  }
  S().names[static_cast<size_t>(layer)] = std::move(name);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (!IsLayer(layerA) || !IsLayer(layerB)) return;
  auto& collides = S().collides;
  // With layerA equal to layerB both references name one entry, and the second write repeats the
  // first.
  uint32_t& a = collides[static_cast<size_t>(layerA)];
  uint32_t& b = collides[static_cast<size_t>(layerB)];
  if (ignore) {
    a &= ~(1u << layerB);
    b &= ~(1u << layerA);
  } else {
    a |= 1u << layerB;
    b |= 1u << layerA;
  }
  // Counts even when the bit already had that value. A world compares this number in its step and
  // then filters its objects again.
  ++S().matrixRevision;
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  if (!IsLayer(layerA) || !IsLayer(layerB)) return false;
  return (S().collides[static_cast<size_t>(layerA)] & (1u << layerB)) == 0;
}

int Physics::GetLayerCollisionMask(int layer) {
  return IsLayer(layer) ? static_cast<int>(S().collides[static_cast<size_t>(layer)]) : 0;
}

uint64_t Physics::layerCollisionRevision() { return S().matrixRevision; }

Vector3 Physics::gravity() { return S().gravity; }

void Physics::SetGravity(const Vector3& gravity) {
  // One NaN or infinite component rejects the whole vector, and the previous gravity stays.
  if (std::isfinite(gravity.x) && std::isfinite(gravity.y) && std::isfinite(gravity.z)) S().gravity = gravity;
}

bool Physics::queriesHitTriggers() { return S().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().queriesHitTriggers = hit; }

}  // namespace engine
