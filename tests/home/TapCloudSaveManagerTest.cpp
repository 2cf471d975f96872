// The cloud archive's start-up decision, upload triggers and result listener over the
// scriptable platform, and the checks a downloaded archive passes before anything is written.

#include <signal.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/KillSignal.h"
#include "framework/json/JsonUtil.h"
#include "platform/MainEvent.h"
#include "support/CloudArchiveFixture.h"
#include "support/TestBuild.h"

namespace meowt_test {
namespace {

using meowt::TapCloudSaveModule;
using sdk::TapError;

// Counts entries, not occurrences, at any level.
int CountContaining(const engine::LogCapture& log, std::string_view part) {
  return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(),
                                        [&](const engine::LogCapture::Entry& e) { return e.text.find(part) != std::string::npos; }));
}

// One start-up situation: how the device and the platform stand, and what the decision leaves.
struct StartCase {
  const char* name;
  // Scripts the fake's answers and puts the local records in place. It runs after the fixture's
  // SetUp and before Init.
  std::function<void(CloudArchiveTest&, sdk::FakeTapPlatform&)> arrange;
  // Compared as a prefix, so a case can leave out the end of a failure text.
  std::string result;  // "complete" or the start of the failure text
  int level;           // local shown level afterwards
  // Whether changes still wait for an upload afterwards; a failed upload has to leave this set.
  bool dirty;
  std::string boundOpenId;  // the account the local data belongs to
  std::string boundFileId;  // the cloud file it descends from
  std::size_t fetches;
  // Counts attempts, so a refused create is 1 here although no archive came of it.
  std::size_t uploads;  // creates + updates
  std::vector<std::string> logs;
};

// Supplies the two states most situations are built from: a device already bound to a cloud file,
// and a listing with a single archive. The decision compares the bound file id with the listed
// one, so "f1" against "f1" means the cloud still holds this device's copy, while "f1" against
// "f2" means another upload came in between.
class CloudStartUpTest : public CloudArchiveTest {
protected:
  // Binds the device as an earlier sync left it.
  static void Bound(const std::string& openId, const std::string& fileId, int level, bool dirty) {
    PlayTo(level);
    TapCloudSaveModule::BindArchive(openId, fileId);
    // The flag is set last because playing sets it by itself: the cases that call PlayTo alone end
    // up dirty. Setting it earlier would make a clean bound device impossible to arrange.
    TapCloudSaveModule::SetIsArchiveDataDirty(dirty);
  }
  // The archive id stays "u1" throughout; the file id is what changes from upload to upload.
  static std::vector<sdk::TapArchive> One(const std::string& fileId) { return {Archive("u1", fileId)}; }
};

