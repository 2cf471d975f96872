// The game killed with SIGKILL at random moments while it wins levels and uploads them:
// every restart finds a readable store and platform database, and its progress is never
// behind the last level it reported won.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "framework/json/JsonUtil.h"
#include "framework/util/StringUtil.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "sdk/tap/LocalPlatformStore.h"
#include "support/CloudArchiveFixture.h"
#include "support/TestBuild.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGuide.h"

namespace meowt_test {
namespace {

using meowt::CombatDataModule;
using meowt::TapCloudSaveManager;
using meowt::TapCloudSaveModule;

// Lives per test; MEOWT_KILL_RUNS sets another number for a long run.
int Runs(int shortRun) {
  const char* text = std::getenv("MEOWT_KILL_RUNS");
  const int runs = text != nullptr ? std::atoi(text) : 0;
  return runs > 0 ? runs : shortRun;
}

class CloudKillTest : public CloudArchiveTest {
protected:
  std::string PrefsPath() const { return (m_Dir.path / "data" / "prefs.sqlite3").string(); }
  std::string PlatformFolder() const { return (m_Dir.path / "platform").string(); }
  sdk::LocalGamePlatform::Options PlatformOptions() const {
    sdk::LocalGamePlatform::Options options;
    options.folder = PlatformFolder();
    // Short enough that many uploads go through, long enough that some are refused.
    options.uploadIntervalSeconds = 0.005;
    return options;
  }

  // One life of the game: opens its store and the platform, runs the start-up sync, reports
  // the level it starts from ("S n"), then wins levels (reporting each, "W n", once saved)
  // and asks for an upload after each, until it is killed.
  [[noreturn]] void Child(int out) {
    engine::World::Get().Reset();
    engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open(PrefsPath()));
    ForgetArchivedCaches();
    sdk::LocalGamePlatform platform(PlatformOptions());
    platform.Init({}, {}, {});
    const auto account = platform.GetCurrentAccount();
    Step();
    m_OpenId = account.Result().value_or(std::nullopt).value_or(sdk::TapAccount{}).openId;
    Manager().Init(platform.GetCloudSave(), [this] { return m_OpenId; });
    bool ended = false;
    Manager().AutoSyncArchive([&] { ended = true; }, [&](const std::string&) { ended = true; });
    for (int i = 0; i < 600 && !ended; ++i) Step();
    Report(out, ended ? "S" : "E", CombatDataModule::GameLevelShow());
    for (int won = 0;; ++won) {
      CombatDataModule::GetConfigLevel();  // the level about to be played, as the level start asks
      CombatDataModule::CombatSuccess();
      Report(out, "W", CombatDataModule::GameLevelShow());
      if (won % 3 == 0)
        Manager().ManualSyncArchive();
      else
        world().NotifyPause(true);
      Step(2);
    }
  }
  static void Report(int out, const char* kind, int level) {
    const std::string line = std::string(kind) + " " + std::to_string(level) + "\n";
    if (write(out, line.data(), line.size()) < 0) _exit(4);
  }

  // Reads the child's lines until `deadline`; every whole line goes to `onLine`.
  static void ReadUntil(int in, std::chrono::steady_clock::time_point deadline, std::string& pending,
                        const std::function<void(const std::string&)>& onLine) {
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      pollfd p{in, POLLIN, 0};
      if (poll(&p, 1, left > 0 ? static_cast<int>(left) : 0) <= 0) return;
      char buffer[256];
      const ssize_t n = read(in, buffer, sizeof buffer);
      if (n <= 0) return;
      pending.append(buffer, static_cast<std::size_t>(n));
      for (std::size_t at; (at = pending.find('\n')) != std::string::npos;) {
        onLine(pending.substr(0, at));
        pending.erase(0, at + 1);
      }
      if (left <= 0) return;
    }
  }

