// Orders of events that once lost saved progress through the cloud archive: a failed download
// followed by an upload, a change made while an upload ran, a restore under parsed lists, a
// download over unsynced changes, a member missing from the payload, and an upload refused by
// the platform's one-a-minute limit. Each case is what a player saw lost.

#include <functional>
#include <string>
#include <vector>

#include "support/CloudArchiveFixture.h"
#include "support/TestBuild.h"

namespace meowt_test {
namespace {

using meowt::DecorateDataModule;
using meowt::PlayerDataModule;
using meowt::TapCloudSaveManager;
using meowt::TapCloudSaveModule;
using sdk::TapError;

class CloudOrdersTest : public CloudArchiveTest {
protected:
  static void Bound(const std::string& fileId, int level, bool dirty) {
    PlayTo(level);
    TapCloudSaveModule::BindArchive("open-A", fileId);
    TapCloudSaveModule::SetIsArchiveDataDirty(dirty);
  }
  static std::vector<sdk::TapArchive> One(const std::string& fileId) { return {Archive("u1", fileId)}; }
  std::size_t Uploads() const { return m_Fake.createArchive.CallCount() + m_Fake.updateArchive.CallCount(); }
  // The JSON of the payload last staged for upload.
  nlohmann::json Staged() { return nlohmann::json::parse(ReadBytesOf(Manager().ArchiveFilePath()), nullptr, false); }
  void Settle() {
    RunUntil([&] { return !Manager().IsUploading(); });
  }
  // Runs `seconds` of frames, the fake's clock moving along.
  void Wait(double seconds) {
    RunUntil([] { return false; }, static_cast<int>(seconds * 60));
  }
  // Restarts the process on the same store: new manager, records read again.
  void Restart() {
    world().Reset();
    ForgetArchivedCaches();
    Init();
  }
};

// A start-up download that fails after the listing leaves uploads closed: neither the start-up
// nor a later scene change sends the device's data over a cloud copy it could not read.
TEST_F(CloudOrdersTest, AFailedDownloadNeverLeadsToAnUploadOverTheCloudCopy) {
  struct Case {
    const char* name;
    std::function<void(sdk::FakeTapPlatform&)> cloud;
  };
  const std::vector<Case> cases = {
      {"the fetch fails", [](sdk::FakeTapPlatform& f) { f.archiveData.AlwaysFail(TapError::Other("connection reset")); }},
      {"the platform refuses the fetch",
       [](sdk::FakeTapPlatform& f) { f.archiveData.AlwaysFail(TapError::Platform(400003, "存档不存在")); }},
      {"the payload is damaged", [](sdk::FakeTapPlatform& f) { f.archiveData.AlwaysSucceed("{\"GameCombatData\":"); }},
      {"a newer build's guide step",
       [](sdk::FakeTapPlatform& f) {
         nlohmann::json doc = PayloadAt(30);
         doc["GuideData"]["m_GuideIndex"] = "3001";
         f.archiveData.AlwaysSucceed(doc.dump());
       }},
  };
  for (const bool otherAccount : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (otherAccount ? ", device of another account" : ", fresh install"));
      TearDown();
      m_Fake.~FakeTapPlatform();
      new (&m_Fake) sdk::FakeTapPlatform();
      m_Prefs.Store().DeleteAll();
      SetUp();
      PlayTo(2);
      if (otherAccount) TapCloudSaveModule::BindArchive("open-X", "fx");
      m_Fake.archiveList.AlwaysSucceed(One("f1"));
      m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f2"));
      m_Fake.createArchive.AlwaysSucceed(Archive("u2", "f3"));
      c.cloud(m_Fake);
      Restart();
      StartUp();
      EXPECT_FALSE(Manager().IsUploadOpen());
      Manager().ManualSyncArchive();
      world().NotifyPause(true);
      Wait(130);  // retries included
      Manager().ManualSyncArchive();
      Settle();
      EXPECT_EQ(Uploads(), 0u) << "nothing may replace a cloud copy the device could not read";
      EXPECT_EQ(LocalLevel(), 2) << "the local data stays as it was";
      EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
      world().Reset();
    }
  }
}

