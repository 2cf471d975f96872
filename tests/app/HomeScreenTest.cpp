// The home root's room and menu rules: the layers follow the equipment, only the changed
// layer is redrawn, and the review and remove-ads buttons follow their rules at the edges.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "app/GameComponents.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateManager.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Label.h"
#include "framework/asset/AddressableManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "framework/util/TimeUtil.h"
#include "home/ClickEffect.h"
#include "home/CommonHead.h"
#include "home/GameSceneManager.h"
#include "home/GuideDataModule.h"
#include "home/GuideManager.h"
#include "home/MainManager.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "puzzle/CombatDataModule.h"
#include "support/DecorationTestFixture.h"

namespace {

using meowt::MainUI;
using Table::DecorateTypeEnum;

class HomeScreenTest : public meowt_test::DecorationTest {
protected:
  void SetUp() override {
    DecorationTest::SetUp();
    meowt::RegisterGameComponents(false);
    meowt::GuideDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
  }
  void TearDown() override {
    meowt::GuideDataModule::ForgetCache();
    meowt::CombatDataModule::ForgetCache();
    engine::World::Get().Reset();
    DecorationTest::TearDown();
  }
  meowt::MainRootUI* MakeRoot() {
    auto asset = engine::Assets::Load<engine::PrefabAsset>(Framework::UIPath::MainRootUI);
    engine::GameObject* go = asset ? engine::Prefab::Instantiate(asset, nullptr) : nullptr;
    return go != nullptr ? go->GetComponent<meowt::MainRootUI>() : nullptr;
  }
  static bool Shown(const engine::Ref<engine::Image>& image) {
    return image.Get() != nullptr && image->GetGameObject()->IsActiveSelf() && image->GetSprite() != nullptr;
  }
  // Whether the image shows the picture at `address` (pictures are shared per address).
  static bool Shows(const engine::Ref<engine::Image>& image, const std::string& address) {
    return Shown(image) && image->GetSprite() == Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(address);
  }
};

TEST_F(HomeScreenTest, NewPlayerSeesTheGuideRoomWithoutCatOrPiecesUntilTheReveal) {
  meowt::MainRootUI* root = MakeRoot();
  ASSERT_NE(root, nullptr);
  meowt::DecorateDataModule::SetBgId("1004");
  meowt::DecorateManager::Instance().ReloadFromSaved();
  root->RefreshDecorateAll();
  EXPECT_TRUE(Shows(root->m_ImgBg, meowt::GuideManager::GuideBgPath));
  EXPECT_EQ(root->GetCatGraphic(), nullptr);
  for (const auto* image : {&root->m_ImgHouse, &root->m_ImgToy, &root->m_ImgScaffold, &root->m_ImgBowl, &root->m_ImgWater})
    EXPECT_FALSE(Shown(*image));
  root->OnBlockBtn();
  EXPECT_TRUE(Shows(root->m_ImgBg, "Assets/Texture/Decorate/Room/1004.png"));
}

// The play button sits over the front of the room: it must leave the bowl and the water
// dispenser (the two pieces at the floor's front corners) in sight.
TEST_F(HomeScreenTest, ThePlayButtonLeavesTheBowlAndTheWaterInSight) {
  meowt::MainRootUI* root = MakeRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetMainUI(), nullptr);
  engine::World::Get().Tick();
  const auto worldRect = [](const engine::GameObject* go) {
    const engine::RectTransform& rt = go->GetRect();
    const engine::Rect local = rt.GetRect();
    const engine::Vec2 a = rt.LocalToWorld({local.x, local.y}), b = rt.LocalToWorld({local.XMax(), local.YMax()});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  ASSERT_NE(root->GetMainUI()->m_BtnGame.Get(), nullptr);
  const engine::Rect play = worldRect(root->GetMainUI()->m_BtnGame->GetGameObject());
  ASSERT_GT(play.width, 0);
  for (const auto* piece : {&root->m_ImgBowl, &root->m_ImgWater}) {
    ASSERT_NE(piece->Get(), nullptr);
    const engine::Rect r = worldRect((*piece)->GetGameObject());
    const engine::Rect overlap = engine::Rect::Intersect(play, r);
    EXPECT_TRUE(overlap.width <= 0 || overlap.height <= 0)
        << (*piece)->GetGameObject()->GetName() << " is covered over " << overlap.width << " x " << overlap.height;
  }
}

TEST_F(HomeScreenTest, EquippedCoatAndActionMakeTheCatAndAToyChangeRedrawsOnlyTheToy) {
  meowt::GuideDataModule::SetGuideComplete(true);
  meowt::DecorateDataModule::SetColorId("3003");
  meowt::DecorateDataModule::SetActionId("2005");
  meowt::DecorateDataModule::SetHouseId("4003");
  meowt::DecorateDataModule::SetToyId("5001");
  meowt::MainRootUI* root = MakeRoot();
  ASSERT_NE(root, nullptr);
  // The room reads the decorate screen's working copy, which the opening root takes from the saved record.
  meowt::DecorateManager::Instance().ReloadFromSaved();
  root->RefreshDecorateAll();
  EXPECT_TRUE(Shows(root->m_ImgBg, "Assets/Texture/Decorate/Room/1001.png"));
  engine::SkeletonGraphic* cat = root->GetCatGraphic();
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->GetInitialSkinName(), "tuxedo");
  ASSERT_NE(cat->GetAnimationState()->GetCurrent(0), nullptr);
  EXPECT_EQ(cat->GetAnimationState()->GetCurrent(0)->GetAnimationName(), "pounce");
  EXPECT_TRUE(Shown(root->m_ImgHouse));
  EXPECT_FALSE(Shown(root->m_ImgWater));

