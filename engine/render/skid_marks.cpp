/*
 * Keeps marks in a ring and links each to the one before it by slot index and serial number.
 * AddSkidMark writes a slot and settles the strip's direction there; BuildGeometry later turns
 * every link that still holds into a quad. Nothing is removed when it fades: old marks stay until
 * their slot is written again.
 */
#include "engine/render/skid_marks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace engine {
namespace {

constexpr float kLift = 0.02f;

}  // namespace

// Two slots at least, because a mark can only join one in a different slot.
SkidMarks::SkidMarks(int capacity) : marks_(static_cast<size_t>(std::max(capacity, 2))) {}

int SkidMarks::AddSkidMark(const Vector3& position, const Vector3& normal, float intensity, int lastIndex,
                           float width) {
  // Written as a negation so that a NaN intensity is turned away too.
  if (!(intensity > 0.f)) return -1;
  const int index = next_;
  next_ = (next_ + 1) % capacity();

  Mark mark;
  mark.position = position;
  mark.normal = Vector::SqrMagnitude(normal) > 1e-8f ? Vector::Normalized(normal) : Vec3::up;
  mark.width = width > 0.f ? width : kDefaultWidth;
  mark.intensity = std::min(intensity, 1.f);
  mark.time = Time::timeAsDouble();
  // Counting starts at 1, which leaves 0 to mean a slot never written.
  mark.serial = ++serial_;
  // The slot being written is the oldest mark; a strip that still points at it is too old to join.
  if (lastIndex >= 0 && lastIndex < capacity() && lastIndex != index) {
    Mark& previous = marks_[static_cast<size_t>(lastIndex)];
    const Vector3 along = position - previous.position;
    if (previous.serial != 0 && Vector::Magnitude(along) <= kMaxJoinDistance) {
      mark.previous = lastIndex;
      mark.previousSerial = previous.serial;
      Vector3 side = Vector::Normalized(Vector::Cross(mark.normal, along));
      mark.side = Vector::SqrMagnitude(side) > 0.f ? side : previous.side;
      // A strip's first mark has no direction until the second arrives, so it takes that one's.
      if (Vector::SqrMagnitude(previous.side) == 0.f) previous.side = mark.side;
    }
  }
  marks_[static_cast<size_t>(index)] = mark;
  return index;
}

const SkidMarks::Mark* SkidMarks::Previous(const Mark& mark) const {
  if (mark.previous < 0) return nullptr;
  const Mark& previous = marks_[static_cast<size_t>(mark.previous)];
  // When the ring has come round and the slot holds a newer mark, the serials differ and the link
  // is dropped, instead of a quad stretching to an unrelated place.
  return previous.serial == mark.previousSerial ? &previous : nullptr;
}

float SkidMarks::Alpha(const Mark& mark, double now) const {
  const float fade = fadeSeconds > 0.f ? fadeSeconds : 1.f;
  const float age = static_cast<float>(now - mark.time);
  // For example, colour alpha 0.85, intensity 0.5 and an age of 3 out of 12 seconds give 0.85 x
  // 0.5 x 0.75, about 0.32.
  return color.a * mark.intensity * Mathf::Clamp01(1.f - age / fade);
}

void SkidMarks::BuildGeometry(double now, std::vector<Vertex>& out) const {
  for (const Mark& mark : marks_) {
    const Mark* previous = mark.serial != 0 ? Previous(mark) : nullptr;
    if (!previous) continue;
    const float alphaFrom = Alpha(*previous, now);
    const float alphaTo = Alpha(mark, now);
    // A quad with one end still visible is kept, fading along its length.
    if (alphaFrom <= 0.f && alphaTo <= 0.f) continue;
    auto corner = [&](const Mark& m, float across, float alpha) {
      Vector3 side = Vector::SqrMagnitude(m.side) > 0.f ? m.side : mark.side;
      return Vertex{m.position + m.normal * kLift + side * (m.width * 0.5f * across),
                    Color{color.r, color.g, color.b, alpha}};
    };
    const Vertex a = corner(*previous, -1.f, alphaFrom);
    const Vertex b = corner(*previous, 1.f, alphaFrom);
    const Vertex c = corner(mark, 1.f, alphaTo);
    const Vertex d = corner(mark, -1.f, alphaTo);
    out.insert(out.end(), {a, b, c, a, c, d});
  }
}

}  // namespace engine
