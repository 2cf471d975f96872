// The tutorial on the real game headless: the guide table, a fresh install walked through the
// whole chain by a player who taps only what the guide shows, the restarts, the last press,
// the animation's guard, the overlay's cut-out and a target that is not there.
#include <algorithm>
#include <string>
#include <vector>

#include <set>

#include <nlohmann/json.hpp>

#include "decoration/DecorateUI.h"
#include "dev/GuideProbe.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/Button.h"
#include "home/CloudArchiveRecords.h"
#include "home/GuideDialog.h"
#include "home/GuideManager.h"
#include "home/MainUI.h"
#include "platform/cloud/GameArchiveData.h"
#include "puzzle/CombatBlockInstance.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/ICombatCatView.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatSuccessDialogBase.h"
#include "puzzle_view/CombatUI.h"
#include "support/StartFlowFixture.h"
#include "support/TestBuild.h"
#include "tables/TableGuide.h"

namespace meowt_test {
namespace {

using meowt::GameSceneManager;
using meowt::GuideDataModule;
using meowt::GuideDialog;
using meowt::GuideManager;
using meowt::SceneStateEnum;

// Every id of the chain, in the order the player meets them.
std::vector<std::string> Chain() {
  std::vector<std::string> ids;
  for (int id = 1001; id <= 1015; ++id) ids.push_back(std::to_string(id));
  for (int id = 2001; id <= 2010; ++id) ids.push_back(std::to_string(id));
  return ids;
}

bool Active(const engine::GameObject* o) { return o != nullptr && o->IsActiveInHierarchy(); }

class GuideTest : public StartFlowTest {
protected:
  // A fresh start on the fake platform, entered once both gates are open.
  // The fake's cloud sync fails, and frames stop at the one that enters the game (the guide's
  // first id has just been shown).
  void Enter() {
    m_Fake.currentAccount.AlwaysSucceed(m_Account);
    m_Fake.WillAnswerCompliance(500);
    Launch();
    ASSERT_TRUE(Until([] { return meowt::GameSDKManager::Instance().HasCheckedCompliance(); }));
    for (int frame = 0; frame < 240 && !Entered(); ++frame) {
      for (std::size_t i = 0; i < m_Fake.archiveList.CallCount(); ++i) m_Fake.archiveList.Fail(i, sdk::TapError::Platform(500, "offline"));
      m_Fake.Advance(1.0 / 60.0);
      Step();
    }
    ASSERT_TRUE(Entered());
  }
  static GuideDialog* Dialog() { return GuideManager::Instance().GetGuideDialog(); }
  static std::string Id() { return GuideDataModule::GuideIndex(); }
  static bool Showing(const engine::Ref<engine::GameObject>& mode) {
    GuideDialog* d = Dialog();
    return d != nullptr && Active(d->GetGameObject()) && Active(mode.Get());
  }
  static bool InTarget() { return Dialog() != nullptr && Showing(Dialog()->m_CtnGuideRoot); }
  static bool InText() { return Dialog() != nullptr && Showing(Dialog()->m_CtnText); }
  static bool InAnimation() { return Dialog() != nullptr && Showing(Dialog()->m_CtnAnimationRoot); }
  // The ids the guide performed, in order, from the log.
  std::vector<std::string> Performed() const {
    std::vector<std::string> ids;
    const std::string mark = "现在引导id为:";
    for (const std::string& line : m_Log)
      if (const auto at = line.find(mark); at != std::string::npos) ids.push_back(line.substr(at + mark.size()));
    return ids;
  }
  // Runs frames until the guide reaches `id` or `frames` have passed.
  bool UntilId(const std::string& id, int frames = 600) {
    return Until([&id] { return Id() == id; }, frames);
  }
  static engine::Vec2 Centre(const engine::GameObject* o) { return engine::ScriptedInput::GetCenter(*o); }
};

TEST_F(GuideTest, TableHoldsEveryIdOfTheChainWithTextsAndClickAreas) {
  const std::vector<std::string> targets = {"1004", "1005", "1006", "1008", "1009", "2001", "2003", "2005", "2006", "2007", "2009", "2010"};
  const std::vector<std::string> shown = {"1001", "1003", "1007", "1011", "1014", "2002", "2004", "2008"};
  for (const std::string& id : Chain()) {
    SCOPED_TRACE(id);
    const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Step, id[0] - '0');
    const bool target = std::find(targets.begin(), targets.end(), id) != targets.end();
    if (target) {
      EXPECT_GE(row->ClickArea.x, 120);
      EXPECT_GE(row->ClickArea.y, 120);
    }
    if (target || std::find(shown.begin(), shown.end(), id) != shown.end()) {
      EXPECT_FALSE(row->Desc.empty());
    }
  }
  // Each sequence restarts from its start until the player is past its point of no return.
  for (const char* first : {"1001", "2001"})
    EXPECT_FALSE(Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>(first)->IsContinue);
  EXPECT_FALSE(Table::DataTableManager::Inst().GetDataTableByID<Table::TableGuide>("3001"));
}

// A new player who taps only what the guide shows: the animation button (from the moment it
// appears, so its guard is felt), the text cards, the spot the finger points at, the cats while
// the guide lets the level be finished freely, and the success dialog's close once it allows it.
TEST_F(GuideTest, FreshInstallFollowsTheGuideIntoLevelTwo) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  ASSERT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Game);
  ASSERT_NE(Dialog(), nullptr);
  double animationShown = -1, lastMove = 0;
  std::vector<double> animationWaits;
  bool sawSuccess = false, sawHome = false, coverAt2003 = false, coverAt2004 = true, savePendingAt2008 = true;
  std::string animationId;
  for (int frame = 0; frame < 60 * 240 && !GuideDataModule::GuideComplete(); ++frame) {
    m_Fake.Advance(1.0 / 60.0);
    Step();
    const double now = m_Clock.Now();
    if (GameSceneManager::GetSceneState() == SceneStateEnum::Home) sawHome = true;
    if (meowt::MainRootUI* root = meowt::MainManager::Instance().GetMainRootUI(); root != nullptr && root->m_BtnBlock) {
      // The room's cover is up while the guide points at it and gone once the room is revealed.
      if (Id() == "2003" && InTarget()) coverAt2003 = Active(root->m_BtnBlock->GetGameObject());
      if (Id() == "2004" && InText()) coverAt2004 = Active(root->m_BtnBlock->GetGameObject());
      // Once the guide has saved the pick, the save button shows nothing pending.
      if (Id() == "2008" && root->GetDecorateUI() != nullptr && root->GetDecorateUI()->m_ImgOn)
        savePendingAt2008 = Active(root->GetDecorateUI()->m_ImgOn.Get());
    }
    if (InAnimation()) {
      if (animationShown < 0 || animationId != Id()) animationShown = now, animationId = Id();
    } else if (animationShown >= 0) {
      animationWaits.push_back(now - animationShown);
      animationShown = -1;
    }
    if (now - lastMove < 0.25 || !engine::ScriptedInput::IsIdle()) continue;
    lastMove = now;
    GuideDialog* d = Dialog();
    ASSERT_NE(d, nullptr) << "the overlay stays open while the guide runs (id " << Id() << ")";
    meowt::CombatSuccessDialogBase* success = nullptr;
    Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessDialog, &success);
    if (success != nullptr) {
      sawSuccess = true;
      EXPECT_EQ(Id(), "1013");
      if (success->IsCloseEnabled()) engine::ScriptedInput::TapOn(success->m_BtnClose->GetGameObject());
    } else if (InAnimation()) {
      engine::ScriptedInput::TapOn(d->m_BtnAnimation->GetGameObject());
    } else if (InText()) {
      engine::ScriptedInput::TapOn(d->m_BtnText->GetGameObject());
    } else if (InTarget()) {
      engine::ScriptedInput::TapAt(d->GetFingerPoint());
    } else if (!Active(d->GetGameObject()) && Id() == "1010" && GameSceneManager::GetSceneState() == SceneStateEnum::Game) {
      for (const auto& cat : meowt::CombatManager::Instance().GetLogical()->m_CatController->GetCats())
        if (meowt::ICombatCatView* view = cat->m_CatItem.Get()) engine::ScriptedInput::TapOn(view->GetGameObject());
    }
  }
  ASSERT_TRUE(GuideDataModule::GuideComplete()) << "stuck at " << Id();
  EXPECT_EQ(Performed(), Chain());
  EXPECT_FALSE(Logged("引导目标不存在"));
  EXPECT_TRUE(sawSuccess);
  EXPECT_TRUE(sawHome);
  EXPECT_TRUE(coverAt2003);
  EXPECT_FALSE(coverAt2004);
  EXPECT_FALSE(savePendingAt2008);
  ASSERT_EQ(animationWaits.size(), 2u);
  for (double wait : animationWaits) {
    EXPECT_GE(wait, GuideDialog::AnimationGuardSeconds);
    EXPECT_LT(wait, GuideDialog::AnimationGuardSeconds + 0.4);
  }
  EXPECT_FALSE(IsOpen(Framework::UIPath::GuideDialog));
  EXPECT_EQ(GuideManager::Instance().GetGuideDialog(), nullptr);
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 300));
  EXPECT_TRUE(Logged("捕获到Transition事件"));
  EXPECT_TRUE(IsOpen(Framework::UIPath::CombatUI));
  EXPECT_EQ(meowt::CombatDataModule::GameLevelShow(), 2);
  EXPECT_EQ(meowt::CombatDataModule::GetConfigLevel(), 2);
  // The guide's picks stay: the orange cat chosen and saved, the room revealed for good.
  EXPECT_EQ(meowt::DecorateDataModule::GetDecorateData().m_ColorId, "3001");
  EXPECT_TRUE(meowt::CombatManager::Instance().GetLogical()->m_GuideController->m_GuideBlockInsLists.empty());
}

