/*
 * Keeps the level's clocks and figures and pushes them to the screen, if there is one. OnUpdate
 * advances the play time and the combo window by the frame time, but only while the game state is
 * None and the game scene is active. ChooseCombo opens or renews the window that OnUpdate runs
 * down, and CalculateSchedule works on demand.
 */
#include "puzzle/CombatStatisticsController.h"

#include "engine/core/Time.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle/core/CombatConst.h"

namespace meowt {

void CombatStatisticsController::OnEnter() {
  m_TotalTime = 0;
  m_NotificationTime = 0;
  m_Schedule = 0;
  m_ComboCount = 0;
}

void CombatStatisticsController::OnRecycle() {
  m_TotalTime = 0;
  m_Schedule = 0;
  m_ComboCount = 0;
}

void CombatStatisticsController::OnUpdate() {
  if (m_CombatLogicalController->m_GameStateEnum != CombatGameStateEnum::None) return;
  if (!m_CombatLogicalController->GetHost().IsGameScene()) return;
  const float dt = engine::Time::DeltaTime();
  ICombatScreen* ui = m_CombatLogicalController->GetCombatUI();
  m_TotalTime += dt;
  m_NotificationTime += dt;
  if (m_NotificationTime >= interval) {
    // Dropping the overshoot only shifts the next refresh; the time shown comes from m_TotalTime,
    // which keeps the full sum.
    m_NotificationTime = 0;
    if (ui != nullptr) ui->RefreshTimeView(m_TotalTime);
  }
  if (m_ComboCount > 0) {
    m_ComboRemainTime -= dt;
    // A small tolerance absorbs the float sum of frame times, so a gap of exactly 5 s ends the combo.
    if (m_ComboRemainTime <= 1e-4f) {
      m_ComboCount = 0;
      if (ui != nullptr) {
        ui->HideComboView();
        ui->RefreshComboSlider(0);
      }
    } else if (ui != nullptr) {
      ui->RefreshComboSlider(m_ComboRemainTime / CombatConst::ComboIntervalTime);
    }
  }
}

void CombatStatisticsController::CalculateSchedule(int curNum, int TotalNum) {
  // With 5 of 20 cats left this gives 75; a total of 0 counts as 100 and avoids dividing by zero.
  m_Schedule = TotalNum > 0 ? static_cast<float>(TotalNum - curNum) / static_cast<float>(TotalNum) * 100.0f : 100.0f;
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->RefreshScheduleView(m_Schedule);
}

void CombatStatisticsController::ChooseCombo() {
  ++m_ComboCount;
  // Refills the window instead of adding to it, so unused time is not carried over.
  m_ComboRemainTime = CombatConst::ComboIntervalTime;
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->RefreshComboView(m_ComboCount);
}

}  // namespace meowt
