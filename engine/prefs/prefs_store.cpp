/*
 * Keeps typed settings in a map in memory and copies changes to a SQLite table when a file is
 * open. The constructor connects, checks the file and loads its rows; a damaged file is renamed
 * and a fresh one is started. A setter or delete updates the map first, then notes the key as
 * pending and writes it, or holds it until the outermost batch ends. Reads use the map alone, so
 * they still work when the file can't be opened or written. Failed writes stay pending and are
 * tried again by later writes, Save and the destructor.
 */
#include "engine/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <limits>
#include <set>
#include <system_error>
#include <unordered_map>
#include <variant>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The variant index is the value of the kind column.
using Value = std::variant<std::int32_t, float, std::string>;
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// The is_transparent tag, together with equal_to<>, lets the map look up a string_view without
// building a std::string for it.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};
using Values = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct CloseDb {
  // The _v2 close waits for statements that are still alive. Connect relies on this when Fail
  // closes the database while its local lookup statement still exists.
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

// The value column has no declared type, so SQLite stores what is bound without converting it: the
// string "42" stays text and passes the type check in ReadValue.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kFindTable = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'";
// Kind and value are replaced together, so a key that held an int can be set to a string without
// leaving a mismatched row.
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";

// NotAStore makes the constructor move the file aside and start afresh. Unavailable, for instance
// a locked file, leaves it in place and keeps the settings in memory.
enum class Outcome { Ready, NotAStore, Unavailable };

// Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The reset readies the statement for its next use and ends any lock it holds. The result is taken
// from the step, before the reset.
bool StepDone(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  return rc == SQLITE_DONE;
}

// Returns SQLITE_OK and sets `ok`, or the error that stopped the check.
int RunIntegrityCheck(sqlite3* db, bool& ok) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &raw, nullptr);
  Statement check(raw);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(check.get());
  // An error goes back as its own code rather than as a failed check, so that the caller can tell
  // a busy file from a damaged one.
  if (rc != SQLITE_ROW) return rc;
  const auto* first = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
  // A sound database gives exactly one row, "ok"; problems come as rows of text. The text is
  // compared before the second step, which invalidates the pointer.
  ok = first && std::string_view(first) == "ok" && sqlite3_step(check.get()) == SQLITE_DONE;
  return SQLITE_OK;
}