TEST_F(CloudStartUpTest, EachSituationEndsAsTheDecisionSays) {
  MEOWT_REQUIRE_TEST_BUILD();
  const std::vector<StartCase> cases = {
      {"fresh install, cloud archive exists: taken, bound, clean, nothing uploaded",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         f.archiveList.WillSucceed(One("f1"));
         f.archiveData.WillSucceed(PayloadAt(5).dump());
       },
       "complete",
       5,
       false,
       "open-A",
       "f1",
       1,
       0,
       {"[Tap云存档] 下载成功 ✔️ 已同步本地所有数据"}},
      {"fresh install, no cloud archive: an upload creates it and binds the device",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // The listing is scripted for every call because this path asks more than once: it is
         // queried again before the archive is created, so a single answer would not be enough.
         f.archiveList.AlwaysSucceed({});
         f.createArchive.WillSucceed(Archive("u1", "f1"));
       },
       "complete",
       1,
       false,
       "open-A",
       "f1",
       0,
       1,
       {"[Tap云存档] 上传成功 ✔️ 存档UUID：u1"}},
      {"bound device with changes, cloud unchanged: no download, upload at once",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // The bound and the listed file are both f1, so nothing is downloaded. The set flag leads
         // to an update, and the device is then bound to the f2 that the update returned.
         Bound("open-A", "f1", 8, true);
         f.archiveList.AlwaysSucceed(One("f1"));
         f.updateArchive.WillSucceed(Archive("u1", "f2"));
       },
       "complete",
       8,
       false,
       "open-A",
       "f2",
       0,
       1,
       {"[Tap云存档] 本地已有存档数据 ✔️，跳过云端同步本地操作", "Tap云存档 初始化有脏数据，需要上传!!!"}},
      {"bound device without changes, cloud unchanged: nothing moves",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         Bound("open-A", "f1", 4, false);
         f.archiveList.AlwaysSucceed(One("f1"));
       },
       "complete",
       4,
       false,
       "open-A",
       "f1",
       0,
       0,
       {"[Tap云存档] 本地已有存档数据 ✔️，跳过云端同步本地操作"}},
      {"listing fails (no network) and then recovers: local data kept, nothing uploaded over the cloud copy",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         PlayTo(3);
         // The first listing fails and the later ones would succeed and show f1. The update is
         // scripted to succeed too, so the expected zero uploads come from the decision: a failed
         // query is not the same as an empty cloud and must not lead to overwriting it.
         f.archiveList.WillFail(TapError::Other("network unreachable"));
         f.archiveList.AlwaysSucceed(One("f1"));
         f.updateArchive.AlwaysSucceed(Archive("u1", "f2"));
       },
       "云端暂无存档数据：network unreachable",
       3,
       true,
       "open-A",
       "",
       0,
       0,
       {"[Tap云存档] 无法查询云端存档，本次不上传，稍后重试"}},
      {"listing refused by the platform: swallowed, nothing uploaded",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         PlayTo(3);
         // Unlike an Other error, a platform refusal leaves its message out of the expected text.
         // The local level 3 and the flag stay as they were.
         f.archiveList.AlwaysFail(TapError::Platform(400002, "用户未登录"));
       },
       "云端暂无存档数据",
       3,
       true,
       "open-A",
       "",
       0,
       0,
       {}},
      {"bound device whose listing fails keeps its data and uploads nothing",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         Bound("open-A", "f1", 6, true);
         // The existing binding to f1 survives the failure, so a later start can still recognise
         // its own copy.
         f.archiveList.AlwaysFail(TapError::Other("timeout"));
       },
       "云端暂无存档数据：timeout",
       6,
       true,
       "open-A",
       "f1",
       0,
       0,
       {}},
      {"fetch fails: download failed, local data untouched, device unbound",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         PlayTo(2);
         f.archiveList.WillSucceed(One("f1"));
         // The listing worked, so one fetch is counted. Level 2 and the flag stay, and the file id
         // stays empty because the binding is made only for data that was taken over.
         f.archiveData.WillFail(TapError::Other("connection reset"));
       },
       "云存档下载失败：connection reset",
       2,
       true,
       "open-A",
       "",
       1,
       0,
       {}},
      {"fetch yields no bytes: refused as unreadable",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         f.archiveList.WillSucceed(One("f1"));
         // An empty answer is a success for the platform but not a readable archive. The device
         // stays at level 1 with a clean flag, as a fresh install has it.
         f.archiveData.WillSucceed("");
       },
       "存档反序列化失败：存档数据为空",
       1,
       false,
       "open-A",
       "",
       1,
       0,
       {}},
      {"fetch refused by the platform: no bytes",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         f.archiveList.WillSucceed(One("f1"));
         // Ends with the same text as an empty answer, since a platform refusal is turned into no
         // bytes. An Other error at this point is reported as a failed download with its own
         // message instead.
         f.archiveData.WillFail(TapError::Platform(400003, "存档不存在"));
       },
       "存档反序列化失败：存档数据为空",
       1,
       false,
       "open-A",
       "",
       1,
       0,
       {}},
      {"create refused (one a minute): the flag stays set, the device unbound",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         PlayTo(2);
         f.archiveList.AlwaysSucceed({});
         // One create is attempted and refused. The flag stays set so that the progress is still
         // due for upload, and no file id is bound.
         f.createArchive.WillFail(TapError::Platform(400001, "上传频率超限"));
       },
       "上传结果解析异常：",
       2,
       true,
       "open-A",
       "",
       0,
       1,
       {}},
      {"update fails with another error: the flag stays set, the binding as it was",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         Bound("open-A", "f1", 7, true);
         f.archiveList.AlwaysSucceed(One("f1"));
         // The device stays bound to f1, the last file it really shares with the cloud, and the
         // flag keeps the changes of level 7 waiting.
         f.updateArchive.WillFail(TapError::Other("disk full"));
       },
       "云存档上传失败：disk full",
       7,
       true,
       "open-A",
       "f1",
       0,
       1,
       {}},
      {"slow answers: the routines wait frame by frame",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // Both answers are delayed, the listing by 3.0 and the data by 4.0, and the outcome must
         // be the same as with immediate answers.
         f.archiveList.WillSucceed(One("f1"), 3.0);
         f.archiveData.WillSucceed(PayloadAt(9).dump(), 4.0);
       },
       "complete",
       9,
       false,
       "open-A",
       "f1",
       1,
       0,
       {}},
      {"bound device, another device uploaded since, no local changes: takes the newer copy",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // The listed f2 differs from the bound f1 and the device has nothing of its own to keep,
         // so the cloud's level 5 replaces level 3 without an upload.
         Bound("open-A", "f1", 3, false);
         f.archiveList.AlwaysSucceed(One("f2"));
         f.archiveData.WillSucceed(PayloadAt(5).dump());
       },
       "complete",
       5,
       false,
       "open-A",
       "f2",
       1,
       0,
       {}},
      {"bound device with newer local progress than the cloud: the merge keeps it and uploads",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // Both sides moved on: local level 6 with changes, cloud level 5 in f2. The merge keeps
         // 6, which the cloud lacks, so it is uploaded and the binding ends at f3, not f2.
         Bound("open-A", "f1", 6, true);
         f.archiveList.AlwaysSucceed(One("f2"));
         f.archiveData.WillSucceed(PayloadAt(5).dump());
         f.updateArchive.WillSucceed(Archive("u1", "f3"));
       },
       "complete",
       6,
       false,
       "open-A",
       "f3",
       1,
       1,
       {"[Tap云存档] 下载成功 ✔️ 本地有云端没有的进度，需要上传"}},
      {"bound device with local changes but the cloud further ahead: the merge is the cloud copy",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // The same situation the other way round: level 7 from the cloud beats the local 4.
         // Nothing is left that the cloud does not have, so the flag ends clean and no upload
         // follows.
         Bound("open-A", "f1", 4, true);
         f.archiveList.AlwaysSucceed(One("f2"));
         f.archiveData.WillSucceed(PayloadAt(7).dump());
       },
       "complete",
       7,
       false,
       "open-A",
       "f2",
       1,
       0,
       {}},
      {"another account's local data gives way to this account's cloud copy",
       [](CloudArchiveTest&, sdk::FakeTapPlatform& f) {
         // The local data belongs to open-X and is not merged: its level 9 would win a merge, yet
         // the result is the cloud's level 2. Its set flag does not cause an upload into open-A's
         // archive either.
         Bound("open-X", "fx", 9, true);
         f.archiveList.AlwaysSucceed(One("f1"));
         f.archiveData.WillSucceed(PayloadAt(2).dump());
       },
       "complete",
       2,
       false,
       "open-A",
       "f1",
       1,
       0,
       {}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The test body already runs inside one SetUp, so each case first closes that one and then
    // opens its own. The last SetUp is closed by the TearDown that gtest calls after the body.
    TearDown();
    // The fake is destroyed and built again in the same storage, which clears its scripts and call
    // counts while its address stays the same. TearDown has to come before this, while the old
    // object still exists.
    m_Fake.~FakeTapPlatform();
    new (&m_Fake) sdk::FakeTapPlatform();
    // Emptying the store makes the next case a fresh install; without it the binding and the level
    // of the previous case would carry over.
    m_Prefs.Store().DeleteAll();
    SetUp();
    c.arrange(*this, m_Fake);
    ForgetArchivedCaches();  // a restart: the records come from the store
    Init();
    engine::LogCapture log;
    const std::string result = StartUp();
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(result.rfind(c.result, 0), 0u) << result;
    EXPECT_EQ(LocalLevel(), c.level);
    EXPECT_EQ(TapCloudSaveModule::IsArchiveDataDirty(), c.dirty);
    EXPECT_EQ(TapCloudSaveModule::ArchiveLocalUserOpenId(), c.boundOpenId);
    EXPECT_EQ(TapCloudSaveModule::ArchiveLocalFileId(), c.boundFileId);
    EXPECT_EQ(m_Fake.archiveData.CallCount(), c.fetches);
    EXPECT_EQ(m_Fake.createArchive.CallCount() + m_Fake.updateArchive.CallCount(), c.uploads);
    // Holds for the failed cases too: the start-up phase is over either way, and later uploads are
    // not blocked by it.
    EXPECT_TRUE(Manager().IsDownloadDone());
    EXPECT_FALSE(Manager().IsUploading());
    for (const std::string& line : c.logs) EXPECT_TRUE(log.Contains(line)) << line;
  }
}

