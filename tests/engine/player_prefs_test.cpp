/*
 * Checks that settings written through PrefsStore, directly or through the static PlayerPrefs
 * facade, come back exactly, and what happens when the file is damaged, locked or cannot be
 * opened. Persistence tests write through one store, end it, and read with another that has only
 * the file to go by. Where the file itself matters they go round the store, with raw bytes or an
 * SQLite connection of their own; such a connection also holds the write lock that makes the
 * store's writes fail. A LogCapture has to exist before the step whose messages it checks. The
 * facade's store is shared by the whole process, so tests that open it close it again.
 */
#include "engine/prefs/player_prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"
#include "testkit/temp_dir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Value = std::variant<std::int32_t, float, std::string>;

// An unopenable file reads as an empty string, the same as an empty one. Binary mode keeps line
// ends as they are on disk.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// function returns, and the string's own length is written, embedded nuls included.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files the store has moved aside, without their WAL companions.
std::vector<fs::path> MovedAside(const fs::path& dir) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      moved.push_back(entry.path());
    }
  }
  // Directory order is unspecified; sorting makes the indexes used by callers repeatable.
  std::sort(moved.begin(), moved.end());
  return moved;
}

// Runs constant SQL on the file through a connection of its own, as another program would.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

void Write(PrefsStore& store, const std::string& key, const Value& value) {
  // The alternative held by the variant picks the setter, so the kind stored is that of the test
  // value.
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          store.SetInt(key, v);
        } else if constexpr (std::is_same_v<T, float>) {
          store.SetFloat(key, v);
        } else {
          store.SetString(key, v);
        }
      },
      value);
}

// Reads `key` as the kind of `expected` and compares exactly (floats bit for bit, so NaN and -0 count).
void ExpectStored(const PrefsStore& store, const std::string& key, const Value& expected) {
  SCOPED_TRACE("key \"" + key + "\"");
  ASSERT_TRUE(store.HasKey(key));
  if (const auto* i = std::get_if<std::int32_t>(&expected)) {
    // The default is the complement of the expected value, so it differs for every int (5 gives
    // -6) and a fallback cannot pass as a stored value.
    EXPECT_EQ(store.GetInt(key, ~*i), *i);
  } else if (const auto* f = std::get_if<float>(&expected)) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(key, 12345.f)), std::bit_cast<std::uint32_t>(*f));
  } else {
    EXPECT_EQ(store.GetString(key, "<absent>"), std::get<std::string>(expected));
  }
}

class PrefsStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / "prefs.sqlite"; }
  // Each call makes a new store on the same path. A call whose result is dropped creates and ends
  // a store at once.
  std::unique_ptr<PrefsStore> Open() const { return std::make_unique<PrefsStore>(File()); }

  test_support::TempDir dir_;
};

// Runs the same expectations on a store with a file (true) and one in memory (false); only the
// results of Save and IsPersistent differ.
class StoreKinds : public PrefsStoreTest, public ::testing::WithParamInterface<bool> {
 protected:
  std::unique_ptr<PrefsStore> Make() const { return GetParam() ? Open() : std::make_unique<PrefsStore>(); }
};

TEST_P(StoreKinds, TypedReadsGiveTheDefaultWhenAbsentOrOfAnotherKind) {
  auto store = Make();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("coins", 7), 7);
  EXPECT_EQ(store->GetFloat("coins", 2.5f), 2.5f);
  EXPECT_EQ(store->GetString("coins", "none"), "none");

  store->SetInt("coins", 42);
  store->SetFloat("meter", 0.75f);
  store->SetString("car", "CarType1");
  EXPECT_EQ(store->GetInt("coins", 0), 42);
  EXPECT_EQ(store->GetFloat("meter", 0.f), 0.75f);
  EXPECT_EQ(store->GetString("car", ""), "CarType1");

  // Kinds are not converted: the int 42 is not handed out as 42.0 or as text, the caller's default
  // is.
  EXPECT_EQ(store->GetFloat("coins", -1.f), -1.f);
  EXPECT_EQ(store->GetString("coins", "d"), "d");
  EXPECT_EQ(store->GetInt("meter", -2), -2);
  EXPECT_EQ(store->GetString("meter", "d"), "d");
  EXPECT_EQ(store->GetInt("car", -3), -3);
  EXPECT_EQ(store->GetFloat("car", -3.f), -3.f);

  // Writing another kind replaces the value and its kind.
  store->SetString("coins", "many");
  EXPECT_EQ(store->GetInt("coins", -4), -4);
  EXPECT_EQ(store->GetString("coins", ""), "many");

  store->DeleteKey("coins");
  store->DeleteKey("never written");
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetString("coins", "gone"), "gone");
  EXPECT_TRUE(store->HasKey("meter"));

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("meter"));
  EXPECT_FALSE(store->HasKey("car"));

  // Only a store with a file can report its values as kept.
  EXPECT_EQ(store->Save(), GetParam());
  EXPECT_EQ(store->IsPersistent(), GetParam());
}

