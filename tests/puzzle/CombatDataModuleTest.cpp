/*
 * Tests the saved puzzle progress: level counters, prop counts and the remove-ads record. Values
 * go through CombatDataModule, which keeps them in a cache above the preference store; tests call
 * ForgetCache to make it read the store again, or write a record there directly to imitate old or
 * damaged data. The main counter stops at 71, and from then on a separate loop counter picks the
 * level configuration. Limits for the remove-ads offer come from the shipped tables, so changing
 * the tables can change the results here.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "framework/PrefsTestScope.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/util/TimeUtil.h"
#include "platform/cloud/GameDefine.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"

using namespace meowt;
using Table::PropTypeEnum;

namespace {

// The saved progress over a fresh in-memory store, with the shipped tables (global
// parameters: "1005" = 10, "1006" = 5, "1007" = 7 days).
class CombatDataModuleTest : public ::testing::Test {
protected:
  // The content root is set before the tables are initialised from it, and assets and tables left
  // by other tests are dropped first. The progress cache goes last, so the first read in a test
  // sees the fresh store.
  void SetUp() override {
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Assets::Clear();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    CombatDataModule::ForgetCache();
  }
  void TearDown() override {
    CombatDataModule::ForgetCache();
    // One test installs a fixed clock; removing it here keeps that time from reaching later tests.
    Framework::TimeUtil::SetGameClock(nullptr);
    Table::DataTableManager::Inst().ReleaseAllTable();
  }
  meowt_test::PrefsTestScope m_Prefs;
};

TEST_F(CombatDataModuleTest, FreshInstallOwnsOneOfEachPropAndPlaysLevelOne) {
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 1);
  EXPECT_EQ(CombatDataModule::GetConfigLevel(), 1);
  for (auto type : {PropTypeEnum::Clear, PropTypeEnum::Shuffle, PropTypeEnum::Grab, PropTypeEnum::Flip})
    EXPECT_EQ(CombatDataModule::GetPropCountByType(type), 1);
  EXPECT_EQ(CombatDataModule::GetPropCountByType(PropTypeEnum::None), 0);
  // Defaults are served from memory: reading them must not create a record in the store.
  EXPECT_FALSE(Framework::PlayerPrefsUtil::Exists(GameDefine::GameCombatData));  // nothing written yet
}

TEST_F(CombatDataModuleTest, EveryChangeIsWrittenThroughAndMarksTheArchiveDirty) {
  // The fresh count of 1 drops to 0, a value that cannot be mistaken for the default when it is
  // read back.
  CombatDataModule::SubProp(PropTypeEnum::Clear, 1);
  EXPECT_TRUE(Framework::PlayerPrefsUtil::GetBool(GameDefine::ArchiveDataDirtyKey, false));
  CombatDataModule::ForgetCache();
  EXPECT_EQ(CombatDataModule::ClearCount(), 0);  // read back from the store
}

TEST_F(CombatDataModuleTest, CorruptRecordReadsAsTheDefaultAndIsNotOverwritten) {
  Framework::PlayerPrefsUtil::SetString(GameDefine::GameCombatData, "{not json");
  EXPECT_EQ(CombatDataModule::GameLevel(), 1);
  // The damaged text stays as it was, so a mere read does not destroy what might still be
  // recovered.
  EXPECT_EQ(Framework::PlayerPrefsUtil::GetString(GameDefine::GameCombatData), "{not json");
}

TEST_F(CombatDataModuleTest, WinsAdvanceMainLevelsThenTheLoopWhichRestartsAtEleven) {
  // 70 is the last main level. The win takes the main counter to 71, where it stays, and the
  // configuration then follows the loop counter, still at 1.
  CombatDataModule::GmLevel(70);
  CombatDataModule::CombatSuccess();
  EXPECT_EQ(CombatDataModule::GameLevel(), 71);
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 71);
  EXPECT_EQ(CombatDataModule::GetConfigLevel(), 1);  // the stored loop counter
  CombatDataModule::SetGameLoopLevel(70);
  CombatDataModule::CombatSuccess();
  EXPECT_EQ(CombatDataModule::GameLoopLevel(), 71);
  // A loop counter of 71 is past the last configuration and restarts at 11, so levels 1 to 10 are
  // played only in the first round.
  EXPECT_EQ(CombatDataModule::GetConfigLevel(), 11);
  // GetConfigLevel() has stored the restart, so unlike a plain getter it can change the saved
  // record.
  EXPECT_EQ(CombatDataModule::GameLoopLevel(), 11);  // saved
  CombatDataModule::SetGameLoopLevel(5);
  // Loop values within range are used as they are, including those below 11.
  EXPECT_EQ(CombatDataModule::GetConfigLevel(), 5);
}

TEST_F(CombatDataModuleTest, ShownLevelBelowTheMainCounterReadsAsTheCounterWithoutAWrite) {
  // A record whose shown level, 4, lags behind the main counter, 9.
  GameCombatData data = CombatDataModule::GetDefaultGameCombatData();
  data.m_GameLevel = 9;
  data.m_GameShowLevel = 4;
  Framework::PlayerPrefsUtil::Set(GameDefine::GameCombatData, data);
  // Cleared after the record has been written, so a mark found later must come from the getter.
  Framework::PlayerPrefsUtil::SetBool(GameDefine::ArchiveDataDirtyKey, false);
  const std::string stored = Framework::PlayerPrefsUtil::GetString(GameDefine::GameCombatData);
  EXPECT_EQ(CombatDataModule::GameLevelShow(), 9);
  // A getter writes nothing and leaves the archive clean.
  EXPECT_EQ(Framework::PlayerPrefsUtil::GetString(GameDefine::GameCombatData), stored);
  EXPECT_FALSE(Framework::PlayerPrefsUtil::GetBool(GameDefine::ArchiveDataDirtyKey, false));
  // The next win saves the raised number plus one.
  CombatDataModule::CombatSuccess();
  // The shown level is raised to 9 first and then advanced by the win, giving 10 and not 5.
  EXPECT_EQ(CombatDataModule::GetGameCombatData().m_GameShowLevel, 10);
}

TEST_F(CombatDataModuleTest, StoredCountersOutOfRangeAreBroughtIntoRange) {
  struct Case {
    const char* name;
    int main, loop, shown;
    int wantMain, wantLoop, wantShown, wantConfig;
  };
  // Main is held between 1 and 71 and loop likewise: -5 becomes 1, 500 becomes 71, loop 900
  // becomes 71. Below 71 the configuration is the main level, as with 40; at 71 it is the loop
  // level, so loop 30 gives 30 and loop 71 gives 11. The shown level has no upper limit, and 600
  // stays 600.
  for (const Case c : {Case{"main below 1", -5, 1, 1, 1, 1, 1, 1}, Case{"past the main levels, loop 0", 71, 0, 80, 71, 1, 80, 1},
                       Case{"main far past 71", 500, 30, 600, 71, 30, 600, 30}, Case{"loop far past 71", 71, 900, 200, 71, 71, 200, 11},
                       Case{"shown below 1", 1, 1, -3, 1, 1, 1, 1}, Case{"in range", 40, 1, 45, 40, 1, 45, 40}}) {
    SCOPED_TRACE(c.name);
    GameCombatData data = CombatDataModule::GetDefaultGameCombatData();
    data.m_GameLevel = c.main;
    data.m_LevelLoop = c.loop;
    data.m_GameShowLevel = c.shown;
    Framework::PlayerPrefsUtil::Set(GameDefine::GameCombatData, data);
    CombatDataModule::ForgetCache();
    EXPECT_EQ(CombatDataModule::GameLevel(), c.wantMain);
    // Read before GetConfigLevel(), which would turn a loop counter of 71 into 11 and save it.
    EXPECT_EQ(CombatDataModule::GameLoopLevel(), c.wantLoop);
    EXPECT_EQ(CombatDataModule::GameLevelShow(), c.wantShown);
    EXPECT_EQ(CombatDataModule::GetConfigLevel(), c.wantConfig);
  }
}

TEST_F(CombatDataModuleTest, StoredNegativePropCountsReadAsNone) {
  // As a damaged record can hold them (the number may even be written -5e2).
  Framework::PlayerPrefsUtil::SetString(GameDefine::GameCombatData,
                                        "{\"m_ClearCount\":-1,\"m_ShuffleCount\":3,\"m_GrabCount\":-5e2,\"m_FlipCount\":0}");
  CombatDataModule::ForgetCache();
  // Negative counts read as 0 and are not passed on, and the valid 3 beside them is kept, so one
  // bad member does not discard the record.
  EXPECT_EQ(CombatDataModule::GetPropCountByType(Table::PropTypeEnum::Clear), 0);
  EXPECT_EQ(CombatDataModule::GetPropCountByType(Table::PropTypeEnum::Shuffle), 3);
  EXPECT_EQ(CombatDataModule::GetPropCountByType(Table::PropTypeEnum::Grab), 0);
  EXPECT_EQ(CombatDataModule::GetPropCountByType(Table::PropTypeEnum::Flip), 0);
}

TEST_F(CombatDataModuleTest, GmLevelMapsShownLevelsToMainAndLoopCounters) {
  struct Case {
    int input, shown, main, loop;
  };
  // Up to 70 the main counter equals the shown level and the loop is 1. From 71 on, main stays at
  // 71 and the loop runs through 11 to 70, which is 11 + (level - 71) % 60: 130 gives 11 + 59 =
  // 70, 131 gives 11 + 0 = 11, 190 gives 70 again. Inputs below 1 count as 1.
  for (const Case c : {Case{0, 1, 1, 1}, Case{1, 1, 1, 1}, Case{-5, 1, 1, 1}, Case{40, 40, 40, 1}, Case{70, 70, 70, 1},
                       Case{71, 71, 71, 11}, Case{130, 130, 71, 70}, Case{131, 131, 71, 11}, Case{190, 190, 71, 70}}) {
    CombatDataModule::GmLevel(c.input);
    EXPECT_EQ(CombatDataModule::GameLevelShow(), c.shown) << c.input;
    EXPECT_EQ(CombatDataModule::GameLevel(), c.main) << c.input;
    EXPECT_EQ(CombatDataModule::GameLoopLevel(), c.loop) << c.input;
  }
}

TEST_F(CombatDataModuleTest, VideosCountWhileLockedOrInTheWindowAndNeverAfterTheClaim) {
  const engine::DateTime now = engine::DateTime::FromUnixSeconds(1'800'000'000);
  // A fixed time, so the distances of 6.9 and 7.1 days below do not drift while the test runs.
  Framework::TimeUtil::SetGameClock([now] { return now; });
  // Locked (main counter 1 is not past "1005" = 10): counted.
  EXPECT_FALSE(CombatDataModule::IsRemoveAdsUnlock());
  CombatDataModule::AddRewardedVideoCount(1);
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 1);
  // Unlocked with the window not started: not counted.
  CombatDataModule::GmLevel(11);
  EXPECT_TRUE(CombatDataModule::IsRemoveAdsUnlock());
  // A window that was never started counts as over, which is why the video after the unlock is not
  // counted.
  EXPECT_TRUE(CombatDataModule::IsRemoveAdsCoverTime());
  CombatDataModule::AddRewardedVideoCount(1);
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 1);
  // Inside the 7-day window: counted, up to the reward.
  CombatDataModule::SetRemoveAdsStartTime(now.AddDays(-6.9));
  EXPECT_FALSE(CombatDataModule::IsRemoveAdsCoverTime());
  // 1 counted while locked plus 4 now makes 5, exactly the number that "1006" asks for.
  CombatDataModule::AddRewardedVideoCount(4);
  EXPECT_TRUE(CombatDataModule::IsEnoughGetRemoveAdsReward());
  // Window over: not counted.
  CombatDataModule::SetRemoveAdsStartTime(now.AddDays(-7.1));
  EXPECT_TRUE(CombatDataModule::IsRemoveAdsCoverTime());
  CombatDataModule::AddRewardedVideoCount(1);
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 5);
  // Claimed: never counted again, even while locked.
  CombatDataModule::SetRemoveAdsIsGetReward(true);
  // Back to a locked state in which videos were counted at the start of the test, so the claim
  // alone must be what stops the count.
  CombatDataModule::GmLevel(1);
  CombatDataModule::AddRewardedVideoCount(1);
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 5);
}

TEST_F(CombatDataModuleTest, RemoveAdsRecordRoundTripsItsNotStartedTime) {
  CombatDataModule::SetRewardedVideoCount(2);
  // The "not started" time is written, not left to the reader's default.
  const nlohmann::json stored = nlohmann::json::parse(m_Prefs.Store().GetString(GameDefine::RemoveAdsData));
  EXPECT_TRUE(stored.contains("m_StartTime")) << stored.dump();
  CombatDataModule::ForgetCache();
  EXPECT_EQ(CombatDataModule::RewardedVideoCount(), 2);
  // The largest possible date marks a window that has not started. Ticks are compared, so a
  // rounded or shifted value would not pass.
  EXPECT_EQ(CombatDataModule::RemoveAdsStartTime().Ticks(), engine::DateTime::MaxValue().Ticks());
  // A started window comes back to the tick.
  const engine::DateTime start(engine::DateTime::UnixEpochTicks + 1'767'225'600LL * 10'000'000LL + 1234567, engine::DateTimeKind::Utc);
  CombatDataModule::SetRemoveAdsStartTime(start);
  CombatDataModule::ForgetCache();
  EXPECT_EQ(CombatDataModule::RemoveAdsStartTime().Ticks(), start.Ticks());
}

}  // namespace