TEST_F(CloudStartUpTest, ADownloadLogsEachRecordOnceAndEndsClean) {
  MEOWT_REQUIRE_TEST_BUILD();
  const std::string payload = PayloadAt(5).dump();
  m_Fake.archiveList.WillSucceed(One("f1"));
  m_Fake.archiveData.WillSucceed(payload);
  Init();
  engine::LogCapture log;
  EXPECT_EQ(StartUp(), "complete");
  // Writing a downloaded record goes through the same path as a local change and marks the data
  // dirty, once for each of the ten records. The flag must therefore be cleared after the last
  // write, which the next check covers.
  EXPECT_EQ(CountContaining(log, " 有脏数据，需要上传!!!"), 10) << "one line per record present";
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
  EXPECT_EQ(ReadBytesOf(Manager().ArchiveFilePath()), payload) << "the archive file holds the downloaded bytes";
}

TEST_F(CloudStartUpTest, AfterTheFirstUploadTheNextStartKeepsTheDeviceData) {
  // The first start of a fresh install creates the archive (and binds the device).
  m_Fake.archiveList.WillSucceed({});
  m_Fake.archiveList.WillSucceed({});
  m_Fake.createArchive.WillSucceed(Archive("u1", "f1"));
  Init();
  ASSERT_EQ(StartUp(), "complete");
  // Progress made after it, waiting for the next upload slot a minute later.
  PlayTo(4);
  Manager().ManualSyncArchive();
  // The first upload has just used the slot, so the request turns into a pending retry instead of
  // a call, and the flag stays set.
  EXPECT_TRUE(Manager().IsRetryPending());
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 0u) << "the platform's one-a-minute slot is not spent twice";
  ASSERT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
  // The next start: the cloud still holds this device's older copy; nothing is downloaded over
  // the newer local progress, which is uploaded instead.
  ForgetArchivedCaches();
  m_Fake.archiveList.AlwaysSucceed(One("f1"));
  // The cloud copy is scripted at level 1, so a wrong download would show both in the fetch count
  // and as a fall from level 4 to 1.
  m_Fake.archiveData.AlwaysSucceed(PayloadAt(1).dump());
  m_Fake.updateArchive.WillSucceed(Archive("u1", "f2"));
  EXPECT_EQ(StartUp(), "complete");
  EXPECT_EQ(LocalLevel(), 4);
  EXPECT_EQ(m_Fake.archiveData.CallCount(), 0u);
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
}

