#pragma once
// Interfaces a component implements to hear pointer presses on its widget (or a widget below it in
// the hierarchy); the event system calls the nearest handler up the hierarchy.
#include "engine/core/math.h"

namespace engine {

struct PointerEventData {
  Vector2 position{0.f};  // screen pixels, origin bottom-left
  int pointerId = 0;      // the finger id; -1 for the left mouse button
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Called when the pointer is released over the same handler it was pressed on.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

}  // namespace engine
