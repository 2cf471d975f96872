// A process that is killed while it writes records loses nothing whose write had returned.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "PrefsTestScope.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/json/JsonField.h"

namespace {

namespace fs = std::filesystem;
using Framework::PlayerPrefsUtil;

struct Progress {
  std::int32_t m_GameLevel = 0;
  std::string m_Padding;
  MEOWT_RECORD(Progress, MEOWT_FIELD(m_GameLevel), MEOWT_FIELD(m_Padding));
};

// The child: opens the store, continues counting from what it finds, and after every pair
// of writes (the record, then a plain integer) reports the number through the pipe.
[[noreturn]] void WriteUntilKilled(const std::string& path, int reportFd) {
  engine::Log::SetStderrEnabled(false);
  engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open(path));
  std::int32_t n = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{}).value_or(Progress{}).m_GameLevel;
  for (;;) {
    ++n;
    Progress record;
    record.m_GameLevel = n;
    record.m_Padding.assign(static_cast<std::size_t>(n % 700), 'x');  // records of changing size
    if (!PlayerPrefsUtil::Set("GameCombatData", record)) _exit(3);
    PlayerPrefsUtil::SetInt("Counter", n);
    if (engine::PlayerPrefs::GetInt("Counter") != n) _exit(4);
    if (write(reportFd, &n, sizeof n) != static_cast<ssize_t>(sizeof n)) _exit(5);
  }
}

TEST(PrefsKill, EveryReopenFindsTheLastWriteThatReturned) {
  meowt_test::TempDir dir;
  const std::string path = (dir.path / "prefs.sqlite3").string();
  const unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937 random(seed);
  SCOPED_TRACE("kill timing seed " + std::to_string(seed));

  std::int32_t stored = 0;    // what the last reopen found
  std::int32_t storedCounter = 0;
  std::int32_t reported = 0;  // the highest number any child reported
  int kills = 0;
  for (int round = 0; round < 60; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(path, fds[1]);
    }
    close(fds[1]);
    // Anywhere from before the store is open to a few hundred writes in.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(random)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself, status " << status;
    kills += 1;
    std::int32_t n = 0;
    std::optional<std::int32_t> lastReport;  // the last number whose writes returned in this child
    while (read(fds[0], &n, sizeof n) == static_cast<ssize_t>(sizeof n)) lastReport = n;
    close(fds[0]);
    if (lastReport) reported = *lastReport;

    engine::LogCapture log;
    auto store = engine::SqlitePrefsStore::Open(path);
    ASSERT_NE(dynamic_cast<engine::SqlitePrefsStore*>(store.get()), nullptr) << "round " << round;
    auto previous = engine::PlayerPrefs::SetStore(std::move(store));
    const std::optional<Progress> record = PlayerPrefsUtil::Get<Progress>("GameCombatData", Progress{});
    ASSERT_TRUE(record) << "round " << round << ": the record must read back";
    const std::int32_t counter = PlayerPrefsUtil::GetInt("Counter", 0);
    engine::PlayerPrefs::SetStore(previous);
    // The child went on from what the last reopen found; after its last report (or, with no
    // report, from that start) it may have finished one more record write, never lost one.
    const std::int32_t floor = lastReport ? *lastReport : stored;
    EXPECT_GE(record->m_GameLevel, floor) << "round " << round;
    EXPECT_LE(record->m_GameLevel, floor + 1) << "round " << round;
    EXPECT_EQ(record->m_Padding.size(), static_cast<std::size_t>(record->m_GameLevel % 700));
    // The integer is written after the record, so it never runs ahead of it, and it holds at
    // least the last reported number (or what the last reopen found).
    EXPECT_LE(counter, record->m_GameLevel) << "round " << round;
    EXPECT_GE(counter, lastReport ? *lastReport : storedCounter) << "round " << round;
    storedCounter = counter;
    stored = record->m_GameLevel;
    EXPECT_TRUE(log.Entries().empty()) << "round " << round << ": " << log.Entries().front().text;
  }
  RecordProperty("kills", kills);
  RecordProperty("writes", reported);
  EXPECT_GE(kills, 50);
  EXPECT_GT(reported, 100) << "the children got real work done between kills";
  for (const auto& entry : fs::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << "nothing was ever moved aside";
}

}  // namespace
