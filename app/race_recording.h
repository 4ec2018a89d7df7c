#pragma once
// A recorded race: everything needed to play it again exactly, and how it ended. Kept as JSON lines:
// a header (format, game version, content hash, level, scene, seed, screen, clock and stored settings
// as the race began, and the ads network's settings, seed and draws when the race had one), the length
// of every frame, one line per input event as the engine's input replay writes them, and a last line
// with the frame and event counts, the result and a SHA-256 of everything before it, so that a cut or
// damaged file is told apart from a race.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/race_runner.h"
#include "app/race_settings.h"
#include "engine/core/time.h"
#include "engine/input/input_replay.h"
#include "sdk/ads/ads_config.h"

namespace app {

struct RaceRecording {
  // Raised whenever a change to the file would be misread by an older reader.
  static constexpr int kFormat = 2;

  std::string gameVersion;  // of the game that recorded it
  std::string contentHash;  // of the content the race was built from
  int level = 0;            // as the player numbers it
  std::string scene;        // the gameplay scene the race was built in
  uint32_t seed = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  bool mousePresent = false;
  engine::Clock clock;  // as the race's first frame began
  RaceSettings settings;
  std::vector<float> frameTimes;  // every frame's unscaled length, in order
  engine::InputReplay input;
  RaceResult result;  // as the race stood after its last frame

  // The ads network the race was played with, if any: its settings, its seed, and every draw it made
  // during the race, so that an ad the race used (a revive, nitros) comes out the same again.
  struct Ads {
    sdk::AdsConfig config;
    uint32_t seed = 0;
    std::vector<float> draws;
  };
  std::optional<Ads> ads;
};

// This build's version: the project version and the commit it was built from.
std::string GameVersion();
// SHA-256 over the names and bytes of every file under `dir`, in name order.
std::string ContentHash(const std::filesystem::path& dir);

// `target` itself, or with `intoFolder` (or when `target` is a folder) a new file in that folder, made
// if missing, named after the race's level and the time it was written.
std::filesystem::path RecordingPath(const std::filesystem::path& target, const RaceRecording& recording,
                                    bool intoFolder);
// False with `error` set when the file cannot be written.
bool SaveRecording(const RaceRecording& recording, const std::filesystem::path& file, std::string& error);
// Nullopt with a one-line `error` when the file cannot be read or is not a whole recording of this
// format (cut short, damaged, another kind of file).
std::optional<RaceRecording> LoadRecording(const std::filesystem::path& file, std::string& error);

}  // namespace app
