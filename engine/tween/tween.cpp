/*
 * Packs each static call into a TweenRecipe and passes it to the tween manager of the engine that
 * is current at that moment. Object tweens and number tweens each have one helper that fills the
 * recipe, and both end in Start. The control calls go to the manager by object and keep no state
 * here.
 */
#include "engine/tween/tween.h"

#include "engine/core/engine_services.h"
#include "engine/tween/tween_manager.h"

namespace engine {
namespace {

TweenHandle Start(TweenRecipe recipe) {
  EngineServices* engine = EngineServices::current();
  return engine ? engine->tweens().Add(std::move(recipe)) : TweenHandle();
}

// Leaves `from` unset, because the manager reads the start value from the object when the tween
// begins.
TweenHandle StartTransform(TweenProperty property, GameObject& target, const Vector3& to, float seconds, Ease ease) {
  TweenRecipe recipe;
  recipe.property = property;
  recipe.target = &target;
  recipe.to = to;
  recipe.seconds = seconds;
  recipe.ease = ease;
  return Start(std::move(recipe));
}

// The property stays at its default, Value, and the numbers travel in x. A null owner leaves the
// tween tied to no object, so only its handle can cancel or pause it.
TweenHandle StartValue(GameObject* owner, float from, float to, float seconds, Ease ease,
                       std::function<void(float)> onUpdate) {
  TweenRecipe recipe;
  recipe.target = owner;
  recipe.from = Vector3(from, 0.f, 0.f);
  recipe.to = Vector3(to, 0.f, 0.f);
  recipe.seconds = seconds;
  recipe.ease = ease;
  recipe.onUpdate = std::move(onUpdate);
  return Start(std::move(recipe));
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
  // The height goes in x, where the manager looks for single numbers, not in y.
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
  // Also ends value tweens that were started with this object as their owner.
  if (EngineServices* engine = EngineServices::current()) engine->tweens().Cancel(target);
}

bool Tween::IsTweening(GameObject& target) {
  EngineServices* engine = EngineServices::current();
  return engine && engine->tweens().IsTweening(target);
}

void Tween::Pause(GameObject& target) {
  // Affects only the tweens the object has now; one started later runs even if Resume was never
  // called.
  if (EngineServices* engine = EngineServices::current()) engine->tweens().SetPaused(target, true);
}

void Tween::Resume(GameObject& target) {
  if (EngineServices* engine = EngineServices::current()) engine->tweens().SetPaused(target, false);
}

}  // namespace engine
