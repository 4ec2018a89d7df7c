#pragma once
// The process's stored settings. Until Open is called (and after Close) they live in memory only,
// which is what unit tests of game code run on.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/prefs_store.h"

namespace engine {

class PlayerPrefs {
 public:
  // Uses "<dataDir>/prefs.sqlite", creating the folder; what was set in memory before is dropped.
  static void Open(const std::filesystem::path& dataDir);
  static void Close();

  static void SetInt(std::string_view key, std::int32_t value);
  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  static void SetString(std::string_view key, std::string_view value);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Every setting held, sorted by key.
  static std::vector<PrefsStore::Setting> List();
  // Settings that change together (a reward and the level advance, a purchase and its charge) are set
  // inside one Batch: they reach the file in one transaction when the outermost Batch ends, so a killed
  // process keeps all of them or none.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // True when every change so far is on disk (writes go through at once; this retries failed ones).
  static bool Save();
};

}  // namespace engine
