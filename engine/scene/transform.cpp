/*
 * Local position, rotation and scale are the source of truth here, and world values are worked out
 * from them through the parent chain. World setters convert their input into the parent's space
 * and store it as local values. Every change to the stored pose ends in a fresh tick of a shared
 * clock and drops what was kept in the subtree, so later reads rebuild it. Const getters fill
 * those kept fields on demand, which means that a read can write to this transform and its
 * parents. A root answers straight from its local values.
 */
#include "engine/scene/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = Quat::Normalize(q);
  Touch();
}

void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  TouchScale();
}

Vector3 Transform::localEulerAngles() const { return Quat::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quat::Euler(euler)); }

// Computed as the parent chain would compute it on every read, so a kept pose is the same to the bit.
void Transform::EnsureWorldPose() const {
  if (kept_ & kWorldPose) return;
  if (parent_) {
    // The parent goes first because its worldRotation_ and worldScale_ are read directly below.
    // This also sets the bit on a root, without which ForgetKept would stop there and leave this
    // child stale.
    parent_->EnsureWorldPose();
    worldPosition_ = parent_->TransformPoint(localPosition_);
    worldRotation_ = parent_->worldRotation_ * localRotation_;
    // Multiplied per axis with no regard to rotation between the levels, so under a turned,
    // unevenly scaled parent this is only an approximation.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  kept_ |= kWorldPose;
}

void Transform::ForgetKept() {
  // Relies on a child never keeping something while its parent keeps nothing. After a grandchild
  // is read, moving the root clears all three levels; moving it again before another read returns
  // here at once.
  if (!kept_) return;
  kept_ = 0;
  for (Transform* child : children_) child->ForgetKept();
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  EnsureWorldPose();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  if (!parent_) return localRotation_;
  EnsureWorldPose();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  EnsureWorldPose();
  return worldScale_;
}

Vector3 Transform::LocalPositionFor(const Vector3& world) const {
  return parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::LocalRotationFor(const Quaternion& world) const {
  // Solves parent * local = world for local; the inverse has to stand on the left because
  // quaternion products do not commute.
  return parent_ ? Quat::Inverse(parent_->rotation()) * world : world;
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(LocalPositionFor(p)); }

void Transform::SetRotation(const Quaternion& q) { SetLocalRotation(LocalRotationFor(q)); }

// One change, not two: the parent's pose that both are read against stays as it is.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  localPosition_ = LocalPositionFor(p);
  localRotation_ = Quat::Normalize(LocalRotationFor(q));
  Touch();
}

Vector3 Transform::eulerAngles() const { return Quat::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Quat::Euler(euler)); }

void Transform::SetForward(const Vector3& direction) { SetRotation(Quat::LookRotation(direction)); }

// Adding a zero leaves every value but -0 as it is; rotating and scaling the origin by finite values
// gives zeros.
bool Transform::OriginIsPosition() const {
  const auto keeps = [](float v) { return v != 0.f || !std::signbit(v); };
  const auto finite = [](float v) { return std::isfinite(v); };
  return keeps(localPosition_.x) && keeps(localPosition_.y) && keeps(localPosition_.z) && finite(localScale_.x) &&
         finite(localScale_.y) && finite(localScale_.z) && finite(localRotation_.w) && finite(localRotation_.x) &&
         finite(localRotation_.y) && finite(localRotation_.z);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  // This cannot loop: position() asks the parent to transform localPosition_, never this
  // transform.
  if (originIsPosition_ && local.x == 0.f && local.y == 0.f && local.z == 0.f) return position();
  // Scale, then rotation, then offset. Unrotated at (1, 0, 0) with scale 2, the local point (3, 0,
  // 0) becomes (7, 0, 0).
  Vector3 inParent = localPosition_ + Quat::Rotate(localRotation_, localScale_ * local);
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  // The outermost parent is undone first, then each level removes offset, rotation and scale, the
  // reverse of TransformPoint.
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quat::Rotate(Quat::Inverse(localRotation_), inParent - localPosition_);
  // An axis scaled to zero maps every local value to the same place, so 0 is returned instead of
  // dividing.
  auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
  return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
          safeDiv(unrotated.z, localScale_.z)};
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return Quat::Rotate(rotation(), local); }

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quat::Rotate(Quat::Inverse(rotation()), world);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  Vector3 v = Quat::Rotate(localRotation_, localScale_ * local);
  return parent_ ? parent_->TransformVector(v) : v;
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // A Self delta is rotated but not scaled: one unit forward moves one world unit even at scale 5.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion turn = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the other branch multiplies on
    // the left to turn about the world's.
    SetLocalRotation(localRotation_ * turn);
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
  Vector3 direction = worldTarget - position();
  // A target at the transform's own position gives no direction, so the rotation stays as it is.
  if (Vector::SqrMagnitude(direction) > 0.f) SetRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // The walk starts at newParent itself, so parenting to oneself is refused too, before anything
  // has changed.
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before detaching, while the old parent still contributes to them.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // Under a zero parent scale no local value can restore the world scale, so it is stored
    // undivided. Otherwise world scale 2 under parent scale 4 becomes 0.5.
    auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : v; };
    SetLocalScale({safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                   safeDiv(worldScale.z, parentScale.z)});
  }
  // Needed even when the local values were left alone: a new parent changes the world pose and
  // scale, so both versions must advance and kept values below must go.
  TouchScale();
  gameObject_.OnParentChanged();
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  // World values kept in this subtree were built on the old parent. No tick is taken here;
  // SetParent takes it once the new link is in place.
  ForgetKept();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
  for (Transform* child : children_) {
    if (child->gameObject().name() == childName) return child;
  }
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &other) return true;
  }
  return false;
}

namespace {
// One counter serves all transforms, so ticks from different objects can be compared with max.
uint64_t& PoseClock() {
  static uint64_t clock = 0;
  return clock;
}
}  // namespace

// Every change takes a fresh tick, so the newest tick along the parent chain changes whenever any pose
// along it does, including re-parenting.
void Transform::Touch() {
  version_ = ++PoseClock();
  originIsPosition_ = OriginIsPosition();
  ForgetKept();
}

void Transform::TouchScale() {
  // Touch must run first, since it puts the new tick in version_.
  Touch();
  scaleVersion_ = version_;
}

uint64_t Transform::poseVersion() const {
  if (!parent_) return version_;
  if (!(kept_ & kPoseVersion)) {
    chainVersion_ = std::max(version_, parent_->poseVersion());
    kept_ |= kPoseVersion;
    // A root returns early above and never marks itself, so the child marks it; otherwise a change
    // at the root would not reach this kept value.
    parent_->kept_ |= kPoseVersion;
  }
  return chainVersion_;
}

uint64_t Transform::scaleVersion() const {
  if (!parent_) return scaleVersion_;
  if (!(kept_ & kScaleVersion)) {
    chainScaleVersion_ = std::max(scaleVersion_, parent_->scaleVersion());
    kept_ |= kScaleVersion;
    parent_->kept_ |= kScaleVersion;
  }
  return chainScaleVersion_;
}

uint64_t Transform::poseVersionRelativeTo(const Transform* ancestor) const {
  uint64_t version = 0;
  const Transform* t = this;
  for (; t && t != ancestor; t = t->parent_) version = std::max(version, t->version_);
  // The ancestor's own movement is left out, but its scale counts because it stretches the offsets
  // below. With ticks 4 here, 7 on the middle parent, and 9 for the ancestor's pose but 3 for its
  // scale, the result is 7.
  return t ? std::max(version, t->scaleVersion()) : version;
}

}  // namespace engine