// A report of the whole store sees each key once, with the kind and value it holds now.
TEST_P(StoreKinds, ListHoldsEverySettingOnceSortedByKey) {
  auto store = Make();
  EXPECT_TRUE(store->List().empty());
  // Keys go in as b, a, c, so the sorted result cannot be insertion order.
  store->SetString("b", "text");
  store->SetInt("a", 3);
  store->SetFloat("c", 0.25f);
  store->SetInt("b", 7);  // another kind replaces the text
  store->SetInt("gone", 1);
  store->DeleteKey("gone");
  const std::vector<std::pair<std::string, Value>> expected = {{"a", 3}, {"b", 7}, {"c", 0.25f}};
  std::vector<std::pair<std::string, Value>> listed;
  for (const PrefsStore::Setting& setting : store->List()) listed.emplace_back(setting.key, setting.value);
  EXPECT_EQ(listed, expected);
  store->DeleteAll();
  EXPECT_TRUE(store->List().empty());
}

INSTANTIATE_TEST_SUITE_P(MemoryAndFile, StoreKinds, ::testing::Values(false, true),
                         [](const auto& row) { return row.param ? "File" : "Memory"; });

TEST_F(PrefsStoreTest, ValuesAndKeysSurviveAReopenExactly) {
  using namespace std::string_literals;
  // The s suffix keeps the literal's full length; without it the key and the text with a nul would
  // end at that nul. The SQL-like entries would break statements that had keys or values pasted
  // into them.
  const std::vector<std::pair<std::string, Value>> cases = {
      {"int min", std::numeric_limits<std::int32_t>::min()},
      {"int max", std::numeric_limits<std::int32_t>::max()},
      {"minus zero", -0.f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"float max", std::numeric_limits<float>::max()},
      {"minus infinity", -std::numeric_limits<float>::infinity()},
      {"not a number", std::numeric_limits<float>::quiet_NaN()},
      {"tenth", 0.1f},
      {"empty text", ""s},
      {"unicode text", "Grüße ✓ 日本語 🚗"s},
      {"quoted text", "it's \"quoted\"; DROP TABLE prefs; --"s},
      {"text with nul", "before\0after"s},
      {"long text", std::string(100000, 'x')},
      {"", 1},
      {"it's a \"key\"", 2},
      {"'); DROP TABLE prefs; --", 3},
      {"ключ ✓ 鍵", 4},
      {"key\0with nul"s, 5},
  };
  {
    auto store = Open();
    for (const auto& [key, value] : cases) Write(*store, key, value);
    store->SetInt("changes kind", 1);
    store->SetString("changes kind", "text now");
    store->SetInt("deleted", 1);
    store->DeleteKey("deleted");
    ASSERT_TRUE(store->Save());
  }
  auto store = Open();
  EXPECT_TRUE(store->CheckIntegrity());
  for (const auto& [key, value] : cases) ExpectStored(*store, key, value);
  ExpectStored(*store, "changes kind", std::string("text now"));
  EXPECT_FALSE(store->HasKey("deleted"));
  // A key that differs only after an embedded nul is another key.
  EXPECT_FALSE(store->HasKey("key"));
}

TEST_F(PrefsStoreTest, DeleteAllIsKeptAcrossAReopen) {
  {
    // There is no Save here: ending the store must be enough. The float is written after DeleteAll
    // and so must outlast it.
    auto store = Open();
    store->SetInt("a", 1);
    store->SetString("b", "x");
    store->DeleteAll();
    store->SetFloat("after", 2.f);
  }
  auto store = Open();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetFloat("after", 0.f), 2.f);
}

