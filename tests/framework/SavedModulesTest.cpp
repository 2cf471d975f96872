// The saved-module pattern and its framework instances: settings, status keys, play days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrefsTestScope.h"
#include "TestRecords.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/data/DataManager.h"
#include "framework/data/GameDefine.h"
#include "framework/data/SavedRecord.h"
#include "framework/data/SettingModule.h"
#include "framework/data/StatusModule.h"
#include "framework/util/TimeUtil.h"

namespace {

using engine::DateTime;
using Framework::SettingModule;
using Framework::StatusModule;
using meowt_test::PrefsTestScope;

// Runs the settings, the generic saved record and the play-day status against an in-memory store,
// so a test can plant raw text under a key and read back exactly what was saved. Reads go through
// the module to the store and fall back to defaults; changes write the record and then notify a
// handler or hook. The settings cache, music handler and game clock are shared by the process, so
// the fixtures clear them between tests.
class SettingModuleTest : public ::testing::Test {
protected:
  void SetUp() override { SettingModule::ForgetCacheForTests(); }
  void TearDown() override {
    SettingModule::ForgetCacheForTests();
    // A test's handler captures its local variables by reference, so it must be gone before
    // another test changes the music switch.
    SettingModule::SetMusicStateHandler(nullptr);
  }
  PrefsTestScope prefs;
};

TEST_F(SettingModuleTest, FreshInstallWritesNothingUntilASwitchChanges) {
  std::vector<bool> heard;
  SettingModule::SetMusicStateHandler([&](bool on) { heard.push_back(on); });
  EXPECT_TRUE(SettingModule::MusicState());
  EXPECT_TRUE(SettingModule::SoundState());
  EXPECT_TRUE(SettingModule::VibrateState());
  EXPECT_FALSE(prefs.Store().HasKey("SettingState"));

  // Changing one switch writes the whole record, including the two switches still at their
  // defaults.
  SettingModule::SetMusicState(false);
  EXPECT_EQ(prefs.Store().GetString("SettingState"), R"({"m_MusicState":false,"m_SoundState":true,"m_VibrateState":true})");
  // The handler hears the change once; the three reads before it did not call it.
  EXPECT_EQ(heard, std::vector<bool>{false});
  SettingModule::SetVibrateState(false);
  EXPECT_EQ(prefs.Store().GetString("SettingState"), R"({"m_MusicState":false,"m_SoundState":true,"m_VibrateState":false})");
  EXPECT_FALSE(prefs.Store().HasKey("ArchiveDataDirtyKey")) << "settings stay on the device";
}

TEST_F(SettingModuleTest, LoadsOnceAndRetriesUnreadableText) {
  prefs.Store().SetString("SettingState", R"({"m_SoundState":false,"m_Unknown":1})");
  EXPECT_FALSE(SettingModule::SoundState());
  EXPECT_TRUE(SettingModule::MusicState()) << "a missing member keeps its default";
  // This write goes straight to the store, behind the module's back, so the old answer can come
  // only from the cache.
  prefs.Store().SetString("SettingState", R"({"m_SoundState":true})");
  EXPECT_FALSE(SettingModule::SoundState()) << "the record is cached after the first read";

  SettingModule::ForgetCacheForTests();
  engine::LogCapture log;
  prefs.Store().SetString("SettingState", "{broken");
  EXPECT_TRUE(SettingModule::SoundState()) << "unreadable text: the defaults";
  EXPECT_TRUE(log.Contains("SettingState"));
  prefs.Store().SetString("SettingState", R"({"m_SoundState":false})");
  EXPECT_FALSE(SettingModule::SoundState()) << "nothing was cached, so the next read tries again";
}

TEST(SavedRecord, DamagedTextIsReportedOnceWhileItStaysTheSame) {
  PrefsTestScope prefs;
  using meowt_test::CombatProgress;
  Framework::SavedRecord<CombatProgress> record("GameCombatData", [] { return CombatProgress{}; });
  prefs.Store().SetString("GameCombatData", "{broken");
  engine::LogCapture log;
  // Counts the log entries that name the key, so unrelated messages do not affect the totals.
  auto reports = [&log] {
    int n = 0;
    for (const auto& e : log.Entries()) n += e.text.find("GameCombatData") != std::string::npos ? 1 : 0;
    return n;
  };
  // Each read of damaged text returns the factory's record, whose level is 1.
  for (int read = 0; read < 3; ++read) EXPECT_EQ(record.Get().m_GameLevel, 1);
  EXPECT_EQ(reports(), 1) << "the same damaged text is not parsed again";
  prefs.Store().SetString("GameCombatData", "{broken again");
  EXPECT_EQ(record.Get().m_GameLevel, 1);
  EXPECT_EQ(reports(), 2) << "a different text is read (and reported) again";
  prefs.Store().SetString("GameCombatData", R"({"m_GameLevel":4})");
  EXPECT_EQ(record.Get().m_GameLevel, 4);
  // Update starts from the record just recovered, so level 4 is stored as 5; a fall back to the
  // default would have stored 2.
  record.Update([](CombatProgress& p) { ++p.m_GameLevel; });
  EXPECT_NE(prefs.Store().GetString("GameCombatData").find("\"m_GameLevel\":5"), std::string::npos);
}

TEST(SavedRecord, ArchivedRecordsWriteFirstThenRunTheirHook) {
  PrefsTestScope prefs;
  using meowt_test::CombatProgress;
  std::vector<std::string> seen;
  // The hook reads the store at the moment it is called, which makes the order visible: if it ran
  // before the write, the first captured text would lack level 2.
  Framework::SavedRecord<CombatProgress> record(
      "GameCombatData", [] { return CombatProgress{}; }, [&] { seen.push_back(engine::PlayerPrefs::GetString("GameCombatData")); });
  EXPECT_EQ(record.Get().m_GameLevel, 1);
  EXPECT_TRUE(seen.empty());
  record.Update([](CombatProgress& p) { p.m_GameLevel = 2; });
  // Calling an empty std::function throws, so Update has to skip the action, yet it still writes
  // and runs the hook.
  record.Update(std::function<void(CombatProgress&)>{});  // no action: the same record is written again
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[0].find("\"m_GameLevel\":2"), std::string::npos) << "the hook sees the record already stored";
  EXPECT_EQ(seen[0], seen[1]);
  EXPECT_EQ(record.Get().m_GameLevel, 2);
}

class StatusTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock reads the member on each call, so a test moves time by assigning to now. It
    // captures this, so TearDown must remove it before the fixture is destroyed.
    Framework::TimeUtil::SetGameClock([this] { return now; });
  }
  void TearDown() override { Framework::TimeUtil::SetGameClock(nullptr); }
  PrefsTestScope prefs;
  // At 23:00 one more hour already crosses midnight, which lets the tests tell calendar days from
  // whole days.
  DateTime now = DateTime(DateTime::FromParts(2025, 3, 7, 23, 0, 0)->Ticks(), engine::DateTimeKind::Local);
};

TEST_F(StatusTest, DefaultsOfAFreshInstall) {
  EXPECT_TRUE(StatusModule::IsFirstOpenGame());
  EXPECT_EQ(StatusModule::FirstLoginTime(), DateTime::MinValue());
  EXPECT_EQ(StatusModule::FirstOpenVersion(), "");
  EXPECT_EQ(StatusModule::LastGameTime(), now) << "the current game time, read at the moment of the read";
  now = now.AddHours(1);
  EXPECT_EQ(StatusModule::LastGameTime(), now);
  EXPECT_EQ(StatusModule::TotalGamePlay(), 1);
  EXPECT_EQ(StatusModule::LastOpenRateTime(), DateTime::MinValue());
  EXPECT_FALSE(StatusModule::RateIsReviewed());
  // None of the reads above stored its default, not even the last game time that came from the
  // clock.
  EXPECT_TRUE(prefs.Store().Keys().empty());
}

TEST_F(StatusTest, DataManagerCountsPlayDaysByWholeDays) {
  Framework::DataManager& manager = Framework::DataManager::Instance();
  // The first refresh ends the first-open state and records the login time, the version and the
  // last game time, with the play-day count at 1.
  manager.RefreshData();
  EXPECT_FALSE(StatusModule::IsFirstOpenGame());
  EXPECT_EQ(StatusModule::FirstLoginTime(), now);
  EXPECT_EQ(StatusModule::FirstOpenVersion(), engine::Application::Version());
  EXPECT_EQ(StatusModule::TotalGamePlay(), 1);
  EXPECT_EQ(StatusModule::LastGameTime(), now);
  EXPECT_EQ(prefs.Store().GetString(Framework::GameDefine::FirstOpenApp), "0");

  const DateTime firstLogin = now;
  // This is 22:00 on 8 March, 23 hours after the first login, so no whole day has passed and the
  // count stays at 1.
  now = now.AddHours(23);  // a new calendar day, but not a whole day later
  manager.RefreshData();
  EXPECT_EQ(StatusModule::TotalGamePlay(), 1);
  // Now it is 22:00 on 9 March, 47 hours after the first login and 24 after the previous refresh:
  // one whole day, so the count becomes 2.
  now = now.AddHours(24);
  manager.RefreshData();
  EXPECT_EQ(StatusModule::TotalGamePlay(), 2);
  EXPECT_EQ(StatusModule::FirstLoginTime(), firstLogin) << "the first open is recorded once";
}

}  // namespace