// The page test's way through: a driver outside the process reads only the described tap (the
// JSON the page's query answers, in fractions of the window) and presses the mouse there, the
// release a few frames after the press as a real click's is. It reaches level 2 with the chain
// performed in order, and each finger point lies inside the click area described with it.
TEST_F(GuideTest, DescribedTapsInWindowFractionsWalkTheGuideIntoLevelTwo) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  std::set<std::string> modes;
  const auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) {
      m_Fake.Advance(1.0 / 60.0);
      Step();
    }
  };
  const auto press = [](const nlohmann::json& point, engine::InputEvent::Type type) {
    engine::InputEvent e;
    e.type = type;
    e.pixel = {point[0].get<float>() * static_cast<float>(engine::Screen::PixelWidth()),
               point[1].get<float>() * static_cast<float>(engine::Screen::PixelHeight())};
    engine::InputQueue::Push(e);
  };
  for (int round = 0; round < 4 * 240 && !meowt::GuideDataModule::GuideComplete(); ++round) {
    const nlohmann::json tap = nlohmann::json::parse(meowt::DescribeGuideTap(meowt::NextGuideTap()));
    const std::string mode = tap["mode"];
    modes.insert(mode);
    if (mode == "target") {
      const nlohmann::json& area = tap["area"];
      const nlohmann::json& p = tap["points"][0];
      EXPECT_GT(area[2].get<float>(), 0.05f) << tap.dump();
      EXPECT_GT(area[3].get<float>(), 0.03f) << tap.dump();
      EXPECT_TRUE(p[0] >= area[0] && p[0] <= area[0].get<float>() + area[2].get<float>() && p[1] >= area[1] &&
                  p[1] <= area[1].get<float>() + area[3].get<float>())
          << tap.dump();
    }
    for (const nlohmann::json& point : tap["points"]) {
      for (const nlohmann::json& c : point) EXPECT_TRUE(c >= 0.0 && c <= 1.0) << tap.dump();
      press(point, engine::InputEvent::Type::PointerDown);
      frames(4);
      press(point, engine::InputEvent::Type::PointerUp);
      frames(1);
    }
    frames(15);
  }
  ASSERT_TRUE(meowt::GuideDataModule::GuideComplete()) << "stuck at " << Id();
  EXPECT_EQ(Performed(), Chain());
  for (const char* mode : {"animation", "text", "target", "success", "cats", "wait"}) EXPECT_TRUE(modes.count(mode)) << mode;
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 300));
  EXPECT_EQ(meowt::CombatDataModule::GameLevelShow(), 2);
  // Level 2 is played on: the query now names its cats.
  ASSERT_TRUE(Until([] { return meowt::NextGuideTap().mode == meowt::GuideTap::Mode::Cats; }, 300));
  const nlohmann::json after = nlohmann::json::parse(meowt::DescribeGuideTap(meowt::NextGuideTap()));
  EXPECT_TRUE(after["complete"].get<bool>());
  EXPECT_EQ(after["id"], "");
  EXPECT_FALSE(after["points"].empty());
}

