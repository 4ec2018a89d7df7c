#include "game/track/module_catalogue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/content/enum_names.h"
#include "game/track/track_type.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 2> kPieceNames{"straight", "arc"};
constexpr float kDefaultModuleLength = 30.f;  // units

}  // namespace

std::optional<PieceKind> ParsePieceKind(std::string_view name) {
  return engine::ParseEnumName<PieceKind>(kPieceNames, name);
}

float ModulePiece::Length() const {
  // The absolute value keeps a left arc's length positive: turn -90 at radius 12 gives about 1.571
  // * 12 = 18.85, the same as a right turn.
  return kind == PieceKind::Arc ? std::abs(turn) * engine::Mathf::Deg2Rad * radius : length;
}

const ModuleDescription* ModuleCatalogue::FindModule(std::string_view name) const {
  for (const ModuleDescription& module : modules) {
    if (module.name == name) return &module;
  }
  return nullptr;
}

const FinishDescription* ModuleCatalogue::FindFinish(std::string_view name) const {
  for (const FinishDescription& finish : finishes) {
    if (finish.name == name) return &finish;
  }
  return nullptr;
}

std::vector<std::string> ModuleCatalogue::ModuleNames() {
  std::vector<std::string> names;
  for (int value = 0; value < kTrackTypeCount; ++value) names.emplace_back(ToString(static_cast<TrackType>(value)));
  names.emplace_back(kStartModuleName);
  return names;
}

std::vector<std::string> ModuleCatalogue::FinishNames() {
  std::vector<std::string> names;
  for (int i = 1; i <= kFinishCount; ++i) names.push_back("Finish_" + std::to_string(i));
  return names;
}

bool ModuleCatalogue::IsModuleName(std::string_view name) {
  return name == kStartModuleName || ParseTrackType(name).has_value();
}

bool ModuleCatalogue::IsFinishName(std::string_view name) {
  const std::vector<std::string> names = FinishNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

ModuleDescription ModuleCatalogue::DefaultModule(std::string name) const {
  ModulePiece straight;
  straight.length = kDefaultModuleLength;
  // At the default joinGrade of 0.12 this drops 30 * 0.12 = 3.6, a single slope that has the join
  // grade at both ends.
  straight.drop = kDefaultModuleLength * joinGrade;
  return {std::move(name), {straight}, {}};
}

FinishDescription ModuleCatalogue::DefaultFinish(std::string name) const {
  FinishDescription finish;
  // Copies the name, so it must come before the move below.
  finish.runOut = DefaultModule(name).pieces;
  finish.name = std::move(name);
  // The pool distance counts from the run-out's upstream end, so the 30 units of run-out are added
  // to the default: 30 + 15 = 45.
  finish.poolDistance = kDefaultModuleLength + finish.poolDistance;
  return finish;
}

void ModuleCatalogue::CompleteWithDefaults() {
  for (std::string& name : ModuleNames()) {
    if (!FindModule(name)) modules.push_back(DefaultModule(std::move(name)));
  }
  for (std::string& name : FinishNames()) {
    if (!FindFinish(name)) finishes.push_back(DefaultFinish(std::move(name)));
  }
}

}  // namespace game
