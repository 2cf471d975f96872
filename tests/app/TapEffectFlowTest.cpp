// The tap effect through the real start-up flow: a fresh install plays level 1, wins, goes home
// through the curtain and back into the next level. Taps in the level and on either curtain play
// nothing; a tap on the home screen plays one effect.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/ClickEffect.h"
#include "home/LoadingSceneUI.h"
#include "home/MainManager.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle_view/CombatSuccessDialogBase.h"
#include "sdk/tap/LocalGamePlatform.h"
#include "support/StartFlowFixture.h"

namespace meowt_test {
namespace {

using meowt::GameSceneManager;
using meowt::SceneStateEnum;

class TapEffectFlowTest : public StartFlowTest {
protected:
  // Taps near the top-left corner of the screen (clear of the board and the menu) and runs the
  // frame that sees it; the number of effects playing afterwards.
  std::size_t TapCorner() {
    meowt::ClickEffect* effect = meowt::ClickEffect::Instance();
    EXPECT_NE(effect, nullptr);
    if (effect == nullptr) return 0;
    effect->CloseAllClickEffects();
    const engine::GameObject* area = effect->m_SelfRect.Get();
    const engine::Vec2 centre = engine::ScriptedInput::GetCenter(*area);
    const engine::Vec2 size = area->GetRect().GetSize();
    engine::ScriptedInput::TapAt({centre.x - 0.42f * size.x, centre.y + 0.3f * size.y});
    Step();
    return effect->PlayingCount();
  }
};

TEST_F(TapEffectFlowTest, PlaysOnlyOnTheHomeScreenNeverInALevelOrATransition) {
  // A player past the tutorial: the game is entered at home.
  meowt::GuideDataModule::SetGuideComplete(true);
  sdk::LocalGamePlatform::Options options;
  options.folder = (m_Dir.path / "platform").string();
  options.complianceDelaySeconds = 0.5;
  options.clock = [this] { return 1.0e9 + m_Clock.Now(); };
  m_Local = std::make_unique<sdk::LocalGamePlatform>(options);
  Launch({}, m_Local.get());
  RunFor(1.2);
  EXPECT_EQ(TapCorner(), 0u) << "on the loading panel";
  ASSERT_NE(Loading(), nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(Loading()->m_BtnGame->GetGameObject()));
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Home; }, 1200));
  Step(5);
  EXPECT_EQ(TapCorner(), 1u) << "on the home screen";

  meowt::MainRootUI* root = meowt::MainManager::Instance().GetMainRootUI();
  ASSERT_NE(root, nullptr);
  ASSERT_TRUE(engine::ScriptedInput::TapOn(root->GetMainUI()->m_BtnGame->GetGameObject()));
  Step(2);
  ASSERT_EQ(GameSceneManager::GetSceneState(), SceneStateEnum::Loading);
  EXPECT_EQ(TapCorner(), 0u) << "on the curtain into the level";
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Game; }, 300));
  Step(30);
  EXPECT_EQ(TapCorner(), 0u) << "in the level";

  meowt::ICombatScreen* screen = meowt::CombatManager::Instance().m_CombatUI.Get();
  ASSERT_NE(screen, nullptr);
  screen->OpenSuccessDialog(false, 1);
  RunFor(3.0);
  meowt::CombatSuccessDialogBase* dialog = nullptr;
  ASSERT_TRUE(Framework::UIManager::Instance()->GetUI(Framework::UIPath::CombatSuccessNotDialog, &dialog));
  ASSERT_TRUE(engine::ScriptedInput::TapOn(dialog->m_BtnClose->GetGameObject()));
  ASSERT_TRUE(Until([] { return meowt::LoadingSceneUI::Instance() != nullptr && meowt::LoadingSceneUI::Instance()->IsShown(); }, 120));
  EXPECT_EQ(TapCorner(), 0u) << "on the curtain home";
  ASSERT_TRUE(Until([] { return GameSceneManager::GetSceneState() == SceneStateEnum::Home; }, 300));
  Step(5);
  EXPECT_EQ(TapCorner(), 1u) << "on the home screen again";
}

}  // namespace
}  // namespace meowt_test
