#pragma once

#include "puzzle/CombatControllerBasic.h"
#include "tables/PropTypeEnum.h"

namespace meowt {

// Runs the four props: clear and flip enter a tap mode; shuffle and grab act at once. A prop
// is paid for when it first takes effect.
class CombatPropController : public CombatControllerBasic {
public:
  using CombatControllerBasic::CombatControllerBasic;

  void OnEnter() override;
  void OnRecycle() override;
  // Starts a prop (the caller made sure one is owned); ignored while another is in use and
  // when no level is in play (a missing or empty level).
  void OnTriggerProp(Table::PropTypeEnum propType);
  // Leaves the tap mode (only offered before the first tap, so it costs nothing).
  void CancelUseProp();
  void OnClear();
  void OnShuffle();
  void OnGrab();
  void OnFlip();
  // Counts one cat tapped in the clear mode.
  void DoClear();
  // Counts one cat tapped in the flip mode.
  void DoFlip();
  // How many cats one use of a prop affects (the prop table's ClearCount).
  static int GetClearCount(const char* id);

  Table::PropTypeEnum m_PropType = Table::PropTypeEnum::None;
  int m_TouchClearCount = 0;

private:
  bool m_InPlay = false;  // between OnEnter and OnRecycle
};

}  // namespace meowt
