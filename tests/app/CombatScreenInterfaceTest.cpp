// Level play on a screen of its own: a recording ICombatScreen stands where the combat panel
// would, so these tests see exactly which screen calls the rules make, and that level play
// needs nothing of the panel beyond its interface.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatCatView.h"
#include "puzzle/ICombatScreen.h"
#include "support/CombatTestFixture.h"

namespace meowt::test {
namespace {

// A cat view that records what it is asked to play; animations end when the test says so.
class RecordingCatView final : public ICombatCatView {
public:
  // Nothing is played here: the cat and the tap callback are only stored, so Tap and EndMove can
  // later drive the rules from the test.
  void Init(CombatCatInstance* catIns, const std::string&, std::function<void()> callback) override {
    m_Cat = catIns;
    m_Tap = std::move(callback);
  }
  void DoMove(engine::Vec2 pos, float, bool isPlayHit) override {
    // The flag alone separates the two records: a slide that ends in a hit is logged as "bump", a
    // free one as "move".
    calls.push_back(isPlayHit ? "bump" : "move");
    // No animation runs, so the target is kept until EndMove hands it back to the cat as the place
    // where the slide ended.
    m_End = pos;
  }
  void FlipCat() override { calls.push_back("flip"); }
  void DoFadeClear() override { calls.push_back("fadeClear"); }
  void DoFadeGarb() override { calls.push_back("fadeGrab"); }
  void PlayHitAnimation() override { calls.push_back("hit"); }
  void OnRecycle() override {
    // With both cleared, a Tap or EndMove after recycling does nothing instead of reaching a cat
    // that has let go of this view.
    m_Cat = nullptr;
    m_Tap = nullptr;
  }
  // The player's tap on this view.
  void Tap() {
    if (m_Tap) m_Tap();
  }
  // The slide's end, as the real view reports it.
  void EndMove() {
    if (m_Cat != nullptr) m_Cat->OnMoveComplete(m_End);
  }
  std::string_view GetTypeName() const override { return "RecordingCatView"; }

  std::vector<std::string> calls;

private:
  CombatCatInstance* m_Cat = nullptr;
  std::function<void()> m_Tap;
  engine::Vec2 m_End{};
};

// A screen that records every call level play makes and creates recording cat views.
class RecordingScreen final : public ICombatScreen {
public:
  void ResetUI() override { calls.push_back("reset"); }
  ICombatCatView* CreateCombatCatItem() override {
    auto* view = engine::GameObject::Create("CatView")->AddComponent<RecordingCatView>();
    // Views are kept in creation order, which lets the tests reach a cat's view by index, such as
    // views[0] in a level with a single cat.
    views.push_back(view);
    return view;
  }
  ICombatBlockView* CreateCombatBlockItem() override { return nullptr; }
  // Each build replaces the stored floor, so its size describes the latest build and not a running
  // total.
  void BuildFloor(const std::vector<RectInt>& rects) override { floor = rects; }
  void FitBoard(float scale, engine::Vec2 position) override {
    // Scales are appended while the position is overwritten: the length of fits counts how often a
    // fit was asked for, and fitPosition holds the latest one.
    fits.push_back(scale);
    fitPosition = position;
  }
  void RefreshTimeView(float) override {}
  // Progress and combo values go to lists of their own. Putting them in calls would disturb the
  // tests that check its last entries.
  void RefreshScheduleView(float schedule) override { schedules.push_back(schedule); }
  void RefreshComboView(int comboCount) override { combos.push_back(comboCount); }
  void RefreshComboSlider(float) override {}
  void HideComboView() override {}
  void ShowDieTip(bool isShow) override { calls.push_back(isShow ? "dieTip" : "noDieTip"); }
  void UseProp(Table::PropTypeEnum) override { calls.push_back("useProp"); }
  void ShowRemainTip(int) override {}
  void SetCancelBtnState(bool) override {}
  void CompleteUseProp() override { calls.push_back("completeUseProp"); }
  void HideSystemUI() override {}
  void CatFlyAnimation(const std::string&, engine::Vec2, std::function<void()> callBack) override {
    calls.push_back("fly");
    // The flight ends at once: "fly" is recorded first and the callback runs inside this call, so
    // whatever it triggers, such as the win dialog, is recorded after it.
    if (callBack) callBack();
  }
  void ShowLevelMissing() override { calls.push_back("levelMissing"); }
  void OpenSuccessDialog(bool withReward, int configId) override {
    calls.push_back(withReward ? "successWithReward" : "success");
    wonLevel = configId;
  }
  std::string_view GetTypeName() const override { return "RecordingScreen"; }

