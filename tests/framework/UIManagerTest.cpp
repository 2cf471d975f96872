/*
 * Drives UIManager through opening, re-showing, closing and failing panels, and through toast
 * messages. The fixture fills a content folder with shipped and generated prefabs, registers the
 * component types and instantiates the manager. TestPanel then counts its hooks while the tests
 * advance time to land before or after an animation ends. Those waits are tied to the animation
 * lengths, so changing a length means changing the waits.
 */
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/core/FrameworkComponents.h"
#include "framework/ui/UIManager.h"
#include "support/ContentFixture.h"

using namespace engine;
using namespace Framework;

namespace {

// A panel that counts its hooks.
class TestPanel : public UIBase {
public:
  int shows = 0, showOvers = 0, closes = 0, closeOvers = 0;
  bool closeHadSequence = false;
  std::string firstParam;
  void OnShow(const UIParams& param) override {
    ++shows;
    // The cast throws unless the first parameter holds exactly a std::string, so callers pass
    // std::string("x") and not a bare literal.
    if (!param.empty()) firstParam = std::any_cast<std::string>(param[0]);
  }
  void OnShowOver() override { ++showOvers; }
  void OnClose(SequenceHandle* seq) override {
    ++closes;
    // Records whether the manager offered an animation sequence to join; the pointer can be null.
    closeHadSequence = seq != nullptr;
  }
  void OnCloseOver() override { ++closeOvers; }
};

// Builds the prefab text around the given ShowType. The Content child carries an Image and a
// Button so that a test can tap it. The canvas group is null in the prefab, yet the tests read it
// right after ShowUI.
std::string PanelPrefab(int showType) {
  return R"({"name": "Panel", "rect": {"anchor": "stretch", "size": [0, 0]},
    "components": [{"type": "TestPanel", "fields": {"ShowType": )" +
         std::to_string(showType) +
         R"(, "UiType": 2, "m_Content": "Content", "m_CanvasGroup": null}}],
    "children": [{"name": "Content", "rect": {"size": [600, 400]},
      "components": [{"type": "Image"}, {"type": "Button"}]}]})";
}

class UIManagerTest : public meowt::test::ContentTest {
protected:
  void SetUp() override {
    ContentTest::SetUp();
    // Registration has to precede instantiation, because prefabs refer to component types by name.
    RegisterFrameworkComponents();
    ComponentRegistry::Register<TestPanel>("TestPanel");
    CopyShipped("Assets/UI/UIManager.prefab");
    CopyShipped("Assets/UI/Message/MessageToast.prefab");
    CopyShipped("Assets/UI/Common/toast_bg.png");
    CopyShipped("Assets/UI/Common/slices.json");
    Write("Assets/UI/Test/Largen.prefab", PanelPrefab(2));
    Write("Assets/UI/Test/None.prefab", PanelPrefab(0));
    Write("Assets/UI/Test/Fade.prefab", PanelPrefab(4));
    // Has no panel component, which drives ShowUI into its second failure path.
    Write("Assets/UI/Test/NoPanel.prefab", R"({"name": "Plain"})");
    // Instance() is read only after the prefab exists. A failed assertion here keeps the test body
    // from running.
    ASSERT_NE(Assets::Instantiate("Assets/UI/UIManager.prefab"), nullptr);
    manager = UIManager::Instance();
    ASSERT_NE(manager, nullptr);
  }
  UIManager* manager = nullptr;
};

TEST_F(UIManagerTest, ReshowBringsToFrontWithoutShowingAgain) {
  auto* a = dynamic_cast<TestPanel*>(manager->ShowUI("Assets/UI/Test/None.prefab", {std::string("x")}));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->firstParam, "x");
  EXPECT_EQ(a->PanelPath, "Assets/UI/Test/None.prefab");
  EXPECT_EQ(a->GetGameObject()->GetParent(), manager->GetLayerRoot(UIType::Dialog));
  manager->ShowUI("Assets/UI/Test/Fade.prefab");
  EXPECT_EQ(manager->GetOpenPanels().front(), "Assets/UI/Test/Fade.prefab");
  // Re-showing an open path returns the same panel and moves it to the front, but ignores the new
  // parameter: OnShow is not called again and firstParam stays "x".
  EXPECT_EQ(manager->ShowUI("Assets/UI/Test/None.prefab", {std::string("y")}), a);
  EXPECT_EQ(a->shows, 1);
  EXPECT_EQ(a->firstParam, "x");
  EXPECT_EQ(manager->GetOpenPanels().front(), "Assets/UI/Test/None.prefab");
  TestPanel* typed = nullptr;
  EXPECT_TRUE(manager->GetUI<TestPanel>("Assets/UI/Test/Fade.prefab", &typed));
  EXPECT_NE(typed, nullptr);
}

