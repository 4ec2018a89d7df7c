#pragma once
// One file of stored settings: typed key-value pairs in a SQLite table, mirrored in memory.
// Reads come from the mirror; every write commits at once (WAL, synchronous=NORMAL), so a write that
// returned survives a killed process. A write the file refuses (a full disk, a read-only or locked file)
// stays pending: every later write retries it, and the store's end reports it once if it never landed.
// Not thread-safe: the game uses it from the main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsStore {
 public:
  static constexpr std::chrono::milliseconds kDefaultBusyTimeout{2000};

  // Settings kept in memory only: nothing reaches a file.
  PrefsStore();
  // Opens or creates the store at `file`. A file that is not a healthy store is moved aside to
  // "<file>.corrupt-<UTC time>" and a fresh one is started; when no file can be used at all the store
  // runs in memory only. Either way it logs to the engine log and never fails.
  explicit PrefsStore(const std::filesystem::path& file, std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // A read gives `fallback` when the key is absent or holds another kind of value.
  void SetInt(std::string_view key, std::int32_t value);
  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float fallback) const;
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view fallback) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  struct Setting {
    std::string key;
    std::variant<std::int32_t, float, std::string> value;
  };
  // Every setting held, sorted by key: what a report of the whole store shows.
  std::vector<Setting> List() const;

  // Writes between BeginBatch and the matching EndBatch reach the file together, in one transaction, when
  // the outermost batch ends: a killed process keeps all of them or none. Reads see them at once.
  void BeginBatch();
  void EndBatch();

  // Retries whatever did not reach the file; true when every change made so far is on disk.
  // Always false for a store in memory only.
  bool Save();
  // Full integrity check of the file; false for a store in memory only.
  bool CheckIntegrity();
  bool IsPersistent() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
