// The home menu's reservation button against the test server: shown with its picture only for an
// open campaign whose reward is not taken, hidden (with a log line) when the configuration or its
// picture cannot be had, answered from the run's memory on the next home, and hidden again by the
// dialog's end action.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "app/GameComponents.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/registry/EngineAssets.h"
#include "framework/PrefsTestScope.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "home/ReserveConst.h"
#include "home/ReserveDialog.h"
#include "home/ReviewDialog.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"
#include "support/TestBuild.h"
#include "support/WebTestFixture.h"
#include "tables/DataTableManager.h"

namespace {

using meowt::MainUI;

// Drives the home menu's reservation button through real requests to the test server. Each test
// points the configuration at server paths, builds the menu from the shipped prefab, lets its
// coroutines run, then reads the button's active flag and picture. The campaign memory, the module
// caches and the tables are static and outlive a test, so they are dropped both before and after
// each one. Paths and saved ids must be in place before the menu is initialised, because that is
// when the fetch starts.
class HomeReserveButtonTest : public meowt::test::WebTest {
protected:
  void SetUp() override {
    WebTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so without this check
    // the setup would carry on with a half-built fixture.
    if (HasFatalFailure()) return;
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Assets::Clear();
    engine::RegisterEngineAssets();
    Table::DataTableManager::Inst().ReleaseAllTable();
    Table::DataTableManager::Inst().Init();
    meowt::RegisterGameComponents(false);
    ForgetCaches();
    meowt::ReserveConst::ResetForTests();
    // The default is an open campaign with a picture. A test wanting another one calls this again
    // before opening its menu.
    UseCampaign("/AppConfig.json", "/reserve/icon.png");
  }
  void TearDown() override {
    meowt::ReserveConst::ResetForTests();
    Framework::EventCenter::RemoveAll();
    ForgetCaches();
    Table::DataTableManager::Inst().ReleaseAllTable();
    WebTest::TearDown();
  }
  static void ForgetCaches() {
    meowt::PlayerDataModule::ForgetCache();
    meowt::DecorateDataModule::ForgetCache();
    meowt::RedPointDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
  }
  void UseCampaign(const std::string& configPath, const std::string& iconPath) {
    Configure([&](meowt::AppConfig& c) {
      c.reserveConfigUrl = m_Server.Url(configPath);
      c.reserveIconUrl = m_Server.Url(iconPath);
      c.reserveResUrl = "";
      // The reserved "invalid" top-level domain never resolves, so a jump followed by mistake
      // cannot reach a real page.
      c.reserveJumpUrl = "https://store.invalid/app/{0}";
    });
  }
  // A home menu from the shipped prefab, initialised as the root does; pumps until the
  // configuration (and, when shown, the picture) has been dealt with.
  MainUI* OpenMenu(bool fetched = false) {
    auto asset = engine::Assets::Load<engine::PrefabAsset>(Framework::UIPath::MainRootUI);
    engine::GameObject* go = asset ? engine::Prefab::Instantiate(asset, nullptr) : nullptr;
    auto* root = go != nullptr ? go->GetComponent<meowt::MainRootUI>() : nullptr;
    MainUI* menu = root != nullptr ? root->GetMainUI() : nullptr;
    // ASSERT macros need a function returning void, so this one records the failure and returns
    // null. Callers must therefore assert on the result themselves.
    EXPECT_NE(menu, nullptr);
    if (menu == nullptr) return nullptr;
    menu->Init(root);
    // Hidden until the configuration says otherwise; a campaign fetched earlier in the run shows at once.
    EXPECT_EQ(Shown(menu), fetched);
    // Both coroutines have to be idle: stopping once the configuration is in could return while
    // the picture is still loading.
    PumpUntil([&] { return !menu->m_RefreshJsonCoroutine.IsRunning() && !menu->m_ReserveIconCoroutine.IsRunning(); });
    return menu;
  }
  static bool Shown(MainUI* menu) { return menu->m_BtnReserve->GetGameObject()->IsActiveSelf(); }
  // An active image without a sprite does not count as a picture. The null test comes first
  // because the later ones dereference the reference.
  static bool HasPicture(MainUI* menu) {
    return menu->m_ImgReserve.Get() != nullptr && menu->m_ImgReserve->GetGameObject()->IsActiveSelf() &&
           menu->m_ImgReserve->GetSprite() != nullptr;
  }

