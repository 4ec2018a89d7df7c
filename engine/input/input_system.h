#pragma once
// Touches and mouse buttons of the current frame, built once a frame from the events of the current
// source.
//
// One rule joins the two kinds of input, so that game code written for either works with both:
//  - every finger is a touch, and so is the left mouse button while it is held (finger id -1);
//  - mouse button 0 is held while any touch is down, and the mouse position follows the first touch
//    while there is one (it stays where the last touch lifted).
// Each pointer changes state at most once a frame: a press and release that arrive within one frame
// show as Began in this frame and Ended in the next, so no tap goes unseen. Keys follow the same rule.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/input_source.h"
#include "engine/input/touch.h"

namespace engine {

class InputSystem {
 public:
  // Null: no new events arrive.
  void SetSource(std::shared_ptr<InputSource> source) { source_ = std::move(source); }
  const std::shared_ptr<InputSource>& source() const { return source_; }

  void BeginFrame(uint64_t frame);

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Touches keep the order they began in; an index out of range gives a default touch.
  Touch GetTouch(int index) const;
  // Buttons 0 (left), 1 (right), 2 (middle); others read as never pressed.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  Vector2 mousePosition() const { return cursor_; }
  bool GetKey(KeyCode key) const { return Key(key).held; }
  bool GetKeyDown(KeyCode key) const { return Key(key).down; }
  bool GetKeyUp(KeyCode key) const { return Key(key).up; }
  bool mousePresent() const { return source_ && source_->mousePresent(); }

 private:
  struct TrackedTouch {
    Touch touch;
    Vector2 frameStart;  // position when the frame began, for the delta
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  // False when the pointer already changed state this frame and the event has to wait for the next.
  bool Apply(const InputEvent& event);
  bool ApplyToTouch(const InputEvent& event);
  bool ApplyToButton(ButtonState& button, InputEvent::Type type);
  TrackedTouch* FindTouch(int fingerId);
  const ButtonState* Button(int button) const;
  const ButtonState& Key(KeyCode key) const { return keys_[static_cast<size_t>(key)]; }

  std::shared_ptr<InputSource> source_;
  std::vector<TrackedTouch> touches_;
  std::vector<InputEvent> waiting_;
  std::array<ButtonState, 3> buttons_{};
  std::array<ButtonState, kKeyCodeCount> keys_{};
  Vector2 cursor_{0.f};
};

}  // namespace engine