// A restart with the guide saved at a given id: where the game is entered and what shows.
struct RestartCase {
  const char* name;
  const char* saved;
  const char* resumed;  // the id after start-up ("" when the guide is complete)
  bool inLevel;
};

class GuideRestart : public GuideTest, public ::testing::WithParamInterface<RestartCase> {};

TEST_P(GuideRestart, ResumesAtTheStartOfASequenceOrEnds) {
  const RestartCase& c = GetParam();
  GuideDataModule::SetGuideIndex(c.saved);
  Enter();
  Step(2);
  const bool complete = std::string(c.resumed).empty();
  EXPECT_EQ(GuideDataModule::GuideComplete(), complete);
  if (!complete) {
    EXPECT_EQ(Id(), c.resumed);
  }
  EXPECT_EQ(GameSceneManager::GetSceneState(), c.inLevel ? SceneStateEnum::Game : SceneStateEnum::Home);
  EXPECT_EQ(IsOpen(Framework::UIPath::CombatUI), c.inLevel);
  EXPECT_EQ(IsOpen(Framework::UIPath::GuideDialog), !complete);
  if (complete) return;
  if (c.inLevel) {
    EXPECT_TRUE(InAnimation());
    EXPECT_TRUE(Active(Dialog()->m_Guide_1.Get()));
    EXPECT_FALSE(Active(Dialog()->m_Guide_2.Get()));
    EXPECT_EQ(meowt::CombatManager::Instance().GetLogical()->m_GuideController->m_GuideBlockInsLists.size(), 3u);
  } else {
    ASSERT_TRUE(InTarget());
    EXPECT_EQ(Dialog()->GetTarget(), meowt::MainManager::Instance().GetMainRootUI()->GetMainUI()->m_BtnCatHouse->GetGameObject());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saved, GuideRestart,
    ::testing::Values(RestartCase{"FreshInstall", "1001", "1001", true}, RestartCase{"MidStepOne", "1006", "1001", true},
                      RestartCase{"StepOneAfterTheWin", "1012", "2001", false}, RestartCase{"StepOneLastId", "1015", "2001", false},
                      RestartCase{"MidStepTwo", "2004", "2001", false}, RestartCase{"StepTwoAfterTheSave", "2008", "", false},
                      RestartCase{"UnknownId", "3005", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideTest, PressingPlayAtTheLastIdEndsTheGuideBeforeTheTransition) {
  MEOWT_REQUIRE_TEST_BUILD();
  GuideDataModule::SetGuideIndex("2001");
  Enter();
  ASSERT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Home);
  Step(30);
  GuideDataModule::SetGuideIndex("2010");
  GuideManager::Instance().StartGuide();
  ASSERT_TRUE(InTarget());
  meowt::MainUI* menu = meowt::MainManager::Instance().GetMainRootUI()->GetMainUI();
  ASSERT_EQ(Dialog()->GetTarget(), menu->m_BtnGame->GetGameObject());
  // What the game looks like at the moment the overlay has gone.
  SceneStateEnum stateAtEnd = SceneStateEnum::None;
  bool overlayAtEnd = true, completeAtEnd = false;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view text) {
    if (text.find("引导界面已关闭") == std::string_view::npos) return;
    stateAtEnd = GameSceneManager::GetSceneState();
    overlayAtEnd = IsOpen(Framework::UIPath::GuideDialog);
    completeAtEnd = GuideDataModule::GuideComplete();
  });
  engine::ScriptedInput::TapAt(Dialog()->GetFingerPoint());
  Step();
  engine::Log::RemoveSink(sink);
  EXPECT_TRUE(GuideDataModule::GuideComplete());
  EXPECT_EQ(stateAtEnd, SceneStateEnum::Home) << "the guide ends and its overlay goes before the transition starts";
  EXPECT_FALSE(IsOpen(Framework::UIPath::GuideDialog));
  EXPECT_FALSE(overlayAtEnd);
  EXPECT_TRUE(completeAtEnd);
  EXPECT_EQ(GuideManager::Instance().GetGuideDialog(), nullptr);
  EXPECT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading) << "the press itself still starts the level";
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 300));
  EXPECT_TRUE(meowt::CombatManager::Instance().GetLogical()->m_GuideController->m_GuideBlockInsLists.empty());
}