// A fresh install whose first listing fails uploads nothing; when a later listing succeeds the
// cloud copy is merged in, so the defaults never replace the account's progress.
TEST_F(CloudOrdersTest, AFreshInstallAfterABriefListingFailureNeverUploadsItsDefaults) {
  m_Fake.archiveList.WillFail(TapError::Other("network unreachable"));
  m_Fake.archiveList.AlwaysSucceed(One("f1"));
  m_Fake.archiveData.AlwaysSucceed(PayloadAt(30).dump());
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f2"));
  Init();
  StartUp();
  Settle();
  EXPECT_EQ(Uploads(), 0u) << "the start-up uploads nothing after a failed listing";
  EXPECT_EQ(LocalLevel(), 1);
  // The player wins a level and a cat; the scene change decides again, now with the cloud copy.
  PlayTo(2);
  DecorateDataModule::AddDecorateItem("3002");
  Manager().ManualSyncArchive();
  Settle();
  RunUntil([&] { return Uploads() > 0 && !Manager().IsUploading(); });
  EXPECT_EQ(LocalLevel(), 30) << "the account's progress came down";
  ASSERT_EQ(Uploads(), 1u);
  EXPECT_EQ(Staged()["GameCombatData"]["m_GameShowLevel"], 30) << "what went up holds the cloud's progress";
  EXPECT_EQ(Staged()["DecorateDataList"]["m_ColorLists"], "3002") << "and the device's cat";
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalFileId(), "f2");
}

// A record changed while an upload runs stays marked: the upload held its older value.
TEST_F(CloudOrdersTest, AChangeDuringAnUploadIsUploadedAfterIt) {
  Bound("f1", 5, false);
  m_Fake.archiveList.AlwaysSucceed(One("f1"));
  m_Fake.updateArchive.WillSucceed(Archive("u1", "f1"), 1.0);
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f1"));
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  PlayTo(6);
  Manager().ManualSyncArchive();
  ASSERT_TRUE(Manager().IsUploading());
  PlayTo(7);  // won while level 6 goes up
  Settle();
  EXPECT_EQ(Staged()["GameCombatData"]["m_GameShowLevel"], 6);
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty()) << "level 7 has not reached the cloud";
  EXPECT_TRUE(Manager().IsRetryPending());
  Wait(62);
  Settle();
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 2u);
  EXPECT_EQ(Staged()["GameCombatData"]["m_GameShowLevel"], 7);
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
}

// A second sync in one run (every later compliance pass starts one) restores owned lists that
// were parsed already; the next grant adds to the restored lists.
TEST_F(CloudOrdersTest, ASecondSyncInOneRunRestoresParsedListsAndTheNextGrantAddsToThem) {
  Bound("f1", 5, false);
  m_Fake.archiveList.WillSucceed(One("f1"));
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  // Parsed by the home screen.
  EXPECT_EQ(DecorateDataModule::ColorLists(), std::vector<std::string>{});
  EXPECT_EQ(PlayerDataModule::HeadLists(), std::vector<std::string>{"9001"});
  // Another device owns more; the next compliance pass syncs again.
  nlohmann::json cloud = PayloadAt(5);
  cloud["DecorateDataList"]["m_ColorLists"] = "3001_3002_3003";
  cloud["PlayerData"]["m_HeadList"] = "9001_9002_9003";
  m_Fake.archiveList.AlwaysSucceed(One("f2"));
  m_Fake.archiveData.WillSucceed(cloud.dump());
  ASSERT_EQ(StartUp(), "complete");
  DecorateDataModule::AddDecorateItem("3004");
  DecorateDataModule::AddDecorateItem("9004");
  EXPECT_EQ(DecorateDataModule::GetDecorateDataList().m_ColorLists, "3001_3002_3003_3004");
  EXPECT_EQ(PlayerDataModule::GetPlayerData().m_HeadList, "9001_9002_9003_9004");
}

// Another device uploaded at the same level while this one had unsynced changes: both sides'
// decorations, the rename and the gift's props survive, and the merge goes up.
TEST_F(CloudOrdersTest, UnsyncedChangesAtAnEqualLevelAreMergedNotOverwritten) {
  MEOWT_REQUIRE_TEST_BUILD();
  Bound("f1", 5, false);
  nlohmann::json cloud = PayloadAt(5);  // the copy both agreed on
  TapCloudSaveModule::SetSyncedArchive(cloud.dump());
  // This device: a decoration, a new name, a redeemed gift of three clears.
  DecorateDataModule::AddDecorateItem("3002");
  PlayerDataModule::SetName("小明");
  meowt::CombatDataModule::UpdateData([](meowt::GameCombatData& d) { d.m_ClearCount += 3; });
  // The other device: a toy and one clear spent.
  cloud["DecorateDataList"]["m_ToyLists"] = "5001";
  cloud["GameCombatData"]["m_ClearCount"] = cloud["GameCombatData"]["m_ClearCount"].get<int>() - 1;
  const int baseClears = PayloadAt(5)["GameCombatData"]["m_ClearCount"].get<int>() - 3;
  m_Fake.archiveList.AlwaysSucceed(One("f2"));
  m_Fake.archiveData.WillSucceed(cloud.dump());
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f3"));
  Restart();
  engine::LogCapture log;
  ASSERT_EQ(StartUp(), "complete");
  EXPECT_EQ(DecorateDataModule::GetDecorateDataList().m_ColorLists, "3002");
  EXPECT_EQ(DecorateDataModule::GetDecorateDataList().m_ToyLists, "5001");
  EXPECT_EQ(PlayerDataModule::Name(), "小明");
  EXPECT_EQ(meowt::CombatDataModule::GetGameCombatData().m_ClearCount, baseClears + 3 - 1) << "earned here, spent there";
  EXPECT_EQ(LocalLevel(), 5);
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 1u);
  EXPECT_EQ(Staged()["PlayerData"]["m_Name"], "小明");
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
  EXPECT_TRUE(log.Contains("[Tap云存档] 本地与云端存档合并，保留本地的："));
}