  // The toy changes and the house is taken off, but only the toy's layer is told to redraw.
  meowt::DecorateManager::Instance().m_DecorateData.m_ToyId = "5002";
  meowt::DecorateManager::Instance().m_DecorateData.m_HouseId = "";
  Framework::EventCenter::AddListener(meowt::DecorateEvent::ChangeDecorate,
                                      Framework::Callback<DecorateTypeEnum>(root, &meowt::MainRootUI::OnChangeDecorateRes));
  Framework::EventCenter::Broadcast(meowt::DecorateEvent::ChangeDecorate, DecorateTypeEnum::Toy);
  EXPECT_TRUE(Shows(root->m_ImgToy, meowt::DecorateFunc::GetResPathById("5002")));
  EXPECT_TRUE(Shown(root->m_ImgHouse));
  EXPECT_EQ(root->GetCatGraphic(), cat);

  // Taking the coat off removes the cat; a type outside the room is ignored.
  meowt::DecorateManager::Instance().m_DecorateData.m_ColorId = "";
  root->OnChangeDecorateRes(DecorateTypeEnum::Head);
  EXPECT_NE(root->GetCatGraphic(), nullptr);
  root->OnChangeDecorateRes(DecorateTypeEnum::Color);
  EXPECT_EQ(root->GetCatGraphic(), nullptr);
}

TEST(HomeMenuRules, ReviewButtonFromTheLevelAfterTheThresholdUntilItsReward) {
  struct Case {
    const char* name;
    int level;
    bool rewarded;
    bool shown;
  };
  const Case cases[] = {
      {"at the threshold", 5, false, false}, {"one past", 6, false, true},        {"far past", 40, false, true},
      {"rewarded", 6, true, false},          {"rewarded before", 5, true, false},
  };
  for (const Case& c : cases) EXPECT_EQ(MainUI::IsReviewShown(c.level, 5, c.rewarded), c.shown) << c.name;
}

TEST(HomeMenuRules, RemoveAdsButtonFollowsItsFourParts) {
  struct Case {
    const char* name;
    bool unlock, gotReward, enough, coverTime, shown;
  };
  const Case cases[] = {
      {"locked", false, false, true, false, false},
      {"reward taken", true, true, true, false, false},
      {"window running, few videos", true, false, false, false, true},
      {"window over, enough videos", true, false, true, true, true},
      {"window over, few videos", true, false, false, true, false},
      {"window running, enough videos", true, false, true, false, true},
  };
  for (const Case& c : cases) EXPECT_EQ(MainUI::IsRemoveAdsShown(c.unlock, c.gotReward, c.enough, c.coverTime), c.shown) << c.name;
}

