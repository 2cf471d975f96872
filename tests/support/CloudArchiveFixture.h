#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/registry/EngineAssets.h"
#include "framework/PrefsTestScope.h"
#include "framework/event/EventCenter.h"
#include "home/CloudArchiveRecords.h"
#include "home/GuideDataModule.h"
#include "platform/cloud/GameArchiveData.h"
#include "platform/cloud/TapCloudSaveManager.h"
#include "platform/cloud/TapCloudSaveModule.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "sdk/tap/FakeTapPlatform.h"
#include "support/EngineTest.h"
#include "tables/DataTableManager.h"

namespace meowt_test {

// The preference keys of the ten archived records.
inline const std::vector<std::string>& ArchivedKeys() {
  static const std::vector<std::string> keys = {"GameCombatData", "DecorateData", "DecorateDataList", "PlayerData",  "PlayerReviewData",
                                                "RedPointData",   "GuideData",    "PictureShareData", "ReserveData", "RemoveAdsData"};
  return keys;
}

// The bytes of the file at `path` (empty when it cannot be read).
inline std::string ReadBytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Forgets every archived module's cache (a restart of the game, or a switch of store).
inline void ForgetArchivedCaches() {
  meowt::CombatDataModule::ForgetCache();
  meowt::DecorateDataModule::ForgetCache();
  meowt::PlayerDataModule::ForgetCache();
  meowt::RedPointDataModule::ForgetCache();
  meowt::GuideDataModule::ForgetCache();
  meowt::TapCloudSaveModule::ForgetCacheForTests();
}

// Unhooks the cloud-save manager from its platform when it goes out of scope; declared after
// a platform that the test owns, so the manager never calls a platform that is gone.
struct RecycleCloudSaveOnExit {
  ~RecycleCloudSaveOnExit() {
    if (meowt::TapCloudSaveManager::HasInstance()) meowt::TapCloudSaveManager::Instance().Recycle();
  }
};

// The cloud archive over the scriptable platform: a fresh world, an in-memory store, the
// shipped tables, the ten records registered and a data folder of its own.
class CloudArchiveTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    m_OldContent = engine::Application::ContentRoot();
    m_OldData = engine::Application::PersistentDataPath();
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Application::SetPersistentDataPath(m_Dir.path.string());
    engine::Assets::Clear();
    engine::RegisterEngineAssets();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    ForgetArchivedCaches();
    meowt::GameArchiveData::ClearRegistrations();
    meowt::RegisterCloudArchiveRecords();
  }
  void TearDown() override {
    Framework::EventCenter::RemoveAll();
    EngineTest::TearDown();
    meowt::GameArchiveData::ClearRegistrations();
    ForgetArchivedCaches();
    Table::DataTableManager::Inst().ReleaseAllTable();
    engine::Assets::Clear();
    engine::Application::SetContentRoot(m_OldContent);
    engine::Application::SetPersistentDataPath(m_OldData);
  }

  meowt::TapCloudSaveManager& Manager() { return meowt::TapCloudSaveManager::Instance(); }
  // Init as start-up does, with the fake's cloud save and the account `m_OpenId`.
  void Init() {
    Manager().Init(m_Fake.GetCloudSave(), [this] { return m_OpenId; });
  }
  // Runs frames (moving the fake's clock along) until `done` or `frames` frames have run.
  bool RunUntil(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      m_Fake.Advance(1.0 / 60.0);
      Step();
    }
    return done();
  }
  // Runs the start-up decision to its end; the text is "complete" or the failure's.
  std::string StartUp() {
    std::string result;
    bool ended = false;
    Manager().AutoSyncArchive([&] { result = "complete", ended = true; }, [&](const std::string& e) { result = e, ended = true; });
    EXPECT_TRUE(RunUntil([&] { return ended; })) << "the start-up sync never ended";
    return result;
  }

  // A cloud archive record.
  static sdk::TapArchive Archive(const std::string& uuid, const std::string& fileId) {
    sdk::TapArchive a;
    a.uuid = uuid;
    a.fileId = fileId;
    a.name = "game_main_save_data";
    return a;
  }
  // A complete payload of the current local records with the combat counters at `shownLevel`.
  static nlohmann::json PayloadAt(int shownLevel) {
    meowt::GameArchiveData::RefreshLocalDataToCache();
    nlohmann::json doc = nlohmann::json::parse(meowt::GameArchiveData::Instance().SerializeToJson());
    doc["GameCombatData"]["m_GameShowLevel"] = shownLevel;
    doc["GameCombatData"]["m_GameLevel"] = std::min(shownLevel, 71);
    return doc;
  }
  // Sets the local progress to shown level `level` through the module's setter.
  static void PlayTo(int level) {
    meowt::CombatDataModule::UpdateData([level](meowt::GameCombatData& d) {
      d.m_GameShowLevel = level;
      d.m_GameLevel = std::min(level, 71);
    });
  }
  static int LocalLevel() { return meowt::CombatDataModule::GetGameCombatData().m_GameShowLevel; }
  // The stored texts of the ten archived records ("<absent>" for a missing key).
  std::vector<std::string> StoredRecords() {
    std::vector<std::string> texts;
    for (const std::string& key : ArchivedKeys())
      texts.push_back(m_Prefs.Store().HasKey(key) ? m_Prefs.Store().GetString(key) : std::string("<absent>"));
    return texts;
  }

  PrefsTestScope m_Prefs;
  TempDir m_Dir;
  sdk::FakeTapPlatform m_Fake;
  std::string m_OpenId = "open-A";
  std::string m_OldContent;
  std::string m_OldData;
};

}  // namespace meowt_test
