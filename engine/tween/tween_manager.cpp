/*
 * Keeps a list of shared tween states and moves each one forward once per Update. A step checks
 * the target, uses up any delay, captures the start value, then applies an eased or final value
 * and fires the completion call. Cancelling or finishing only sets `over`, and the list is swept
 * after the pass, so callbacks may cancel or add tweens while it runs. Handles refer to the same
 * states weakly and so never keep a tween alive.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

struct TweenState {
  TweenRecipe recipe;
  std::weak_ptr<Object> target;
  // Tells a tween that never had an object from one whose object is gone, as the weak pointer is
  // empty in both cases.
  bool targeted = false;
  float delay = 0.f;
  bool ignoreTimeScale = false;
  bool paused = false;
  bool begun = false;
  bool over = false;  // completed, cancelled or lost its target; removed after the update pass
  double elapsed = 0.0;
  Vector3 from{0.f};
  std::function<void()> onComplete;

  // An object marked destroyed counts as gone even while something still holds it. The cast relies
  // on Add storing nothing but GameObjects.
  GameObject* Target() const {
    auto* object = static_cast<GameObject*>(target.lock().get());
    return object && !object->isDestroyed() ? object : nullptr;
  }
};

namespace {

// Float frame steps summed to a float duration can fall short of it by a few ulps.
constexpr double kFinishSlack = 1e-6;

Vector3 ReadProperty(TweenProperty property, const GameObject& object) {
  const Transform& t = object.transform();
  switch (property) {
    case TweenProperty::LocalScale: return t.localScale();
    case TweenProperty::Position: return t.position();
    case TweenProperty::LocalPosition: return t.localPosition();
    case TweenProperty::PositionY: return Vector3(t.position().y, 0.f, 0.f);
    case TweenProperty::Value: break;
  }
  return Vector3(0.f);
}

void Apply(TweenState& tween, GameObject* object, const Vector3& value) {
  TweenRecipe& recipe = tween.recipe;
  // Handled before the object check, since a value tween may have no owner.
  if (recipe.property == TweenProperty::Value) {
    if (recipe.onUpdate) recipe.onUpdate(value.x);
    return;
  }
  if (!object) return;
  Transform& t = object->transform();
  switch (recipe.property) {
    case TweenProperty::LocalScale: t.SetLocalScale(value); break;
    case TweenProperty::Position: t.SetPosition(value); break;
    case TweenProperty::LocalPosition: t.SetLocalPosition(value); break;
    case TweenProperty::PositionY: {
      // The position is read again at each step, so movement in x and z from elsewhere is kept.
      Vector3 p = t.position();
      p.y = value.x;
      t.SetPosition(p);
      break;
    }
    case TweenProperty::Value: break;
  }
}

void Step(TweenState& tween, float deltaTime, float unscaledDeltaTime) {
  GameObject* object = tween.Target();
  // Comes before the pause check, so a paused tween still ends when its object goes.
  if (tween.targeted && !object) {
    tween.over = true;
    return;
  }
  if (tween.paused) return;
  double dt = tween.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
  if (tween.delay > 0.f) {
    tween.delay -= static_cast<float>(dt);
    if (tween.delay > 0.f) return;
    // Time beyond the delay goes into the motion: with 0.5 left and a step of 0.75, the tween
    // starts 0.25 in.
    dt = -tween.delay;
    tween.delay = 0.f;
  }
  if (!tween.begun) {
    tween.begun = true;
    bool fromObject = object && tween.recipe.property != TweenProperty::Value;
    tween.from = fromObject ? ReadProperty(tween.recipe.property, *object) : tween.recipe.from;
  }
  const TweenRecipe& recipe = tween.recipe;
  tween.elapsed += dt;
  // A zero duration finishes on the first step past the delay, so the division below never sees
  // zero.
  bool finished = tween.elapsed + kFinishSlack >= recipe.seconds;
  // With time stopped nothing is applied, and onUpdate is not called with a repeated value.
  if (dt <= 0.0 && !finished) return;
  if (finished) {
    // Uses the exact end value, free of rounding from the curve.
    Apply(tween, object, recipe.to);
  } else {
    float eased = EaseProgress(recipe.ease, static_cast<float>(tween.elapsed / recipe.seconds));
    Apply(tween, object, tween.from + (recipe.to - tween.from) * eased);
  }
  // A value callback may have cancelled this tween.
  if (!finished || tween.over) return;
  // Set before the callback, which therefore sees isRunning() as false. The callback is moved out
  // first, so replacing it through the handle cannot destroy it while it runs.
  tween.over = true;
  if (auto call = std::move(tween.onComplete)) call();
}

}  // namespace

TweenHandle TweenHandle::OnComplete(std::function<void()> call) const {
  if (auto s = state_.lock()) s->onComplete = std::move(call);
  return *this;
}

TweenHandle TweenHandle::SetIgnoreTimeScale(bool ignore) const {
  if (auto s = state_.lock()) s->ignoreTimeScale = ignore;
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  // Ignored once the tween has begun, as a late delay would stall it midway.
  if (auto s = state_.lock(); s && !s->begun) s->delay = std::max(seconds, 0.f);
  return *this;
}

void TweenHandle::Cancel() const {
  if (auto s = state_.lock()) s->over = true;
}

void TweenHandle::Pause() const {
  if (auto s = state_.lock()) s->paused = true;
}

void TweenHandle::Resume() const {
  if (auto s = state_.lock()) s->paused = false;
}

bool TweenHandle::isRunning() const {
  auto s = state_.lock();
  return s && !s->over;
}

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(TweenRecipe recipe) {
  auto tween = std::make_shared<TweenState>();
  if (recipe.target) {
    // The object must already be owned by a shared_ptr; otherwise this pointer is empty and the
    // first step ends the tween.
    tween->target = recipe.target->weak_from_this();
    tween->targeted = true;
  }
  recipe.seconds = std::max(recipe.seconds, 0.f);
  tween->recipe = std::move(recipe);
  tweens_.push_back(tween);
  return TweenHandle(tween);
}

template <class F>
void TweenManager::ForEachOn(const GameObject& target, F&& visit) const {
  for (const auto& tween : tweens_) {
    // Skipping finished tweens makes IsTweening false right after Cancel, before the sweep. Paused
    // and delayed ones still count.
    if (!tween->over && tween->targeted && tween->target.lock().get() == &target) visit(*tween);
  }
}

void TweenManager::Cancel(const GameObject& target) {
  ForEachOn(target, [](TweenState& tween) { tween.over = true; });
}

bool TweenManager::IsTweening(const GameObject& target) const {
  bool found = false;
  ForEachOn(target, [&](TweenState&) { found = true; });
  return found;
}

void TweenManager::SetPaused(const GameObject& target, bool paused) {
  ForEachOn(target, [paused](TweenState& tween) { tween.paused = paused; });
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  // Fixed before the loop, so tweens added by callbacks wait for the next update.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // Callbacks may grow the list, but nothing leaves it before the pass ends.
    TweenState* tween = tweens_[i].get();
    if (!tween->over) Step(*tween, deltaTime, unscaledDeltaTime);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& t) { return t->over; });
}

}  // namespace engine
