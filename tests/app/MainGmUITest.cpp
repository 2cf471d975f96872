// The home screen's test-build GM panel, opened from the menu's GM button: each press changes the
// saved records it names and redraws the open home screen; a bad level number changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameComponents.h"
#include "decoration/DecorateFunc.h"
#include "dev/DecorateGmUI.h"
#include "dev/MainGmUI.h"
#include "engine/core/World.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GuideDataModule.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "platform/account/GameSDKManager.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatEvent.h"
#include "sdk/tap/FakeTapPlatform.h"
#include "support/DecorationTestFixture.h"
#include "support/TestBuild.h"
#include "tables/TableDecorate.h"

namespace {

using meowt::MainGmUI;
using Table::DecorateTypeEnum;

// Opens the panel by the route a user takes: home screen, menu, GM button. Tests then press its
// buttons and read the records, the menu and the room behind it.
class MainGmUITest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    MEOWT_REQUIRE_TEST_BUILD();
    meowt::RegisterGameComponents(true);
    // The modules keep their records in static caches that outlive a test. Forgetting them here
    // and in TearDown makes each test read its own store.
    meowt::CombatDataModule::ForgetCache();
    meowt::GuideDataModule::ForgetCache();
    // The manager comes from this prefab, so it must exist before Instance() is used to show a
    // screen.
    ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    m_UI = Framework::UIManager::Instance();
    m_Root = dynamic_cast<meowt::MainRootUI*>(m_UI->ShowUI(Framework::UIPath::MainRootUI));
    ASSERT_NE(m_Root, nullptr);
    m_Menu = m_Root->GetMainUI();
    ASSERT_NE(m_Menu, nullptr);
    ASSERT_TRUE(m_Menu->m_BtnGm->GetGameObject()->IsActiveSelf()) << "a test build shows the GM button";
    // The handler is called directly, with no pointer input; the steps after it give the panel
    // time to open.
    m_Menu->m_BtnGm->OnClick();
    Step(30);
    m_Gm = dynamic_cast<MainGmUI*>(m_UI->GetUI(Framework::UIPath::MainGmUI));
    ASSERT_NE(m_Gm, nullptr) << "the GM button opens the panel";
  }
  // Undoes SetUp in reverse: the caches and the world go while the base fixture's store is still
  // in place.
  void TearDown() override {
    meowt::CombatDataModule::ForgetCache();
    meowt::GuideDataModule::ForgetCache();
    engine::World::Get().Reset();
    DecorationTest::TearDown();
  }
  // A failed assertion here ends only this helper, and the calling test goes on.
  void Press(const engine::Ref<meowt::ButtonTouchEffect>& button) {
    ASSERT_NE(button.Get(), nullptr);
    button->OnClick();
    Step(30);  // past the button's guard
  }
  std::string LastToast() const {
    const auto& messages = m_UI->GetMessages();
    if (messages.empty() || messages.back().Get() == nullptr) return {};
    for (const engine::Label* label : messages.back()->GetGameObject()->GetComponentsInChildren<engine::Label>(true))
      if (!label->GetText().empty()) return label->GetText();
    return {};
  }

  // These point at objects living in the world, so they must not be used after TearDown resets it.
  Framework::UIManager* m_UI = nullptr;
  meowt::MainRootUI* m_Root = nullptr;
  meowt::MainUI* m_Menu = nullptr;
  MainGmUI* m_Gm = nullptr;
};

