// `slide_racer map --level N --out FILE.png`: builds level N (numbered as the player sees it) headless and
// draws it for a level designer: the slide from above and its side elevation along the race path, with
// module boundaries, spawn points and the finish area.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/headless_level.h"
#include "app/map_canvas.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/game_content.h"

namespace app {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 1400;
constexpr float kMargin = 50.f;
constexpr float kTitleHeight = 60.f;
constexpr float kTopHeight = 900.f;
constexpr float kSideHeight = 380.f;
constexpr float kLegendHeight = 90.f;
constexpr float kBoundaryHalfWidth = 5.f;  // world units across the slide

constexpr Rgba kBackground{248, 247, 242};
constexpr Rgba kGround{214, 229, 196};
constexpr Rgba kGroundEdge{150, 175, 130};
// Partly transparent, so the ground drawn before it shows through.
constexpr Rgba kWater{110, 160, 225, 150};
constexpr Rgba kPool{50, 195, 225};
constexpr Rgba kSlideLow{175, 205, 240};
constexpr Rgba kSlideHigh{45, 95, 175};
constexpr Rgba kPath{15, 20, 60};
constexpr Rgba kBoundary{240, 135, 20};
constexpr Rgba kStart{30, 160, 60};
constexpr Rgba kPlayer{220, 30, 30};
constexpr Rgba kAI{170, 40, 200};
constexpr Rgba kInk{40, 40, 40};
constexpr Rgba kGrid{205, 205, 200};

// World rectangle (u right, v up) onto a pixel rectangle, one scale for both axes unless stretched.
struct View {
  float u0, v0, scaleU, scaleV;
  float left, bottom;

  // Spans below 1 count as 1, which avoids dividing by zero. Fitting 100 by 50 units into 1300 by
  // 850 pixels gives scales 13 and 17; with `sameScale` both become 13, and the 200 pixels left in
  // height are split as 100 above and 100 below.
  static View Fit(float u0, float u1, float v0, float v1, float left, float top, float width, float height,
                  bool sameScale) {
    const float spanU = std::max(u1 - u0, 1.f);
    const float spanV = std::max(v1 - v0, 1.f);
    float su = width / spanU;
    float sv = height / spanV;
    if (sameScale) su = sv = std::min(su, sv);
    // Centred in the rectangle.
    const float padU = (width - spanU * su) * 0.5f;
    const float padV = (height - spanV * sv) * 0.5f;
    return {u0, v0, su, sv, left + padU, top + height - padV};
  }
  // World v grows upwards and pixel y downwards, so height is subtracted from the bottom edge.
  Vector2 operator()(float u, float v) const { return {left + (u - u0) * scaleU, bottom - (v - v0) * scaleV}; }
};

// `t` must be within 0..1, or the channels could leave the byte range: from 175 to 45 at 0.5 gives
// 110. The result is opaque whatever the inputs' alpha.
Rgba Mix(Rgba a, Rgba b, float t) {
  const auto lerp = [t](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>(x + (y - x) * t); };
  return {lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), 255};
}

struct Triangle {
  Vector3 a, b, c;
  // The mean height of the corners, used both to order the triangles and to shade them.
  float height() const { return (a.y + b.y + c.y) / 3.f; }
};

// Takes the mesh of the "Slide" child of each module, moved into world space. Modules without that
// child, a renderer or a mesh add nothing.
std::vector<Triangle> SlideTriangles(const std::vector<const engine::Transform*>& modules) {
  std::vector<Triangle> triangles;
  for (const engine::Transform* module : modules) {
    const engine::Transform* slide = module->Find("Slide");
    const auto* renderer = slide ? slide->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->mesh) continue;
    const engine::RenderMesh& mesh = *renderer->mesh;
    // Written as i + 2 < size so that an empty index list, or a leftover of one or two indices, is
    // not read past its end.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      triangles.push_back({slide->TransformPoint(mesh.vertices[mesh.indices[i]]),
                           slide->TransformPoint(mesh.vertices[mesh.indices[i + 1]]),
                           slide->TransformPoint(mesh.vertices[mesh.indices[i + 2]])});
    }
  }
  // Lowest first, so that where the slide passes over itself the higher part is painted last and
  // stays visible.
  std::sort(triangles.begin(), triangles.end(),
            [](const Triangle& x, const Triangle& y) { return x.height() < y.height(); });
  return triangles;
}