  // Whether any file in `folder` was set aside as damaged.
  static bool HasDamagedFiles(const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().filename().string().find("corrupt") != std::string::npos) return true;
    }
    return false;
  }

  // The data folder, the tables the children start with, and the account, made once and
  // remembered by the platform folder.
  void PrepareWorld() {
    std::filesystem::create_directories(m_Dir.path / "data");
    engine::Application::SetPersistentDataPath((m_Dir.path / "data").string());
    ASSERT_TRUE(Table::DataTableManager::Inst().LoadDataTable<Table::TableDecorate>());
    ASSERT_TRUE(Table::DataTableManager::Inst().LoadDataTable<Table::TableDecorateGroup>());
    ASSERT_TRUE(Table::DataTableManager::Inst().LoadDataTable<Table::TableGuide>());
    sdk::LocalGamePlatform platform(PlatformOptions());
    platform.Init({}, {}, {});
    const auto login = platform.LoginWithScopes({"public_profile", "user_friends"});
    Step();
    ASSERT_TRUE(login.IsCompleted() && !login.IsFaulted());
  }

  // One life of the game: forked, its lines read for `life`, killed with SIGKILL, and what it
  // wrote before it died read too. Each line goes to `onLine` as its kind ("S", "W" or other)
  // and level. The child's wait status.
  int Life(std::chrono::milliseconds life, const std::function<void(const std::string& kind, int level, const std::string& line)>& onLine) {
    int fds[2];
    if (pipe(fds) != 0) {
      ADD_FAILURE() << "pipe failed";
      return -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      ADD_FAILURE() << "fork failed";
      return -1;
    }
    if (pid == 0) {
      close(fds[0]);
      Child(fds[1]);
    }
    close(fds[1]);
    std::string pending;
    const auto parse = [&onLine](const std::string& line) {
      std::istringstream in(line);
      std::string kind;
      int level = 0;
      in >> kind >> level;
      onLine(kind, level, line);
    };
    ReadUntil(fds[0], std::chrono::steady_clock::now() + life, pending, parse);
    kill(pid, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    ReadUntil(fds[0], std::chrono::steady_clock::now(), pending, parse);
    close(fds[0]);
    return status;
  }

  // The level counters the store holds now, opened as the last life left it.
  std::optional<meowt::GameCombatData> StoredCombat() {
    const std::unique_ptr<engine::PrefsStore> store = engine::SqlitePrefsStore::Open(PrefsPath());
    return Framework::JsonUtil::DeserializeJsonToObj<meowt::GameCombatData>(store->GetString("GameCombatData", "{}"));
  }

  // One more start in this process, not killed, on the store and the platform as the lives
  // left them; runs its start-up sync to the end.
  std::string StartNotKilled(sdk::LocalGamePlatform& platform) {
    world().Reset();
    engine::PlayerPrefs::SetStore(engine::SqlitePrefsStore::Open(PrefsPath()));
    ForgetArchivedCaches();
    platform.Init({}, {}, {});
    const auto account = platform.GetCurrentAccount();
    Step();
    m_OpenId = account.Result().value_or(std::nullopt).value_or(sdk::TapAccount{}).openId;
    Manager().Init(platform.GetCloudSave(), [this] { return m_OpenId; });
    return StartUp();
  }
};

