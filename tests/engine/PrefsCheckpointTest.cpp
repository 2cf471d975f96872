// The store's file holds its own entries: the log is folded back after opening, on pause and
// on quit, so a copy of the file alone is complete and no stale log can be replayed over it.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/App.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/HeadlessBackend.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using engine::SqlitePrefsStore;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "meowt-prefs-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::uintmax_t LogSize(const fs::path& db) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(db.string() + "-wal", ec);
  return ec ? 0 : size;
}

// GameLevel as read from a copy of the database file alone (no log beside it).
int LevelInFileAlone(const fs::path& db, const fs::path& scratch) {
  fs::create_directories(scratch);
  const fs::path copy = scratch / "copy.sqlite3";
  fs::remove(copy);
  fs::copy_file(db, copy);
  return SqlitePrefsStore::Open(copy.string())->GetInt("GameLevel", -1);
}

TEST(SqlitePrefsStoreCheckpoint, SaveAndOpeningLeaveEverythingInTheFile) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  auto store = SqlitePrefsStore::Open(db.string());
  store->SetInt("GameLevel", 5);
  ASSERT_GT(LogSize(db), 0u) << "a write goes to the log first";
  ASSERT_TRUE(store->Save());
  EXPECT_EQ(LogSize(db), 0u) << "the log is emptied, not only copied";
  EXPECT_EQ(LevelInFileAlone(db, dir.path / "a"), 5);

  // A copy of the log taken now (a backup, a sync tool) holds nothing to replay later.
  const fs::path staleLog = dir.path / "stale-wal";
  fs::copy_file(db.string() + "-wal", staleLog);
  store->SetInt("GameLevel", 6);
  store.reset();
  fs::copy_file(staleLog, db.string() + "-wal", fs::copy_options::overwrite_existing);
  EXPECT_EQ(SqlitePrefsStore::Open(db.string())->GetInt("GameLevel"), 6) << "a stale log replaced a saved level";

  // What a killed run left in the log is folded in when the store opens.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto killed = SqlitePrefsStore::Open(db.string());
    killed->SetInt("GameLevel", 7);
    _exit(0);  // no close, no checkpoint
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_GT(LogSize(db), 0u);
  auto reopened = SqlitePrefsStore::Open(db.string());
  EXPECT_EQ(LogSize(db), 0u);
  EXPECT_EQ(LevelInFileAlone(db, dir.path / "b"), 7);
}

class PrefsAppCheckpointTest : public meowt::test::EngineTest {};

void PushWindowEvent(Uint8 which) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = which;
  e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  SDL_PushEvent(&e);
}

TEST_F(PrefsAppCheckpointTest, PauseAndQuitFoldTheLogIntoTheFile) {
  TempDir dir;
  const fs::path db = dir.path / "prefs.sqlite3";
  engine::App app(engine::AppOptions::Parse({"--headless", "--size", "108x192"}), std::make_unique<engine::HeadlessBackend>());
  if (!app.Init()) GTEST_SKIP() << "no video device";
  auto previous = engine::PlayerPrefs::SetStore(SqlitePrefsStore::Open(db.string()));
  ASSERT_TRUE(app.RunFrame());

  engine::PlayerPrefs::SetInt("GameLevel", 12);
  ASSERT_TRUE(app.RunFrame());
  EXPECT_GT(LogSize(db), 0u);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);  // the app goes to the background
  ASSERT_TRUE(app.RunFrame());
  EXPECT_EQ(LogSize(db), 0u);
  EXPECT_EQ(LevelInFileAlone(db, dir.path / "paused"), 12);

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  ASSERT_TRUE(app.RunFrame());
  engine::PlayerPrefs::SetInt("GameLevel", 13);
  app.RequestQuit();
  EXPECT_FALSE(app.RunFrame());
  EXPECT_EQ(LogSize(db), 0u);
  EXPECT_EQ(LevelInFileAlone(db, dir.path / "quit"), 13);
  engine::PlayerPrefs::SetStore(previous);
  world().Reset();
}

}  // namespace
