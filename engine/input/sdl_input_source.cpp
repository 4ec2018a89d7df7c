/*
 * Translates SDL events into engine events and queues them until the next poll. Feed filters out
 * duplicates and key repeats, then passes fingers, mouse buttons and keys to their own handlers.
 * Those handlers also remember what is held, which is what lets CancelAll end every open press
 * when the window loses focus.
 */
#include "engine/input/sdl_input_source.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/input/screen.h"

namespace engine {
namespace {
// SDL counts y down from the top: in a window 720 high, y 700 becomes 20.
Vector2 FromWindow(int x, int y) { return {static_cast<float>(x), static_cast<float>(Screen::height() - y)}; }

// SDL gives finger positions as fractions of the window. On 1280 by 720, (0.25, 0.25) becomes
// (320, 540).
Vector2 FromNormalised(float x, float y) {
  return {x * static_cast<float>(Screen::width()), (1.f - y) * static_cast<float>(Screen::height())};
}

// SDL's left, middle, right to the engine's 0 (left), 1 (right), 2 (middle); -1 for others.
int ButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}
// Matches key codes, which follow the keyboard layout, and not physical key positions.
std::optional<KeyCode> KeyOf(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_a: return KeyCode::A;
    case SDLK_d: return KeyCode::D;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    default: return std::nullopt;
  }
}
}  // namespace

void SdlInputSource::Feed(const SDL_Event& event) {
  switch (event.type) {
    // SDL also reports touches as mouse events and the mouse as touches; each arrives once here.
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      FeedMouseButton(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::Down : InputEvent::Type::Up,
                      event.button.button, FromWindow(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;
      cursor_ = FromWindow(event.motion.x, event.motion.y);
      // Sent whether or not a button is held: with none held no touch changes, but InputSystem
      // still moves its cursor.
      queued_.push_back(InputEvent::Move(cursor_, kMouseLeftPointer));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      InputEvent::Type type = event.type == SDL_FINGERDOWN ? InputEvent::Type::Down
                              : event.type == SDL_FINGERUP ? InputEvent::Type::Up
                                                           : InputEvent::Type::Move;
      FeedFinger(type, event.tfinger.touchId, event.tfinger.fingerId, FromNormalised(event.tfinger.x, event.tfinger.y));
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // SDL marks the repeats it generates for a held key with a nonzero count.
      if (event.key.repeat == 0) FeedKey(event.type == SDL_KEYDOWN, event.key.keysym.sym);
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) CancelAll();
      break;
    default: break;
  }
}

// Gives SDL's finger ids small engine numbers that stay fixed while the finger is down. A finger
// is identified by device and id together, as two devices may use the same id.
void SdlInputSource::FeedFinger(InputEvent::Type type, int64_t touchId, int64_t fingerId, Vector2 position) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const Finger& f) { return f.touchId == touchId && f.fingerId == fingerId; });
  if (type == InputEvent::Type::Down) {
    if (it != fingers_.end()) return;
    // The lowest free number, so the first finger on the screen is 0 as game code expects.
    int pointerId = 0;
    // With fingers 0 and 1 down, lifting 0 frees its number: the next finger becomes 0 while the
    // other remains 1.
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointerId == pointerId; })) {
      ++pointerId;
    }
    fingers_.push_back({touchId, fingerId, pointerId, position});
    queued_.push_back(InputEvent::Down(position, pointerId));
    return;
  }
  // A move or release without a known press is dropped, such as one that follows a focus loss.
  if (it == fingers_.end()) return;
  it->position = position;
  queued_.push_back({type, it->pointerId, position});
  // Erased only after the event is queued, because the event takes its number from this entry.
  if (type == InputEvent::Type::Up) fingers_.erase(it);
}

void SdlInputSource::FeedMouseButton(InputEvent::Type type, uint8_t sdlButton, Vector2 position) {
  int button = ButtonIndex(sdlButton);
  if (button < 0) return;
  cursor_ = position;
  // Kept so that CancelAll knows which buttons to end.
  mouseHeld_[static_cast<size_t>(button)] = type == InputEvent::Type::Down;
  queued_.push_back({type, MousePointer(button), position});
}

void SdlInputSource::FeedKey(bool down, int32_t sdlKey) {
  const std::optional<KeyCode> key = KeyOf(sdlKey);
  if (!key) return;
  bool& held = keyHeld_[static_cast<size_t>(*key)];
  // Drops events that change nothing, including the real release of a key that CancelAll has
  // already let go.
  if (held == down) return;
  held = down;
  queued_.push_back(down ? InputEvent::KeyPress(*key) : InputEvent::KeyRelease(*key));
}

void SdlInputSource::CancelAll() {
  // Each finger is canceled at its last reported position, since the focus event carries none.
  for (const Finger& f : fingers_) queued_.push_back(InputEvent::Cancel(f.position, f.pointerId));
  fingers_.clear();
  for (size_t button = 0; button < mouseHeld_.size(); ++button) {
    if (!mouseHeld_[button]) continue;
    mouseHeld_[button] = false;
    // The last known cursor position stands in for the missing one.
    queued_.push_back(InputEvent::Cancel(cursor_, MousePointer(static_cast<int>(button))));
  }
  for (size_t key = 0; key < keyHeld_.size(); ++key) {
    if (!keyHeld_[key]) continue;
    keyHeld_[key] = false;
    // Keys have no cancel event, so game code sees an ordinary release.
    queued_.push_back(InputEvent::KeyRelease(static_cast<KeyCode>(key)));
  }
}

// The frame number is not needed: whatever was fed since the last poll belongs to the frame being
// built.
void SdlInputSource::Poll(uint64_t, std::vector<InputEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

}  // namespace engine