// The top face of a box collider in world space, and the heights of its top and bottom.
struct Box {
  std::vector<Vector3> corners;
  float top = 0.f;
  float bottom = 0.f;
  bool found = false;
};

// Looks up the named child and its box collider; when either is absent, `found` stays false and
// callers skip the part.
Box BoxOf(const engine::Transform& anchor, std::string_view part) {
  Box box;
  const engine::Transform* child = anchor.Find(part);
  const auto* collider = child ? child->gameObject().GetComponent<engine::BoxCollider>() : nullptr;
  if (!collider) return box;
  const Vector3 c = collider->center();
  const Vector3 h = collider->size() * 0.5f;
  // The corners run round the rim in order, as DrawPolygon's fan needs. The second value of a
  // corner is used for z, because the face is horizontal in the collider's own space.
  for (const Vector2 corner : {Vector2{-1, -1}, Vector2{1, -1}, Vector2{1, 1}, Vector2{-1, 1}}) {
    box.corners.push_back(child->TransformPoint({c.x + corner.x * h.x, c.y + h.y, c.z + corner.y * h.z}));
  }
  // Measured at the middle of the face, so for a tilted box this is the centre's height, not that
  // of the highest corner.
  box.top = child->TransformPoint({c.x, c.y + h.y, c.z}).y;
  box.bottom = child->TransformPoint({c.x, c.y - h.y, c.z}).y;
  box.found = true;
  return box;
}

// Cuts the name at the first "(Clone)": "Bend(Clone)" is listed as "Bend".
std::string ModuleName(const engine::GameObject& module) {
  std::string name = module.name();
  const size_t clone = name.find("(Clone)");
  return clone == std::string::npos ? name : name.substr(0, clone);
}

