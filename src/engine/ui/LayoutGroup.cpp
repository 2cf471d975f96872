/*
 * Sizes and places an object's active children along a row or a column inside its padding. Rebuild
 * works from the inside out: nested groups first, then the object's own size fitter, then Arrange
 * with the rectangle that results. ArrangeLine and GetPreferredLineSize treat axis 0 as horizontal
 * and other values as vertical.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"

namespace engine {

void LayoutGroup::Rebuild() {
  // A child group under a parent that is laid out as part of it: guard against a loop.
  if (m_Rebuilding || !IsActiveAndEnabled()) return;
  m_Rebuilding = true;
  const std::vector<GameObject*> children = GetLayoutChildren();
  // Nested groups go first, since their fitters may change the child sizes that this group
  // measures and places.
  for (GameObject* child : children)
    if (LayoutGroup* nested = child->GetComponent<LayoutGroup>()) nested->Rebuild();
  if (ContentSizeFitter* fitter = GetGameObject()->GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->IsActiveAndEnabled())
    fitter->Apply(GetPreferredSize());
  // GetPaddedRect is read after the fitter has run, so the children are placed in the new size.
  Arrange(children, GetPaddedRect());
  m_Rebuilding = false;
}

std::vector<GameObject*> LayoutGroup::GetLayoutChildren() const {
  std::vector<GameObject*> out;
  for (const auto& child : GetGameObject()->GetChildren())
    if (child->IsActiveSelf() && !child->IsDestroying()) out.push_back(child.get());
  return out;
}

Rect LayoutGroup::GetPaddedRect() const {
  const Rect r = GetRect().GetRect();
  // Padding larger than the rectangle gives a zero size, not a negative one.
  return {r.x + m_Padding.left, r.y + m_Padding.bottom, std::max(0.0f, r.width - m_Padding.left - m_Padding.right),
          std::max(0.0f, r.height - m_Padding.top - m_Padding.bottom)};
}

// Gives 0, 0.5 or 1 for left, centre and right. An alignment value of 5 has column 2 and row 1, so
// x is 1 and y is 0.5, with 0 meaning the top.
float LayoutGroup::GetAlignmentX() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) % 3) * 0.5f; }

float LayoutGroup::GetAlignmentY() const { return static_cast<float>(static_cast<int>(m_ChildAlignment) / 3) * 0.5f; }

void LayoutGroup::PlaceChild(GameObject* child, const Rect& rect) {
  RectTransform& t = child->GetRect();
  t.SetSize({rect.width, rect.height});
  const Vec2 pivot = t.GetPivot();
  // The position is that of the pivot: x 10, width 40 and pivot 0.5 give 30.
  t.SetLocalPosition({rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height});
}

void LayoutGroup::ArrangeLine(const std::vector<GameObject*>& children, const Rect& area, int axis, float spacing, bool controlMain,
                              bool controlCross) const {
  if (children.empty()) return;
  const auto n = static_cast<float>(children.size());
  const float areaMain = axis == 0 ? area.width : area.height;
  const float areaCross = axis == 0 ? area.height : area.width;
  // Three children in 320 units with spacing 10 get (320 - 20) / 3 = 100 each; spacing that uses
  // up the area leaves 0.
  const float shared = std::max(0.0f, (areaMain - spacing * (n - 1)) / n);
  std::vector<Vec2> sizes;
  float total = spacing * (n - 1);
  // Sizes are gathered before anything is placed, because the alignment needs the total.
  for (GameObject* child : children) {
    Vec2 s = child->GetRect().GetSize();
    float& main = axis == 0 ? s.x : s.y;
    float& cross = axis == 0 ? s.y : s.x;
    if (controlMain) main = shared;
    if (controlCross) cross = areaCross;
    total += main;
    sizes.push_back(s);
  }
  const float ax = GetAlignmentX();
  const float ay = GetAlignmentY();
  if (axis == 0) {
    // Children that do not fit run over according to the alignment: a total of 140 in 100,
    // centred, starts 20 before the area.
    float x = area.x + (area.width - total) * ax;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Vec2 s = sizes[i];
      const float y = area.YMax() - s.y - (area.height - s.y) * ay;
      PlaceChild(children[i], {x, y, s.x, s.y});
      x += s.x + spacing;
    }
  } else {
    // The column is filled downward from its upper edge, so each child's y is `top` less its
    // height.
    float top = area.YMax() - (area.height - total) * ay;
    for (std::size_t i = 0; i < children.size(); ++i) {
      const Vec2 s = sizes[i];
      const float x = area.x + (area.width - s.x) * ax;
      PlaceChild(children[i], {x, top - s.y, s.x, s.y});
      top -= s.y + spacing;
    }
  }
}

Vec2 LayoutGroup::GetPreferredLineSize(int axis, float spacing) const {
  float main = 0;
  float cross = 0;
  const std::vector<GameObject*> children = GetLayoutChildren();
  for (GameObject* child : children) {
    const Vec2 s = child->GetRect().GetSize();
    main += axis == 0 ? s.x : s.y;
    cross = std::max(cross, axis == 0 ? s.y : s.x);
  }
  // Spacing counts only between children: three of 50 with spacing 10 need 170. The check keeps
  // size() - 1 from wrapping, and an empty group asks for its padding alone.
  if (!children.empty()) main += spacing * static_cast<float>(children.size() - 1);
  const float padX = m_Padding.left + m_Padding.right;
  const float padY = m_Padding.top + m_Padding.bottom;
  return axis == 0 ? Vec2{main + padX, cross + padY} : Vec2{cross + padX, main + padY};
}

}  // namespace engine