// A downloaded archive that fails a check is refused as a failed download: not one local
// record, the flag or the binding changes.
TEST_F(CloudStartUpTest, ARefusedPayloadLeavesEveryLocalRecordUntouched) {
  struct Bad {
    const char* name;
    std::function<std::string()> payload;
  };
  // Builds a payload by taking the valid level 5 document and changing one thing in it. The change
  // is captured by value because the returned function runs long after the parameter of edit is
  // gone.
  const auto edit = [](std::function<void(nlohmann::json&)> change) {
    return [change] {
      nlohmann::json doc = PayloadAt(5);
      change(doc);
      return doc.dump();
    };
  };
  // Apart from the first two, which are not an archive object at all, each case differs from a
  // valid payload in a single place, so the refusal can only come from that place. A new check on
  // downloaded data belongs here with its own case.
  const std::vector<Bad> cases = {
      {"not JSON", [] { return std::string("{\"GameCombatData\":"); }},
      {"an array", [] { return std::string("[1,2]"); }},
      {"a record of the wrong kind", edit([](nlohmann::json& d) { d["GameCombatData"] = "level 5"; })},
      {"a counter of the wrong kind", edit([](nlohmann::json& d) { d["GameCombatData"]["m_GameLevel"] = "5"; })},
      {"a zero level counter", edit([](nlohmann::json& d) { d["GameCombatData"]["m_GameLevel"] = 0; })},
      {"a negative level counter", edit([](nlohmann::json& d) { d["GameCombatData"]["m_GameShowLevel"] = -3; })},
      {"a main level past the last", edit([](nlohmann::json& d) { d["GameCombatData"]["m_GameLevel"] = 72; })},
      {"a zero loop counter", edit([](nlohmann::json& d) { d["GameCombatData"]["m_LevelLoop"] = 0; })},
      {"an unknown background", edit([](nlohmann::json& d) { d["DecorateData"]["m_BgId"] = "1999"; })},
      {"a background id of another kind", edit([](nlohmann::json& d) { d["DecorateData"]["m_BgId"] = "2001"; })},
      {"an equipped piece not owned", edit([](nlohmann::json& d) { d["DecorateData"]["m_HouseId"] = "4001"; })},
      {"an unknown owned piece", edit([](nlohmann::json& d) { d["DecorateDataList"]["m_ToyLists"] = "5001_5999"; })},
      {"an unknown rewarded group", edit([](nlohmann::json& d) { d["DecorateDataList"]["m_RewardGroupLists"] = "nope"; })},
      {"an avatar not owned", edit([](nlohmann::json& d) { d["PlayerData"]["m_HeadId"] = "9002"; })},
      {"an unknown guide step", edit([](nlohmann::json& d) { d["GuideData"]["m_GuideIndex"] = "1099"; })},
      {"an unknown red point", edit([](nlohmann::json& d) {
         d["RedPointData"]["m_DecorateIds"] = {"1001", "777"};
       })},
      {"a picture flag of the wrong kind", edit([](nlohmann::json& d) { d["PictureShareData"] = "yes"; })},
      {"a negative video count", edit([](nlohmann::json& d) { d["RemoveAdsData"]["m_RewardedVideoCount"] = -1; })},
      {"a review flag of the wrong kind", edit([](nlohmann::json& d) { d["ReviewData"]["IsClickReviewed"] = 1; })},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    m_Fake.~FakeTapPlatform();
    new (&m_Fake) sdk::FakeTapPlatform();
    m_Prefs.Store().DeleteAll();
    SetUp();
    PlayTo(3);
    // Moves one more record away from its default of false, so that it would be noticed if the
    // payload were written or the records were cleared.
    meowt::DecorateDataModule::SetPictureShareData(true);
    const std::string payload = c.payload();
    // The records are read after the payload is built and before the start, so the comparison
    // covers exactly what the start-up does.
    const std::vector<std::string> before = StoredRecords();
    m_Fake.archiveList.WillSucceed(One("f1"));
    m_Fake.archiveData.WillSucceed(payload);
    ForgetArchivedCaches();
    Init();
    const std::string result = StartUp();
    // Which check refused the payload is not tested here, just that it ended as an unreadable
    // archive.
    EXPECT_EQ(result.rfind("存档反序列化失败：", 0), 0u) << result;
    EXPECT_EQ(StoredRecords(), before);
    EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
    EXPECT_EQ(TapCloudSaveModule::ArchiveLocalFileId(), "") << "not bound to any cloud file";
    EXPECT_EQ(m_Fake.createArchive.CallCount() + m_Fake.updateArchive.CallCount(), 0u);
  }
  // The unchanged payload passes: the checks refuse only what is wrong.
  TearDown();
  // The fake is not rebuilt this time. The last case has used up its one listing and its one
  // payload, so the answers scripted below are the next in line.
  m_Prefs.Store().DeleteAll();
  SetUp();
  m_Fake.archiveList.WillSucceed(One("f9"));
  m_Fake.archiveData.WillSucceed(PayloadAt(5).dump());
  Init();
  EXPECT_EQ(StartUp(), "complete");
  EXPECT_EQ(LocalLevel(), 5);
}

