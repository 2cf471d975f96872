#pragma once

#include <gtest/gtest.h>

#include <string>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateManager.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/RedPointEvent.h"
#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/registry/EngineAssets.h"
#include "framework/PrefsTestScope.h"
#include "framework/event/EventCenter.h"
#include "player/PlayerDataModule.h"
#include "support/EngineTest.h"
#include "tables/DataTableManager.h"

namespace meowt_test {

// The player, decoration and red-point modules over a fresh in-memory store and a fresh world,
// with the shipped tables and pictures; counts the red-point broadcasts and the decoration
// board's scores.
class DecorationTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Assets::Clear();
    engine::RegisterEngineAssets();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    ForgetCaches();
    meowt::DecorateDataModule::SetDecorateScoreSink([this](std::int64_t score) { m_Scores.push_back(score); });
    Framework::EventCenter::AddListener(meowt::RedPointEvent::RedPointChangeEvent,
                                        Framework::Callback<>::Bind(this, [this] { ++m_Broadcasts; }));
  }
  void TearDown() override {
    Framework::EventCenter::RemoveAll();
    meowt::DecorateDataModule::SetDecorateScoreSink(nullptr);
    ForgetCaches();
    Table::DataTableManager::Inst().ReleaseAllTable();
    engine::Assets::Clear();
    EngineTest::TearDown();
  }
  static void ForgetCaches() {
    meowt::PlayerDataModule::ForgetCache();
    meowt::DecorateDataModule::ForgetCache();
    meowt::RedPointDataModule::ForgetCache();
    // The decorate screen's working copy lives for the process: each test starts from a fresh
    // install's equipment without reading the store (the home root takes the saved one when it opens).
    meowt::DecorateManager::Instance().m_DecorateData = meowt::DecorateData{};
    meowt::DecorateDataModule::ForgetCache();  // the manager's first creation reads the record
  }
  // The stored text under `key`, or "<absent>".
  std::string Stored(std::string_view key) {
    return m_Prefs.Store().HasKey(key) ? m_Prefs.Store().GetString(key) : std::string("<absent>");
  }

  PrefsTestScope m_Prefs;
  std::vector<std::int64_t> m_Scores;
  int m_Broadcasts = 0;
};

}  // namespace meowt_test
