#pragma once
// Touching pairs and trigger overlaps, step by step: after each step the dispatcher's manifolds are
// compared with the previous step's pairs and Enter, Stay and Exit go out, ordered by the creation
// order of the two colliders (never by addresses), triggers before collisions.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collision.h"

namespace engine {

class Collider;

class ContactTracker {
 public:
  enum class Phase { Enter, Stay, Exit };

  struct Event {
    Phase phase;
    bool trigger;
    uint8_t sides;  // which sides hear it: 1 for a, 2 for b
    Collider* a;    // the collider created first
    Collider* b;
    uint32_t serialA, serialB;
    int firstPoint, pointCount;  // into the step's contact buffers
    Vector3 impulseOnA;
  };

  // Reads the touching pairs of the step that just ran and queues their callbacks.
  void Gather(btCollisionDispatcher& dispatcher);
  // Sends the queued callbacks; a callback may disable, deactivate or destroy anything.
  void Dispatch();
  // The collider is leaving the world: the other side of each of its pairs hears Exit, at once, or
  // right after the callback running now.
  void Forget(const Collider& collider);
  void Clear();

 private:
  struct Key {
    bool collision;  // triggers sort first
    int64_t idA, idB;
    auto operator<=>(const Key&) const = default;
  };
  struct Pair {
    Key key;
    Event event;
    uint8_t announced;  // the sides its Enter has reached
  };
  struct RawPoint {
    Key key;
    bool trigger;
    Collider* a;
    Collider* b;
    ContactPoint onA;
    float impulse;
  };

  static Key KeyOf(const Event& event);
  void Send(const Event& event);
  void SendSide(const Event& event, bool sideA);
  void SendDeferred();

  std::vector<RawPoint> raw_;
  std::vector<Pair> touching_;  // after the last step, sorted by key
  std::vector<Pair> scratch_;
  std::vector<Event> queue_;
  std::vector<Event> deferred_;  // exits of removals made by callbacks
  bool dispatching_ = false;
  std::vector<ContactPoint> pointsA_, pointsB_;  // this step's points as each side sees them
};

}  // namespace engine