  std::vector<std::string> calls;
  std::vector<RecordingCatView*> views;
  std::vector<RectInt> floor;
  std::vector<float> fits;
  engine::Vec2 fitPosition{};
  std::vector<float> schedules;
  std::vector<int> combos;
  int wonLevel = 0;
};

class CombatScreenInterfaceTest : public CombatTest {
protected:
  // Starts stored level 1 (`cats`) on a recording screen.
  void StartOnRecordingScreen(const std::vector<TestCat>& cats) {
    WriteLevels({cats});
    // The level is chosen after the table is written and before the controller enters, since
    // OnEnter is given only the screen.
    CombatDataModule::GmLevel(1);
    m_Screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
    m_Logical = std::make_unique<CombatLogicalController>(&m_Host);
    m_Logical->OnInit();
    // The seed is fixed before OnEnter so that each start uses the same one.
    m_Logical->m_NextSeed = 3;
    m_Logical->OnEnter(m_Screen);
  }
  void TearDown() override {
    // The controller is null if a test stops before creating it. Otherwise it is recycled,
    // destroyed and released before the base teardown, because it was built with a pointer to
    // m_Host.
    if (m_Logical) {
      m_Logical->OnRecycle();
      m_Logical->OnDestroy();
      m_Logical.reset();
    }
    CombatTest::TearDown();
  }

  RecordingScreen* m_Screen = nullptr;
  std::unique_ptr<CombatLogicalController> m_Logical;
};

TEST_F(CombatScreenInterfaceTest, TheBoardIsBuiltAndFittedThroughTheScreen) {
  StartOnRecordingScreen({{0, 0, 1, 2, 0}, {3, 0, 1, 2, 0}, {0, 3, 2, 1, 1}});
  EXPECT_EQ(m_Screen->views.size(), 3u);
  EXPECT_EQ(m_Screen->floor.size(), 3u);
  ASSERT_EQ(m_Screen->fits.size(), 1u) << "the fit is asked of the screen once per start";
  // The expected values are read from the grid controller, so this checks that its computed fit
  // reaches the screen unchanged, whatever the numbers are.
  EXPECT_FLOAT_EQ(m_Screen->fits[0], m_Logical->m_GridController->m_GridScale);
  EXPECT_FLOAT_EQ(m_Screen->fitPosition.x, m_Logical->m_GridController->m_FittedPosition.x);
  EXPECT_FLOAT_EQ(m_Screen->fitPosition.y, m_Logical->m_GridController->m_FittedPosition.y);
}

TEST_F(CombatScreenInterfaceTest, ABumpIntoADeadEndReachesTheViewAndTheScreen) {
  // Head to head: both bump, and then every cat is blocked.
  StartOnRecordingScreen({{0, 0, 1, 2, 0}, {0, 2, 1, 2, 2}});
  ASSERT_EQ(m_Screen->views.size(), 2u);
  RecordingCatView* first = m_Screen->views[0];
  // The tap alone yields just "bump"; "hit" is added only once EndMove reports the end of the
  // slide.
  first->Tap();
  EXPECT_EQ(first->calls, std::vector<std::string>{"bump"});
  first->EndMove();
  EXPECT_EQ(first->calls, (std::vector<std::string>{"bump", "hit"}));
  EXPECT_EQ(m_Screen->calls.back(), "dieTip");
}

TEST_F(CombatScreenInterfaceTest, AFreeCatFliesToTheTargetAndTheLastOneWins) {
  StartOnRecordingScreen({{0, 0, 1, 2, 0}});
  m_Screen->views[0]->Tap();
  EXPECT_EQ(m_Screen->views[0]->calls, std::vector<std::string>{"move"});
  m_Screen->views[0]->EndMove();
  // Stops the test on a short list, where size() - 2 would wrap round as an unsigned value and
  // index out of range.
  ASSERT_GE(m_Screen->calls.size(), 2u);
  EXPECT_EQ(m_Screen->calls[m_Screen->calls.size() - 2], "fly");
  EXPECT_EQ(m_Screen->calls.back(), "successWithReward") << "main level 1 rewards a decoration";
  EXPECT_EQ(m_Screen->wonLevel, 1);
  // One cat out of one has left, so progress is reported a single time, as 100.
  EXPECT_EQ(m_Screen->schedules, std::vector<float>{100.0f});
  EXPECT_EQ(m_Screen->combos, std::vector<int>{1});
  EXPECT_EQ(m_Logical->m_GameStateEnum, CombatGameStateEnum::GameOver);
}

TEST_F(CombatScreenInterfaceTest, AMissingLevelIsToldToTheScreen) {
  // Level 2 exists but has no cats. The shared start helper is not used because it writes one
  // level and selects level 1.
  WriteLevels({{{0, 0, 1, 2, 0}}, {}});
  CombatDataModule::GmLevel(2);
  m_Screen = engine::GameObject::Create("Screen")->AddComponent<RecordingScreen>();
  m_Logical = std::make_unique<CombatLogicalController>(&m_Host);
  m_Logical->OnInit();
  m_Logical->OnEnter(m_Screen);
  // The whole list is compared, so even a "reset" before the message would fail the test.
  EXPECT_EQ(m_Screen->calls, std::vector<std::string>{"levelMissing"});
  EXPECT_TRUE(m_Screen->views.empty());
}

}  // namespace
}  // namespace meowt::test
