/*
 * Works out how large the board is drawn and where, from the rectangles the cats occupy now.
 * OnEnter resets the values and runs the fit, which needs the cats to exist already. The result is
 * kept in the fields and handed to the screen if there is one.
 */
#include "puzzle/CombatGridController.h"

#include <vector>

#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatScreen.h"

namespace meowt {

void CombatGridController::OnEnter() {
  m_GridScale = 1;
  m_CenterOffset = {0, 0};
  CalculateOptimalScaleAndCenter();
}

CombatBoardBox CombatGridController::CalculateTotalBounds() const {
  std::vector<RectInt> rects;
  for (const auto& cat : m_CombatLogicalController->m_CatController->GetCats()) rects.push_back(cat->GetBounds());
  return CombatBoardFit::CalculateTotalBounds(rects);
}

void CombatGridController::CalculateOptimalScaleAndCenter() {
  const CombatBoardBox box = CalculateTotalBounds();
  const double scale = CombatBoardFit::CalculateOptimalScale(box);
  m_GridScale = static_cast<float>(scale);
  const double cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
  // Moves the scaled box centre onto the offset, then lifts it by 60 unscaled units. A centre of
  // (200, 40) at scale 0.5 gives (-100, 40).
  m_FittedPosition = {static_cast<float>(m_CenterOffset.x - cx * scale), static_cast<float>(m_CenterOffset.y - cy * scale + 60)};
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->FitBoard(m_GridScale, m_FittedPosition);
}

}  // namespace meowt
