#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/ScriptedInput.h"
#include "framework/PrefsTestScope.h"
#include "framework/audio/AudioManager.h"
#include "framework/data/SettingModule.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/HomeCombatHost.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataController.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatTool.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatUI.h"
#include "support/ContentFixture.h"
#include "tables/DataTableManager.h"

namespace meowt::test {

// One cat of a test board: rectangle and direction.
struct TestCat {
  int x, y, w, h, dir;
};

// The real combat screen, headless, on the fixed clock, over a content folder holding the
// shipped layouts, art and tables and a level group written by the test.
class CombatTest : public ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(m_OldRoot) / "assets";
    for (const char* dir : {"Assets/UI", "Assets/Spine/Cat", "Resources/TableData"}) {
      fs::create_directories(m_Root / "assets" / dir);
      fs::copy(shipped / dir, m_Root / "assets" / dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    CombatDataModule::ForgetCache();
    GuideDataModule::ForgetCache();
    Framework::SettingModule::ForgetCacheForTests();
    RegisterGameComponents(true);
    CombatDataController::RegisterLevelLoader();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    Framework::AudioManager::Instance().Init();
    GuideDataModule::SetGuideComplete(true);
    GameSceneManager::SetSceneState(SceneStateEnum::Game);
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  }
  void TearDown() override {
    m_OnLeave = nullptr;
    if (CombatManager::HasInstance()) CombatManager::Instance().OnExitGame();
    Framework::EventCenter::RemoveAll();
    ContentTest::TearDown();
    Table::DataTableManager::Inst().ReleaseAllTable();
    CombatDataModule::ForgetCache();
    GuideDataModule::ForgetCache();
    GameSceneManager::SetSceneState(SceneStateEnum::None);
  }

  // Writes level group 0 with `levels[i]` as level i + 1.
  void WriteLevels(const std::vector<std::vector<TestCat>>& levels) {
    CombatDataGroup group;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      CombatData data;
      data.m_GameID = static_cast<int32_t>(i + 1);
      for (const TestCat& c : levels[i]) data.m_GameCatDataLists.push_back({FixRectInt(c.x, c.y, c.w, c.h), c.dir});
      group.m_GameDataLists.push_back(levels[i].empty() ? std::string() : CombatTool::Serialize(data));
    }
    Write("Assets/Levels/CombatLevelDataGroup_0.asset", group.ToText());
  }
  // Writes one board as every level up to `count` and starts level `play` (main levels).
  void StartBoard(const std::vector<TestCat>& cats, int play = 1, int count = 1) {
    WriteLevels(std::vector<std::vector<TestCat>>(static_cast<std::size_t>(count), cats));
    CombatDataModule::GmLevel(play);
    StartLevel();
  }
  void StartLevel(std::int64_t seed = 12345) {
    CombatManager& manager = CombatManager::Instance();
    manager.SetHost(&m_Host);
    manager.Init();
    manager.m_CombatLogicalController->m_NextSeed = seed;
    manager.OnEnterGame();
    Step(2);
  }

  CombatLogicalController& logic() { return *CombatManager::Instance().GetLogical(); }
  CombatUI& ui() { return dynamic_cast<CombatUI&>(*CombatManager::Instance().m_CombatUI.Get()); }
  // The view of a cat (the screen's own type).
  static CombatCatItem* ItemOf(const CombatCatInstance* c) { return dynamic_cast<CombatCatItem*>(c->m_CatItem.Get()); }
  std::vector<std::shared_ptr<CombatCatInstance>>& cats() { return logic().m_CatController->m_CatInsLists; }
  CombatCatInstance* cat(int listIndex) { return logic().m_CatController->FindByListIndex(listIndex); }
  // Taps the cat's view where a player would.
  void TapCat(int listIndex) {
    CombatCatInstance* c = cat(listIndex);
    ASSERT_NE(c, nullptr) << "cat " << listIndex << " is gone";
    ASSERT_TRUE(c->m_CatItem);
    engine::ScriptedInput::TapOn(ItemOf(c)->m_BtnClick->GetGameObject());
    Step(1);
  }
  // Presses a prop button.
  void PressProp(Table::PropTypeEnum type) {
    CombatPropItem* item = ui().GetPropItem(type);
    ASSERT_NE(item, nullptr);
    engine::ScriptedInput::TapOn(item->m_BtnClick->GetGameObject());
    Step(1);
  }
  void Press(const engine::GameObject* button) {
    engine::ScriptedInput::TapOn(button);
    Step(1);
  }
  bool IsOpen(const char* address) { return Framework::UIManager::Instance()->GetUI(address) != nullptr; }
  // Whether an effect channel is playing the clip `name` (the sound must have been copied in).
  bool EffectPlaying(const std::string& name) {
    for (int c = 0; c < Framework::AudioManager::MaxEffectAudioNum; ++c) {
      engine::AudioSource* source = Framework::AudioManager::Instance().GetEffectSource(c);
      if (source == nullptr || !source->IsPlaying() || !source->GetClip()) continue;
      const std::string& address = source->GetClip()->GetAddress();
      if (address.size() >= name.size() && address.compare(address.size() - name.size(), name.size(), name) == 0) return true;
    }
    return false;
  }
  // The cat's view position in cells.
  engine::Vec2 ViewCell(int listIndex) {
    const engine::Vec2 p = ItemOf(cat(listIndex))->m_CtnSelfRect->GetRect().GetAnchoredPosition();
    return {p.x / 75.0f, p.y / 75.0f};
  }

  meowt_test::PrefsTestScope m_Prefs;
  // What leaving the level runs in this test (nothing unless the test sets it).
  std::function<void()> m_OnLeave;
  // The game around the level: the real home host, leaving through m_OnLeave.
  HomeCombatHost m_Host{[this] {
    if (m_OnLeave) m_OnLeave();
  }};
};

}  // namespace meowt::test