TEST_F(GuideTest, AnimationButtonIgnoresTapsForItsFirstThreeAndAHalfSeconds) {
  Enter();
  ASSERT_TRUE(InAnimation());
  const double shown = m_Clock.Now();
  engine::GameObject* button = Dialog()->m_BtnAnimation->GetGameObject();
  ASSERT_FALSE(Active(Dialog()->m_CtnAnimationTip.Get()));
  RunFor(GuideDialog::AnimationGuardSeconds - 0.1 - (m_Clock.Now() - shown));
  engine::ScriptedInput::TapOn(button);
  Step(2);
  EXPECT_EQ(Id(), "1001");
  EXPECT_FALSE(Dialog()->IsAnimationClickable());
  RunFor(0.2);
  EXPECT_TRUE(Dialog()->IsAnimationClickable());
  EXPECT_TRUE(Active(Dialog()->m_CtnAnimationTip.Get())) << "the continue hint shows with the button";
  engine::ScriptedInput::TapOn(button);
  Step(2);
  EXPECT_EQ(Id(), "1003") << "1002 hides the level's bars and passes at once";
  EXPECT_TRUE(InText());
  auto* screen = dynamic_cast<meowt::CombatUI*>(meowt::CombatManager::Instance().m_CombatUI.Get());
  ASSERT_NE(screen, nullptr);
  for (const auto* bar : {screen->m_CtnTop.Get(), screen->m_CtnTopTip.Get(), screen->m_CtnRight.Get(), screen->m_CtnBottom.Get()})
    EXPECT_FALSE(Active(bar));
}

