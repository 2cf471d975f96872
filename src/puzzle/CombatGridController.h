#pragma once

#include "engine/core/Math.h"
#include "puzzle/CombatControllerBasic.h"
#include "puzzle/core/CombatBoardFit.h"

namespace meowt {

// Fits the board to the screen: asks the screen to scale the board root to fit the 980 x 1350 area (a
// small board grows only until a cell is a comfortable touch target) and centres it, lifted by 60 units.
class CombatGridController : public CombatControllerBasic {
public:
  using CombatControllerBasic::CombatControllerBasic;

  // Fits the board of the cats just created.
  void OnEnter() override;
  // Computes the scale and centre and applies them to the board root.
  void CalculateOptimalScaleAndCenter();
  // The box of every cat's turned rectangle.
  CombatBoardBox CalculateTotalBounds() const;

  float m_GridScale = 1;
  engine::Vec2 m_CenterOffset{};
  // The board root's anchored position after the fit.
  engine::Vec2 m_FittedPosition{};
};

}  // namespace meowt
