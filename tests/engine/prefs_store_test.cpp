// Behaviour shared by both preference backends, and what only the file backend adds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using engine::PrefsValue;

// A fresh folder under the system's temporary folder, removed with its contents afterwards.
struct TempDir {
  fs::path path;
  TempDir() {
    // mkdtemp overwrites the trailing X characters in its argument, so the pattern has to be a
    // writable string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "meowt-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    // With the error_code overload a failed removal is reported through ec. The throwing overload
    // could let an exception out of a destructor, which ends the program.
    fs::remove_all(path, ec);
  }
};

// One parameter of the shared suite: a label for test names and failure output, and a factory for
// the store under test. The factory receives the test's folder even where, as in the memory
// backend, it has no use for it.
struct Backend {
  const char* name;
  std::function<std::unique_ptr<PrefsStore>(const fs::path& dir)> open;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as Backend.
void PrintTo(const Backend& b, std::ostream* out) { *out << b.name; }

class PrefsStoreTest : public ::testing::TestWithParam<Backend> {
protected:
  // GoogleTest builds a new fixture object for each test, so every test opens its store in a
  // folder of its own and starts without entries.
  void SetUp() override { store = GetParam().open(dir.path); }
  // Keep dir declared before store. Members are destroyed in reverse order, so the store goes
  // first and the folder is removed after it.
  TempDir dir;
  std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreTest, KeepsEachKindAndReplacesAcrossKinds) {
  EXPECT_TRUE(store->SetString("s", "héllo, 世界"));
  EXPECT_TRUE(store->SetInt("i", std::numeric_limits<std::int32_t>::min()));
  EXPECT_TRUE(store->SetFloat("f", 0.1f));
  EXPECT_EQ(store->GetString("s"), "héllo, 世界");
  EXPECT_EQ(store->GetInt("i"), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(store->GetFloat("f"), 0.1f);  // bit-exact through the backend

  // A read of the wrong kind gives the default; a write of another kind replaces the entry.
  EXPECT_EQ(store->GetInt("s", 7), 7);
  // An integer is not turned into text for a string read. The stored kind decides, and the
  // caller's default comes back.
  EXPECT_EQ(store->GetString("i", "d"), "d");
  EXPECT_TRUE(store->SetInt("s", 5));
  EXPECT_EQ(store->GetInt("s"), 5);
  EXPECT_EQ(store->GetString("s", "gone"), "gone");
}

TEST_P(PrefsStoreTest, KeysAreExactBytes) {
  // The explicit length keeps the NUL inside the key. Built from the literal alone, the string
  // would end at the NUL and be just "a".
  const std::string nul("a\0b", 3);
  // The quote would end a string literal if the key were pasted into SQL text. Reading the entry
  // back shows that the key is handled as plain data.
  const std::string hostile = "x'); DROP TABLE prefs; --";
  store->SetString("Key", "upper");
  store->SetString("key", "lower");
  store->SetString(nul, "nul");
  store->SetString(hostile, "hostile");
  store->SetString("", "");
  EXPECT_EQ(store->GetString("Key"), "upper");
  EXPECT_EQ(store->GetString("key"), "lower");
  EXPECT_EQ(store->GetString(nul), "nul");
  // This would be true if a backend cut the three-byte key at its NUL.
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetString(hostile), "hostile");
  EXPECT_TRUE(store->HasKey(""));
  // An entry that holds an empty string is present, so the read gives "" and not the default.
  EXPECT_EQ(store->GetString("", "default"), "");
  // Upper-case, lower-case, NUL, quoted and empty keys make five entries. Folding case would merge
  // "Key" with "key" and leave four.
  EXPECT_EQ(store->Keys().size(), 5u);
  EXPECT_FALSE(store->HasKey("KEY"));
}

TEST_P(PrefsStoreTest, DeletesOneOrAll) {
  store->SetString("a", "1");
  store->SetInt("b", 2);
  EXPECT_TRUE(store->DeleteKey("a"));
  // Deleting a key that does not exist counts as success, so callers need no HasKey check first.
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_TRUE(store->Keys().empty());
  EXPECT_TRUE(store->Save());
}

// The last argument turns the label into the test name's suffix, as in KeysAreExactBytes/Sqlite.
// GoogleTest accepts only letters, digits and underscores there, and the labels must differ.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsStoreTest,
                         ::testing::Values(Backend{"Memory", [](const fs::path&) { return std::make_unique<engine::MemoryPrefsStore>(); }},
                                           Backend{"Sqlite",
                                                   [](const fs::path& dir) {
                                                     return engine::SqlitePrefsStore::Open((dir / "prefs.sqlite3").string());
                                                   }}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

TEST(SqlitePrefsStore, EntriesSurviveReopeningInWalMode) {
  TempDir dir;
  const std::string path = (dir.path / "nested" / "prefs.sqlite3").string();  // the folder is created
  {
    // The inner block destroys this store before the file is read again, so the later checks see
    // what reached the disk and not state held in memory.
    auto store = engine::SqlitePrefsStore::Open(path);
    // The concrete type is checked first, because entries held by another kind of store would say
    // nothing about the file.
    ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr);
    store->SetString("GameCombatData", "{\"m_GameLevel\":3}");
    store->SetFloat("volume", 0.25f);
  }
  sqlite3* db = nullptr;
  // A read-only open does not create a missing file, so success here also shows that the store
  // made both folder and file. WAL mode is recorded in the database itself, which is why a
  // separate connection can report it.
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
  // The statement has to be finalized first. sqlite3_close refuses to close a connection that
  // still has one.
  sqlite3_finalize(statement);
  sqlite3_close(db);

  auto reopened = engine::SqlitePrefsStore::Open(path);
  EXPECT_EQ(reopened->GetString("GameCombatData"), "{\"m_GameLevel\":3}");
  EXPECT_EQ(reopened->GetFloat("volume"), 0.25f);
}

TEST(SqlitePrefsStore, OpensInTheDataFolder) {
  TempDir dir;
  // The data path is shared by the whole process. It is put back below so that later tests are not
  // left pointing at a folder that has been removed.
  const std::string previous = engine::Application::PersistentDataPath();
  engine::Application::SetPersistentDataPath(dir.path.string());
  {
    auto store = engine::SqlitePrefsStore::OpenInDataFolder({});
    store->SetInt("x", 1);
  }
  engine::Application::SetPersistentDataPath(previous);
  EXPECT_TRUE(fs::exists(dir.path / engine::SqlitePrefsStore::DefaultFileName));
}

TEST(PlayerPrefs, CurrentStoreIsInMemoryUntilReplaced) {
  EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(&engine::PlayerPrefs::Store()), nullptr);
  auto mine = std::make_shared<engine::MemoryPrefsStore>();
  // SetStore hands back the store it replaces, which lets the test restore it. Holding mine as a
  // shared pointer lets the test look into the store directly after writing through PlayerPrefs.
  auto previous = engine::PlayerPrefs::SetStore(mine);
  engine::PlayerPrefs::SetInt("k", 9);
  EXPECT_EQ(mine->GetInt("k"), 9);
  engine::PlayerPrefs::SetStore(previous);
  // The write went to mine alone, so the restored store has no "k".
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("k"));
  engine::PlayerPrefs::SetStore(nullptr);  // null installs a fresh in-memory store
  EXPECT_NE(dynamic_cast<engine::MemoryPrefsStore*>(&engine::PlayerPrefs::Store()), nullptr);
}

}  // namespace
