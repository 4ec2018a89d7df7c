/*
 * Turns the dispatcher's contact points into Enter, Stay and Exit callbacks. Gather sorts the
 * points by collider pair, folds each pair into one event and merges the result with the previous
 * step's sorted pairs. Dispatch then sends the queue, and has to run before the next Gather, which
 * refills the point buffers that events index into. Callbacks may call Forget meanwhile: queued
 * events stay where they are, and SendSide drops those whose colliders are no longer live.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/physics/physics_state.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Resting shapes hover within this distance of each other.
constexpr float kTouchDistance = 0.01f;

// The serial tells one stay in a world from another: an event recorded under a different serial is
// stale even when the collider is in a world now.
bool Live(const Collider& c, uint32_t serial) {
  const ColliderState& st = PhysicsAccess::State(c);
  return st.world && st.serial == serial;
}

// A collider without a body counts as standing still.
Vector3 VelocityOf(const Rigidbody* rb) { return rb ? PhysicsAccess::State(*rb).velocityBeforeStep : Vec3::zero; }

// The target is checked on each call, so when a callback on the collider's own object destroys the
// body's object, the second Notify in SendSide stays silent.
template <class F>
void Notify(GameObject* target, F&& call) {
  if (!target || target->isDestroyed()) return;
  // Indexed and counted first: a callback may add components, which hear only later contacts.
  const auto& list = target->components();
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i].get();
    if (c->receivesContacts()) call(*c);
  }
}

}  // namespace

// Must build the key exactly as Gather does, or the binary search in SendSide misses the pair.
ContactTracker::Key ContactTracker::KeyOf(const Event& e) {
  return {!e.trigger, e.a->GetInstanceID(), e.b->GetInstanceID()};
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
  raw_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
    // Solid shapes 0.005 apart still count as touching, while a trigger needs a distance of zero
    // or less.
    const float limit = trigger ? 0.f : kTouchDistance;
    const PhysicsHost& h0 = HostOf(o0);
    const PhysicsHost& h1 = HostOf(o1);
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > limit) continue;
      // Colliders are looked up for each point, since points of one manifold may belong to
      // different colliders of the same host.
      Collider* c0 = h0.ColliderAt(p.m_index0);
      Collider* c1 = h1.ColliderAt(p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // Ordering by ID gives a pair the same key whichever way round Bullet holds it. With IDs 9
      // and 4, a becomes 4 and the normal is flipped, so that it still points toward a.
      const bool swap = c0->GetInstanceID() > c1->GetInstanceID();
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      Vector3 normal = FromBt(p.m_normalWorldOnB);  // from body 1 toward body 0
      ContactPoint onA{FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f), swap ? -normal : normal,
                       p.getDistance(), a, b};
      raw_.push_back({{!trigger, a->GetInstanceID(), b->GetInstanceID()}, trigger, a, b, onA, p.getAppliedImpulse()});
    }
  }
  // Stable, so that the points of one pair keep the order the manifolds gave them.
  std::stable_sort(raw_.begin(), raw_.end(), [](const RawPoint& x, const RawPoint& y) { return x.key < y.key; });

  scratch_.clear();
  pointsA_.clear();
  pointsB_.clear();
  // The inner loop advances i past all points of one key, which is why there is no increment here.
  for (size_t i = 0; i < raw_.size();) {
    const RawPoint& first = raw_[i];
    Event e{Phase::Stay,
            first.trigger,
            3,
            first.a,
            first.b,
            PhysicsAccess::State(*first.a).serial,
            PhysicsAccess::State(*first.b).serial,
            static_cast<int>(pointsA_.size()),
            0,
            Vec3::zero};
    for (; i < raw_.size() && raw_[i].key == first.key; ++i) {
      // Trigger points are passed over, leaving the event with no contacts and no impulse.
      if (first.trigger) continue;
      const ContactPoint& onA = raw_[i].onA;
      pointsA_.push_back(onA);
      pointsB_.push_back({onA.point, -onA.normal, onA.separation, onA.otherCollider, onA.thisCollider});
      // Sums along the normals: impulses of 2 and 3 on the same upward normal give 5 upward.
      e.impulseOnA += onA.normal * raw_[i].impulse;
      ++e.pointCount;
    }
    scratch_.push_back({first.key, e, 0});
  }

  queue_.clear();
  auto old = touching_.begin();
  auto now = scratch_.begin();
  // Merges two lists sorted by key, so the queue comes out sorted too. With old pairs P, Q and new
  // pairs Q, R in key order, it gets Exit P, Stay Q, Enter R.
  while (old != touching_.end() || now != scratch_.end()) {
    if (now == scratch_.end() || (old != touching_.end() && old->key < now->key)) {
      Event exit = old->event;
      exit.phase = Phase::Exit;
      // Only sides that heard Enter hear Stay or Exit; a side whose Enter was dropped hears
      // neither.
      exit.sides = old->announced;
      exit.pointCount = 0;
      exit.impulseOnA = Vec3::zero;
      queue_.push_back(exit);
      ++old;
    } else if (old == touching_.end() || now->key < old->key) {
      now->event.phase = Phase::Enter;
      queue_.push_back(now->event);
      ++now;
    } else {
      now->announced = old->announced;
      now->event.sides = old->announced;
      queue_.push_back(now->event);
      ++old;
      ++now;
    }
  }
  // Has to happen before Dispatch, because SendSide records the delivered Enters in touching_.
  touching_.swap(scratch_);
}

void ContactTracker::Dispatch() {
  dispatching_ = true;
  for (size_t i = 0; i < queue_.size(); ++i) {
    Send(queue_[i]);
    // Exits caused by this event's callbacks go out before the next queued event.
    SendDeferred();
  }
  dispatching_ = false;
  queue_.clear();
}

void ContactTracker::SendDeferred() {
  // Indexed: the exits may cause more.
  for (size_t i = 0; i < deferred_.size(); ++i) {
    // A copy, because Send can make deferred_ grow and move its elements.
    Event e = deferred_[i];
    Send(e);
  }
  deferred_.clear();
}

// Exits are collected first and sent after the erase, since a callback may call Forget again and
// change touching_. Removing keeps the remaining pairs in order, which the merge and the binary
// search depend on.
void ContactTracker::Forget(const Collider& collider) {
  std::vector<Event> exits;
  auto gone = std::remove_if(touching_.begin(), touching_.end(), [&](const Pair& p) {
    if (p.event.a != &collider && p.event.b != &collider) return false;
    if (p.announced) {
      Event exit = p.event;
      exit.phase = Phase::Exit;
      exit.sides = p.announced;
      exit.pointCount = 0;
      exit.impulseOnA = Vec3::zero;
      exits.push_back(exit);
    }
    return true;
  });
  touching_.erase(gone, touching_.end());
  // Inside a callback the exits wait for it to return, so that no component hears Exit before the
  // Enter it is being told about.
  if (dispatching_) {
    deferred_.insert(deferred_.end(), exits.begin(), exits.end());
  } else {
    for (const Event& e : exits) Send(e);
  }
}

void ContactTracker::Clear() {
  raw_.clear();
  touching_.clear();
  scratch_.clear();
  queue_.clear();
  deferred_.clear();
}

void ContactTracker::Send(const Event& e) {
  if (e.sides & 1) SendSide(e, true);
  if (e.sides & 2) SendSide(e, false);
}

void ContactTracker::SendSide(const Event& e, bool sideA) {
  Collider& self = sideA ? *e.a : *e.b;
  Collider& other = sideA ? *e.b : *e.a;
  if (!Live(self, sideA ? e.serialA : e.serialB)) return;
  // An Exit is delivered even though the other collider has gone; Enter and Stay need both sides
  // live.
  if (e.phase != Phase::Exit && !Live(other, sideA ? e.serialB : e.serialA)) return;
  // Marked before the callbacks run, so that a Forget made inside OnCollisionEnter or
  // OnTriggerEnter already owes this side an Exit. The pair may be missing if an earlier callback
  // had it forgotten.
  if (e.phase == Phase::Enter) {
    Key key = KeyOf(e);
    auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                               [](const Pair& p, const Key& k) { return p.key < k; });
    if (it != touching_.end() && it->key == key) it->announced |= sideA ? 1 : 2;
  }
  Rigidbody* selfBody = PhysicsAccess::State(self).body;
  Rigidbody* otherBody = PhysicsAccess::State(other).body;
  GameObject* own = &self.gameObject();
  // Null when the body sits on the collider's own object, so that its components are not told
  // twice.
  GameObject* bodyObject = selfBody && &selfBody->gameObject() != own ? &selfBody->gameObject() : nullptr;

  if (e.trigger) {
    auto call = [&](Component& c) {
      switch (e.phase) {
        case Phase::Enter: c.OnTriggerEnter(other); break;
        case Phase::Stay: c.OnTriggerStay(other); break;
        case Phase::Exit: c.OnTriggerExit(other); break;
      }
    };
    Notify(own, call);
    Notify(bodyObject, call);
    return;
  }

  Collision collision;
  collision.gameObject = &other.gameObject();
  collision.collider = &other;
  collision.rigidbody = otherBody;
  collision.transform = otherBody ? &otherBody->transform() : &other.transform();
  if (e.pointCount > 0) {
    const auto& points = sideA ? pointsA_ : pointsB_;
    // A view into this step's buffers, not a copy: it holds only until the next Gather.
    collision.contacts = std::span<const ContactPoint>(points.data() + e.firstPoint, static_cast<size_t>(e.pointCount));
  }
  // Other minus self, so the two sides see opposite velocities.
  collision.relativeVelocity = VelocityOf(otherBody) - VelocityOf(selfBody);
  collision.impulse = sideA ? e.impulseOnA : -e.impulseOnA;
  auto call = [&](Component& c) {
    switch (e.phase) {
      case Phase::Enter: c.OnCollisionEnter(collision); break;
      case Phase::Stay: c.OnCollisionStay(collision); break;
      case Phase::Exit: c.OnCollisionExit(collision); break;
    }
  };
  Notify(own, call);
  Notify(bodyObject, call);
}

}  // namespace engine