TEST_F(HomeScreenTest, ReviewButtonReadsTheShippedThresholdAndTheSavedReward) {
  meowt::CombatDataModule::SetGameLevelShow(5);
  EXPECT_FALSE(MainUI::IsReviewShown());
  meowt::CombatDataModule::SetGameLevelShow(6);
  EXPECT_TRUE(MainUI::IsReviewShown());
  meowt::PlayerDataModule::SetIsGetReviewReward(true);
  EXPECT_FALSE(MainUI::IsReviewShown());
}

}  // namespace

namespace {

// Taps play the effect only on the interactive home screen: never in a level, on the loading
// panel or during a transition (both are the Loading state), and an ended effect is released.
TEST_F(HomeScreenTest, TapEffectPlaysOnlyOnTheInteractiveHomeScreen) {
  meowt::ClickEffect* effect = meowt::ClickEffect::Create(nullptr);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(meowt::ClickEffect::Instance(), effect);
  struct Case {
    const char* name;
    meowt::SceneStateEnum state;
    bool plays;
  };
  const Case cases[] = {{"before start", meowt::SceneStateEnum::None, false},
                        {"loading or transition", meowt::SceneStateEnum::Loading, false},
                        {"in a level", meowt::SceneStateEnum::Game, false},
                        {"home", meowt::SceneStateEnum::Home, true}};
  for (const Case& c : cases) {
    meowt::GameSceneManager::SetSceneState(c.state);
    EXPECT_EQ(effect->OnTouchBegan({100, 200}), c.plays) << c.name;
    EXPECT_EQ(effect->PlayingCount(), c.plays ? 1u : 0u) << c.name;
    effect->CloseAllClickEffects();
  }
  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::Home);
  ASSERT_TRUE(effect->OnTouchBegan({0, 0}));
  ASSERT_TRUE(effect->OnTouchBegan({50, 0}));
  EXPECT_EQ(effect->PlayingCount(), 2u);
  Step(60);  // one second at 60 frames; the animation lasts half of it
  EXPECT_EQ(effect->PlayingCount(), 0u);
  meowt::GameSceneManager::SetSceneState(meowt::SceneStateEnum::None);
}

}  // namespace

namespace {

// The menu laid out by the prefab: the review button appears from the level after "1003" and
// goes for good with its reward; a fresh player has no remove-ads or reservation button; the
// head shows the saved name and the level label the shown level.
TEST_F(HomeScreenTest, MenuButtonsFollowTheSavedRecords) {
  meowt::CombatDataModule::SetGameLevelShow(5);
  meowt::PlayerDataModule::SetName("小橘");
  meowt::MainRootUI* root = MakeRoot();
  ASSERT_NE(root, nullptr);
  MainUI* menu = root->GetMainUI();
  ASSERT_NE(menu, nullptr);
  menu->Init(root);
  const auto shown = [](const engine::Ref<meowt::ButtonTouchEffect>& b) {
    return b.Get() != nullptr && b->GetGameObject()->IsActiveSelf();
  };
  EXPECT_FALSE(shown(menu->m_BtnReview));
  EXPECT_FALSE(shown(menu->m_BtnRemoveAds));
  EXPECT_FALSE(shown(menu->m_BtnReserve));
  EXPECT_TRUE(shown(menu->m_BtnGame));
  EXPECT_EQ(menu->m_LabelLevel->GetText(), "第5关");
  ASSERT_NE(menu->m_CommonHead.Get(), nullptr);
  EXPECT_EQ(menu->m_CommonHead->m_LabelName->GetText(), "小橘");

  meowt::CombatDataModule::SetGameLevelShow(6);
  menu->RefreshButtons();
  EXPECT_TRUE(shown(menu->m_BtnReview));
  meowt::PlayerDataModule::SetIsGetReviewReward(true);
  menu->RefreshButtons();
  EXPECT_FALSE(shown(menu->m_BtnReview));

  // A rename announced while the menu is up redraws the head; after Recycle it no longer listens.
  meowt::PlayerDataModule::SetName("大橘");
  Framework::EventCenter::Broadcast(std::string("ChangeName"));
  EXPECT_EQ(menu->m_CommonHead->m_LabelName->GetText(), "大橘");
  menu->Recycle();
  meowt::PlayerDataModule::SetName("三橘");
  Framework::EventCenter::Broadcast(std::string("ChangeName"));
  EXPECT_EQ(menu->m_CommonHead->m_LabelName->GetText(), "大橘");
}

}  // namespace

