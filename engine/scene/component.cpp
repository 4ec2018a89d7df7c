/*
 * Forwards a component's requests to its game object and to the engine's routine and invoke
 * schedulers, passing `this` as the owner so that the same name on two components does not clash.
 * Starting or scheduling work goes through EngineServices::Get(); stopping and querying go through
 * current(), and do nothing or answer false when it is null.
 */
#include "engine/scene/component.h"

#include "engine/core/engine_services.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/invoke_scheduler.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

bool Component::receivesContacts() const {
  return awoken_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // On an inactive object or a destroyed component only the flag changes; no hook runs from here.
  if (destroyed_ || !gameObject_->activeInHierarchy()) return;
  if (enabled_) {
    gameObject_->scene().Activate(*this);
  } else if (enabledCalled_) {
    // OnDisable answers only an OnEnable that ran, and the flag is already clear when the hook
    // runs. This path itself stops neither routines nor pending calls.
    enabledCalled_ = false;
    OnDisable();
  }
}

Coroutine Component::StartCoroutine(Routine routine) { return StartCoroutine(std::string(), std::move(routine)); }

Coroutine Component::StartCoroutine(std::string name, Routine routine) {
  if (destroyed_ || !gameObject_->activeInHierarchy()) {
    EngineLog::Warning("routine '" + name + "' not started: '" + gameObject_->name() + "' is inactive");
    // The empty handle has id 0, so awaiting it does not suspend. The routine passed in is
    // destroyed without having run, since routines are created suspended.
    return {};
  }
  return EngineServices::Get().routines().Start(this, std::move(name), std::move(routine));
}

void Component::StopCoroutine(std::string_view name) {
  if (EngineServices* e = EngineServices::current()) e->routines().Stop(this, name);
}

void Component::StopCoroutine(const Coroutine& routine) {
  // An empty handle's id 0 is given to no routine, so it stops nothing.
  if (EngineServices* e = EngineServices::current()) e->routines().Stop(routine.id());
}

void Component::StopAllCoroutines() {
  if (EngineServices* e = EngineServices::current()) e->routines().StopAll(this);
}

bool Component::IsCoroutineRunning(std::string_view name) const {
  EngineServices* e = EngineServices::current();
  return e && e->routines().IsRunning(this, name);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
  // The delay becomes an absolute game time. Even a delay of 0 leaves the call to the scheduler's
  // Run instead of making it here.
  EngineServices::Get().invokes().Invoke(this, std::move(name), Time::timeAsDouble() + delay, std::move(call));
}

void Component::InvokeRepeating(std::string name, float delay, float repeatRate, std::function<void()> call) {
  // Called at time 10 with a delay of 2 and a rate of 0.5, it falls due at 12, 12.5, 13 and so on;
  // a rate of 0 or less fires once.
  EngineServices::Get().invokes().Invoke(this, std::move(name), Time::timeAsDouble() + delay, std::move(call),
                                         repeatRate);
}

void Component::CancelInvoke(std::string_view name) {
  if (EngineServices* e = EngineServices::current()) e->invokes().Cancel(this, name);
}

void Component::CancelInvoke() {
  if (EngineServices* e = EngineServices::current()) e->invokes().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
  EngineServices* e = EngineServices::current();
  return e && e->invokes().IsInvoking(this, name);
}

bool Component::IsInvoking() const {
  EngineServices* e = EngineServices::current();
  return e && e->invokes().IsInvoking(this);
}

}  // namespace engine