struct UnusableFile {
  const char* name;
  // Leaves a non-empty file at the given path that the store cannot use.
  void (*make)(const fs::path& file);
};

class UnusableFiles : public PrefsStoreTest, public ::testing::WithParamInterface<UnusableFile> {};

TEST_P(UnusableFiles, AreMovedAsideUntouchedAndTheStoreStartsEmpty) {
  GetParam().make(File());
  const std::string original = ReadBytes(File());
  ASSERT_FALSE(original.empty());

  LogCapture log(LogCapture::Channel::Engine);
  {
    auto store = Open();
    EXPECT_TRUE(store->IsPersistent());
    // Two of the makers put key0 in their files, so finding it would mean that rows were taken
    // over from an unusable file.
    EXPECT_FALSE(store->HasKey("key0"));
    EXPECT_EQ(store->GetInt("levelNumber", 0), 0);
    store->SetInt("levelNumber", 3);
  }
  const auto moved = MovedAside(dir_.path());
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(moved[0].filename().string().starts_with("prefs.sqlite.corrupt-"));
  EXPECT_TRUE(ReadBytes(moved[0]) == original) << "the moved file's bytes differ from the original";

  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find(File().string()), std::string::npos) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find(moved[0].string()), std::string::npos) << log.lines()[0];

  auto reopened = Open();
  EXPECT_EQ(reopened->GetInt("levelNumber", 0), 3);
  EXPECT_EQ(MovedAside(dir_.path()).size(), 1u);
}

void MakeTextFile(const fs::path& file) {
  // The length is given because a plain literal would stop at the nul: 33 bytes of text with its
  // line end, three raw bytes and the closing nul make 37.
  WriteBytes(file, std::string("This is not a settings database.\n\0\x01\xff", 37));
}

void MakeDamagedStore(const fs::path& file) {
  {
    // 200 values of 200 characters are 40,000 bytes, about ten blocks of 4096. The scope ends the
    // store before its bytes are read.
    PrefsStore store(file);
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
  }
  std::string bytes = ReadBytes(file);
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites bytes 4096 to 12287 and keeps the first 4096, so the file still starts with its
  // SQLite header and the damage lies deeper.
  std::fill(bytes.begin() + 4096, bytes.begin() + 3 * 4096, '\x55');
  WriteBytes(file, bytes);
}