TEST_F(CloudStartUpTest, ThePayloadIsTheTenRecordsInTheirOrder) {
  PlayTo(12);
  // Serializing works on the archive object's own copy of the records, so the local data has to be
  // brought into it first.
  meowt::GameArchiveData::RefreshLocalDataToCache();
  // The plain json type of nlohmann sorts its keys; ordered_json keeps them as they stand in the
  // text, which is needed to check the order.
  const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(meowt::GameArchiveData::Instance().SerializeToJson());
  std::vector<std::string> names;
  for (auto it = doc.begin(); it != doc.end(); ++it) names.push_back(it.key());
  EXPECT_EQ(names, std::vector<std::string>(meowt::GameArchiveData::MemberNames.begin(), meowt::GameArchiveData::MemberNames.end()));
  // A member is kept as the JSON text of its record, the same text the record gives when
  // serialized directly.
  EXPECT_EQ(*meowt::GameArchiveData::Instance().Member("GameCombatData"),
            Framework::JsonUtil::SerializeObjToJson(meowt::CombatDataModule::GetGameCombatData()));
  EXPECT_EQ(doc["PictureShareData"], false);
}

// Starts from a finished start-up, because triggers do nothing while that is still running. The
// device is bound, clean and at level 2, so the first upload in a test is caused by the test
// itself.
class CloudTriggerTest : public CloudStartUpTest {
protected:
  // Start-up done on a bound device whose cloud copy is its own.
  void SetUp() override {
    CloudStartUpTest::SetUp();
    // The records are put in place before Init and StartUp, so the decision finds the device's own
    // copy in the cloud and neither downloads nor uploads.
    Bound("open-A", "f1", 2, false);
    m_Fake.archiveList.AlwaysSucceed(One("f1"));
    // The platform keeps the file id here, so the listing goes on showing this device's copy.
    m_Fake.updateArchive.AlwaysSucceed(Archive("u1", "f1"));
    Init();
    ASSERT_EQ(StartUp(), "complete");
  }
  // Returns right away when no upload is running, so it can also follow a trigger that was
  // expected to do nothing.
  void Settle() {
    RunUntil([&] { return !Manager().IsUploading(); });
  }
};

