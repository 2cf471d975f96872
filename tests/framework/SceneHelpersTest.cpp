/*
 * Exercises colour, bitmap, tween, delay and child-object helpers. The colour and bitmap tests
 * check plain return values. The tween and delay tests start an effect, advance engine time with
 * Step or RunFor and then read the state back, so statement order matters and elapsed times add
 * up.
 */
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/util/ColorUtil.h"
#include "framework/util/ExtensionMethodDOTween.h"
#include "framework/util/MethodExtension.h"
#include "framework/util/TextureUtil.h"
#include "support/EngineTest.h"

using namespace engine;
using Framework::ExtensionMethodDOTween;
using Framework::MethodExtension;

namespace {

class SceneHelpersTest : public meowt::test::EngineTest {};

TEST_F(SceneHelpersTest, HtmlColoursWithOrWithoutHash) {
  struct Case {
    const char* text;
    Color expected;
  };
  // Alpha comes from the second argument. Unparsable text falls back to white, the same result as
  // "#fff".
  for (const Case& c : {Case{"#FF9F43", Color::FromHex(0xFF9F43, 0.5f)}, Case{"7BC8F6", Color::FromHex(0x7BC8F6, 0.5f)},
                        Case{"#fff", Color(1, 1, 1, 0.5f)}, Case{"nonsense", Color(1, 1, 1, 0.5f)}}) {
    LogCapture quiet;
    EXPECT_EQ(Framework::ColorUtil::ColorHtmlString(c.text, 0.5f), c.expected) << c.text;
  }
  // The tolerance lies between a channel difference of 0.001, which still matches, and 0.01, which
  // does not.
  EXPECT_TRUE(MethodExtension::IsSameColor(Color(0.5f, 0.5f, 0.5f), Color(0.501f, 0.5f, 0.5f)));
  EXPECT_FALSE(MethodExtension::IsSameColor(Color(0.5f, 0.5f, 0.5f), Color(0.51f, 0.5f, 0.5f)));
}

TEST_F(SceneHelpersTest, CompressAveragesBlocks) {
  Bitmap src(4, 2);
  for (int x = 0; x < 4; ++x) {
    src.Set(x, 0, {200, 0, 0, 255});
    src.Set(x, 1, {0, 100, 0, 255});
  }
  // Each output pixel averages a 2x2 block of two red and two green pixels: red (200 + 200) / 4 =
  // 100, green (100 + 100) / 4 = 50.
  const Bitmap half = Framework::TextureUtil::TextureCompress(src, 0.5f);
  ASSERT_EQ(half.GetWidth(), 2);
  ASSERT_EQ(half.GetHeight(), 1);
  EXPECT_EQ(half.At(0, 0), (Rgba8{100, 50, 0, 255}));
  EXPECT_EQ(Framework::TextureUtil::TextureCompress(src, 2).GetWidth(), 4);
}

TEST_F(SceneHelpersTest, TweenHelpersReachTheirEnds) {
  GameObject* go = GameObject::Create("go");
  ExtensionMethodDOTween::DoScaleLoop(go);
  RunFor(0.8);
  EXPECT_NEAR(go->GetRect().GetLocalScale().x, 0.85f, 1e-3);
  RunFor(0.8);
  EXPECT_NEAR(go->GetRect().GetLocalScale().x, 1.0f, 1e-3) << "and back, for ever";
  Label* label = GameObject::Create("n")->AddComponent<Label>();
  ExtensionMethodDOTween::DOTextFormat(label, 0, 120, "x{0}", 0.5f);
  EXPECT_EQ(label->GetText(), "x0");
  RunFor(0.6);
  EXPECT_EQ(label->GetText(), "x120");
  GameObject* mover = GameObject::Create("m");
  ExtensionMethodDOTween::DOAnchorBezierPath(mover, {0, 0}, {{50, 100}}, {100, 0}, 1.0f);
  // Halfway along, the quadratic's weights are 1/4, 1/2 and 1/4, so x = 25 + 25 and y = 50.
  RunFor(0.5);
  EXPECT_NEAR(mover->GetRect().GetAnchoredPosition().x, 50, 0.5f);
  EXPECT_NEAR(mover->GetRect().GetAnchoredPosition().y, 50, 0.5f) << "the quadratic's midpoint";
  ExtensionMethodDOTween::DOScaleInOut(mover, 1, 1.5f, 0.2f);
  // The 0.2 s covers one leg, not the round trip: at 0.25 s the scale is still near its peak, and
  // at 0.45 s it is back at 1.
  RunFor(0.25);
  EXPECT_GT(mover->GetRect().GetLocalScale().x, 1.2f);
  RunFor(0.2);
  EXPECT_NEAR(mover->GetRect().GetLocalScale().x, 1, 1e-3);
}

TEST_F(SceneHelpersTest, DelaysAndChildHelpers) {
  GameObject* root = GameObject::Create("root");
  auto* owner = root->AddComponent<VerticalLayoutGroup>();
  int now = 0, later = 0, nextFrame = 0;
  MethodExtension::DelayInvoke(
      owner, [&] { ++now; }, 0);
  MethodExtension::DelayInvoke(
      owner, [&] { ++later; }, 0.5f);
  MethodExtension::DelayToInvoke(
      owner, [&] { ++nextFrame; }, 0);
  // A zero delay runs inside DelayInvoke itself, whereas DelayToInvoke waits for the next frame
  // even with zero.
  EXPECT_EQ(now, 1);
  EXPECT_EQ(nextFrame, 0);
  Step();
  EXPECT_EQ(nextFrame, 1);
  RunFor(0.5);
  EXPECT_EQ(later, 1);

  owner->SetPadding({0, 0, 10, 20});
  owner->SetSpacing(5);
  for (int i = 0; i < 3; ++i) GameObject::Create("c", root)->GetRect().SetSizeDelta({10, 100});
  root->GetChild(1)->SetActive(false);
  EXPECT_EQ(MethodExtension::GetActiveShowChilds(root).size(), 2u);
  // Two active children of 100, padding of 10 + 20 and a single gap of 5 make 235; the inactive
  // child adds neither height nor spacing.
  EXPECT_FLOAT_EQ(MethodExtension::GetSafeHeight(root, true), 200 + 30 + 5);
  MethodExtension::SafeSetActive(root->GetChild(1), true);
  MethodExtension::ClearTransformChild(root, true);
  Step();
  EXPECT_EQ(root->GetChildCount(), 0u);
}

}  // namespace