TEST_F(UIManagerTest, LargenIsNotInteractiveUntilItsShowEndsButNoneIsAtOnce) {
  auto* largen = dynamic_cast<TestPanel*>(manager->ShowUI("Assets/UI/Test/Largen.prefab"));
  auto* none = dynamic_cast<TestPanel*>(manager->ShowUI("Assets/UI/Test/None.prefab"));
  ASSERT_TRUE(largen && none);
  EXPECT_TRUE(none->GetCanvasGroup()->IsInteractable());
  // With no animation to wait for, OnShowOver has already run by the time ShowUI returns.
  EXPECT_EQ(none->showOvers, 1);
  EXPECT_FALSE(largen->GetCanvasGroup()->IsInteractable());
  EXPECT_FLOAT_EQ(largen->GetContent()->GetRect().GetLocalScale().x, 0.3f);
  RunFor(0.25);
  // The show animation ends between 0.25 s and 0.35 s; input and OnShowOver both wait for that
  // end.
  EXPECT_FALSE(largen->GetCanvasGroup()->IsInteractable());
  EXPECT_EQ(largen->showOvers, 0);
  RunFor(0.1);
  EXPECT_TRUE(largen->GetCanvasGroup()->IsInteractable());
  EXPECT_EQ(largen->showOvers, 1);
  EXPECT_NEAR(largen->GetContent()->GetRect().GetLocalScale().x, 1.0f, 1e-4);
}

TEST_F(UIManagerTest, ClosingPanelTakesNoClickAndReopeningDuringItsCloseMakesASecondInstance) {
  auto* first = dynamic_cast<TestPanel*>(manager->ShowUI("Assets/UI/Test/Largen.prefab"));
  // Lets the show animation finish first, since the panel takes no input before then.
  RunFor(0.4);
  int clicks = 0;
  first->GetContent()->GetComponent<Button>()->GetOnClick().AddListener([&] { ++clicks; });
  ScriptedInput::TapOn(first->GetContent());
  Step(2);
  EXPECT_EQ(clicks, 1);
  Ref<GameObject> firstObject(first->GetGameObject());
  manager->CloseUI("Assets/UI/Test/Largen.prefab");
  EXPECT_EQ(first->closes, 1);
  EXPECT_TRUE(first->closeHadSequence);
  ScriptedInput::TapOn(first->GetContent());
  Step(2);
  EXPECT_EQ(clicks, 1) << "a closing panel takes no input";
  // The path is released as soon as closing starts, so this builds a new panel while the old one
  // is still animating out.
  auto* second = dynamic_cast<TestPanel*>(manager->ShowUI("Assets/UI/Test/Largen.prefab"));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(firstObject);
  RunFor(0.4);
  EXPECT_FALSE(firstObject) << "destroyed when its close animation ends";
  // The end of the first panel's closing must not remove the entry that now belongs to the second.
  EXPECT_EQ(manager->GetUI("Assets/UI/Test/Largen.prefab"), second);
}

TEST_F(UIManagerTest, TwoMessagesWithinTheToastReuseOneToast) {
  manager->ShowMessage("第一条");
  RunFor(0.5);
  ASSERT_EQ(manager->GetMessages().size(), 1u);
  MessageToast* toast = manager->GetMessages().front().Get();
  manager->ShowMessage("第二条");
  ASSERT_EQ(manager->GetMessages().size(), 1u);
  EXPECT_EQ(manager->GetMessages().front().Get(), toast);
  EXPECT_EQ(toast->m_LabelTip->GetText(), "第二条");
  EXPECT_FLOAT_EQ(toast->m_CtnBg->GetRect().GetAnchoredPosition().y, 390) << "the animation restarts";
  // The toast lasts between 1.2 s and 1.4 s. The first message, shown 0.5 s earlier, would have
  // ended at most 0.9 s after the second, so a leftover end callback would show up by now.
  RunFor(1.2);
  EXPECT_EQ(manager->GetMessages().size(), 1u) << "the first message's end does not recycle the second";
  RunFor(0.2);
  EXPECT_TRUE(manager->GetMessages().empty());
  EXPECT_FALSE(toast->GetGameObject()->IsActiveSelf()) << "back in the pool";
}

TEST_F(UIManagerTest, FailuresAreLoggedAndLeaveNothingBehind) {
  LogCapture log;
  EXPECT_EQ(manager->ShowUI("Assets/UI/Test/Missing.prefab"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "实例化UI预制体失败:Assets/UI/Test/Missing.prefab"));
  EXPECT_EQ(manager->ShowUI("Assets/UI/Test/NoPanel.prefab"), nullptr);
  EXPECT_TRUE(log.Has(LogLevel::Error, "获取UI组件为空:Assets/UI/Test/NoPanel.prefab"));
  // Runs a frame so that the release has taken effect before the root is looked up.
  Step();
  EXPECT_EQ(world().FindRoot("Plain"), nullptr) << "the panel-less instance is released";
  manager->CloseUI("Assets/UI/Test/None.prefab");
  EXPECT_TRUE(log.Has(LogLevel::Error, "关闭UI时UI为空:Assets/UI/Test/None.prefab"));
  auto* panel = manager->ShowUI("Assets/UI/Test/None.prefab");
  manager->CloseUI(panel);
  // Cleared so that only the repeated close is judged. Closing an unopened path logs an error, but
  // closing an already closed panel by pointer stays silent.
  log.Clear();
  manager->CloseUI(panel);  // already closed: nothing
  EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
