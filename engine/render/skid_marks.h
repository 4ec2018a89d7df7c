#pragma once
// Tyre marks laid on the ground as strips of quads. Each call adds one mark, joined to the previous mark
// of its strip; marks live in a ring of fixed size, so the oldest are overwritten, and each fades out
// over `fadeSeconds` of game time.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/ui/color.h"

namespace engine {

class SkidMarks final : public Component {
 public:
  static constexpr int kDefaultCapacity = 2048;
  static constexpr float kDefaultWidth = 0.25f;
  // Marks further apart than this are never joined: the car jumped or was moved.
  static constexpr float kMaxJoinDistance = 4.f;

  explicit SkidMarks(int capacity = kDefaultCapacity);

  Color color{0.12f, 0.12f, 0.12f, 0.85f};
  float fadeSeconds = 12.f;

  // Adds a mark at `position` on a surface facing `normal`, joined to the mark `lastIndex` (-1 opens a
  // new strip). Intensity 0..1 sets its opacity. Returns the new mark's index to pass as `lastIndex` next
  // time, or -1 when nothing was added (no intensity), which opens a new strip on the next call.
  int AddSkidMark(const Vector3& position, const Vector3& normal, float intensity, int lastIndex,
                  float width = kDefaultWidth);
  int capacity() const { return static_cast<int>(marks_.size()); }

  struct Vertex {
    Vector3 position;
    Color color;
  };
  // Two triangles for every joined pair of marks still visible at game time `now`, lifted a little off
  // the surface so that they do not flicker into it.
  void BuildGeometry(double now, std::vector<Vertex>& out) const;

 private:
  struct Mark {
    Vector3 position{0.f};
    Vector3 normal{0.f, 1.f, 0.f};
    Vector3 side{0.f};  // unit vector across the strip; zero until the strip has a direction
    float width = kDefaultWidth;
    float intensity = 0.f;
    double time = 0.0;
    uint64_t serial = 0;  // 0: never written
    int previous = -1;
    uint64_t previousSerial = 0;  // tells a joined mark from a later one written over its slot
  };
  const Mark* Previous(const Mark& mark) const;
  float Alpha(const Mark& mark, double now) const;

  std::vector<Mark> marks_;
  int next_ = 0;
  uint64_t serial_ = 0;
};

}  // namespace engine
