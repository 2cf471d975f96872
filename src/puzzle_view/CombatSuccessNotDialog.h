#pragma once

#include "puzzle_view/CombatSuccessDialogBase.h"

namespace meowt {

// The success dialog of a level without reward: the play time, and after 0.5 s the pulsing
// continue hint and a close button that leaves the level.
class CombatSuccessNotDialog : public CombatSuccessDialogBase {
public:
  std::string_view GetTypeName() const override { return "CombatSuccessNotDialog"; }
};

}  // namespace meowt
