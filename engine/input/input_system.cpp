/*
 * Turns a stream of pointer and key events into the state game code reads for one frame.
 * BeginFrame ages the old state, applies the events left waiting and then the newly polled ones,
 * and last derives button 0 and the cursor from the touches. An event that would change a pointer
 * twice in one frame is refused by the Apply methods and kept for the next, so the getters hold
 * steady between calls to BeginFrame.
 */
#include "engine/input/input_system.h"

#include <algorithm>

namespace engine {
namespace {
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

void InputSystem::BeginFrame(uint64_t frame) {
  // A finished touch stays readable for the whole frame it ended in and goes only here. Example: a
  // finger's press and release both arrive in frame 5; it reads Began in 5, Ended in 6 and is gone
  // in 7.
  std::erase_if(touches_, [](const TrackedTouch& t) { return IsOver(t.touch.phase); });
  for (TrackedTouch& t : touches_) {
    t.touch.phase = TouchPhase::Stationary;
    t.touch.deltaPosition = Vector2(0.f);
    t.frameStart = t.touch.position;
  }
  // Must be cleared before events are applied: a flag left set would make ApplyToButton refuse the
  // next change.
  for (ButtonState& b : buttons_) b.down = b.up = false;
  for (ButtonState& k : keys_) k.down = k.up = false;

  std::vector<InputEvent> events;
  // Events held back earlier go ahead of the new ones, so the order of arrival is kept.
  events.swap(waiting_);
  if (source_) source_->Poll(frame, events);
  // Once one event of a pointer waits, the ones after it wait too, so each pointer keeps its order.
  std::vector<int> waitingPointers;
  for (const InputEvent& e : events) {
    bool blocked = std::find(waitingPointers.begin(), waitingPointers.end(), e.pointerId) != waitingPointers.end();
    if (blocked || !Apply(e)) {
      waiting_.push_back(e);
      if (!blocked) waitingPointers.push_back(e.pointerId);
    }
  }

  // Button 0 is worked out from the touches and not from events. With two fingers down, lifting
  // one gives no release; that comes when the last one ends.
  ButtonState& primary = buttons_[0];
  bool wasHeld = primary.held;
  primary.held =
      std::any_of(touches_.begin(), touches_.end(), [](const TrackedTouch& t) { return !IsOver(t.touch.phase); });
  primary.down = primary.held && !wasHeld;
  primary.up = !primary.held && wasHeld;
  if (!touches_.empty()) cursor_ = touches_.front().touch.position;
}

bool InputSystem::Apply(const InputEvent& event) {
  if (event.isKey()) {
    const auto index = static_cast<size_t>(event.key);
    // An unknown key counts as applied, since returning false would keep it waiting forever.
    if (index >= keys_.size()) return true;
    return ApplyToButton(keys_[index],
                         event.type == InputEvent::Type::KeyDown ? InputEvent::Type::Down : InputEvent::Type::Up);
  }
  bool applied = true;
  if (event.pointerId >= 0 || event.pointerId == kMouseLeftPointer) {
    applied = ApplyToTouch(event);
  } else if (IsMousePointer(event.pointerId)) {
    applied = ApplyToButton(buttons_[static_cast<size_t>(-1 - event.pointerId)], event.type);
  }
  // Mouse events move the cursor even with no button held, but a waiting event does not move it
  // until it is applied.
  if (applied && IsMousePointer(event.pointerId)) cursor_ = event.position;
  return applied;
}

bool InputSystem::ApplyToTouch(const InputEvent& event) {
  TrackedTouch* tracked = FindTouch(event.pointerId);
  bool live = tracked && !IsOver(tracked->touch.phase);
  if (event.type == InputEvent::Type::Down) {
    if (live) return true;      // already down: a repeated press is dropped
    if (tracked) return false;  // lifted this frame: the new press shows next frame
    touches_.push_back({{event.pointerId, event.position, Vector2(0.f), TouchPhase::Began}, event.position});
    return true;
  }
  if (!live) return true;  // moves and releases of a pointer that is not down
  Touch& touch = tracked->touch;
  // A touch that began this frame has to show as Began first, so its release or cancel waits.
  // Moves still go through and update the position.
  if (event.type != InputEvent::Type::Move && touch.phase == TouchPhase::Began) return false;
  touch.position = event.position;
  // Measured from the start of the frame, so several moves add up: 100 to 110 to 125 gives 25, not
  // 15. A finger that returns to its starting point reads as Stationary.
  touch.deltaPosition = event.position - tracked->frameStart;
  switch (event.type) {
    case InputEvent::Type::Move:
      if (touch.phase != TouchPhase::Began) {
        touch.phase = touch.deltaPosition == Vector2(0.f) ? TouchPhase::Stationary : TouchPhase::Moved;
      }
      break;
    case InputEvent::Type::Up: touch.phase = TouchPhase::Ended; break;
    case InputEvent::Type::Cancel: touch.phase = TouchPhase::Canceled; break;
    case InputEvent::Type::Down:
    case InputEvent::Type::KeyDown:
    case InputEvent::Type::KeyUp: break;
  }
  return true;
}

// Any type other than Down or Move counts as a release, so a cancel also lets the button go.
bool InputSystem::ApplyToButton(ButtonState& button, InputEvent::Type type) {
  if (type == InputEvent::Type::Move) return true;
  bool press = type == InputEvent::Type::Down;
  // Repeated presses and releases without a press change nothing and are used up here.
  if (button.held == press) return true;
  if (button.down || button.up) return false;
  button.held = press;
  (press ? button.down : button.up) = true;
  return true;
}

InputSystem::TrackedTouch* InputSystem::FindTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(),
                         [fingerId](const TrackedTouch& t) { return t.touch.fingerId == fingerId; });
  return it == touches_.end() ? nullptr : &*it;
}

Touch InputSystem::GetTouch(int index) const {
  if (index < 0 || index >= touchCount()) return {};
  return touches_[static_cast<size_t>(index)].touch;
}

const InputSystem::ButtonState* InputSystem::Button(int button) const {
  if (button < 0 || button >= static_cast<int>(buttons_.size())) return nullptr;
  return &buttons_[static_cast<size_t>(button)];
}

bool InputSystem::GetMouseButton(int button) const {
  const ButtonState* b = Button(button);
  return b && b->held;
}
bool InputSystem::GetMouseButtonDown(int button) const {
  const ButtonState* b = Button(button);
  return b && b->down;
}
bool InputSystem::GetMouseButtonUp(int button) const {
  const ButtonState* b = Button(button);
  return b && b->up;
}

}  // namespace engine
