#pragma once
// Base of everything that lives in a scene, and the weak handle game code holds other objects through.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int64_t GetInstanceID() const { return instanceId_; }

 private:
  int64_t instanceId_;
};

// Who holds what. A component may hold its own object's tree (one car's body, wheels, wings and
// labels; one panel's children) by raw pointer: those parts are made with it and go with it. Anything
// another object owns (another car, the race screen's widgets, the camera's effects) is held by a Ref,
// since that object may be destroyed first.
//
// A handle that reads as empty once its target has been destroyed. The idiom
// `if (auto* car = target.get()) car->...;` never touches a destroyed object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}

  T* get() const { return ptr_.lock().get(); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !ptr_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  const std::weak_ptr<T>& weak() const { return ptr_; }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