// Fills `value` from a row when the stored value fits its kind. SQLite keeps a NaN as NULL, so a NULL
// float reads back as NaN.
bool ReadValue(int kind, sqlite3_stmt* row, int column, Value& value) {
  // Read before the column calls below, because SQLite leaves the type undefined once a value has
  // been converted.
  const int type = sqlite3_column_type(row, column);
  switch (kind) {
    case kInt: {
      const sqlite3_int64 number = sqlite3_column_int64(row, column);
      // Read as 64 bits so that a number too large for the variant is refused, not cut short:
      // 2147483648 is one past the limit and fails.
      if (type != SQLITE_INTEGER || number < std::numeric_limits<std::int32_t>::min() ||
          number > std::numeric_limits<std::int32_t>::max()) {
        return false;
      }
      value = static_cast<std::int32_t>(number);
      return true;
    }
    case kFloat:
      if (type != SQLITE_NULL && type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                  : static_cast<float>(sqlite3_column_double(row, column));
      return true;
    case kString: {
      if (type != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
      // The length comes from SQLite, not from a terminator, so text with a zero byte inside
      // survives. Bytes are asked for after the text, since fetching the text may convert it.
      value = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
      return true;
    }
    default: return false;
  }
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  // The stamp takes 16 characters and a terminator, so it fits.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Appends without a path separator: "prefs.sqlite" and "-wal" give "prefs.sqlite-wal", the name
// SQLite itself uses.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

// Renames the store and its WAL companions to a name no file has yet; nothing is overwritten or deleted.
bool MoveAside(const fs::path& file, fs::path& movedTo, std::string& reason) {
  std::error_code ec;
  const fs::path base = WithSuffix(file, ".corrupt-" + UtcStamp());
  movedTo = base;
  // The stamp only resolves to a second, so a taken name gets "-2", then "-3" and so on. The
  // "-wal" name is tested too, because the companion moves along with the file.
  for (int n = 2; fs::exists(movedTo, ec) || fs::exists(WithSuffix(movedTo, "-wal"), ec); ++n) {
    movedTo = WithSuffix(base, "-" + std::to_string(n));
  }
  fs::rename(file, movedTo, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // SQLite finds these files by name, so a "-wal" left behind would be taken for the new store's
  // own. Failing here returns false, and the constructor then opens no new file beside the
  // leftover.
  for (const char* companion : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, companion);
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, WithSuffix(movedTo, companion), ec);
    if (ec) {
      reason = "moving " + from.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

}  // namespace

struct PrefsStore::State {
  fs::path file;
  // Declared before the statements, so it is destroyed after them. It is null for a memory-only
  // store, and the write paths test it for that.
  Db db;
  Statement upsert;
  Statement erase;
  Statement eraseAll;
  Values values;
  // Changes the file has not taken yet (a write failed); every later write and Save retry them, and the
  // store's end reports them once if they never made it.
  std::set<std::string, std::less<>> unsaved;
  // The table must be emptied before the current values are written, because a DeleteAll has not
  // reached the file yet.
  bool unsavedClear = false;
  bool failureReported = false;
  std::string lastError;  // why the last write failed, taken before a rollback replaces it
  // Keys changed inside an open batch, written when the outermost batch ends.
  std::set<std::string, std::less<>> batched;
  int batchDepth = 0;

  Outcome Connect(std::chrono::milliseconds busyTimeout, std::string& reason);
  Outcome Fail(int rc, std::string& reason);
  bool Prepare(const char* sql, Statement& statement, int& rc);
  bool PrepareWrites(int& rc);
  int Load();
  bool Persist(std::string_view key);
  bool WritePending();
  void ReportFailure();
  void Flush(std::string_view key);
  void Store(std::string_view key, Value value);
  bool Exec(const char* sql) { return sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  // Gives null both for a missing key and for one of another kind: after SetInt("x", 3),
  // GetFloat("x", 1.f) returns 1.f although HasKey("x") is true.
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }
};

Outcome PrefsStore::State::Fail(int rc, std::string& reason) {
  // The message belongs to the connection, so it is copied before the connection closes. Clearing
  // everything below leaves the state fit for a second Connect or for use in memory, with no
  // half-loaded rows.
  reason = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
  upsert.reset();
  erase.reset();
  eraseAll.reset();
  db.reset();
  values.clear();
  return IsDamage(rc) ? Outcome::NotAStore : Outcome::Unavailable;
}

// On failure SQLite sets the raw pointer to null, so the statement ends up empty and `rc` says
// why.
bool PrefsStore::State::Prepare(const char* sql, Statement& statement, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  statement.reset(raw);
  return rc == SQLITE_OK;
}

Outcome PrefsStore::State::Connect(std::chrono::milliseconds busyTimeout, std::string& reason) {
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails. Owning it before the test gets it
  // closed and lets Fail read its message.
  db.reset(raw);
  if (rc != SQLITE_OK) return Fail(rc, reason);
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), static_cast<int>(busyTimeout.count()));

  // Every test that can reject the file runs before anything writes to it, so that a file moved aside
  // keeps its bytes.
  bool healthy = false;
  // Opening does not read the file's contents, so a file that is no database is first noticed
  // here.
  rc = RunIntegrityCheck(db.get(), healthy);
  if (rc != SQLITE_OK) return Fail(rc, reason);
  if (!healthy) {
    const Outcome outcome = Fail(SQLITE_CORRUPT, reason);
    reason = "integrity check failed";
    return outcome;
  }
  Statement lookup;
  if (!Prepare(kFindTable, lookup, rc)) return Fail(rc, reason);
  rc = sqlite3_step(lookup.get());
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc, reason);
  const bool hasTable = rc == SQLITE_ROW;
  // SQLite refuses to switch into WAL mode while another statement is running, and a lookup that
  // found its row is still running.
  lookup.reset();
  // A "prefs" table of another layout is not ours.
  if (hasTable && !PrepareWrites(rc)) {
    // A missing column gives a plain SQL error, which Fail would class as Unavailable, so its
    // result is replaced to have the file moved aside.
    Fail(rc, reason);
    return Outcome::NotAStore;
  }

  for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL"}) {
    rc = sqlite3_exec(db.get(), pragma, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(rc, reason);
  }
  if (!hasTable) {
    rc = sqlite3_exec(db.get(), kCreateTable, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK || !PrepareWrites(rc)) return Fail(rc, reason);
  }
  rc = Load();
  return rc == SQLITE_DONE ? Outcome::Ready : Fail(rc, reason);
}

// Stops at the first failure, so `rc` keeps the code of the statement that failed. On an existing
// table this also tests that the needed columns and the unique key are there.
bool PrefsStore::State::PrepareWrites(int& rc) {
  return Prepare(kUpsert, upsert, rc) && Prepare(kDelete, erase, rc) && Prepare(kDeleteAll, eraseAll, rc);
}

// Returns SQLITE_DONE once every row is in `values`.
int PrefsStore::State::Load() {
  Statement select;
  int rc = SQLITE_OK;
  if (!Prepare(kSelectAll, select, rc)) return rc;
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
    Value value;
    // A row that does not fit is left in the file but not in the map, so getters return their
    // fallback for it until the key is set again.
    if (ReadValue(sqlite3_column_int(select.get(), 1), select.get(), 2, value)) {
      values.insert_or_assign(std::move(key), std::move(value));
    } else {
      EngineLog::Warning("Ignoring stored setting '" + key + "' in " + file.string() +
                         ": its value does not match its kind");
    }
  }
  return rc;
}

