#include "game/track/module_catalogue_json.h"

#include <algorithm>
#include <cstdio>

namespace game {

using engine::JsonNode;

namespace {

// Piece values a faulty entry falls back to.
constexpr float kFallbackLength = 10.f;  // units
constexpr float kFallbackTurn = 90.f;    // degrees
constexpr float kFallbackRadius = 12.f;  // units

// What one piece, module or finish may ask for: past these a module would take more markers, mesh and
// time to build than any slide needs (a spiral of four loops is the largest turn).
constexpr float kLongestPiece = 200.f;    // units
constexpr float kLargestTurn = 1440.f;    // degrees
constexpr float kWidestRadius = 100.f;    // units
constexpr float kSteepestGrade = 1.f;     // units of drop per unit of length
constexpr float kLongestModule = 1000.f;  // units
constexpr size_t kMostPieces = 16;
constexpr size_t kMostSpots = 16;
constexpr float kFinestMarkerSpacing = 0.5f;    // units
constexpr float kCoarsestMarkerSpacing = 20.f;  // units
constexpr float kSteepestJoin = 0.5f;           // units of drop per unit of length
constexpr float kWidestSlide = 30.f;            // units
constexpr float kHighestRim = 5.f;              // units
constexpr float kFarthestPool = 100.f;          // units
constexpr float kLargestPool = 500.f;           // units
constexpr float kDeepestGround = 1000.f;        // units
constexpr float kLargestGround = 20000.f;       // units
constexpr float kFarthestWater = 10000.f;       // units

std::string Number(float value) { return engine::NumberText(value); }

// A required number above `floor` (exclusive) and at most `ceiling`: lengths, drops, sizes.
float Above(const JsonNode& node, std::string_view key, float floor, float ceiling, float fallback,
            std::string_view what = {}) {
  const std::optional<JsonNode> member = node.Member(key, true);
  if (!member) return fallback;
  const std::optional<float> value = member->Get<float>();
  if (!value) return fallback;
  // The floor itself is refused and the ceiling accepted, so a length of 0 fails against a floor
  // of 0. The text in what replaces the bare number when the floor is derived, as in "must be more
  // than the slide's width, found 5".
  if (*value <= floor) {
    member->Report("must be more than " + (what.empty() ? Number(floor) : std::string(what)) + ", found " +
                   Number(*value));
    return fallback;
  }
  if (*value > ceiling) {
    member->Report("must be at most " + Number(ceiling) + ", found " + Number(*value));
    return fallback;
  }
  return *value;
}

float Within(const JsonNode& node, std::string_view key, float min, float max, float fallback) {
  return node.RequiredWithin(key, min, max, fallback);
}


std::optional<PieceKind> ReadPieceKind(const JsonNode& node) {
  const std::optional<JsonNode> member = node.Member("kind", true);
  if (!member) return std::nullopt;
  const std::optional<std::string> name = member->Get<std::string>();
  if (!name) return std::nullopt;
  const std::optional<PieceKind> kind = ParsePieceKind(*name);
  if (!kind) member->Report("unknown kind \"" + *name + "\"");
  return kind;
}

// Always yields a piece, so the results stay in step with the JSON nodes for CheckEndGrades. A
// node that fails before its kind is known gives a straight of 10 units falling at the join grade,
// 10 * 0.12 = 1.2 by default.
ModulePiece ReadPiece(const JsonNode& node, const ModuleCatalogue& catalogue) {
  ModulePiece piece;
  piece.length = kFallbackLength;
  piece.drop = kFallbackLength * catalogue.joinGrade;
  if (!node.IsObject()) return piece;
  const std::optional<PieceKind> kind = ReadPieceKind(node);
  if (!kind) return piece;
  piece.kind = *kind;
  if (piece.kind == PieceKind::Straight) {
    node.RejectUnknownMembers({"kind", "length", "drop"});
    piece.length = Above(node, "length", 0.f, kLongestPiece, kFallbackLength);
  } else {
    node.RejectUnknownMembers({"kind", "turn", "radius", "drop"});
    piece.turn = kFallbackTurn;
    if (const std::optional<JsonNode> turn = node.Member("turn", true)) {
      // A turn that cannot be used becomes 90. Zero lies inside the range, so it needs its own
      // test: an arc without turn would have length 0, and the grade check divides by the length.
      const float degrees = turn->GetWithin(-kLargestTurn, kLargestTurn).value_or(kFallbackTurn);
      if (degrees == 0.f) turn->Report("must not be 0: a straight piece says so");
      else piece.turn = degrees;
    }
    // The inner rim would fold over itself on a tighter arc.
    const float halfWidth = catalogue.crossSection.width * 0.5f;
    // The fallback has to pass the same limit on a wide slide: width 6 gives max(12, 6) = 12,
    // while width 30 has a half width of 15 and gives max(12, 30) = 30.
    piece.radius = Above(node, "radius", halfWidth, kWidestRadius, std::max(kFallbackRadius, 2.f * halfWidth),
                         "half the slide's width (" + Number(halfWidth) + ")");
  }
  // Set last because Length() needs the final length, or turn and radius. A 90 degree arc of
  // radius 12 is about 18.85 long, so its drop may reach 18.85 and falls back to 18.85 * 0.12 =
  // 2.26.
  piece.drop = Above(node, "drop", 0.f, piece.Length() * kSteepestGrade, piece.Length() * catalogue.joinGrade);
  return piece;
}

// The height profile meets the join grade at both ends; a much flatter end piece would have to climb.
void CheckEndGrades(const std::vector<JsonNode>& nodes, const std::vector<ModulePiece>& pieces, float joinGrade) {
  // With a join grade of 0.12 the limit is 0.04: an end piece of 10 units dropping 0.3 has grade
  // 0.03 and is reported.
  const float flattest = joinGrade / 3.f;
  for (const size_t i : {size_t{0}, pieces.size() - 1}) {
    const float grade = pieces[i].drop / pieces[i].Length();
    if (grade >= flattest) continue;
    if (const std::optional<JsonNode> drop = nodes[i].Member("drop", false)) {
      drop->Report("grade " + Number(grade) + " is too flat beside the join grade " + Number(joinGrade) +
                   " (at least " + Number(flattest) + ")");
    }
    // First and last are the same piece here, so stopping avoids a second report.
    if (pieces.size() == 1) break;
  }
}

// An empty result tells the caller to use its default run. It comes from a missing or empty list
// and from one that is too long as a whole, not from a single bad piece, which ReadPiece replaces.
std::vector<ModulePiece> ReadPieces(const JsonNode& owner, std::string_view key, const ModuleCatalogue& catalogue) {
  const std::optional<JsonNode> member = owner.Member(key, true);
  if (!member) return {};
  const std::vector<JsonNode> nodes = member->ElementsAtMost(kMostPieces, "pieces");
  std::vector<ModulePiece> pieces;
  float length = 0.f;
  for (const JsonNode& node : nodes) {
    pieces.push_back(ReadPiece(node, catalogue));
    length += pieces.back().Length();
  }
  if (pieces.empty()) {
    if (member->value().is_array()) member->Report("no pieces");
    return {};
  }
  // Needed besides the limits on each piece and on their count: 16 straights of 200 units would
  // run 3200.
  if (length > kLongestModule) {
    member->Report("the pieces run " + Number(length) + " units, at most " + Number(kLongestModule));
    return {};
  }
  CheckEndGrades(nodes, pieces, catalogue.joinGrade);
  return pieces;
}

CrossSection ReadCrossSection(const JsonNode& root) {
  CrossSection section;
  const std::optional<JsonNode> node = root.RequiredObject("crossSection");
  if (!node) return section;
  node->RejectUnknownMembers({"width", "rimHeight", "rimWidth"});
  section.width = Above(*node, "width", 0.f, kWidestSlide, section.width);
  section.rimHeight = Above(*node, "rimHeight", 0.f, kHighestRim, section.rimHeight);
  const float halfWidth = section.width * 0.5f;
  // Each rim may take up at most half the width, so the two cannot overlap. The fallback shrinks
  // on a narrow slide: width 6 keeps 0.7, width 1 gives min(0.7, 0.25) = 0.25.
  section.rimWidth = Within(*node, "rimWidth", 0.f, halfWidth, std::min(section.rimWidth, halfWidth * 0.5f));
  return section;
}

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The entry's name when it is one of `names` and not yet taken; otherwise reported and empty.
std::optional<std::string> ReadName(const JsonNode& node, const std::vector<std::string>& names,
                                    const std::vector<std::string>& taken, std::string_view what) {
  const std::optional<JsonNode> member = node.Member("name", true);
  if (!member) return std::nullopt;
  const std::optional<std::string> name = member->Get<std::string>();
  if (!name) return std::nullopt;
  if (!Listed(names, *name)) {
    member->Report("unknown " + std::string(what) + " \"" + *name + "\"");
    return std::nullopt;
  }
  // The first of two entries with one name stands; the second is dropped, because taken holds the
  // names already stored.
  if (Listed(taken, *name)) {
    member->Report(std::string(what) + " \"" + *name + "\" is listed twice");
    return std::nullopt;
  }
  return name;
}

void ReadModules(const JsonNode& root, ModuleCatalogue& catalogue) {
  const std::vector<std::string> names = ModuleCatalogue::ModuleNames();
  std::vector<std::string> taken;
  const std::optional<JsonNode> list = root.Member("modules", true);
  if (list) {
    for (const JsonNode& node : list->Elements()) {
      if (!node.IsObject()) continue;
      node.RejectUnknownMembers({"name", "pieces", "spots"});
      const std::optional<std::string> name = ReadName(node, names, taken, "module");
      std::vector<ModulePiece> pieces = ReadPieces(node, "pieces", catalogue);
      std::vector<ModuleSpot> spots;
      const std::optional<JsonNode> spotList = node.Member("spots", false);
      for (const JsonNode& spot : spotList ? spotList->ElementsAtMost(kMostSpots, "spots") : std::vector<JsonNode>{}) {
        if (!spot.IsObject()) continue;
        spot.RejectUnknownMembers({"kind", "at", "offset"});
        spots.push_back(ReadModuleSpot(spot, catalogue.crossSection.width * 0.5f));
      }
      if (!name) continue;
      taken.push_back(*name);
      ModuleDescription module = catalogue.DefaultModule(*name);
      if (!pieces.empty()) module.pieces = std::move(pieces);
      module.spots = std::move(spots);
      catalogue.modules.push_back(std::move(module));
    }
  }
  // An entry refused for its name counts as missing too, so a misspelt module gives both an
  // unknown name and a missing one. Without an array the names are not listed one by one.
  if (!list || !list->value().is_array()) return;
  for (const std::string& name : names) {
    if (!Listed(taken, name)) list->Report("missing module \"" + name + "\"");
  }
}

FinishDescription ReadFinish(const JsonNode& node, std::string name, const ModuleCatalogue& catalogue) {
  FinishDescription finish;
  finish.name = std::move(name);
  finish.runOut = ReadPieces(node, "runOut", catalogue);
  // Filled in before the length is summed, since the pool's limits below are measured from the
  // run-out in use.
  if (finish.runOut.empty()) finish.runOut = catalogue.DefaultFinish(finish.name).runOut;
  float runOutLength = 0.f;
  for (const ModulePiece& piece : finish.runOut) runOutLength += piece.Length();

  if (const std::optional<JsonNode> pool = node.RequiredObject("pool")) {
    pool->RejectUnknownMembers({"distance", "drop", "width", "length"});
    // With a run-out of 30 units the distance must be above 30 and at most 130, and falls back to
    // max(15, 31) = 31, so that the pool does not begin on the run-out.
    finish.poolDistance =
        Above(*pool, "distance", runOutLength, runOutLength + kFarthestPool,
              std::max(finish.poolDistance, runOutLength + 1.f), "the run-out's length (" + Number(runOutLength) + ")");
    finish.poolDrop = Above(*pool, "drop", 0.f, kFarthestPool, finish.poolDrop);
    finish.poolWidth =
        Above(*pool, "width", catalogue.crossSection.width, kLargestPool, finish.poolWidth, "the slide's width");
    finish.poolLength = Above(*pool, "length", 0.f, kLargestPool, finish.poolLength);
  }
  if (const std::optional<JsonNode> ground = node.RequiredObject("ground")) {
    ground->RejectUnknownMembers({"depth", "size"});
    // Read after the pool, whose drop is the floor here: with a drop of 4 a depth of 4 is refused
    // and 4.5 is kept.
    finish.groundDepth =
        Above(*ground, "depth", finish.poolDrop, kDeepestGround, finish.groundDepth, "the pool's drop");
    finish.groundSize = Above(*ground, "size", 0.f, kLargestGround, finish.groundSize);
  }
  if (const std::optional<JsonNode> water = node.RequiredObject("water")) {
    water->RejectUnknownMembers({"center", "size"});
    const engine::Vector3 far{kFarthestWater};
    finish.waterCenter = water->RequiredWithin("center", -far, far, finish.waterCenter);
    if (const std::optional<JsonNode> size = water->Member("size", true)) {
      // The range starts at 0, so flat boxes are ruled out by the second test. One bad side
      // rejects all three, and the previous size stays.
      const engine::Vector3 extent = size->GetWithin(engine::Vector3{0.f}, far).value_or(finish.waterSize);
      if (extent.x > 0.f && extent.y > 0.f && extent.z > 0.f) finish.waterSize = extent;
      else size->Report("every side must be more than 0");
    }
  }
  return finish;
}

void ReadFinishes(const JsonNode& root, ModuleCatalogue& catalogue) {
  const std::vector<std::string> names = ModuleCatalogue::FinishNames();
  std::vector<std::string> taken;
  const std::optional<JsonNode> list = root.Member("finishes", true);
  if (list) {
    for (const JsonNode& node : list->Elements()) {
      if (!node.IsObject()) continue;
      node.RejectUnknownMembers({"name", "runOut", "pool", "ground", "water"});
      const std::optional<std::string> name = ReadName(node, names, taken, "finish");
      FinishDescription finish = ReadFinish(node, name.value_or(""), catalogue);
      if (!name) continue;
      taken.push_back(*name);
      catalogue.finishes.push_back(std::move(finish));
    }
  }
  if (!list || !list->value().is_array()) return;
  for (const std::string& name : names) {
    if (!Listed(taken, name)) list->Report("missing finish \"" + name + "\"");
  }
}

}  // namespace

// The object test is left to the caller, as in ReadModules. A slide 6 units wide gives a halfWidth
// of 3 and so offsets from -3 to 3.
ModuleSpot ReadModuleSpot(const JsonNode& node, float halfWidth) {
  ModuleSpot spot;
  spot.kind = node.RequiredKind("kind", ParseSpotKind, spot.kind);
  spot.at = Within(node, "at", 0.f, 1.f, spot.at);
  spot.offset = Within(node, "offset", -halfWidth, halfWidth, spot.offset);
  return spot;
}

ModuleCatalogue ReadModuleCatalogue(const JsonNode& root) {
  ModuleCatalogue catalogue;
  if (root.IsObject()) {
    root.RejectUnknownMembers({"joinGrade", "markerSpacing", "crossSection", "modules", "finishes"});
    catalogue.joinGrade = Above(root, "joinGrade", 0.f, kSteepestJoin, catalogue.joinGrade);
    catalogue.markerSpacing =
        Within(root, "markerSpacing", kFinestMarkerSpacing, kCoarsestMarkerSpacing, catalogue.markerSpacing);
    catalogue.crossSection = ReadCrossSection(root);
    ReadModules(root, catalogue);
    ReadFinishes(root, catalogue);
  }
  catalogue.CompleteWithDefaults();
  return catalogue;
}

ModuleCatalogue LoadModuleCatalogue(const std::filesystem::path& path, engine::JsonReader& reader) {
  const std::optional<nlohmann::json> document = reader.Load(path);
  if (document) return ReadModuleCatalogue(reader.Root(*document));
  ModuleCatalogue catalogue;
  catalogue.CompleteWithDefaults();
  return catalogue;
}

}  // namespace game