// Running length at each path point, with the same indices as the path: steps of 3 and 4 units
// give 0, 3, 7. The repeated closing points add nothing, so the last value is the whole length.
std::vector<float> Distances(const std::vector<Vector3>& path) {
  std::vector<float> along(path.size(), 0.f);
  for (size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + engine::Vector::Distance(path[i - 1], path[i]);
  return along;
}

// Compares in three dimensions and keeps the first of equally near points. An empty path gives 0,
// which is no valid index, so the path must have points before the result is used to read it.
size_t NearestPoint(const std::vector<Vector3>& path, const Vector3& to) {
  size_t best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (size_t i = 0; i < path.size(); ++i) {
    const float d = engine::Vector::Distance(path[i], to);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

// A fan from corner 0, for convex shapes with corners in ring order: four corners make triangles
// 0-1-2 and 0-2-3. Fewer than three draw nothing. Only x and z are used, as seen from above.
void DrawPolygon(MapCanvas& canvas, const View& view, const std::vector<Vector3>& corners, Rgba color) {
  for (size_t i = 2; i < corners.size(); ++i) {
    canvas.FillTriangle(view(corners[0].x, corners[0].z), view(corners[i - 1].x, corners[i - 1].z),
                        view(corners[i].x, corners[i].z), color);
  }
}

// Lays out and draws the picture for one finished level. The constructor gathers the geometry
// once; Draw then only reads it, so it can be repeated. The object refers to the level and its
// path rather than copying them, so the level must outlive it.
class LevelMap {
 public:
  LevelMap(const HeadlessLevel& level, int shownLevel)
      : level_(level), shownLevel_(shownLevel), path_(level.path()), along_(Distances(path_)) {
    for (const game::TobogganModule* module : level.modules()) modules_.push_back(&module->transform());
    if (const game::TobogganModule* finish = level.finish()) {
      pool_ = BoxOf(finish->transform(), "Pool");
      water_ = BoxOf(finish->transform(), "Water");
      ground_ = BoxOf(finish->transform(), "Ground");
    }
    // A copy, so that the finish anchor's slide is drawn too without being added to the modules
    // that are counted, numbered and marked with boundaries.
    std::vector<const engine::Transform*> surfaces = modules_;
    if (level.finish()) surfaces.push_back(&level.finish()->transform());
    triangles_ = SlideTriangles(surfaces);
  }

  MapCanvas Draw() const {
    // The bands add up to 60 + 900 + 380 + 90 + 50 = 1480 pixels. The side view starts at 60 + 900
    // + 25 = 985 and the legend at 1390, so changing a band height moves what lies below it.
    const float height = kTitleHeight + kTopHeight + kSideHeight + kLegendHeight + kMargin;
    MapCanvas canvas(kWidth, static_cast<int>(height), kBackground);
    DrawTitle(canvas);
    DrawTopView(canvas, kTitleHeight);
    DrawSideView(canvas, kTitleHeight + kTopHeight + kMargin * 0.5f);
    DrawLegend(canvas, kTitleHeight + kTopHeight + kSideHeight + kMargin);
    return canvas;
  }

 private:
  void DrawTitle(MapCanvas& canvas) const {
    const std::string kind = !level_.premade()   ? "generated"
                             : level_.fellBack() ? "premade, template missing: generated"
                                                 : "premade";
    const float drop = path_.empty() ? 0.f : path_.front().y - path_.back().y;
    char title[256];
    // snprintf cuts the title to the buffer's size instead of overrunning it.
    std::snprintf(title, sizeof title, "Level %d (%s): %zu modules, race path %.0f units over %zu points, drop %.0f",
                  shownLevel_, kind.c_str(), modules_.size(), level_.pathLength(), path_.size(), drop);
    canvas.Text(kMargin, 20.f, title, 2.5f, kInk);
  }

  // Painted from back to front: ground, water, pool, slide, path, boundaries, cars, then the scale
  // bar and caption. A changed order would hide the later marks.
  void DrawTopView(MapCanvas& canvas, float top) const {
    // The limits start inside out, at plus and minus infinity, so the first point sets all four.
    float minX = std::numeric_limits<float>::infinity(), maxX = -minX, minZ = minX, maxZ = -minX;
    const auto extend = [&](const Vector3& p) {
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    };
    for (const Triangle& t : triangles_) extend(t.a), extend(t.b), extend(t.c);
    for (const Vector3& p : path_) extend(p);
    // The pool counts towards the extent but the water does not, so a wide sheet of water cannot
    // shrink the slide; the clip cuts it off at the frame.
    for (const Vector3& p : pool_.corners) extend(p);
    const float pad = 10.f;
    const View view = View::Fit(minX - pad, maxX + pad, minZ - pad, maxZ + pad, kMargin, top, kWidth - 2 * kMargin,
                                kTopHeight - kMargin, true);
    canvas.FillRect(kMargin, top, kWidth - kMargin, top + kTopHeight - kMargin, kGround);
    canvas.SetClip(kMargin, top, kWidth - kMargin, top + kTopHeight - kMargin);

    if (water_.found) DrawPolygon(canvas, view, water_.corners, kWater);
    if (pool_.found) DrawPolygon(canvas, view, pool_.corners, kPool);
    const float low = path_.empty() ? 0.f : path_.back().y;
    // At least one unit above `low`, so a flat path does not make the shade divide by zero.
    const float high = path_.empty() ? 1.f : std::max(path_.front().y, low + 1.f);
    for (const Triangle& t : triangles_) {
      // 0 at the path's end and 1 at its start: between heights 0 and 100, a triangle at 25 gets
      // 0.25. Slide walls can reach past both ends, hence the clamp that Mix depends on.
      const float shade = std::clamp((t.height() - low) / (high - low), 0.f, 1.f);
      canvas.FillTriangle(view(t.a.x, t.a.z), view(t.b.x, t.b.z), view(t.c.x, t.c.z),
                          Mix(kSlideLow, kSlideHigh, shade));
    }
    for (size_t i = 1; i < path_.size(); ++i) {
      canvas.Line(view(path_[i - 1].x, path_[i - 1].z), view(path_[i].x, path_[i].z), 1.5f, kPath);
    }
    DrawBoundaries(canvas, view);
    DrawSpawns(canvas, [&view](const Vector3& p) { return view(p.x, p.z); });
    DrawScaleBar(canvas, view, top + kTopHeight - kMargin - 20.f);
    canvas.Text(kMargin + 6.f, top + 6.f, "Top view (x right, z up), the slide darker where it is higher", 2.f, kInk);
    // The side view and legend lie outside this rectangle and would not show if the clip stayed
    // on.
    canvas.ClearClip();
  }

  // Draws a short line across the slide at each module's origin, at right angles to the path
  // there. Needs a path with at least one point.
  void DrawBoundaries(MapCanvas& canvas, const View& view) const {
    // Numbered from the start, as a car meets them.
    for (size_t m = 0; m < modules_.size(); ++m) {
      const Vector3 origin = modules_[m]->position();
      const size_t i = NearestPoint(path_, origin);
      // The direction is taken from the neighbours on both sides of the nearest point; at the ends
      // of the path the point itself stands in for the one that does not exist.
      const Vector3 next = path_[std::min(i + 1, path_.size() - 1)];
      const Vector3 previous = path_[i > 0 ? i - 1 : 0];
      Vector3 across = engine::Vector::Cross(engine::Vector::Normalized(next - previous), engine::Vec3::up);
      // A vertical stretch, or neighbours at the same position, gives no sideways direction, so
      // the world's right is used.
      if (engine::Vector::SqrMagnitude(across) < 1e-6f) across = engine::Vec3::right;
      across = engine::Vector::Normalized(across) * kBoundaryHalfWidth;
      canvas.Line(view(origin.x - across.x, origin.z - across.z), view(origin.x + across.x, origin.z + across.z), 2.5f,
                  kBoundary);
      // The list runs from the finish, so the index is turned round: with 15 modules, index 0 is
      // number 15 and index 14 is number 1.
      const size_t number = modules_.size() - m;
      // 1.6 times the half width puts the label 8 units from the centre, 3 beyond the end of the
      // line.
      const Vector2 label = view(origin.x + across.x * 1.6f, origin.z + across.z * 1.6f);
      canvas.Text(label.x, label.y - 6.f, std::to_string(number), 2.f, kBoundary);
    }
  }

  // Shared by both views; `project` turns a world position into a pixel in the view being drawn.
  template <class Project>
  void DrawSpawns(MapCanvas& canvas, Project project) const {
    if (!path_.empty()) {
      canvas.Disc(project(path_.front()), 7.f, kStart);
      canvas.Disc(project(path_.back()), 7.f, kInk);
      // A smaller disc in the background colour turns the dark one into a ring that marks the
      // path's end.
      canvas.Disc(project(path_.back()), 4.f, kBackground);
    }
    for (const SpawnPoint& spawn : level_.spawns()) {
      if (!spawn.player) canvas.Disc(project(spawn.position), 3.5f, kAI);
    }
    // A second pass, so the player's dot lies on top of AI cars placed close to it.
    for (const SpawnPoint& spawn : level_.spawns()) {
      if (spawn.player) canvas.Disc(project(spawn.position), 4.5f, kPlayer);
    }
  }

  void DrawScaleBar(MapCanvas& canvas, const View& view, float y) const {
    float units = 10.f;
    // Keeps the last length that fits in 300 pixels, so the candidates must stay in rising order.
    // At 2 pixels a unit, 100 takes 200 pixels and 200 would take 400, so the bar shows 100 units.
    // If not even 50 fits, it stays at 10.
    for (float candidate : {50.f, 100.f, 200.f, 500.f}) {
      if (candidate * view.scaleU <= 300.f) units = candidate;
    }
    const float x = kMargin + 16.f;
    canvas.FillRect(x, y, x + units * view.scaleU, y + 4.f, kInk);
    canvas.Text(x, y - 16.f, std::to_string(static_cast<int>(units)) + " units", 2.f, kInk);
  }

  // Unrolls the race path: horizontally the distance travelled, vertically the world height.
  // Things off the path, such as modules and cars, are placed at the distance of their nearest
  // path point.
  void DrawSideView(MapCanvas& canvas, float top) const {
    const float length = along_.empty() ? 0.f : along_.back();
    const float end = std::max(length, 1.f);
    // The pool lies past the path's end along the run-out.
    float poolNear = end, poolFar = end;
    if (pool_.found && !path_.empty()) {
      float nearest = std::numeric_limits<float>::infinity(), farthest = 0.f;
      for (const Vector3& corner : pool_.corners) {
        // Horizontal distance from the path's end to a pool corner. With a path of 400 units and
        // corners 12 to 40 away, the pool is drawn from 412 to 440.
        const float d = std::hypot(corner.x - path_.back().x, corner.z - path_.back().z);
        nearest = std::min(nearest, d), farthest = std::max(farthest, d);
      }
      poolNear = end + nearest;
      poolFar = end + farthest;
    }
    // Without a ground collider the ground is taken to lie 8 units below the path's end.
    const float groundTop = ground_.found ? ground_.top : (path_.empty() ? 0.f : path_.back().y - 8.f);
    const float high = path_.empty() ? 1.f : path_.front().y;
    const float floor = groundTop - 4.f;
    // The axes are scaled separately to fill the band, so slopes look steeper or flatter than they
    // are.
    const View view = View::Fit(-10.f, poolFar + 10.f, floor, high + 6.f, kMargin, top, kWidth - 2 * kMargin,
                                kSideHeight - kMargin, false);
    canvas.Text(kMargin + 6.f, top - 16.f, "Side elevation: height along the race path", 2.f, kInk);

    for (float d = 0.f; d <= poolFar; d += 100.f) {
      canvas.Line(view(d, floor), view(d, high + 6.f), 1.f, kGrid);
      const Vector2 at = view(d, floor);
      canvas.Text(at.x - 8.f, at.y + 6.f, std::to_string(static_cast<int>(d)), 1.6f, kInk);
    }
    // Height lines every 10 units, or every 50 once the range passes 150, so that the labels do
    // not crowd.
    const float step = high - floor > 150.f ? 50.f : 10.f;
    // Starts at the first multiple of the step not below the floor: a floor of -12 with step 10
    // starts at -10.
    for (float h = std::ceil(floor / step) * step; h <= high + 6.f; h += step) {
      canvas.Line(view(-10.f, h), view(poolFar + 10.f, h), 1.f, kGrid);
      const Vector2 at = view(-10.f, h);
      canvas.Text(at.x - 40.f, at.y - 5.f, std::to_string(static_cast<int>(h)), 1.6f, kInk);
    }
    canvas.FillRect(view(-10.f, groundTop).x, view(-10.f, groundTop).y, view(poolFar + 10.f, floor).x,
                    view(poolFar + 10.f, floor).y, kGround);
    canvas.Line(view(-10.f, groundTop), view(poolFar + 10.f, groundTop), 2.f, kGroundEdge);
    if (pool_.found) {
      // The pool spans from its surface to the ground's top. FillRect sorts its corners, so it
      // does not matter which of the two is higher.
      const Vector2 a = view(poolNear, pool_.top);
      const Vector2 b = view(poolFar, groundTop);
      canvas.FillRect(a.x, a.y, b.x, b.y, kPool);
    }
    for (size_t m = 0; m < modules_.size(); ++m) {
      const float d = along_[NearestPoint(path_, modules_[m]->position())];
      canvas.Line(view(d, groundTop), view(d, high + 6.f), 1.5f, kBoundary);
    }
    for (size_t i = 1; i < path_.size(); ++i) {
      canvas.Line(view(along_[i - 1], path_[i - 1].y), view(along_[i], path_[i].y), 2.f, kPath);
    }
    DrawSpawns(canvas, [this, &view](const Vector3& p) {
      // A car keeps its own height, so one placed above or below the path shows that gap.
      return view(along_.empty() ? 0.f : along_[NearestPoint(path_, p)], p.y);
    });
  }

  void DrawLegend(MapCanvas& canvas, float top) const {
    float x = kMargin;
    const auto key = [&](Rgba color, const std::string& text) {
      canvas.Disc({x + 6.f, top + 8.f}, 6.f, color);
      // Moves on by the width just drawn: a text of 100 pixels puts the next dot 18 + 100 + 14 =
      // 132 pixels further right.
      x += 18.f + canvas.Text(x + 16.f, top + 2.f, text, 1.8f, kInk) + 14.f;
    };
    key(kStart, "start of the path");
    key(kPlayer, "player's car");
    key(kAI, "AI cars");
    key(kBoundary, "module boundary, numbered from the start");
    key(kPool, "goal pool");
    key(kWater, "water");
    key(kInk, "end of the path");
    std::string list = "Modules from the start:";
    // The list is stored finish first, so it is walked backwards. The test comes before the
    // decrement, which lets the unsigned index reach 0 and stop without wrapping.
    for (size_t m = modules_.size(); m-- > 0;) {
      list += " " + std::to_string(modules_.size() - m) + " " + ModuleName(modules_[m]->gameObject());
    }
    // Wrapped at the picture's width.
    float y = top + 30.f;
    std::string line;
    size_t start = 0;
    while (start < list.size()) {
      // The search starts one past `start` because words after the first carry their leading
      // space: "Modules from" splits into "Modules" and " from".
      size_t next = list.find(' ', start + 1);
      if (next == std::string::npos) next = list.size();
      const std::string word = list.substr(start, next - start);
      if (MapCanvas::TextWidth(line + word, 2.f) > kWidth - 2 * kMargin) {
        canvas.Text(kMargin, y, line, 2.f, kInk);
        y += 18.f;
        // Drops the leading space, so that a wrapped line begins flush with the margin.
        line = word.substr(1);
      } else {
        line += word;
      }
      start = next;
    }
    // The loop draws a line only when the next word overflows it, so the last one is still waiting
    // here.
    canvas.Text(kMargin, y, line, 2.f, kInk);
  }

  const HeadlessLevel& level_;
  int shownLevel_;
  const std::vector<Vector3>& path_;
  std::vector<float> along_;
  std::vector<const engine::Transform*> modules_;  // finish first
  std::vector<Triangle> triangles_;
  Box pool_, water_, ground_;
};

// Returns 2 when the level number is out of range and 1 when the level cannot be built or the
// picture cannot be saved. Content errors are printed but do not stop the drawing by themselves.
int DrawMap(int shownLevel, const std::string& out, const CommandContext& context) {
  engine::EngineLog::SetQuiet(true);
  const scenes::GameContent content = scenes::GameContent::Load(context.contentDir);
  for (const engine::ContentError& error : content.errors) std::fprintf(stderr, "%s\n", error.ToString().c_str());
  const int levelCount = static_cast<int>(content.levels->Levels.size());
  if (shownLevel < 1 || shownLevel > levelCount) {
    std::fprintf(stderr, "map: --level must be from 1 to %d\n", levelCount);
    return 2;
  }
  // The player counts from 1 and the catalogue from 0.
  const HeadlessLevel level(content, shownLevel - 1);
  for (const std::string& error : level.errors()) std::fprintf(stderr, "level %d: %s\n", shownLevel, error.c_str());
  // Checked before drawing, since a ready level has at least three path points and the boundaries
  // index into the path.
  if (!level.ready()) {
    std::fprintf(stderr, "map: level %d built no race path\n", shownLevel);
    return 1;
  }
  // The LevelMap is a temporary; the canvas owns its pixels and keeps nothing of it.
  const MapCanvas canvas = LevelMap(level, shownLevel).Draw();
  std::string problem;
  if (!canvas.Save(out, problem)) {
    std::fprintf(stderr, "map: cannot write %s: %s\n", out.c_str(), problem.c_str());
    return 1;
  }
  std::printf("level %d: %zu modules, race path %.0f units over %zu points, %zu cars; map written to %s\n", shownLevel,
              level.modules().size(), level.pathLength(), level.path().size(), level.spawns().size(), out.c_str());
  return 0;
}

}  // namespace

void AddMapCommand(CLI::App& cli, CommandContext& context) {
  CLI::App* command = cli.add_subcommand("map", "Draw a level from above and from the side as a PNG picture");
  // The options write into these while parsing, after this function has returned, so the callback
  // shares ownership to keep them alive.
  auto level = std::make_shared<int>(0);
  auto out = std::make_shared<std::string>();
  command->add_option("--level", *level, "Level as the player numbers it, from 1")->check(WholeNumber)->required();
  command->add_option("--out", *out, "PNG file to write")->required();
  command->callback([&context, level, out] { context.exitCode = DrawMap(*level, *out, context); });
}

}  // namespace app