TEST_F(CloudTriggerTest, EachTriggerLogsAndUploadsOnlyWhenDirtyAndAllowed) {
  MEOWT_REQUIRE_TEST_BUILD();
  struct Trigger {
    const char* name;
    std::function<void()> fire;
    std::string first;      // logged before the check
    std::string clean;      // logged when not dirty
    std::string start;      // logged when it uploads
    std::string succeeded;  // logged after the upload
  };
  // The quit and the kill notice share their clean line with the pause, while the scene change has
  // its own. For quit the success text is the general upload line, and for the kill notice the
  // start text is that line, so these rows prove the upload by its success.
  const std::vector<Trigger> triggers = {
      {"scene change", [] { meowt::TapCloudSaveManager::Instance().ManualSyncArchive(); }, "[Tap云存档] 手动同步存档",
       "[Tap云存档] 手动同步存档 数据无修改，跳过后台同步", "[Tap云存档] 开始手动同步云存档！", "手动同步存档成功 ✔️"},
      {"pause", [] { engine::World::Get().NotifyPause(true); }, "[Tap云存档] OnApplicationPause: True",
       "[Tap云存档] 数据无修改，跳过后台同步", "[Tap云存档] 检测到游戏切后台/杀进程 → 强制同步云端存档！",
       "杀进程同步存档成功 ✔️"},
      {"quit", [] { engine::World::Get().NotifyQuit(); }, "[Tap云存档] OnApplicationQuit", "[Tap云存档] 数据无修改，跳过后台同步",
       "[Tap云存档] 检测到游戏主动退出 → 强制同步云端存档！", "[Tap云存档] 上传成功 ✔️"},
      {"kill notice", [] { meowt::TapCloudSaveManager::Instance().OnAndroidKillProcess(); },
       "[Tap云存档-安卓兜底] 检测到安卓系统杀进程 → 执行终极兜底同步存档！", "[Tap云存档] 数据无修改，跳过后台同步",
       "[Tap云存档] 上传成功 ✔️", "[Tap云存档-安卓兜底] 杀进程兜底同步成功 ✔️"},
  };
  for (const Trigger& t : triggers) {
    SCOPED_TRACE(t.name);
    // The fake goes on counting across the triggers, so each one is measured against the count at
    // its own start.
    const std::size_t uploads = m_Fake.updateArchive.CallCount();
    {
      // The capture of the clean pass ends with this block. The second pass gets a new one, so its
      // expected lines cannot be met by something logged earlier.
      engine::LogCapture log;
      t.fire();
      Settle();
      EXPECT_TRUE(log.Contains(t.first));
      EXPECT_TRUE(log.Contains(t.clean));
      EXPECT_EQ(m_Fake.updateArchive.CallCount(), uploads) << "nothing to upload";
    }
    // One more level marks the data dirty, so the same trigger now has something to upload.
    PlayTo(LocalLevel() + 1);
    engine::LogCapture log;
    t.fire();
    Settle();
    EXPECT_TRUE(log.Contains(t.start));
    EXPECT_TRUE(log.Contains(t.succeeded));
    EXPECT_EQ(m_Fake.updateArchive.CallCount(), uploads + 1);
    EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
  }
  // Resuming logs its status and nothing more.
  PlayTo(LocalLevel() + 1);
  // The data is dirty at this point, so the missing sync line shows that resuming does not upload
  // even when it could.
  engine::LogCapture log;
  world().NotifyPause(false);
  Settle();
  EXPECT_TRUE(log.Contains("[Tap云存档] OnApplicationPause: False"));
  EXPECT_FALSE(log.Contains("强制同步"));
  // The event uploads whatever the flag says.
  const std::size_t uploads = m_Fake.updateArchive.CallCount();
  Framework::EventCenter::Broadcast(meowt::MainEvent::UploadCloudArchive);
  Settle();
  // The first broadcast uploaded the change and left the data clean. The second uploads all the
  // same, which makes two in total.
  Framework::EventCenter::Broadcast(meowt::MainEvent::UploadCloudArchive);
  Settle();
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), uploads + 2);
}

