// The loading panel's and the transition panel's layouts, checked against the fields their
// classes bind (the names the start-up flow uses), so the layouts stay bindable as they change.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIPath.h"
#include "widgets/ButtonTouchEffect.h"

namespace {

class LoadingPrefabTest : public ::testing::Test {
protected:
  void SetUp() override {
    engine::Log::SetStderrEnabled(false);
    meowt::RegisterGameComponents(true);
    engine::World::Get().Reset();
  }
  void TearDown() override {
    engine::World::Get().Reset();
    engine::Assets::Clear();
    engine::Log::SetStderrEnabled(true);
  }
  engine::GameObject* Make(const char* address) {
    auto asset = engine::Assets::Load<engine::PrefabAsset>(address);
    return asset ? engine::Prefab::Instantiate(asset, nullptr) : nullptr;
  }
};

TEST_F(LoadingPrefabTest, LoadingPanelBindsItsBarLabelAndLoginButton) {
  engine::GameObject* root = Make(Framework::UIPath::LoadingUI);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "LoadingUI");
  const nlohmann::json fields = {{"m_Content", "Content"},
                                 {"m_CanvasGroup", ""},
                                 {"m_SliderBar", "Content/Progress/SliderBar"},
                                 {"m_LabelProgress", "Content/Progress/LabelProgress"},
                                 {"m_BtnGame", "Content/BtnGame"}};
  engine::FieldBinder binder(root, &fields, "LoadingUI");
  engine::Ref<engine::GameObject> content, bar;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Button> button;
  binder.Field("m_Content", content);
  binder.Field("m_CanvasGroup", group);
  binder.Field("m_SliderBar", bar);
  binder.Field("m_LabelProgress", label);
  binder.Field("m_BtnGame", button);
  binder.CheckUndeclared();
  for (const std::string& p : binder.Problems()) ADD_FAILURE() << p;
  ASSERT_TRUE(bar && label && button);
  // The bar fills from its left end, so its width (or x scale) is the progress.
  EXPECT_EQ(bar->GetRect().GetPivot().x, 0.0f);
  EXPECT_EQ(label->GetText(), "0%");
  // The login button is the touch-effect button, hidden until the login check fails.
  EXPECT_NE(button->GetGameObject()->GetComponent<meowt::ButtonTouchEffect>(), nullptr);
  EXPECT_FALSE(button->GetGameObject()->IsActiveSelf());
}

TEST_F(LoadingPrefabTest, TransitionPanelBindsItsSkeletonWithTheTransitionAnimation) {
  engine::GameObject* root = Make(Framework::UIPath::LoadingSceneUI);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetName(), "LoadingSceneUI");
  const nlohmann::json fields = {{"m_Content", ""}, {"m_CanvasGroup", ""}, {"m_SkeletonGraphic", "SkeletonGraphic"}};
  engine::FieldBinder binder(root, &fields, "LoadingSceneUI");
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::CanvasGroup> group;
  engine::Ref<engine::SkeletonGraphic> view;
  binder.Field("m_Content", content);
  binder.Field("m_CanvasGroup", group);
  binder.Field("m_SkeletonGraphic", view);
  binder.CheckUndeclared();
  for (const std::string& p : binder.Problems()) ADD_FAILURE() << p;
  ASSERT_TRUE(view);
  ASSERT_NE(view->GetSkeleton(), nullptr);
  // Nothing plays until the panel opens; then "animation" on track 0 raises "Transition".
  EXPECT_EQ(view->GetAnimationState()->GetCurrent(0), nullptr);
  const auto* anim = view->GetSkeletonData()->FindAnimation("animation");
  ASSERT_NE(anim, nullptr);
  ASSERT_EQ(anim->events.size(), 1u);
  EXPECT_EQ(anim->events[0].name, "Transition");
}

// The names of the live textures other than the text's glyph pages (which the font keeps for
// every panel), sorted.
std::vector<std::string> LivePictures() {
  std::vector<std::string> names;
  engine::Texture::ForEachLive([&](const engine::Texture& t) {
    if (t.GetName().rfind("glyph atlas", 0) != 0) names.push_back(t.GetName());
  });
  std::sort(names.begin(), names.end());
  return names;
}

// The loading panel shows the largest pictures of the start-up (its backdrop, title and floor,
// the room cats' sheet): closed, it gives back every texture it made, and opened again it
// makes them again from their files.
TEST_F(LoadingPrefabTest, TheLoadingPanelsTexturesGoWhenItClosesAndComeBackWhenItOpens) {
  const std::vector<std::string> before = LivePictures();
  engine::GameObject* panel = engine::Assets::Instantiate(Framework::UIPath::LoadingUI);
  ASSERT_NE(panel, nullptr);
  const std::vector<std::string> open = LivePictures();
  EXPECT_GE(open.size(), before.size() + 4) << "the panel's pictures are live while it is open";
  engine::Assets::ReleaseInstance(panel);
  engine::World::Get().Tick();
  EXPECT_EQ(LivePictures(), before) << "closed, the panel keeps nothing";

  engine::GameObject* again = engine::Assets::Instantiate(Framework::UIPath::LoadingUI);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(LivePictures(), open) << "opened again, the same pictures";
  engine::Assets::ReleaseInstance(again);
  engine::World::Get().Tick();
}

}  // namespace