namespace {

// The remove-ads button on the menu, from the saved records at each part's edge: unlocked past
// global parameter "1005" (10), the 7-day window ("1007") still running at its last instant, and
// 5 videos ("1006") enough after it; a taken reward hides it for good.
TEST_F(HomeScreenTest, RemoveAdsButtonAtTheEdgesOfItsSavedParts) {
  const engine::DateTime now = engine::DateTime::FromUnixSeconds(1'800'000'000);
  Framework::TimeUtil::SetGameClock([now] { return now; });
  const engine::DateTime notStarted = engine::DateTime::MaxValue();
  struct Case {
    const char* name;
    int level;
    engine::DateTime start;
    int videos;
    bool taken;
    bool shown;
  };
  const Case cases[] = {
      {"locked at the threshold, window running", 10, now, 5, false, false},
      {"unlocked, window not started, few videos", 11, notStarted, 4, false, false},
      {"unlocked, window not started, enough videos", 11, notStarted, 5, false, true},
      {"window at its last instant", 11, now.AddDays(-7), 0, false, true},
      {"window one second over, four videos", 11, now.AddDays(-7).AddSeconds(-1), 4, false, false},
      {"window one second over, five videos", 11, now.AddDays(-7).AddSeconds(-1), 5, false, true},
      {"reward taken", 11, now, 5, true, false},
  };
  meowt::MainRootUI* root = MakeRoot();
  ASSERT_NE(root, nullptr);
  MainUI* menu = root->GetMainUI();
  ASSERT_NE(menu, nullptr);
  menu->Init(root);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    meowt::CombatDataModule::GmLevel(c.level);
    meowt::CombatDataModule::UpdateRemoveAdsData([&](meowt::RemoveAdsData& d) {
      d.m_RewardedVideoCount = c.videos;
      d.IsGetReward = c.taken;
    });
    meowt::CombatDataModule::SetRemoveAdsStartTime(c.start);
    menu->RefreshButtons();
    EXPECT_EQ(menu->m_BtnRemoveAds->GetGameObject()->IsActiveSelf(), c.shown);
  }
  menu->Recycle();
  Framework::TimeUtil::SetGameClock(nullptr);
}

}  // namespace

namespace {

// A menu button whose panel fails to open (its file missing here) leaves the home as it was:
// no panel, no toast telling the player the feature is missing, and a log line naming the
// panel. The cat house without its decorate screen keeps the menu up the same way.
TEST_F(HomeScreenTest, MenuButtonsWhosePanelFailsToOpenLogItAndLeaveTheHome) {
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager* ui = Framework::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  auto* root = dynamic_cast<meowt::MainRootUI*>(ui->ShowUI(Framework::UIPath::MainRootUI));
  ASSERT_NE(root, nullptr);
  MainUI* menu = root->GetMainUI();
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->m_CommonHead.Get(), nullptr);
  Step(30);

  // From here on no panel file can be read.
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / ("meowt-no-panels-" + std::to_string(::getpid()));
  std::filesystem::create_directories(empty);
  engine::Application::SetContentRoot(empty.string());