// The finger's step: the screen is dimmed but for a cut-out round the click area, a tap outside
// it reaches nothing, and a tap on it works the target.
TEST_F(GuideTest, OnlyTheClickAreaOverTheTargetTakesInput) {
  Enter();
  GuideDataModule::SetGuideIndex("1004");
  GuideManager::Instance().StartGuide();
  Step(2);
  ASSERT_TRUE(InTarget());
  auto& blocks = meowt::CombatManager::Instance().GetLogical()->m_GuideController->m_GuideBlockInsLists;
  ASSERT_EQ(blocks.size(), 3u);
  auto* first = dynamic_cast<meowt::CombatBlockItem*>(blocks[0]->m_BlockItem.Get());
  auto* second = dynamic_cast<meowt::CombatBlockItem*>(blocks[1]->m_BlockItem.Get());
  ASSERT_TRUE(first != nullptr && second != nullptr);
  GuideDialog* d = Dialog();
  EXPECT_EQ(d->GetTarget(), first->m_CtnRotation.Get());
  const engine::Vec2 target = Centre(first->m_CtnRotation.Get());
  const engine::Vec2 area = Centre(d->m_BtnGuideClick->GetGameObject());
  EXPECT_NEAR(area.x, target.x, 0.5f);
  EXPECT_NEAR(area.y, target.y, 0.5f);
  EXPECT_NEAR(d->m_BtnGuideClick->GetGameObject()->GetRect().GetSize().x, 200, 0.01f) << "the row's ClickArea";
  // The four dim strips leave the ring's hole open and meet its edges.
  auto worldRect = [](const engine::GameObject* o) {
    const engine::RectTransform& t = o->GetRect();
    const engine::Rect r = t.GetRect();
    const engine::Vec2 a = t.LocalToWorld({r.x, r.y}), b = t.LocalToWorld({r.XMax(), r.YMax()});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  };
  const engine::Rect hole = worldRect(d->m_ImgRing->GetGameObject());
  EXPECT_TRUE(hole.Contains(area));
  for (const auto* strip : {d->m_ImgDimTop.Get(), d->m_ImgDimBottom.Get(), d->m_ImgDimLeft.Get(), d->m_ImgDimRight.Get()}) {
    const engine::Rect overlap = engine::Rect::Intersect(worldRect(strip->GetGameObject()), hole);
    EXPECT_LT(overlap.width * overlap.height, 1.0f);
  }
  // The second block sits outside the cut-out: a tap on it is caught by the overlay.
  engine::ScriptedInput::TapOn(second->m_CtnRotation.Get());
  RunFor(0.5);
  EXPECT_FALSE(blocks[1]->m_IsFading);
  EXPECT_EQ(Id(), "1004");
  // The finger's spot runs the block's own tap, and the guide moves on 0.3 s later.
  engine::ScriptedInput::TapAt(d->GetFingerPoint());
  Step();
  EXPECT_TRUE(blocks[0]->m_IsFading);
  EXPECT_FALSE(InTarget()) << "the modes hide while the target reacts";
  RunFor(0.2);
  EXPECT_EQ(Id(), "1004");
  RunFor(0.2);
  EXPECT_EQ(Id(), "1005");
  ASSERT_TRUE(InTarget());
  EXPECT_EQ(d->GetTarget(), second->m_CtnRotation.Get()) << "the next block, not the one fading out";
}

