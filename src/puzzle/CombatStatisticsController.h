#pragma once

#include "puzzle/CombatControllerBasic.h"

namespace meowt {

// The level's play time, rescue progress and combo.
class CombatStatisticsController : public CombatControllerBasic {
public:
  CombatStatisticsController(CombatLogicalController* logical, float refreshInterval)
      : CombatControllerBasic(logical), interval(refreshInterval) {}

  void OnEnter() override;
  // Advances the timer and the combo clock while playing in the game scene.
  void OnUpdate() override;
  void OnRecycle() override;
  // Progress after a rescue: (total - left) / total, in percent, shown on the screen.
  void CalculateSchedule(int curNum, int TotalNum);
  // Counts one cat sent off and reopens the combo for 5 s.
  void ChooseCombo();

  float m_TotalTime = 0;
  float m_NotificationTime = 0;
  float m_Schedule = 0;
  float interval;
  int m_ComboCount = 0;
  float m_ComboRemainTime = 0;
};

}  // namespace meowt
