#include "engine/tween/tween.h"

#include "engine/loop/engine.h"

namespace engine {
namespace {

TweenHandle Start(TweenSpec spec) {
  Engine* engine = Engine::current();
  return engine ? engine->tweens().Add(std::move(spec)) : TweenHandle();
}

TweenHandle StartTransform(TweenProperty property, GameObject& target, const Vector3& to, float seconds,
                           Ease ease) {
  TweenSpec spec;
  spec.property = property;
  spec.target = &target;
  spec.to = to;
  spec.seconds = seconds;
  spec.ease = ease;
  return Start(std::move(spec));
}

TweenHandle StartValue(GameObject* owner, float from, float to, float seconds, Ease ease,
                       std::function<void(float)> onUpdate) {
  TweenSpec spec;
  spec.target = owner;
  spec.from = Vector3(from, 0.f, 0.f);
  spec.to = Vector3(to, 0.f, 0.f);
  spec.seconds = seconds;
  spec.ease = ease;
  spec.onUpdate = std::move(onUpdate);
  return Start(std::move(spec));
}

}  // namespace

TweenHandle Tween::Scale(GameObject& target, const Vector3& to, float seconds, Ease ease) {
  return StartTransform(TweenProperty::LocalScale, target, to, seconds, ease);
}

TweenHandle Tween::Move(GameObject& target, const Vector3& to, float seconds, Ease ease) {
  return StartTransform(TweenProperty::Position, target, to, seconds, ease);
}

TweenHandle Tween::MoveLocal(GameObject& target, const Vector3& to, float seconds, Ease ease) {
  return StartTransform(TweenProperty::LocalPosition, target, to, seconds, ease);
}

TweenHandle Tween::MoveY(GameObject& target, float to, float seconds, Ease ease) {
  return StartTransform(TweenProperty::PositionY, target, Vector3(to, 0.f, 0.f), seconds, ease);
}

TweenHandle Tween::Value(float from, float to, float seconds, Ease ease, std::function<void(float)> onUpdate) {
  return StartValue(nullptr, from, to, seconds, ease, std::move(onUpdate));
}

TweenHandle Tween::Value(GameObject& owner, float from, float to, float seconds, Ease ease,
                         std::function<void(float)> onUpdate) {
  return StartValue(&owner, from, to, seconds, ease, std::move(onUpdate));
}

void Tween::Cancel(GameObject& target) {
  if (Engine* engine = Engine::current()) engine->tweens().Cancel(target);
}

bool Tween::IsTweening(GameObject& target) {
  Engine* engine = Engine::current();
  return engine && engine->tweens().IsTweening(target);
}

void Tween::Pause(GameObject& target) {
  if (Engine* engine = Engine::current()) engine->tweens().SetPaused(target, true);
}

void Tween::Resume(GameObject& target) {
  if (Engine* engine = Engine::current()) engine->tweens().SetPaused(target, false);
}

}  // namespace engine