void MakeForeignTable(const fs::path& file) {
  // This is a well-formed SQLite file whose prefs table has other columns, so only the table's
  // shape gives it away.
  RunSql(file, "CREATE TABLE prefs (name TEXT, amount REAL); INSERT INTO prefs VALUES ('key0', 1.0)");
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnusableFiles,
                         ::testing::Values(UnusableFile{"NotADatabase", MakeTextFile},
                                           UnusableFile{"DamagedPages", MakeDamagedStore},
                                           UnusableFile{"ForeignTable", MakeForeignTable}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(PrefsStoreTest, ASecondDamagedFileDoesNotReplaceTheFirst) {
  LogCapture log(LogCapture::Channel::Engine);
  WriteBytes(File(), "first damaged file");
  // Dropping the result ends the store at once. It has left a new prefs.sqlite behind, which the
  // next write replaces with damaged bytes.
  Open();
  WriteBytes(File(), "second damaged file");
  Open();
  const auto moved = MovedAside(dir_.path());
  ASSERT_EQ(moved.size(), 2u);
  // The names need not sort in the order of the events, so the contents are sorted and compared
  // instead.
  std::vector<std::string> contents{ReadBytes(moved[0]), ReadBytes(moved[1])};
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first damaged file", "second damaged file"}));
}

TEST_F(PrefsStoreTest, RowsWhoseValueDoesNotFitTheirKindReadAsDefaults) {
  // Lets the store create its own table before rows are put in behind its back.
  Open();
  // Columns are key, kind and value, with kinds 0 for int, 1 for float and 2 for text.
  // 1099511627776 is 2^40, far past the largest 32-bit int, 2147483647.
  RunSql(File(),
         "INSERT INTO prefs VALUES ('text as int', 0, 'twelve'), ('wide int', 0, 1099511627776), "
         "('int as text', 2, 5), ('unknown kind', 7, 1), ('blob as float', 1, x'00'), ('good', 0, 3)");
  LogCapture log(LogCapture::Channel::Engine);
  auto store = Open();
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_EQ(store->GetInt("good", 0), 3);
  for (const char* key : {"text as int", "wide int", "int as text", "unknown kind", "blob as float"}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(store->HasKey(key));
    EXPECT_EQ(store->GetInt(key, -1), -1);
    EXPECT_EQ(store->GetString(key, "d"), "d");
    EXPECT_TRUE(log.Contains(std::string("'") + key + "'"));
  }
  store->SetInt("text as int", 12);
  store.reset();
  EXPECT_EQ(Open()->GetInt("text as int", 0), 12);
}

TEST_F(PrefsStoreTest, WritesBlockedByAnotherProgramAreKeptAndWrittenBySave) {
  auto store = std::make_unique<PrefsStore>(File(), std::chrono::milliseconds(20));
  store->SetInt("old", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  LogCapture log(LogCapture::Channel::Engine);

  // BEGIN IMMEDIATE takes SQLite's write lock at once without changing any rows, so the store's
  // writes are refused until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("coins", 5);
  store->DeleteKey("old");
  // Reads follow the refused write and delete, which only the store's memory holds at this point.
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_FALSE(store->HasKey("old"));
  EXPECT_TRUE(log.Contains("coins"));
  EXPECT_FALSE(store->Save());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_TRUE(store->Save());
  store.reset();

  store = std::make_unique<PrefsStore>(File(), std::chrono::milliseconds(20));
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_FALSE(store->HasKey("old"));

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Both the wipe and the later write are pending. Save has to apply them in that order, or fresh
  // would be deleted with the rest.
  store->DeleteAll();
  store->SetInt("fresh", 2);
  EXPECT_FALSE(store->Save());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  EXPECT_TRUE(store->Save());
  sqlite3_close(other);
  store.reset();

  store = Open();
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetInt("fresh", 0), 2);
}

// Rows of the file as another program sees them.
int StoredRows(const fs::path& file) {
  sqlite3* db = nullptr;
  // Stays -1 when the open or the query fails, which no expected row count equals.
  int rows = -1;
  if (sqlite3_open(file.string().c_str(), &db) == SQLITE_OK) {
    sqlite3_exec(
        db, "SELECT COUNT(*) FROM prefs",
        [](void* out, int, char** values, char**) {
          *static_cast<int*>(out) = std::stoi(values[0]);
          return 0;
        },
        &rows, nullptr);
  }
  sqlite3_close(db);
  return rows;
}

// A write the file refuses stays pending: the next write takes it along without a Save, and one that
// never lands is reported once when the store ends.
TEST_F(PrefsStoreTest, AFailedWriteGoesWithTheNextOneAndItsLossIsReportedOnceAtTheEnd) {
  auto store = std::make_unique<PrefsStore>(File(), std::chrono::milliseconds(20));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  LogCapture log(LogCapture::Channel::Engine);

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("TotalCash", 175);
  store->SetInt("levelNumber", 1);
  EXPECT_EQ(log.lines().size(), 1u);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // The lock is gone, so this write also carries the two pending ones: 3 rows in the file.
  store->SetInt("Music", 0);
  EXPECT_EQ(StoredRows(File()), 3);

  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetInt("TotalCash", 275);
  store->SetInt("levelNumber", 2);
  // Ends while the lock is still held, so 275 and 2 cannot reach the file and 175 and 1 remain in
  // it.
  store.reset();
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // One line for each of the two blocked spells and one for the loss at the end.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_NE(log.lines()[2].find("Lost 2 settings"), std::string::npos) << log.lines()[2];
  store = Open();
  EXPECT_EQ(store->GetInt("TotalCash", 0), 175);
  EXPECT_EQ(store->GetInt("levelNumber", 0), 1);
}

TEST_F(PrefsStoreTest, BatchedWritesReachTheFileTogetherWhenTheOutermostBatchEnds) {
  auto store = Open();
  store->BeginBatch();
  store->SetInt("TotalCash", 150);
  store->BeginBatch();
  store->SetInt("LevelNumber", 4);
  store->DeleteKey("absent");
  // Batches nest: the inner EndBatch writes nothing, since the outer one is still open.
  store->EndBatch();
  EXPECT_EQ(store->GetInt("LevelNumber", 0), 4);
  EXPECT_EQ(StoredRows(File()), 0);
  store->EndBatch();
  EXPECT_EQ(StoredRows(File()), 2);
  store->EndBatch();  // unmatched: ignored

  store = Open();
  EXPECT_EQ(store->GetInt("TotalCash", 0), 150);
  EXPECT_EQ(store->GetInt("LevelNumber", 0), 4);
}

TEST_F(PrefsStoreTest, ABlockedBatchWritesNothingAndSaveWritesAllOfIt) {
  auto store = std::make_unique<PrefsStore>(File(), std::chrono::milliseconds(20));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().string().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log(LogCapture::Channel::Engine);
  store->BeginBatch();
  store->SetInt("TotalCash", 150);
  store->SetString("SelectedCarID", "CarType1");
  // The batch goes to the file as one unit, so the failure is reported as one for both settings,
  // and no row of it appears below.
  store->EndBatch();
  EXPECT_TRUE(log.Contains("2 settings together"));
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(StoredRows(File()), 0);
  EXPECT_TRUE(store->Save());
  EXPECT_EQ(StoredRows(File()), 2);
}

TEST_F(PrefsStoreTest, FacadeBatchesAreScopes) {
  // The facade keeps its file under the same name as File(), so the rows can be counted there.
  PlayerPrefs::Open(dir_.path());
  {
    // Opens the batch for this block; its destructor ends it, and the row appears only then.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("TotalCash", 7);
    EXPECT_EQ(StoredRows(File()), 0);
  }
  EXPECT_EQ(StoredRows(File()), 1);
  PlayerPrefs::Close();
}

TEST_F(PrefsStoreTest, AnUnopenableLocationRunsInMemory) {
  // A plain file in place of the parent folder makes the database path impossible to open or
  // create.
  const fs::path plainFile = dir_.path() / "plain";
  WriteBytes(plainFile, "a file where a folder should be");
  const fs::path file = plainFile / "prefs.sqlite";

  LogCapture log(LogCapture::Channel::Engine);
  PrefsStore store(file);
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(file.string()));
  store.SetInt("coins", 9);
  EXPECT_EQ(store.GetInt("coins", 0), 9);
  EXPECT_FALSE(store.Save());
  EXPECT_FALSE(store.CheckIntegrity());
  EXPECT_EQ(ReadBytes(plainFile), "a file where a folder should be");
}

TEST_F(PrefsStoreTest, FacadeRunsInMemoryUntilOpenedAndKeepsValuesAcrossClose) {
  const fs::path dataDir = dir_.path() / "nested" / "data";
  // The facade's state outlives single tests, so it is closed first to start from memory whatever
  // ran before.
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("coins", 1);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
  EXPECT_FALSE(PlayerPrefs::Save());

  PlayerPrefs::Open(dataDir);
  EXPECT_TRUE(fs::exists(dataDir / "prefs.sqlite"));
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  PlayerPrefs::SetInt("coins", 3);
  PlayerPrefs::SetFloat("meter", 0.5f);
  PlayerPrefs::SetString("car", "Defualt");
  EXPECT_TRUE(PlayerPrefs::Save());

  // Closing returns the facade to an empty memory store; the file keeps its values for the next
  // Open.
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

  PlayerPrefs::Open(dataDir);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("meter"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("car"), "Defualt");
  PlayerPrefs::DeleteKey("coins");
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("car"));
  PlayerPrefs::Close();
}

TEST_F(PrefsStoreTest, FacadeOpenedWhereNoFolderCanBeMadeRunsInMemory) {
  WriteBytes(dir_.path() / "plain", "");
  LogCapture log(LogCapture::Channel::Engine);
  PlayerPrefs::Open(dir_.path() / "plain" / "data");
  // Checked before any write, so the single line belongs to Open.
  EXPECT_EQ(log.lines().size(), 1u);
  PlayerPrefs::SetInt("coins", 4);
  EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
  EXPECT_FALSE(PlayerPrefs::Save());
  PlayerPrefs::Close();
}

}  // namespace
}  // namespace engine