  // As a member it is built before SetUp and destroyed after TearDown, so the scope still holds
  // while TearDown drops the caches.
  meowt_test::PrefsTestScope m_Prefs;
};

TEST_F(HomeReserveButtonTest, ShownOnlyForAnOpenCampaignWhoseRewardIsNotTaken) {
  MEOWT_REQUIRE_TEST_BUILD();
  // No reward is recorded in the closed case, so only is_open can be what hides the button there.
  m_Server.SetDocument("/closed.json", R"({"app_id":"210987","reward_id":"1002","is_open":false})");
  struct Case {
    const char* name;
    const char* config;
    const char* icon;
    std::vector<std::string> clicked, rewarded;
    bool shown;
    const char* logged;
  };
  // Only a reward for the campaign's own id hides the button: "210987" among the clicked ids
  // leaves it shown, among the rewarded ids it hides it, and a rewarded "123" changes nothing.
  const Case cases[] = {
      {"open", "/AppConfig.json", "/reserve/icon.png", {}, {}, true, ""},
      {"open and pressed once", "/AppConfig.json", "/reserve/icon.png", {"210987"}, {}, true, ""},
      {"rewarded", "/AppConfig.json", "/reserve/icon.png", {"210987"}, {"210987"}, false, ""},
      {"another campaign rewarded", "/AppConfig.json", "/reserve/icon.png", {}, {"123"}, true, ""},
      {"closed", "/closed.json", "/reserve/icon.png", {}, {}, false, ""},
      {"cut-off configuration", "/broken.json", "/reserve/icon.png", {}, {}, false, "预约配置下载失败"},
      {"no configuration", "/missing.json", "/reserve/icon.png", {}, {}, false, "预约配置下载失败"},
      {"no picture", "/AppConfig.json", "/reserve/missing.png", {}, {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the first case's campaign would be remembered and answer for the later
    // configurations.
    meowt::ReserveConst::ResetForTests();
    meowt::PlayerDataModule::SetReserveClickIds(c.clicked);
    meowt::PlayerDataModule::SetReserveRewardIds(c.rewarded);
    UseCampaign(c.config, c.icon);
    // Created anew for each case and before the menu opens, so a message from an earlier case
    // cannot satisfy this one.
    engine::LogCapture log;
    MainUI* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Shown(menu), c.shown);
    EXPECT_EQ(HasPicture(menu), c.shown);
    // An empty text means the log is not checked, not that it must stay silent.
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    menu->Recycle();
  }
}

TEST_F(HomeReserveButtonTest, TheNextHomeUsesTheRunsCampaignAndPicture) {
  MainUI* first = OpenMenu();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(Shown(first));
  first->Recycle();
  // Passing true makes OpenMenu expect the button right after Init, before anything is pumped.
  MainUI* again = OpenMenu(true);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(Shown(again));
  EXPECT_TRUE(HasPicture(again));
  // One hit after two menus shows that the second sent no request of its own.
  EXPECT_EQ(m_Server.HitCount("/AppConfig.json"), 1);
  EXPECT_EQ(m_Server.HitCount("/reserve/icon.png"), 1);
}

// The menu is built by hand here because OpenMenu would wait for the fetch to finish, leaving
// nothing to interrupt.
TEST_F(HomeReserveButtonTest, RecycledBeforeTheAnswerTheMenuIsLeftAlone) {
  auto asset = engine::Assets::Load<engine::PrefabAsset>(Framework::UIPath::MainRootUI);
  engine::GameObject* go = asset ? engine::Prefab::Instantiate(asset, nullptr) : nullptr;
  ASSERT_NE(go, nullptr);
  auto* root = go->GetComponent<meowt::MainRootUI>();
  MainUI* menu = root->GetMainUI();
  menu->Init(root);
  // Guards against an empty pass: the fetch must really be under way when Recycle stops it.
  ASSERT_TRUE(menu->m_RefreshJsonCoroutine.IsRunning());
  menu->Recycle();
  EXPECT_FALSE(menu->m_RefreshJsonCoroutine.IsRunning());
  // Keeps pumping after the stop so that a late answer would have its chance to show the button.
  PumpFor(0.3);
  EXPECT_FALSE(Shown(menu));
}

TEST_F(HomeReserveButtonTest, PressOpensTheDialogWithTheCampaignAndItsEndHidesTheButton) {
  // The UI manager has to exist before the next line dereferences its instance.
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  MainUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Shown(menu));
  menu->m_BtnReserve->OnClick();
  PumpUntil([&] { return ui.GetUI(Framework::UIPath::ReserveDialog) != nullptr; }, 2.0);
  // The cast yields null both when the wait ran out and when another panel type opened, so the
  // assertion below covers both.
  auto* dialog = dynamic_cast<meowt::ReserveDialog*>(ui.GetUI(Framework::UIPath::ReserveDialog));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->m_ReserveConfig.has_value());
  EXPECT_EQ(dialog->m_ReserveConfig->app_id, "210987");
  ASSERT_TRUE(dialog->m_RewardEndAction != nullptr);
  // Called directly instead of playing through the reward, which tests just the link from the
  // dialog back to this menu.
  dialog->m_RewardEndAction();
  EXPECT_FALSE(Shown(menu));
}

TEST_F(HomeReserveButtonTest, ReviewPressHandsTheDialogAnActionThatHidesTheButton) {
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager& ui = *Framework::UIManager::Instance();
  // Level 40 is well past the review threshold, and it is set before the menu opens so that the
  // button is already up for the press.
  meowt::CombatDataModule::SetGameLevelShow(40);
  MainUI* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->m_BtnReview->GetGameObject()->IsActiveSelf());
  menu->m_BtnReview->OnClick();
  PumpUntil([&] { return ui.GetUI(Framework::UIPath::ReviewDialog) != nullptr; }, 2.0);
  auto* dialog = dynamic_cast<meowt::ReviewDialog*>(ui.GetUI(Framework::UIPath::ReviewDialog));
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->m_RewardEndAction != nullptr);
  dialog->m_RewardEndAction();
  EXPECT_FALSE(menu->m_BtnReview->GetGameObject()->IsActiveSelf());
}

}  // namespace
