#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in a column, top to bottom in sibling order, `spacing` apart.
// With control of the child width every child takes the padded width (list rows); with
// control of the child height the column's height is shared equally.
class VerticalLayoutGroup : public LayoutGroup {
public:
  // The gap between neighbours, in canvas units.
  float GetSpacing() const { return m_Spacing; }
  void SetSpacing(float spacing) { m_Spacing = spacing; }
  // Whether the group sets the children's widths and heights.
  void SetControlChildSize(bool width, bool height) {
    m_ControlWidth = width;
    m_ControlHeight = height;
  }
  // Padding, the widest child, and the children's heights and gaps.
  Vec2 GetPreferredSize() const override { return GetPreferredLineSize(1, m_Spacing); }
  std::string_view GetTypeName() const override { return "VerticalLayoutGroup"; }

protected:
  void Arrange(const std::vector<GameObject*>& children, const Rect& area) override {
    ArrangeLine(children, area, 1, m_Spacing, m_ControlHeight, m_ControlWidth);
  }

private:
  float m_Spacing = 0;
  bool m_ControlWidth = false;
  bool m_ControlHeight = false;
};

}  // namespace engine