TEST_F(CloudTriggerTest, ASecondSceneChangeDuringAnUploadDoesNothing) {
  // The delayed answer keeps the upload running while the second scene change arrives; an
  // immediate one could be over before that.
  m_Fake.updateArchive.WillSucceed(Archive("u1", "f2"), 1.0);
  PlayTo(5);
  Manager().ManualSyncArchive();
  ASSERT_TRUE(Manager().IsUploading());
  engine::LogCapture log;
  Manager().ManualSyncArchive();
  EXPECT_FALSE(log.Contains("[Tap云存档] 开始手动同步云存档！"));
  Settle();
  // Level 5 was still waiting when the second request came, and yet there is one upload, so the
  // request was dropped and not queued.
  EXPECT_EQ(m_Fake.updateArchive.CallCount(), 1u);
  // Asked for directly while one runs, an upload fails at once with the guard's text.
  m_Fake.updateArchive.WillSucceed(Archive("u1", "f3"), 1.0);
  Framework::EventCenter::Broadcast(meowt::MainEvent::UploadCloudArchive);
  std::string failure;
  Manager().UploadArchiveCoroutine(nullptr, [&](const std::string& e) { failure = e; });
  // No frame is stepped between the call and this check: the refusal comes inside the call itself.
  // The success callback may be null here since this request never gets that far.
  EXPECT_EQ(failure, meowt::TapCloudSaveManager::kUploadBusyText);
  // Lets the upload started by the broadcast end before the fixture is torn down.
  Settle();
}

TEST_F(CloudTriggerTest, AFailedUploadWarnsAndKeepsTheFlagForTheNextTrigger) {
  MEOWT_REQUIRE_TEST_BUILD();
  // Takes precedence for one call over the lasting success set in SetUp, so the first upload fails
  // and the one after it goes through.
  m_Fake.updateArchive.WillFail(TapError::Other("socket closed"));
  PlayTo(5);
  engine::LogCapture log;
  Manager().ManualSyncArchive();
  Settle();
  EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "手动同步存档失败 ❗：云存档上传失败：socket closed"));
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
  // Nothing was played in between: the flag left by the failure is what makes this second trigger
  // upload.
  Manager().ManualSyncArchive();
  Settle();
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
}

