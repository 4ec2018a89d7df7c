#pragma once
// Position, rotation and scale of a game object, relative to its parent.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return gameObject_; }

  const Vector3& localPosition() const { return localPosition_; }
  const Quaternion& localRotation() const { return localRotation_; }
  const Vector3& localScale() const { return localScale_; }
  void SetLocalPosition(const Vector3& p);
  void SetLocalRotation(const Quaternion& q);
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const;
  void SetLocalEulerAngles(const Vector3& euler);

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const;
  void SetEulerAngles(const Vector3& euler);

  Vector3 forward() const { return Quat::Rotate(rotation(), Vec3::forward); }
  Vector3 right() const { return Quat::Rotate(rotation(), Vec3::right); }
  Vector3 up() const { return Quat::Rotate(rotation(), Vec3::up); }
  void SetForward(const Vector3& direction);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const;
  Vector3 InverseTransformDirection(const Vector3& world) const;
  Vector3 TransformVector(const Vector3& local) const;

  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vec3::up);

  Transform* parent() const { return parent_; }
  // Keeps the world pose unless worldPositionStays is false.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view childName) const;  // direct child by name
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform& other) const;

  // Bumped on every pose change of this transform or an ancestor; physics uses it to notice teleports.
  uint64_t poseVersion() const;
  // The newest pose change of this transform and its parents below `ancestor` (of all of them when
  // `ancestor` is none of them), or of the scale anywhere above: what moves it relative to `ancestor`.
  // Versions are ticks of one clock, so a change anywhere gives a newer value.
  uint64_t poseVersionRelativeTo(const Transform* ancestor) const;
  // Bumped on every scale or parent change of this transform or an ancestor.
  uint64_t scaleVersion() const;

 private:
  friend class GameObject;
  friend class Scene;
  void DetachFromParent();
  void Touch();
  void TouchScale();
  // The local values that put this transform at a world position or rotation under its parent.
  Vector3 LocalPositionFor(const Vector3& world) const;
  Quaternion LocalRotationFor(const Quaternion& world) const;
  // The world pose and the versions along the parent chain are kept once read, until this transform or
  // an ancestor changes. What a transform keeps its parent keeps too (a root's bits say that its
  // children may keep them), so a change stops walking down at the first transform keeping nothing.
  enum KeptPart : uint8_t { kWorldPose = 1, kPoseVersion = 2, kScaleVersion = 4 };
  void EnsureWorldPose() const;
  void ForgetKept();
  // Whether the chain maps this transform's origin onto its position to the bit (it would only add
  // zeros there), so that TransformPoint of the origin may answer with the kept position.
  bool OriginIsPosition() const;

  GameObject& gameObject_;
  Vector3 localPosition_{0.f};
  Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
  Vector3 localScale_{1.f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  uint64_t scaleVersion_ = 0;  // the tick of the last scale or parent change
  mutable uint8_t kept_ = 0;   // KeptPart bits
  bool originIsPosition_ = true;
  mutable uint64_t chainVersion_ = 0;
  mutable uint64_t chainScaleVersion_ = 0;
  mutable Vector3 worldPosition_{0.f};
  mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
  mutable Vector3 worldScale_{1.f};
};

}  // namespace engine
