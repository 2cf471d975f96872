#include "dev/StartFlowDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "home/GameSceneManager.h"
#include "home/LoadingUI.h"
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
  if (!m_LeaveLevel || m_Left || GameSceneManager::GetSceneState() != SceneStateEnum::Game) return;
  m_InLevel += engine::Time::DeltaTime();
  if (m_InLevel < 1.0f) return;
  m_Left = true;
  engine::Log::Info("StartFlowDriver: leaving the level");
  CombatManager::LeaveLevel();
}

}  // namespace meowt
