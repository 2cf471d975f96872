/*
 * Places children in a grid of equal cells. GetGridShape decides the columns and rows, and both
 * GetPreferredSize and Arrange ask it, so measuring and placing use the same rule. The shape is
 * worked out anew on each call, and in flexible mode it follows the current padded rectangle, so
 * the preferred size can change with that rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds up so a partly filled line counts: 7 children in 3 columns need 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of `cell` with `spacing` fit in `length` (at least 1).
int Fit(float length, float cell, float spacing) {
  const float step = cell + spacing;
  if (step <= 0) return 1;
  // N cells have only N - 1 gaps, so one spacing is added to the length: 320 with cells of 100 and
  // gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding error from losing a cell that fits
  // exactly.
  return std::max(1, static_cast<int>(std::floor((length + spacing + 0.001f) / step)));
}

}  // namespace

void GridLayoutGroup::GetGridShape(int n, int* columns, int* rows) const {
  int cols = 1;
  int rws = 1;
  const Rect area = GetPaddedRect();
  switch (m_Constraint) {
    case Constraint::FixedColumnCount:
      cols = m_ConstraintCount;
      rws = CeilDiv(n, cols);
      break;
    case Constraint::FixedRowCount:
      rws = m_ConstraintCount;
      cols = CeilDiv(n, rws);
      break;
    case Constraint::Flexible:
      if (m_StartAxis == StartAxis::Horizontal) {
        cols = Fit(area.width, m_CellSize.x, m_Spacing.x);
        rws = CeilDiv(n, cols);
      } else {
        rws = Fit(area.height, m_CellSize.y, m_Spacing.y);
        cols = CeilDiv(n, rws);
      }
      break;
  }
  // The grid is only as wide (or tall) along its start axis as its children fill.
  if (m_StartAxis == StartAxis::Horizontal) {
    // With 2 children and a fixed count of 5 columns the grid becomes 2 by 1, so alignment acts on
    // the cells in use, not on empty columns.
    cols = std::clamp(cols, 1, std::max(n, 1));
    rws = std::clamp(rws, 1, std::max(CeilDiv(n, cols), 1));
  } else {
    rws = std::clamp(rws, 1, std::max(n, 1));
    cols = std::clamp(cols, 1, std::max(CeilDiv(n, rws), 1));
  }
  *columns = std::max(cols, 1);
  *rows = std::max(rws, 1);
}

Vec2 GridLayoutGroup::GetPreferredSize() const {
  const int n = static_cast<int>(GetLayoutChildren().size());
  const Padding pad = GetPadding();
  // GetGridShape reports at least 1 by 1, so an empty group must return here or it would claim
  // room for one cell.
  if (n == 0) return {pad.left + pad.right, pad.top + pad.bottom};
  int cols = 1;
  int rows = 1;
  GetGridShape(n, &cols, &rows);
  return {pad.left + pad.right + cols * m_CellSize.x + (cols - 1) * m_Spacing.x,
          pad.top + pad.bottom + rows * m_CellSize.y + (rows - 1) * m_Spacing.y};
}

void GridLayoutGroup::Arrange(const std::vector<GameObject*>& children, const Rect& area) {
  const int n = static_cast<int>(children.size());
  if (n == 0) return;
  int cols = 1;
  int rows = 1;
  GetGridShape(n, &cols, &rows);
  const float width = cols * m_CellSize.x + (cols - 1) * m_Spacing.x;
  const float height = rows * m_CellSize.y + (rows - 1) * m_Spacing.y;
  // The alignment factors share out the leftover space: 0 keeps the grid at the left or top, 1
  // moves it to the right or bottom.
  const float left = area.x + (area.width - width) * GetAlignmentX();
  const float top = area.YMax() - (area.height - height) * GetAlignmentY();
  const bool fromRight = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
  const bool fromBottom = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int cx = m_StartAxis == StartAxis::Horizontal ? i % cols : i / rows;
    int cy = m_StartAxis == StartAxis::Horizontal ? i / cols : i % rows;
    // Mirroring the index keeps a short last line against the start corner: with 3 columns, child
    // 0 lands in column 2.
    if (fromRight) cx = cols - 1 - cx;
    if (fromBottom) cy = rows - 1 - cy;
    const float x = left + cx * (m_CellSize.x + m_Spacing.x);
    const float yTop = top - cy * (m_CellSize.y + m_Spacing.y);
    PlaceChild(children[static_cast<std::size_t>(i)], {x, yTop - m_CellSize.y, m_CellSize.x, m_CellSize.y});
  }
}

}  // namespace engine