TEST_F(CloudKillTest, KilledAtRandomMomentsTheGameNeverLosesALevelItReportedWon) {
  PrepareWorld();
  if (HasFatalFailure()) return;

  std::mt19937 random(20261230);
  std::uniform_int_distribution<int> lifeMs(5, 80);
  // On a loaded machine a start-up can outlast every life: after three lives in a row that did
  // not get past it, lives grow (up to twenty-fold), so kills keep landing in play as well.
  double lifeScale = 1.0;
  int unstartedInARow = 0;
  int lastWon = 1;
  int starts = 0;
  const int kRuns = Runs(110);
  for (int run = 0; run < kRuns; ++run) {
    const int startsBefore = starts;
    const auto onLine = [&](const std::string& kind, int level, const std::string& line) {
      if (kind == "S") {
        ++starts;
        EXPECT_GE(level, lastWon) << "run " << run << ": the start-up went behind the last level won";
      } else if (kind == "W") {
        EXPECT_GT(level, lastWon - 1) << "run " << run;
        lastWon = std::max(lastWon, level);
      } else {
        ADD_FAILURE() << "run " << run << ": " << line;
      }
    };
    const int status = Life(std::chrono::milliseconds(static_cast<int>(lifeMs(random) * lifeScale)), onLine);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << run << " ended by itself";
    unstartedInARow = starts > startsBefore ? 0 : unstartedInARow + 1;
    if (unstartedInARow >= 3) lifeScale = std::min(lifeScale * 1.5, 20.0);

    // The store opens as it was left and holds at least the last level reported won.
    {
      const std::optional<meowt::GameCombatData> combat = StoredCombat();
      ASSERT_TRUE(combat.has_value()) << "run " << run;
      EXPECT_GE(std::max(combat->m_GameShowLevel, combat->m_GameLevel), lastWon) << "run " << run;
    }
    EXPECT_FALSE(HasDamagedFiles((m_Dir.path / "data").string())) << "run " << run;
    {
      sdk::LocalPlatformStore platform(PlatformFolder(), 2000);
      EXPECT_TRUE(platform.IsPersistent()) << "run " << run;
    }
    EXPECT_FALSE(HasDamagedFiles(PlatformFolder())) << "run " << run;
  }
  RecordProperty("starts", starts);
  RecordProperty("levelsWon", lastWon);
  EXPECT_GT(starts, kRuns / 2) << "most lives got past their start-up";
  EXPECT_GT(lastWon, kRuns / 2) << "the lives won levels";

  // One more start, not killed: a dirty flag left by a killed life makes it upload, and the
  // cloud then holds every level won.
  sdk::LocalGamePlatform platform(PlatformOptions());
  const RecycleCloudSaveOnExit unhook;
  EXPECT_EQ(StartNotKilled(platform), "complete");
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
  const auto archives = platform.GetStore().Archives(platform.GetStore().Accounts().front().id);
  ASSERT_EQ(archives.size(), 1u);
  const std::optional<std::string> bytes = platform.GetStore().ReadArchiveBytes(archives.front().accountId, archives.front().archive.uuid,
                                                                                archives.front().archive.fileId, false);
  ASSERT_TRUE(bytes.has_value());
  std::string error;
  const std::optional<meowt::GameArchiveData> cloud = meowt::GameArchiveData::FromDownloadedBytes(*bytes, error);
  ASSERT_TRUE(cloud.has_value()) << error;
  EXPECT_GE(cloud->Progress().value_or(0), lastWon);
  world().Reset();
  engine::PlayerPrefs::SetStore(nullptr);
}