TEST_F(CloudTriggerTest, TheResultListenerLogsEveryCode) {
  MEOWT_REQUIRE_TEST_BUILD();
  engine::LogCapture log;
  m_Fake.EmitCloudSaveResult(400001);
  m_Fake.EmitCloudSaveResult(0);
  Step();
  // The frequency text belongs to 400001 alone, whereas the status line is written for both codes.
  EXPECT_EQ(CountContaining(log, "存档上传频率超限"), 1);
  EXPECT_TRUE(log.Contains("云保存状态码：400001"));
  EXPECT_TRUE(log.Contains("云保存状态码：0"));
  // Recycling takes the listener off the platform, so a later result has nowhere to go.
  Manager().Recycle();
  EXPECT_FALSE(m_Fake.HasCloudSaveCallback());
}

TEST_F(CloudTriggerTest, SigtermIsTheKillNoticeAndTheUploadEndsBeforeExit) {
  MEOWT_REQUIRE_TEST_BUILD();
  // The handler must be in place before the signal is raised, because the default action of
  // SIGTERM would end the test process.
  ASSERT_TRUE(engine::KillSignal::Install());
  EXPECT_FALSE(Manager().CheckKillSignal());
  PlayTo(6);
  // The answer comes after 0.5, so the upload is still open when the notice has been handled and
  // must be driven to its end by FinishUploadBeforeExit.
  m_Fake.updateArchive.WillSucceed(Archive("u1", "f9"), 0.5);
  engine::LogCapture log;
  ASSERT_EQ(raise(SIGTERM), 0);  // the handler resets itself to the default after this one
  // The signal by itself starts nothing; this check picks it up and starts the upload.
  EXPECT_TRUE(Manager().CheckKillSignal());
  EXPECT_TRUE(Manager().IsUploading());
  // The caller supplies the frame. Each round moves the fake's clock by a sixtieth and steps the
  // world, so the answer due after 0.5 arrives in about 30 rounds. Without the Advance the answer
  // would never come due and only the time bound would end the wait.
  Manager().FinishUploadBeforeExit(meowt::TapCloudSaveManager::kKillUploadBoundSeconds, [&] {
    m_Fake.Advance(1.0 / 60.0);
    Step();
  });
  EXPECT_FALSE(Manager().IsUploading());
  EXPECT_TRUE(log.Contains("[Tap云存档-安卓兜底] 杀进程兜底同步成功 ✔️"));
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalFileId(), "f9");
  EXPECT_FALSE(Manager().CheckKillSignal()) << "taken once";
}

// An upload at this moment would put the local level 3 over a cloud copy that has not been read
// yet, so every trigger has to hold back although the data is dirty.
TEST_F(CloudStartUpTest, NothingUploadsWhileTheStartUpDownloadRuns) {
  PlayTo(3);
  m_Fake.archiveList.WillSucceed(One("f1"), 5.0);  // a slow answer; the app goes to the background meanwhile
  m_Fake.archiveData.WillSucceed(PayloadAt(4).dump());
  Init();
  bool ended = false;
  Manager().AutoSyncArchive([&] { ended = true; }, [&](const std::string&) { ended = true; });
  // One frame gets the routine under way, and it then waits for the listing while the four
  // triggers below are fired.
  Step();
  world().NotifyPause(true);
  Manager().ManualSyncArchive();
  Manager().OnAndroidKillProcess();
  world().NotifyQuit();
  EXPECT_FALSE(Manager().IsUploading());
  ASSERT_TRUE(RunUntil([&] { return ended; }));
  // Checked again after the download: the triggers were dropped and not saved up to run once it
  // ended.
  EXPECT_EQ(m_Fake.createArchive.CallCount() + m_Fake.updateArchive.CallCount(), 0u);
  EXPECT_EQ(LocalLevel(), 4) << "the answer that came after the pause still completes the download";
}

}  // namespace
}  // namespace meowt_test
