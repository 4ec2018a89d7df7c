#pragma once
// Designer-facing descriptions of the slide modules and finish anchors: each centre line is a run of
// straight and arc pieces, each with its own drop, over one cross-section shared by the whole slide so
// that neighbouring modules meet edge to edge. Every module starts and ends at the join grade, so a joint
// that only turns a module about the vertical still lines its slope up with its neighbour's. Lengths,
// heights and widths are in units, turns in degrees.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "game/common/module_spot.h"

namespace game {

enum class PieceKind { Straight, Arc };

std::optional<PieceKind> ParsePieceKind(std::string_view name);

struct ModulePiece {
  PieceKind kind = PieceKind::Straight;
  float length = 0.f;  // straights
  float turn = 0.f;    // arcs: degrees, positive turns right seen from above
  float radius = 0.f;  // arcs
  float drop = 0.f;    // height lost over the piece

  // Along the centre line.
  float Length() const;
};

struct CrossSection {
  float width = 6.f;  // rim crest to rim crest
  float rimHeight = 0.8f;
  float rimWidth = 0.7f;  // the sideways run of each rim's rise
};

struct ModuleDescription {
  std::string name;
  std::vector<ModulePiece> pieces;  // upstream to downstream
  std::vector<ModuleSpot> spots;
};

// A finish anchor: a short run-out where the race path ends, the goal pool past its lip, and the ground
// and water that lie under the whole slide.
struct FinishDescription {
  std::string name;
  std::vector<ModulePiece> runOut;
  // The pool starts `poolDistance` past the run-out's upstream end, the race path's last point.
  float poolDistance = 15.f;
  float poolDrop = 2.5f;  // its surface below that point
  float poolWidth = 24.f;
  float poolLength = 30.f;
  float groundDepth = 8.f;  // the ground's top below the anchor's origin
  float groundSize = 3000.f;
  // Water surface centre in the anchor's space, and its extent (y is the depth).
  engine::Vector3 waterCenter{0.f, -6.5f, 0.f};
  engine::Vector3 waterSize{100.f, 1.f, 100.f};
};

struct ModuleCatalogue {
  static constexpr std::string_view kStartModuleName = "Start_Module";
  static constexpr int kFinishCount = 4;

  float joinGrade = 0.12f;    // drop per unit of length at every module's ends
  float markerSpacing = 3.f;  // aimed at; each module divides its length evenly
  CrossSection crossSection;
  std::vector<ModuleDescription> modules;  // every slide kind and the start module
  std::vector<FinishDescription> finishes;

  const ModuleDescription* FindModule(std::string_view name) const;
  const FinishDescription* FindFinish(std::string_view name) const;

  // Every module name a complete catalogue holds: the 13 kinds in their order, then the start module.
  static std::vector<std::string> ModuleNames();
  // "Finish_1" .. "Finish_4".
  static std::vector<std::string> FinishNames();
  static bool IsModuleName(std::string_view name);
  static bool IsFinishName(std::string_view name);

  // What stands in for a module or finish a faulty file lacks: a plain straight, and that as a run-out.
  ModuleDescription DefaultModule(std::string name) const;
  FinishDescription DefaultFinish(std::string name) const;
  // Adds a stand-in for every module and finish name it lacks.
  void CompleteWithDefaults();
};

}  // namespace game
