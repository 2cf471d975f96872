#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in a grid of equal cells (every child takes the cell size),
// filling rows (or columns) from the start corner in sibling order. The number of columns
// comes from the constraint: fixed, derived from a fixed row count, or as many as fit in the
// padded width (flexible). The grid as a whole is placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
public:
  // The corner of the first cell.
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  // Whether cells fill along a row first (Horizontal) or down a column first (Vertical).
  enum class StartAxis { Horizontal, Vertical };
  // What fixes the grid's shape.
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  // The size every child takes.
  Vec2 GetCellSize() const { return m_CellSize; }
  void SetCellSize(Vec2 size) { m_CellSize = size; }
  // The gaps between columns (x) and rows (y).
  Vec2 GetSpacing() const { return m_Spacing; }
  void SetSpacing(Vec2 spacing) { m_Spacing = spacing; }
  // Where the first child goes (UpperLeft by default).
  Corner GetStartCorner() const { return m_StartCorner; }
  void SetStartCorner(Corner corner) { m_StartCorner = corner; }
  // Which way the cells fill (Horizontal by default).
  StartAxis GetStartAxis() const { return m_StartAxis; }
  void SetStartAxis(StartAxis axis) { m_StartAxis = axis; }
  // What fixes the shape (Flexible by default).
  Constraint GetConstraint() const { return m_Constraint; }
  // Sets the constraint and its count (columns or rows; at least 1).
  void SetConstraint(Constraint constraint, int count = 1) {
    m_Constraint = constraint;
    m_ConstraintCount = count < 1 ? 1 : count;
  }
  // The fixed number of columns or rows.
  int GetConstraintCount() const { return m_ConstraintCount; }

  // The columns and rows used for `childCount` children in the current rectangle.
  void GetGridShape(int childCount, int* columns, int* rows) const;
  // Padding plus the cells and gaps of the grid's current shape.
  Vec2 GetPreferredSize() const override;
  std::string_view GetTypeName() const override { return "GridLayoutGroup"; }

protected:
  void Arrange(const std::vector<GameObject*>& children, const Rect& area) override;

private:
  Vec2 m_CellSize{100, 100};
  Vec2 m_Spacing{};
  Corner m_StartCorner = Corner::UpperLeft;
  StartAxis m_StartAxis = StartAxis::Horizontal;
  Constraint m_Constraint = Constraint::Flexible;
  int m_ConstraintCount = 2;
};

}  // namespace engine
