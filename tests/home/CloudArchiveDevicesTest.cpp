// Two devices of one account over the local game platform: two data folders (each with its
// own preference store on disk) sharing one platform folder, driven in turns in one process.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "support/CloudArchiveFixture.h"

namespace meowt_test {
namespace {

using meowt::CombatDataModule;
using meowt::TapCloudSaveManager;
using meowt::TapCloudSaveModule;

class CloudDevicesTest : public CloudArchiveTest {
protected:
  // One install: its data folder, its store on disk and its platform object.
  struct Device {
    std::string folder;
    std::shared_ptr<engine::PrefsStore> store;
    std::unique_ptr<sdk::LocalGamePlatform> platform;
  };

  Device MakeDevice(const std::string& name) {
    Device d;
    d.folder = (m_Dir.path / name).string();
    std::filesystem::create_directories(d.folder);
    d.store = engine::SqlitePrefsStore::Open((std::filesystem::path(d.folder) / "prefs.sqlite3").string());
    sdk::LocalGamePlatform::Options options;
    options.folder = (m_Dir.path / "platform").string();
    options.clock = [this] { return m_Now; };
    d.platform = std::make_unique<sdk::LocalGamePlatform>(options);
    d.platform->Init({}, {}, {});
    return d;
  }

  // Starts the game on `device` as a new process would: its store and folder, no cached
  // record, a new cloud-save manager; runs the start-up sync to its end.
  std::string Start(Device& device) {
    world().Reset();
    engine::PlayerPrefs::SetStore(device.store);
    engine::Application::SetPersistentDataPath(device.folder);
    ForgetArchivedCaches();
    // The account is the platform's remembered login, shared through the platform folder.
    const auto account = device.platform->GetCurrentAccount();
    Step();
    m_OpenId = account.Result().value_or(std::nullopt).value_or(sdk::TapAccount{}).openId;
    Manager().Init(device.platform->GetCloudSave(), [this] { return m_OpenId; });
    return StartUp();
  }
  // Wins `levels` levels through the progress module's own API.
  static void Play(int levels) {
    for (int i = 0; i < levels; ++i) CombatDataModule::CombatSuccess();
  }
  // Quits: the quit notice uploads if dirty, and the app waits for it a short while.
  void Quit() {
    world().NotifyQuit();
    Manager().FinishUploadBeforeExit(TapCloudSaveManager::kKillUploadBoundSeconds, [this] { Step(); });
  }
  static int Level() { return CombatDataModule::GameLevelShow(); }

  double m_Now = 1000;
};

TEST_F(CloudDevicesTest, ProgressTravelsBetweenTwoDevicesAndNoLevelIsLost) {
  Device a = MakeDevice("device-a");
  Device b = MakeDevice("device-b");
  const RecycleCloudSaveOnExit unhook;
  // The account is made once; both installs see it through the shared platform folder.
  const auto login = a.platform->LoginWithScopes({"public_profile", "user_friends"});
  Step();
  ASSERT_TRUE(login.IsCompleted() && !login.IsFaulted());

  // A: a fresh install with no cloud archive creates one, plays three levels and quits.
  ASSERT_EQ(Start(a), "complete");
  m_Now += 61;
  Play(3);
  Quit();
  EXPECT_EQ(Level(), 4);
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty()) << "the quit upload went through";

  // B: a fresh install on the same account downloads A's progress and plays two more.
  m_Now += 61;
  ASSERT_EQ(Start(b), "complete");
  EXPECT_EQ(Level(), 4);
  Play(2);
  Quit();
  EXPECT_EQ(Level(), 6);

  // A starts again with nothing newer: it gets B's progress. It plays three more, but its
  // quit upload comes within the minute of B's and is refused.
  m_Now += 30;
  ASSERT_EQ(Start(a), "complete");
  EXPECT_EQ(Level(), 6);
  Play(3);
  Quit();
  EXPECT_EQ(Level(), 9);
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty()) << "refused by the one-a-minute limit";

  // B starts: the cloud still holds its own copy, so it keeps its data; it wins one level.
  m_Now += 61;
  ASSERT_EQ(Start(b), "complete");
  EXPECT_EQ(Level(), 6);
  Play(1);
  Quit();
  EXPECT_EQ(Level(), 7);

  // A starts with newer progress than the cloud's: it keeps its own and uploads it.
  m_Now += 61;
  ASSERT_EQ(Start(a), "complete");
  EXPECT_EQ(Level(), 9);
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());

  // B starts with nothing newer and catches up; every level won on either device is there.
  m_Now += 61;
  ASSERT_EQ(Start(b), "complete");
  EXPECT_EQ(Level(), 9);
  world().Reset();
}

}  // namespace
}  // namespace meowt_test