// Writes what the map holds now: a key no longer there has its row deleted. Pending sets therefore
// need only keys, and a key set to 1, 2 and 3 in a batch costs one write, of 3. SQLITE_STATIC
// makes no copy, so the bound bytes must stay put until the step in this call is done.
bool PrefsStore::State::Persist(std::string_view key) {
  const auto it = values.find(key);
  if (it == values.end()) {
    sqlite3_bind_text(erase.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return StepDone(erase.get());
  }
  sqlite3_stmt* statement = upsert.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, static_cast<int>(it->second.index()));
  std::visit(
      [statement](const auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          sqlite3_bind_int(statement, 3, value);
        } else if constexpr (std::is_same_v<T, float>) {
          // Widening to double is exact, so the float read back equals the one stored.
          sqlite3_bind_double(statement, 3, value);
        } else {
          sqlite3_bind_text(statement, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        }
      },
      it->second);
  return StepDone(statement);
}

// Writes every pending change in one transaction; true when the file holds them all.
bool PrefsStore::State::WritePending() {
  if (!db) return false;
  if (unsaved.empty() && !unsavedClear) return true;
  // A lone change commits by itself; several go in one transaction so that they land together.
  const bool single = unsaved.size() == 1 && !unsavedClear;
  // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here and
  // not halfway through the changes.
  if (!single && !Exec("BEGIN IMMEDIATE")) {
    lastError = sqlite3_errmsg(db.get());
    return false;
  }
  bool written = true;
  if (unsavedClear) {
    // After a clear the whole map is written, not just the pending keys. Deleted keys need no
    // work, as their rows are already gone.
    written = StepDone(eraseAll.get());
    for (auto it = values.begin(); written && it != values.end(); ++it) written = Persist(it->first);
  } else {
    for (auto it = unsaved.begin(); written && it != unsaved.end(); ++it) written = Persist(*it);
  }
  if (written && !single) written = Exec("COMMIT");
  if (!written) {
    lastError = sqlite3_errmsg(db.get());
    // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail. The
    // pending sets are untouched, so a retry repeats the whole group.
    if (!single) Exec("ROLLBACK");
    return false;
  }
  unsaved.clear();
  unsavedClear = false;
  // Ends the spell of failures, so the next one is logged again.
  failureReported = false;
  return true;
}

// Once per spell of failures: every later write retries, and the store's end reports what stayed lost.
void PrefsStore::State::ReportFailure() {
  if (failureReported) return;
  failureReported = true;
  const std::string what = unsavedClear          ? "clear the settings in"
                           : unsaved.size() == 1 ? "write setting '" + *unsaved.begin() + "' to"
                                                 : "write " + std::to_string(unsaved.size()) + " settings together to";
  EngineLog::Error("Could not " + what + " " + file.string() + ": " + lastError +
                   "; kept in memory and written again with the next change or on Save");
}

// Expects the map to be up to date already. Inside a batch the key is only noted; otherwise it is
// written at once, along with whatever failed earlier.
void PrefsStore::State::Flush(std::string_view key) {
  if (!db) return;
  if (batchDepth > 0) {
    if (!batched.contains(key)) batched.emplace(key);
    return;
  }
  // Testing first avoids building a std::string for a key that is already pending.
  if (!unsaved.contains(key)) unsaved.emplace(key);
  if (!WritePending()) ReportFailure();
}

// The map changes before the file, so getters see the new value even when the write fails.
void PrefsStore::State::Store(std::string_view key, Value value) {
  values.insert_or_assign(std::string(key), std::move(value));
  Flush(key);
}

PrefsStore::PrefsStore() : state_(std::make_unique<State>()) {}

