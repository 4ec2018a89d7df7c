/*
 * Forwards static settings calls to one process-wide PrefsStore held in a slot. The slot starts
 * empty, and the first call that finds it so puts a memory-only store there. Open and Close both
 * empty the slot; Open then fills it with a file-backed store if the folder can be made.
 */
#include "engine/prefs/player_prefs.h"

#include <memory>
#include <system_error>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {
namespace {

// Built on first use, so calls made during static initialisation also find it ready.
std::unique_ptr<PrefsStore>& Slot() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

PrefsStore& Store() {
  auto& store = Slot();
  if (!store) store = std::make_unique<PrefsStore>();
  return *store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& dataDir) {
  // The old store goes first, so its last write attempt ends before another opens, and a failure
  // below leaves memory only.
  Slot().reset();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    EngineLog::Error("Cannot create data folder " + dataDir.string() + " (" + ec.message() +
                     "); settings are kept in memory only");
    return;
  }
  Slot() = std::make_unique<PrefsStore>(dataDir / "prefs.sqlite");
}

void PlayerPrefs::Close() { Slot().reset(); }

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  return Store().GetString(key, defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
std::vector<PrefsStore::Setting> PlayerPrefs::List() { return Store().List(); }
bool PlayerPrefs::Save() { return Store().Save(); }

// The depth count lives in the current store, so a Batch must end before Open or Close replaces
// that store.
PlayerPrefs::Batch::Batch() { Store().BeginBatch(); }
PlayerPrefs::Batch::~Batch() { Store().EndBatch(); }

}  // namespace engine