// Another device uploads newer progress (a level and a decoration) before every life, so each
// start restores or merges it; lives are short, so most kills land inside that restore. No
// kill may lose a level this device reported won, nor anything the other device uploaded.
TEST_F(CloudKillTest, KilledDuringRestoresNeitherDeviceLosesProgress) {
  MEOWT_REQUIRE_TEST_BUILD();
  PrepareWorld();
  if (HasFatalFailure()) return;
  const std::vector<std::string> pool = {"3002", "3003", "3004", "3005", "5001", "5002", "5003", "9002", "9003"};
  std::set<std::string> uploadedElsewhere;
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> lifeMs(2, 40);
  int lastWon = 1;
  int cloudLevel = 1;
  int kills = 0;
  int startedLives = 0;
  const int runs = Runs(80);
  for (int run = 0; run < runs; ++run) {
    // The other device: the newest cloud copy plus one level and one decoration.
    {
      sdk::LocalPlatformStore store(PlatformFolder(), 2000);
      const std::int64_t account = store.Accounts().front().id;
      const auto archives = store.Archives(account);
      if (!archives.empty()) {
        const auto& row = archives.front();
        const std::optional<std::string> bytes = store.ReadArchiveBytes(account, row.archive.uuid, row.archive.fileId, false);
        ASSERT_TRUE(bytes.has_value());
        nlohmann::json doc = nlohmann::json::parse(*bytes);
        const int level = std::max({doc["GameCombatData"]["m_GameShowLevel"].get<int>(), lastWon, cloudLevel}) + 1;
        doc["GameCombatData"]["m_GameShowLevel"] = level;
        doc["GameCombatData"]["m_GameLevel"] = std::min(level, 71);
        const std::string& id = pool[static_cast<std::size_t>(run) % pool.size()];
        const char* list = id[0] == '3' ? "m_ColorLists" : id[0] == '5' ? "m_ToyLists" : nullptr;
        nlohmann::json& target = list != nullptr ? doc["DecorateDataList"][list] : doc["PlayerData"]["m_HeadList"];
        std::vector<std::string> ids = Framework::StringUtil::Split(target.get<std::string>(), "_", true);
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        target = Framework::StringUtil::Join(ids, "_");
        sdk::TapArchiveMetadata metadata;
        metadata.name = "game_main_save_data";
        ASSERT_TRUE(store.UpdateArchive(account, row.archive.uuid, metadata, doc.dump(), "").has_value());
        cloudLevel = level;
        uploadedElsewhere.insert(id);
      }
    }
    const auto onLine = [&](const std::string& kind, int level, const std::string& line) {
      if (kind == "W")
        lastWon = std::max(lastWon, level);
      else if (kind == "S") {
        ++startedLives;
        EXPECT_GE(level, lastWon) << "run " << run << ": the start-up went behind the last level won";
      } else {
        ADD_FAILURE() << "run " << run << ": " << line;
      }
    };
    // The first life creates the archive: it lives long enough to.
    const int status = Life(std::chrono::milliseconds(run == 0 ? 1500 : lifeMs(random)), onLine);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    const std::optional<meowt::GameCombatData> combat = StoredCombat();
    ASSERT_TRUE(combat.has_value()) << "run " << run;
    EXPECT_GE(combat->m_GameShowLevel, lastWon) << "run " << run;
    EXPECT_FALSE(HasDamagedFiles((m_Dir.path / "data").string())) << "run " << run;
  }
  RecordProperty("kills", kills);
  // Lives killed before their start-up sync (the restore) had ended.
  RecordProperty("killedInStartUp", kills - startedLives);
  std::printf("%d kills, %d of them before the start-up sync ended\n", kills, kills - startedLives);
  EXPECT_EQ(kills, runs);
  // How many land inside a restore depends on the machine's load; some always do.
  EXPECT_GT(kills - startedLives, 0) << "no kill landed in a restore";

  // One more start, not killed: the device and the cloud hold the furthest level of both
  // devices and every decoration the other device uploaded.
  sdk::LocalGamePlatform platform(PlatformOptions());
  const RecycleCloudSaveOnExit unhook;
  EXPECT_EQ(StartNotKilled(platform), "complete");
  RunUntil([&] { return !Manager().IsUploading(); });
  meowt::GameArchiveData::RefreshLocalDataToCache();
  const nlohmann::json local = meowt::GameArchiveData::Instance().ToJson();
  EXPECT_GE(local["GameCombatData"]["m_GameShowLevel"].get<int>(), std::max(lastWon, cloudLevel));
  std::string owned = local["DecorateDataList"]["m_ColorLists"].get<std::string>() + "_" +
                      local["DecorateDataList"]["m_ToyLists"].get<std::string>() + "_" +
                      local["PlayerData"]["m_HeadList"].get<std::string>();
  const std::vector<std::string> ownedIds = Framework::StringUtil::Split(owned, "_", true);
  for (const std::string& id : uploadedElsewhere) {
    EXPECT_NE(std::find(ownedIds.begin(), ownedIds.end(), id), ownedIds.end()) << "lost " << id;
  }
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty()) << "the merge went up";
  world().Reset();
  engine::PlayerPrefs::SetStore(nullptr);
}

}  // namespace
}  // namespace meowt_test
