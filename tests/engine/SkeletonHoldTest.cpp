// The skeleton view's sub-pixel hold, on the shipped board cat drawn at the size the 210-cat
// board gives it: a slow idle keeps its drawn pose for frames at a time yet never lags the true
// pose by a hold's worth of pixels, while a fast animation, a new picture in a slot and the
// object's own movement show in the very frame they happen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/registry/EngineAssets.h"
#include "engine/render/DrawList.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/UIRenderer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr const char* kBoard = "Assets/Spine/Cat/CatBoard.skel.json";
constexpr double kFrame = 1.0 / 120.0;

// Two copies of one cat at one place: the first with the default hold, the second with none
// (the true pose); both play the same animation on the same clock.
class SkeletonHoldTest : public meowt::test::EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    Assets::Clear();
    SkeletonAtlas::ClearCache();
    RegisterEngineAssets();
    for (int i = 0; i < 2; ++i) {
      GameObject* object = GameObject::Create(i == 0 ? "Held" : "Exact");
      object->GetRect().SetSizeDelta({75, 150});
      // The fixture board's cat is about 18 window pixels wide: 0.24 pixels a unit.
      object->GetRect().SetLocalScale({0.48f, 0.48f, 1});
      m_Objects[i] = object;
      m_Cats[i] = object->AddComponent<SkeletonGraphic>();
      ASSERT_TRUE(m_Cats[i]->SetSkeletonAddress(kBoard));
      ASSERT_TRUE(m_Cats[i]->SetSkin("orange"));
      m_Cats[i]->GetAnimationState()->SetAnimation(0, "idle", true);
    }
    m_Cats[1]->SetHoldPixels(0);
  }
  void TearDown() override {
    Assets::Clear();
    SkeletonAtlas::ClearCache();
    EngineTest::TearDown();
  }

  // Both cats' vertices in window pixels (540 × 960 at half scale): held first, then exact.
  void Draw() {
    m_Ui.Build(World::Get(), &m_List, 540, 960, 0.5f);
    const std::vector<Vertex>& all = m_List.GetVertices();
    held.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2));
    exact.assign(all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2), all.end());
  }
  // Changes both cats alike.
  template <class Fn>
  void Both(Fn&& fn) {
    for (int i = 0; i < 2; ++i) fn(*m_Objects[i], *m_Cats[i]);
  }
  static bool Same(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Vertex)) == 0;
  }
  static float Farthest(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    float worst = a.size() == b.size() ? 0.0f : 1e9f;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
      worst = std::max(worst, std::hypot(a[i].position.x - b[i].position.x, a[i].position.y - b[i].position.y));
    return worst;
  }
  static bool SameTextureCoordinates(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].uv.x != b[i].uv.x || a[i].uv.y != b[i].uv.y) return false;
    return true;
  }

  GameObject* m_Objects[2] = {};
  SkeletonGraphic* m_Cats[2] = {};
  UIRenderer m_Ui;
  DrawList m_List;
  std::vector<Vertex> held, exact;
};

TEST_F(SkeletonHoldTest, ASlowIdleHoldsItsPoseButNeverLagsByAHold) {
  // Two idle cycles (a blink each) at 120 frames a second.
  Draw();
  std::vector<Vertex> last = held;
  int heldChanged = 0, exactChanged = 0;
  std::vector<Vertex> lastExact = exact;
  for (int frame = 0; frame < 480; ++frame) {
    Step(1, kFrame);
    Draw();
    if (!Same(held, last)) ++heldChanged;
    if (!Same(exact, lastExact)) ++exactChanged;
    last = held;
    lastExact = exact;
    // The drawn pose may be an older one, but no corner of it is a hold's worth of pixels
    // off, and every part shows the picture the animation has now (a blink at once).
    ASSERT_LT(Farthest(held, exact), SkeletonGraphic::kDefaultHoldPixels) << "frame " << frame;
    ASSERT_TRUE(SameTextureCoordinates(held, exact)) << "frame " << frame;
  }
  EXPECT_GT(exactChanged, 470) << "without the hold every frame is a new picture";
  EXPECT_GT(heldChanged, 10) << "the idle never moved";
  EXPECT_LT(heldChanged, 480 / 3) << "the idle changed the picture in most frames";
}

TEST_F(SkeletonHoldTest, FastAnimationsMovingTheObjectAndOtherChangesShowAtOnce) {
  struct Case {
    const char* name;
    std::function<void(GameObject&, SkeletonGraphic&)> change;
    bool newPose;  // false: the held pose itself may stay, only moved with its object
  };
  const std::vector<Case> cases = {
      {"hit", [](GameObject&, SkeletonGraphic& c) { c.GetAnimationState()->SetAnimation(0, "hit", false); }, true},
      {"run", [](GameObject&, SkeletonGraphic& c) { c.GetAnimationState()->SetAnimation(0, "run", true); }, true},
      {"moved by a tenth of a pixel",
       [](GameObject& o, SkeletonGraphic&) {
         o.GetRect().SetAnchoredPosition(o.GetRect().GetAnchoredPosition() + Vec2{0.2f, 0});
       },
       false},
      {"recoloured", [](GameObject&, SkeletonGraphic& c) { c.SetColor(Color(1, 1, 1, 0.5f)); }, true},
      {"another skin", [](GameObject&, SkeletonGraphic& c) { c.SetSkin("grey"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Step(1, kFrame);
    Draw();
    const std::vector<Vertex> before = held;
    Both(c.change);
    Step(1, kFrame);
    Draw();
    EXPECT_FALSE(Same(held, before));
    if (c.newPose) {
      EXPECT_TRUE(Same(held, exact)) << "off by " << Farthest(held, exact) << " px";
    } else {
      EXPECT_LT(Farthest(held, exact), SkeletonGraphic::kDefaultHoldPixels);
    }
  }
}

}  // namespace
