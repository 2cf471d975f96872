#include "dev/StartFlowDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameSceneManager.h"
#include "home/LoadingUI.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void StartFlowDriver::Update() {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  if (ui == nullptr) return;
  if (!m_Pressed) {
    LoadingUI* loading = nullptr;
    ui->GetUI(Framework::UIPath::LoadingUI, &loading);
    if (loading != nullptr && loading->IsLoginButtonShown()) {
      m_Pressed = true;
      engine::Log::Info("StartFlowDriver: pressing the login button");
      engine::ScriptedInput::TapOn(loading->m_BtnGame->GetGameObject());
    }
  }
  if (m_TapHome && GameSceneManager::GetSceneState() == SceneStateEnum::Home) TapRoom();
  if (!m_PressHome.empty() && !m_HomePressed && GameSceneManager::GetSceneState() == SceneStateEnum::Home) PressHomeButton();
  if (!m_LeaveLevel || m_Left || GameSceneManager::GetSceneState() != SceneStateEnum::Game) return;
  m_InLevel += engine::Time::DeltaTime();
  if (m_InLevel < 1.0f) return;
  m_Left = true;
  engine::Log::Info("StartFlowDriver: leaving the level");
  CombatManager::LeaveLevel();
}

void StartFlowDriver::PressHomeButton() {
  m_AtHome += engine::Time::DeltaTime();
  if (m_AtHome < 1.0f) return;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  MainRootUI* root = nullptr;
  if (ui == nullptr || !ui->GetUI(Framework::UIPath::MainRootUI, &root) || root == nullptr || root->GetMainUI() == nullptr) return;
  MainUI* menu = root->GetMainUI();
  ButtonTouchEffect* button = m_PressHome == "rank"          ? menu->m_btnRank.Get()
                              : m_PressHome == "friend"      ? menu->m_BtnFriend.Get()
                              : m_PressHome == "achievement" ? menu->m_BtnAchievement.Get()
                                                             : nullptr;
  m_HomePressed = true;
  if (button == nullptr) {
    engine::Log::Warning("StartFlowDriver: --press-home takes rank, friend or achievement, not \"" + m_PressHome + "\"");
    return;
  }
  engine::Log::Info("StartFlowDriver: pressing the home button " + m_PressHome);
  engine::ScriptedInput::TapOn(button->GetGameObject());
}

void StartFlowDriver::TapRoom() {
  m_TapClock += engine::Time::DeltaTime();
  if (m_TapClock < 0.35f) return;
  m_TapClock = 0;
  Framework::UIManager* ui = Framework::UIManager::Instance();
  Framework::UIBase* panel = ui != nullptr ? ui->GetUI(Framework::UIPath::MainRootUI) : nullptr;
  if (panel == nullptr) return;
  const engine::GameObject* root = panel->GetGameObject();
  // Spots on the floor and the wall that hold no button.
  static constexpr engine::Vec2 kSpots[] = {{-120, -250}, {160, 60}, {-60, 420}};
  const engine::Vec2 centre = engine::ScriptedInput::GetCenter(*root);
  const engine::Vec2 spot = kSpots[m_Taps++ % 3];
  engine::ScriptedInput::TapAt({centre.x + spot.x, centre.y + spot.y});
}

}  // namespace meowt
