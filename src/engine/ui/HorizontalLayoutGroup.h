#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Lays the active children out in a row, left to right in sibling order, `spacing` apart.
// With control of the child width the row's width is shared equally; with control of the
// child height every child takes the padded height.
class HorizontalLayoutGroup : public LayoutGroup {
public:
  // The gap between neighbours, in canvas units.
  float GetSpacing() const { return m_Spacing; }
  void SetSpacing(float spacing) { m_Spacing = spacing; }
  // Whether the group sets the children's widths and heights.
  void SetControlChildSize(bool width, bool height) {
    m_ControlWidth = width;
    m_ControlHeight = height;
  }
  // Padding, the children's widths and gaps, and the tallest child.
  Vec2 GetPreferredSize() const override { return GetPreferredLineSize(0, m_Spacing); }
  std::string_view GetTypeName() const override { return "HorizontalLayoutGroup"; }

protected:
  void Arrange(const std::vector<GameObject*>& children, const Rect& area) override {
    ArrangeLine(children, area, 0, m_Spacing, m_ControlWidth, m_ControlHeight);
  }

private:
  float m_Spacing = 0;
  bool m_ControlWidth = false;
  bool m_ControlHeight = false;
};

}  // namespace engine