  struct Case {
    const char* button;
    engine::Ref<meowt::ButtonTouchEffect> press;
    const char* panel;
  };
  const Case cases[] = {
      {"head", menu->m_CommonHead->m_BtnClick, Framework::UIPath::SettingDialog},
      {"GM", menu->m_BtnGm, Framework::UIPath::MainGmUI},
      {"remove ads", menu->m_BtnRemoveAds, Framework::UIPath::RemoveAdsDialog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_NE(c.press.Get(), nullptr);
    engine::LogCapture log;
    c.press->OnClick();
    Step(30);
    EXPECT_EQ(ui->GetUI(c.panel), nullptr);
    EXPECT_TRUE(ui->GetMessages().empty()) << "no toast";
    EXPECT_TRUE(log.Contains(std::string("主页按钮的面板打开失败:") + c.panel));
    EXPECT_TRUE(menu->GetGameObject()->IsActiveInHierarchy());
  }

  root->m_DecorateUI.Reset();
  engine::LogCapture log;
  menu->OnCatHouseBtn();
  Step(30);
  EXPECT_TRUE(menu->GetGameObject()->IsActiveInHierarchy()) << "the menu stays up";
  EXPECT_TRUE(ui->GetMessages().empty()) << "no toast";
  EXPECT_TRUE(log.Contains("装扮界面不存在"));

  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  std::filesystem::remove_all(empty);
}

}  // namespace

namespace {

// A content folder that is the shipped one except for one file, written with `text`: every
// other entry is a link into the shipped assets.
std::filesystem::path ContentWithOneFileReplaced(const std::string& relative, const std::string& text) {
  namespace fs = std::filesystem;
  const fs::path shipped = fs::path(engine::Application::SourceRoot());
  const fs::path root = fs::temp_directory_path() / ("meowt-damaged-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const fs::path target = fs::path("assets") / relative;
  fs::path at;  // the folder being mirrored, relative to the content root
  fs::create_directories(root / "assets");
  for (auto part = target.begin(); std::next(part) != target.end(); ++part) {
    at /= *part;
    const fs::path next = at / *std::next(part);
    for (const auto& entry : fs::directory_iterator(shipped / at)) {
      const fs::path mirrored = root / at / entry.path().filename();
      if (at / entry.path().filename() == next) {
        if (entry.is_directory()) fs::create_directories(mirrored);
        continue;
      }
      fs::create_symlink(entry.path(), mirrored);
    }
  }
  std::ofstream(root / target) << text;
  return root;
}

// A damaged home layout: the player reads a toast instead of a blank screen, and no saved
// record changes (a reinstall finds them as they were).
TEST_F(HomeScreenTest, ADamagedHomeLayoutShowsTheMissingResourceToastAndKeepsTheSaves) {
  ASSERT_NE(engine::Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
  Framework::UIManager* ui = Framework::UIManager::Instance();
  ASSERT_NE(ui, nullptr);
  meowt::CombatDataModule::SetGameLevelShow(7);
  meowt::GuideDataModule::SetGuideIndex("1015");  // the last first-level id, moved on at home
  std::map<std::string, std::string> before;
  for (const std::string& key : m_Prefs.Store().Keys()) before[key] = Stored(key);
  const std::filesystem::path content = ContentWithOneFileReplaced("Assets/UI/Main/MainRootUI.prefab", "{\"name\": \"MainRootUI\", \"chil");
  engine::Application::SetContentRoot(content.string());
  engine::LogCapture log;
  meowt::MainManager::Instance().OnEnterMain();
  Step(5);
  EXPECT_EQ(meowt::MainManager::Instance().GetMainRootUI(), nullptr);
  ASSERT_FALSE(ui->GetMessages().empty()) << "a toast, not a blank screen";
  std::vector<std::string> texts;
  for (const auto& toast : ui->GetMessages())
    for (const engine::Label* label : toast->GetGameObject()->GetComponentsInChildren<engine::Label>(true))
      texts.push_back(label->GetText());
  EXPECT_NE(std::find(texts.begin(), texts.end(), meowt::MainManager::MissingResourceText), texts.end());
  std::map<std::string, std::string> after;
  for (const std::string& key : m_Prefs.Store().Keys()) after[key] = Stored(key);
  EXPECT_EQ(after, before) << "the saves are kept";
  engine::Application::SetContentRoot(engine::Application::SourceRoot());
  std::filesystem::remove_all(content);
}

}  // namespace