TEST_F(MainGmUITest, LevelJumpTakesDigitsOnlyAndRedrawsTheMenu) {
  // The field keeps digits only ("7a" arrives as "7"); an empty or zero level changes nothing.
  struct Case {
    const char* typed;
    int shown;
  };
  // The cases share one panel and run in order, so a refused entry must leave the level set before
  // it. "", "0" and "-3" all keep the 25 of the first case; "-3" must not arrive as 3. "7a" then
  // lowers the level to 7, which shows that jumps work downwards too.
  const Case cases[] = {{"25", 25}, {"", 25}, {"0", 25}, {"-3", 25}, {"7a", 7}, {"85", 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    m_Gm->m_InputLevel->SetText(c.typed);
    Press(m_Gm->m_BtnLevel);
    // The saved record and the menu's label are checked apart, since a jump could store the level
    // without redrawing the open menu.
    EXPECT_EQ(meowt::CombatDataModule::GameLevelShow(), c.shown);
    EXPECT_EQ(m_Menu->m_LabelLevel->GetText(), "第" + std::to_string(c.shown) + "关");
  }
  // Read after the last case, so it judges the menu at level 85.
  EXPECT_TRUE(m_Menu->m_BtnReview->GetGameObject()->IsActiveSelf()) << "the review rule is asked again";
}

TEST_F(MainGmUITest, PropsAndWatchedVideosAreAddedAndAnnounced) {
  int announced = 0;
  Framework::EventCenter::AddListener(meowt::CombatEvent::CombatEventChangeClearCount,
                                      Framework::Callback<>::Bind(this, [&] { ++announced; }));
  // Taken before the press, so the grants are checked as differences whatever counts a new player
  // starts with.
  const int clear = meowt::CombatDataModule::ClearCount(), flip = meowt::CombatDataModule::FlipCount();
  Press(m_Gm->m_BtnAddProp);
  EXPECT_EQ(meowt::CombatDataModule::ClearCount(), clear + MainGmUI::PropGrant);
  EXPECT_EQ(meowt::CombatDataModule::FlipCount(), flip + MainGmUI::PropGrant);
  // One press raises two counts, yet the change is announced once.
  EXPECT_EQ(announced, 1);
  const int videos = meowt::CombatDataModule::RewardedVideoCount();
  Press(m_Gm->m_BtnAddRemoveAds);
  EXPECT_EQ(meowt::CombatDataModule::RewardedVideoCount(), videos + 1);
  meowt::CombatDataModule::ForgetCache();  // both come back from the store
  EXPECT_EQ(meowt::CombatDataModule::ClearCount(), clear + MainGmUI::PropGrant);
  EXPECT_EQ(meowt::CombatDataModule::RewardedVideoCount(), videos + 1);
}

TEST_F(MainGmUITest, UnlockAllOwnsEveryRowWearsTheFirstsAndMarksAllButTheDefaults) {
  meowt::GuideDataModule::SetGuideComplete(true);
  const int broadcasts = m_Broadcasts;
  Press(m_Gm->m_BtnDecorateUnlockAll);
  const auto table = Table::DataTableManager::Inst().GetDataTable<Table::TableDecorate>();
  ASSERT_TRUE(table);
  for (const auto& row : table->GetAllData()) EXPECT_TRUE(meowt::DecorateFunc::IsUnlock(row->ID)) << row->ID;
  // Types run from 1 to 8 while the list starts at 0, so type 1 is compared with element 0 and
  // type 8 with element 7.
  for (int type = 1; type <= 8; ++type)
    EXPECT_EQ(meowt::DecorateDataModule::GetEquippedId(static_cast<DecorateTypeEnum>(type)),
              MainGmUI::UnlockAllEquipment()[static_cast<std::size_t>(type - 1)]);
  const auto& marked = meowt::RedPointDataModule::DecorateIds();
  // The count and the search below work together. With 50 rows and 8 exceptions there must be 42
  // marks, and none of them may be an exception, so a missing mark cannot be hidden by a wrong
  // one.
  EXPECT_EQ(marked.size(), table->Count() - MainGmUI::UnlockAllUnmarked().size());
  for (const std::string& id : MainGmUI::UnlockAllUnmarked()) EXPECT_EQ(std::find(marked.begin(), marked.end(), id), marked.end()) << id;
  // Compared with the count before the press, and only as greater, so the number of broadcasts is
  // left open.
  EXPECT_GT(m_Broadcasts, broadcasts) << "the red points are told";
  EXPECT_NE(m_Root->GetCatGraphic(), nullptr) << "the room now has the first coat's cat";
}

// Closes the two panels from the top down: the decoration view by its address, then the GM panel
// by its own button. The home screen has to stay open beneath them.
TEST_F(MainGmUITest, DecorationViewOpensOverThePanelAndCloseLeavesTheHome) {
  Press(m_Gm->m_BtnDecorate);
  EXPECT_NE(m_UI->GetUI(meowt::DecorateGmUI::Address), nullptr);
  m_UI->CloseUI(meowt::DecorateGmUI::Address);
  Press(m_Gm->m_BtnClose);
  Step(30);
  EXPECT_EQ(m_UI->GetUI(Framework::UIPath::MainGmUI), nullptr);
  EXPECT_NE(m_UI->GetUI(Framework::UIPath::MainRootUI), nullptr);
}

TEST_F(MainGmUITest, ClearDataErasesTheStore) {
  // Both records are moved off their defaults first, or the checks after the erase would pass
  // without anything being erased.
  meowt::CombatDataModule::SetGameLevelShow(30);
  meowt::PlayerDataModule::SetName("小橘");
  Press(m_Gm->m_BtnClearQuit);
  EXPECT_FALSE(m_Prefs.Store().HasKey("GameCombatData"));
  // The caches are not forgotten here, so level 1 shows that the press dropped the value held in
  // memory as well as the stored key.
  EXPECT_EQ(meowt::CombatDataModule::GameLevelShow(), 1);
  EXPECT_NE(meowt::PlayerDataModule::Name(), "小橘");
}

TEST_F(MainGmUITest, TapQuitLogsTheAccountOut) {
  sdk::FakeTapPlatform platform;
  // Clears what earlier use left in the shared manager before it is given this test's platform.
  meowt::GameSDKManager::Instance().ResetForTests();
  meowt::GameSDKManager::Instance().Configure(&platform, "client", "token");
  Press(m_Gm->m_BtnTapQuit);
  EXPECT_EQ(platform.CountCalls("Logout"), 1u);
  // The manager holds the address of a local platform, so it must let go before the test returns.
  // The check above is an EXPECT, so this line runs even when it fails.
  meowt::GameSDKManager::Instance().ResetForTests();
}

}  // namespace