// A target that is not there is logged and passed: the player is never left behind an overlay
// that takes every tap and shows nothing.
TEST_F(GuideTest, TargetsThatAreMissingAreLoggedAndPassed) {
  MEOWT_REQUIRE_TEST_BUILD();
  Enter();
  meowt::CombatGuideController& guide = *meowt::CombatManager::Instance().GetLogical()->m_GuideController;
  while (!guide.m_GuideBlockInsLists.empty()) guide.RemoveGuideBlock(guide.m_GuideBlockInsLists.front().get());
  GuideDataModule::SetGuideIndex("1003");
  GuideManager::Instance().GuideComplete();
  Step();
  for (const char* id : {"1004", "1005", "1006"}) EXPECT_TRUE(Logged(std::string("引导目标不存在:") + id)) << id;
  EXPECT_EQ(Id(), "1007");
  EXPECT_TRUE(InText());

  // Cats the level does not hold at the guide's rectangles.
  meowt::CombatCatController& cats = *meowt::CombatManager::Instance().GetLogical()->m_CatController;
  for (const meowt::RectInt& r : {meowt::RectInt{-1, 0, 1, 2}, meowt::RectInt{0, 2, 2, 1}})
    while (meowt::CombatCatInstance* cat = cats.GetCatInstanceByBound(r)) cats.RemoveCat(cat, {0, 0});
  Step();
  m_Log.clear();
  engine::ScriptedInput::TapOn(Dialog()->m_BtnText->GetGameObject());
  Step(2);
  EXPECT_TRUE(Logged("引导目标不存在:1008"));
  EXPECT_TRUE(Logged("引导目标不存在:1009"));
  EXPECT_EQ(Id(), "1010");
}