// A payload without a member (an older build's) leaves that local record as it is.
TEST_F(CloudOrdersTest, AMissingMemberLeavesTheLocalRecord) {
  DecorateDataModule::SetPictureShareData(true);
  PlayerDataModule::SetName("小红");
  nlohmann::json cloud = PayloadAt(8);
  cloud.erase("PictureShareData");
  cloud["PlayerData"] = nullptr;
  m_Fake.archiveList.AlwaysSucceed(One("f1"));
  m_Fake.archiveData.WillSucceed(cloud.dump());
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f2"));
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  EXPECT_EQ(LocalLevel(), 8);
  EXPECT_TRUE(DecorateDataModule::PictureShareData());
  EXPECT_EQ(PlayerDataModule::Name(), "小红");
}

// An upload refused at the platform's one-a-minute limit is retried while the game runs, with
// the newest data, and scene changes meanwhile spend no slot.
TEST_F(CloudOrdersTest, AnUploadRefusedAtTheLimitIsRetriedWithTheNewestData) {
  Bound("f1", 5, false);
  m_Fake.archiveList.AlwaysSucceed(One("f1"));
  m_Fake.updateArchive.WillFail(TapError::Platform(400001, "上传频率超限"));
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f1"));
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  PlayTo(6);
  Manager().ManualSyncArchive();
  Settle();
  ASSERT_EQ(m_Fake.updateArchive.CallCount(), 1u);
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
  PlayerDataModule::SetName("改名了");
  Manager().ManualSyncArchive();
  Settle();
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 1u) << "the slot is a minute away";
  Wait(62);
  Settle();
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 2u);
  EXPECT_EQ(Staged()["PlayerData"]["m_Name"], "改名了");
  EXPECT_EQ(Staged()["GameCombatData"]["m_GameShowLevel"], 6);
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
}

// Another account's unsynced progress is kept when a second account logs in on the device,
// and merged into the first account's archive when it logs in again.
TEST_F(CloudOrdersTest, AnotherAccountsUnsyncedProgressIsKeptForItsNextLogin) {
  Bound("fa", 9, true);
  DecorateDataModule::AddDecorateItem("3005");
  // B logs in: its own cloud copy comes down.
  m_OpenId = "open-B";
  m_Fake.archiveList.WillSucceed(One("fb"));
  m_Fake.archiveData.WillSucceed(PayloadAt(3).dump());
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  EXPECT_EQ(LocalLevel(), 3);
  EXPECT_EQ(Uploads(), 0u);
  // A again: its cloud copy is still the older one (level 4); the kept level 9 and the cat merge in.
  m_OpenId = "open-A";
  nlohmann::json cloudA = PayloadAt(4);
  cloudA["DecorateDataList"]["m_ColorLists"] = "";
  cloudA["DecorateData"]["m_ColorId"] = "";
  m_Fake.archiveList.WillSucceed(One("fa2"));
  m_Fake.archiveList.AlwaysSucceed(One("fa2"));
  m_Fake.archiveData.WillSucceed(cloudA.dump());
  m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "fa3"));
  Restart();
  ASSERT_EQ(StartUp(), "complete");
  EXPECT_EQ(LocalLevel(), 9);
  EXPECT_EQ(DecorateDataModule::GetDecorateDataList().m_ColorLists, "3005");
  EXPECT_EQ(Uploads(), 1u);
  EXPECT_EQ(Staged()["GameCombatData"]["m_GameShowLevel"], 9);
  EXPECT_FALSE(TapCloudSaveModule::GetPendingArchive("open-A").has_value());
}

}  // namespace
}  // namespace meowt_test