PrefsStore::PrefsStore(const fs::path& file, std::chrono::milliseconds busyTimeout)
    : state_(std::make_unique<State>()) {
  state_->file = file;
  std::string reason;
  Outcome outcome = state_->Connect(busyTimeout, reason);
  if (outcome == Outcome::NotAStore) {
    fs::path movedTo;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError)) {
      EngineLog::Error("Stored settings " + file.string() + " are unreadable (" + reason +
                       ") and could not be moved aside (" + moveError + "); settings are kept in memory only");
      return;
    }
    EngineLog::Warning("Stored settings " + file.string() + " were unreadable (" + reason + "); moved them to " +
                       movedTo.string() + " and started with empty settings");
    // Tried once more only. The old name is free now, so this creates an empty store; should it
    // fail as well, nothing further is moved.
    outcome = state_->Connect(busyTimeout, reason);
  }
  if (outcome != Outcome::Ready) {
    EngineLog::Error("Cannot open stored settings " + file.string() + " (" + reason +
                     "); settings are kept in memory only");
  }
}

PrefsStore::~PrefsStore() {
  State& s = *state_;
  if (!s.db || s.WritePending()) return;
  // With a clear pending, the whole map would have had to be rewritten, so every setting in it
  // counts: three values give "Lost 3 settings (and a clearing of the store)".
  const std::size_t lost = s.unsavedClear ? s.values.size() : s.unsaved.size();
  EngineLog::Error("Lost " + std::to_string(lost) + (lost == 1 ? " setting" : " settings") +
                   (s.unsavedClear ? " (and a clearing of the store)" : "") + " that could not be written to " +
                   s.file.string() + ": " + s.lastError);
}

void PrefsStore::SetInt(std::string_view key, std::int32_t value) { state_->Store(key, value); }
void PrefsStore::SetFloat(std::string_view key, float value) { state_->Store(key, value); }
void PrefsStore::SetString(std::string_view key, std::string_view value) { state_->Store(key, std::string(value)); }

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const auto* value = state_->Find<std::int32_t>(key);
  return value ? *value : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
  const auto* value = state_->Find<float>(key);
  return value ? *value : fallback;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  const auto* value = state_->Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool PrefsStore::HasKey(std::string_view key) const { return state_->values.contains(key); }

std::vector<PrefsStore::Setting> PrefsStore::List() const {
  std::vector<Setting> settings;
  settings.reserve(state_->values.size());
  for (const auto& [key, value] : state_->values) settings.push_back({key, value});
  // The map has no order of its own. Its keys are unique, so comparing keys alone fixes the
  // result.
  std::sort(settings.begin(), settings.end(), [](const Setting& a, const Setting& b) { return a.key < b.key; });
  return settings;
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = state_->values.find(key);
  if (it != state_->values.end()) state_->values.erase(it);
  // Runs even when the map lacks the key, since the file may hold a row that Load skipped.
  state_->Flush(key);
}

void PrefsStore::DeleteAll() {
  State& s = *state_;
  s.values.clear();
  // Keys noted earlier have no values left to write, and emptying the table covers their rows.
  s.unsaved.clear();
  s.batched.clear();
  if (!s.db) return;
  s.unsavedClear = true;
  if (!s.WritePending()) s.ReportFailure();
}

void PrefsStore::BeginBatch() { ++state_->batchDepth; }

void PrefsStore::EndBatch() {
  State& s = *state_;
  // An unmatched call does nothing. With two nested batches the first end takes the depth from 2
  // to 1 and returns; the second reaches 0 and writes.
  if (s.batchDepth == 0 || --s.batchDepth > 0 || s.batched.empty()) return;
  auto keys = std::move(s.batched);
  // A moved-from set has no promised contents, so it is emptied for the next batch.
  s.batched.clear();
  if (!s.db) return;
  // Changes still pending from earlier go along in the same transaction.
  s.unsaved.merge(keys);
  if (!s.WritePending()) s.ReportFailure();
}

// Returns false for a memory-only store, even when nothing was changed.
bool PrefsStore::Save() { return state_->WritePending(); }

bool PrefsStore::CheckIntegrity() {
  // Without a file there is nothing to check, and the answer is false, the same as for a damaged
  // one; IsPersistent tells the two apart.
  if (!state_->db) return false;
  bool healthy = false;
  return RunIntegrityCheck(state_->db.get(), healthy) == SQLITE_OK && healthy;
}

bool PrefsStore::IsPersistent() const { return state_->db != nullptr; }

}  // namespace engine