// The play button's step comes 0.3 s after the decorate screen's return is pressed, while the
// room slides back for as long before the menu shows again: with uneven frames (a browser tab,
// a loaded machine) the step can come first. A target that is there but not shown yet is
// waited for, with the screen covered, and pointed at once shown; one that stays hidden is
// logged and passed after the wait.
TEST_F(GuideTest, AHiddenHomeTargetIsWaitedForThenPointedAtOrPassed) {
  MEOWT_REQUIRE_TEST_BUILD();
  GuideDataModule::SetGuideIndex("2001");
  Enter();
  Step(30);
  meowt::MainUI* menu = meowt::MainManager::Instance().GetMainRootUI()->GetMainUI();
  ASSERT_NE(menu, nullptr);
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown after 0.5 s" : "never shown");
    m_Log.clear();
    GuideDataModule::SetGuideComplete(false);
    GuideManager::Instance().StartGuide();  // reopens the overlay after the last case ended it
    menu->Disable(false);
    GuideDataModule::SetGuideIndex("2010");
    GuideManager::Instance().StartGuide();
    Step(30);
    EXPECT_FALSE(Logged("引导目标不存在:2010"));
    EXPECT_EQ(Id(), "2010");
    EXPECT_FALSE(InTarget());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Active(Dialog()->GetGameObject())) << "the overlay keeps the screen covered while it waits";
    if (shown) {
      menu->Display(false);
      Step(2);
      EXPECT_TRUE(InTarget());
      EXPECT_EQ(Dialog()->GetTarget(), menu->m_BtnGame->GetGameObject());
      EXPECT_FALSE(GuideDataModule::GuideComplete());
    } else {
      Step(60 * 2);
      EXPECT_TRUE(Logged("引导目标不存在:2010"));
      EXPECT_TRUE(GuideDataModule::GuideComplete());
      menu->Display(false);
    }
  }
}

TEST_F(GuideTest, AMissingListItemAtHomeIsPassed) {
  MEOWT_REQUIRE_TEST_BUILD();
  GuideDataModule::SetGuideIndex("2001");
  Enter();
  Step(30);
  // The decorate list is closed, so it shows no item "3001".
  GuideDataModule::SetGuideIndex("2006");
  GuideManager::Instance().StartGuide();
  Step();
  EXPECT_TRUE(Logged("引导目标不存在:2006"));
  EXPECT_NE(Id(), "2006");
  EXPECT_TRUE(InTarget() || InText()) << "the guide shows its next step at " << Id();
}

// An id without a row ends the guide, and the overlay it had just opened goes with it instead of
// covering the screen with nothing to tap.
TEST_F(GuideTest, AnIdWithoutARowEndsTheGuideAndClosesTheOverlay) {
  Enter();
  ASSERT_TRUE(IsOpen(Framework::UIPath::GuideDialog));
  GuideDataModule::SetGuideIndex("1099");
  GuideManager::Instance().StartGuide();
  Step();
  EXPECT_TRUE(GuideDataModule::GuideComplete());
  EXPECT_FALSE(IsOpen(Framework::UIPath::GuideDialog));
  EXPECT_EQ(GuideManager::Instance().GetGuideDialog(), nullptr);
}

// A guide position that arrives in a downloaded archive is normalised as a start-up does:
// the game never resumes in the middle of a sequence.
TEST_F(GuideTest, APositionRestoredFromTheCloudResumesAsAfterARestart) {
  if (!meowt::GameArchiveData::IsFullyRegistered()) meowt::RegisterCloudArchiveRecords();
  struct Case {
    const char* name;
    const char* saved;
    bool savedComplete;
    const char* resumed;
    bool complete;
  };
  const Case cases[] = {
      {"mid step one", "1006", false, "1001", false},
      {"step one after the win", "1012", false, "2001", false},
      {"mid step two", "2004", false, "2001", false},
      {"step two after the save", "2008", false, "2008", true},
      {"a finished guide stays finished", "2010", true, "2010", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuideDataModule::SetGuideData(GuideDataModule::GetDefaultData());
    meowt::GameArchiveData::RefreshLocalDataToCache();
    nlohmann::json doc = nlohmann::json::parse(meowt::GameArchiveData::Instance().SerializeToJson());
    doc["GuideData"]["m_GuideIndex"] = c.saved;
    doc["GuideData"]["m_IsGuideComplete"] = c.savedComplete;
    std::string error;
    const auto cloud = meowt::GameArchiveData::FromDownloadedBytes(doc.dump(), error);
    ASSERT_TRUE(cloud.has_value()) << error;
    cloud->WriteToLocal();
    EXPECT_EQ(GuideDataModule::GuideIndex(), c.resumed);
    EXPECT_EQ(GuideDataModule::GuideComplete(), c.complete);
    GuideDataModule::ForgetCache();  // and so it was stored
    EXPECT_EQ(GuideDataModule::GuideIndex(), c.resumed);
  }
}

}  // namespace
}  // namespace meowt_test
