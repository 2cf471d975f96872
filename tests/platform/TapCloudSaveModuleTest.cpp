// The cloud archive's dirty flag and local archive record.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "framework/PrefsTestScope.h"
#include "framework/TestRecords.h"
#include "framework/data/SavedRecord.h"
#include "framework/log/LogManager.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/cloud/TapCloudSaveModule.h"

namespace {

using meowt::TapCloudSaveManager;
using meowt::TapCloudSaveModule;
using meowt_test::CombatProgress;
using meowt_test::PrefsTestScope;

// An archived record written the way every archived module writes: store, log, mark dirty.
Framework::SavedRecord<CombatProgress>& ArchivedRecord() {
  // A function-local static, so one record with its cache serves all tests here; SetUp therefore
  // has to drop that cache.
  static Framework::SavedRecord<CombatProgress> record(
      "GameCombatData", [] { return CombatProgress{}; },
      [] {
        Framework::LogManager::Log("CombatDataData 有脏数据，需要上传!!!");
        TapCloudSaveManager::Instance().MarkArchiveDataDirty();
      });
  return record;
}

class CloudSaveTest : public ::testing::Test {
protected:
  // Both caches outlive a test. Without dropping them, a test could read values from an earlier
  // test's store instead of the one held by prefs.
  void SetUp() override {
    TapCloudSaveModule::ForgetCacheForTests();
    ArchivedRecord().ForgetCache();
  }
  PrefsTestScope prefs;
};

TEST_F(CloudSaveTest, FreshInstallIsCleanUntilTheFirstArchivedChange) {
  EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty());
  EXPECT_FALSE(prefs.Store().HasKey("ArchiveDataDirtyKey"));
  // Update changes the record and then runs the callback given at construction, which marks the
  // archive dirty. The flag is in the store as soon as Update returns.
  ArchivedRecord().Update([](CombatProgress& p) { ++p.m_GameLevel; });
  EXPECT_EQ(prefs.Store().GetString("ArchiveDataDirtyKey"), "1");
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty());
  ArchivedRecord().Update([](CombatProgress& p) { ++p.m_GameLevel; });
  EXPECT_TRUE(TapCloudSaveModule::IsArchiveDataDirty()) << "a second change leaves it set (no toggling)";

  TapCloudSaveManager::Instance().ResetArchiveDataDirty();
  EXPECT_EQ(prefs.Store().GetString("ArchiveDataDirtyKey"), "0");
  // Marking writes exactly "1", and none of these texts equals it. "01" reads as clean too, so the
  // flag is compared as text and not parsed as a number.
  for (const char* text : {"true", "", "01"}) {
    prefs.Store().SetString("ArchiveDataDirtyKey", text);
    EXPECT_FALSE(TapCloudSaveModule::IsArchiveDataDirty()) << text;
  }
}

TEST_F(CloudSaveTest, TheOpenIdIsWrittenAsTheWholeRecordAndNeverMarksDirty) {
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalUserOpenId(), "");
  // Asking for the id on a fresh device gives an empty text and must not create the record as a
  // side effect.
  EXPECT_FALSE(prefs.Store().HasKey("ArchiveLocalFile"));
  TapCloudSaveModule::SetArchiveLocalUserOpenId("open-42");
  // The record also keeps the bound cloud file (empty until an upload or download binds it).
  EXPECT_EQ(prefs.Store().GetString("ArchiveLocalFile"), R"({"m_OpenId":"open-42","m_ArchiveFileId":""})");
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalUserOpenId(), "open-42");
  // Binding the device to an account is not a change to archived data, so it must not call for an
  // upload.
  EXPECT_FALSE(prefs.Store().HasKey("ArchiveDataDirtyKey"));
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<meowt::ArchiveLocalFile>());
}

TEST_F(CloudSaveTest, AnUnreadableRecordReadsAsAnUnboundDevice) {
  engine::LogCapture log;
  // The text breaks off after the key, so it cannot be parsed; the read falls back to an empty id
  // and logs the key's name.
  prefs.Store().SetString("ArchiveLocalFile", R"({"m_OpenId":)");
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalUserOpenId(), "");
  EXPECT_TRUE(log.Contains("ArchiveLocalFile"));
  // This record lacks m_ArchiveFileId and still gives its id, so a missing field does not make a
  // record unreadable.
  prefs.Store().SetString("ArchiveLocalFile", R"({"m_OpenId":"later"})");
  EXPECT_EQ(TapCloudSaveModule::ArchiveLocalUserOpenId(), "later") << "the unreadable record was not cached";
}

}  // namespace
