/*
 * Drives a level from set-up to tear-down. Init builds the logical controller, OnEnterGame opens
 * the combat screen and starts the level on it, and Update passes each frame on. A restart keeps
 * the same controller and screen, while exit and destruction recycle, destroy and release the
 * controller. Without a controller, the level calls are skipped.
 */
#include "puzzle/CombatManager.h"

#include "framework/audio/AudioManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "puzzle/AudioConst.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"

namespace meowt {

void CombatManager::Init() {
  m_CombatLogicalController = std::make_unique<CombatLogicalController>(m_Host);
  m_CombatLogicalController->OnInit();
  Framework::AudioManager::Instance().PlayBackgroundMusic(AudioConst::bgm_level, 0.4f);
}

void CombatManager::OnEnterGame() {
  Framework::UIManager* manager = Framework::UIManager::Instance();
  Framework::UIBase* panel = manager != nullptr ? manager->ShowUI(Framework::UIPath::CombatUI, {}) : nullptr;
  // A null panel, or one that is not a combat screen, gives null here; the level logic then still
  // starts, without a screen.
  m_CombatUI = dynamic_cast<ICombatScreen*>(panel);
  if (m_CombatLogicalController) m_CombatLogicalController->OnEnter(m_CombatUI.Get());
}

void CombatManager::OnRestartGame() {
  if (!m_CombatLogicalController) return;
  m_CombatLogicalController->OnRecycle();
  // Runs between recycle and OnEnter, so the reset cannot wipe what the new start shows.
  if (ICombatScreen* ui = m_CombatUI.Get()) ui->ResetUI();
  m_CombatLogicalController->OnEnter(m_CombatUI.Get());
}

void CombatManager::OnExitGame() {
  Framework::AudioManager::Instance().StopBackgroundMusic();
  if (m_CombatLogicalController) {
    // The level ends before the panel closes, so recycling can still reach the screen.
    m_CombatLogicalController->OnRecycle();
    m_CombatLogicalController->OnDestroy();
    m_CombatLogicalController.reset();
  }
  if (Framework::UIManager* manager = Framework::UIManager::Instance())
    if (manager->GetUI(Framework::UIPath::CombatUI) != nullptr) manager->CloseUI(Framework::UIPath::CombatUI);
  m_CombatUI = nullptr;
}

void CombatManager::LeaveLevel() {
  if (!HasInstance()) return;
  if (ICombatHost* host = Instance().m_Host) host->LeaveLevel();
}

void CombatManager::Update() {
  if (m_CombatLogicalController) m_CombatLogicalController->OnUpdate();
}

void CombatManager::OnDestroy() {
  // Skipped after OnExitGame, which has already released the controller.
  if (m_CombatLogicalController) {
    m_CombatLogicalController->OnRecycle();
    m_CombatLogicalController->OnDestroy();
    m_CombatLogicalController.reset();
  }
  MonoSingleton<CombatManager>::OnDestroy();
}

}  // namespace meowt
