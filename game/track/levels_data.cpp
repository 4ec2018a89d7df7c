/*
 * Grows the level list and answers lookups on it by index. Entries come first, then their modules:
 * a record for an index with no entry is logged and dropped. Type text becomes a kind before it is
 * stored, so text that names no kind is recorded as StraightWay_3.
 */
#include "game/track/levels_data.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/transform.h"

namespace game {
namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

void LevelsData::InitTotalLevels(int totalLevel) {
  for (int k = 1; k <= totalLevel; ++k) {
    // On an empty catalogue number k lands at index k - 1, so Addlevel(0, ...) fills "关卡 1". A
    // second call appends and starts the names at 1 again.
    Levels.push_back({"关卡 " + std::to_string(k), SceneName::VelomarRacing_New, {}});
    engine::EngineLog::Info("init");
  }
}

void LevelsData::Addlevel(int levelNo, std::string_view type, const engine::Transform& _transform) {
  if (levelNo < 0 || levelNo >= static_cast<int>(Levels.size())) {
    engine::Logger::LogError("Addlevel: no catalogue entry " + std::to_string(levelNo) + " for module " +
                             std::string(type));
    return;
  }
  Levels[levelNo].trackData.push_back(
      {GetTrackType(type), _transform.localPosition(), _transform.localEulerAngles(), _transform.localScale()});
}

TrackType LevelsData::GetTrackType(std::string_view type) {
  for (int value = 0; value < kTrackTypeCount; ++value) {
    const auto kind = static_cast<TrackType>(value);
    if (EqualIgnoringCase(ToString(kind), type)) return kind;
  }
  return TrackType::StraightWay_3;
}

TrackType LevelsData::GetTrackType2(std::string_view type) {
  return ParseTrackType(type).value_or(TrackType::StraightWay_3);
}

const LevelsData::Level* LevelsData::GetLevelTackData(int levelNo) const {
  // The pointer goes into Levels, so adding entries can leave it dangling.
  return levelNo >= 0 && levelNo < static_cast<int>(Levels.size()) ? &Levels[levelNo] : nullptr;
}

}  // namespace game
