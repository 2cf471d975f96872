#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The base of the layout groups: places the object's active children inside its rectangle
// less the padding, and reports the size they need (which a ContentSizeFitter on the same
// object applies before the children are placed). The layout runs when the group is
// enabled, every LateUpdate (so children added, removed or resized are picked up within
// the frame) and whenever Rebuild() is called. Children's sizes are their own unless the
// group controls them; their scale is not counted. Nested groups are laid out first.
class LayoutGroup : public Component {
public:
  // Where the block of children sits in the padded rectangle when it does not fill it.
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
  };
  // Space kept free inside the rectangle's edges, in canvas units.
  struct Padding {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
  };

  // The padding; a change shows at the next layout (LateUpdate or Rebuild).
  Padding GetPadding() const { return m_Padding; }
  void SetPadding(Padding padding) { m_Padding = padding; }
  // The child alignment (UpperLeft by default); a change shows at the next layout.
  Alignment GetChildAlignment() const { return m_ChildAlignment; }
  void SetChildAlignment(Alignment alignment) { m_ChildAlignment = alignment; }

  // Lays the children out now: nested groups first, then this object's fitter, then the children.
  void Rebuild();
  // The size the children and padding need, from the children's current sizes.
  virtual Vec2 GetPreferredSize() const = 0;

protected:
  void OnEnable() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }
  // Places `children` (active, in sibling order) inside `area` (the padded rectangle in
  // this object's local space).
  virtual void Arrange(const std::vector<GameObject*>& children, const Rect& area) = 0;

  // The children that take part: active and not being destroyed.
  std::vector<GameObject*> GetLayoutChildren() const;
  // The padded rectangle in local space.
  Rect GetPaddedRect() const;
  // Horizontal alignment as a fraction of the free space on the left (0, 0.5, 1).
  float GetAlignmentX() const;
  // Vertical alignment as a fraction of the free space above (0 upper, 0.5, 1 lower).
  float GetAlignmentY() const;
  // Gives `child` the rectangle `rect` of the parent's local space (size, then position).
  static void PlaceChild(GameObject* child, const Rect& rect);
  // A line of children along x (axis 0, left to right) or y (axis 1, top to bottom);
  // `controlMain` shares the line's length equally, `controlCross` fills the cross size.
  void ArrangeLine(const std::vector<GameObject*>& children, const Rect& area, int axis, float spacing, bool controlMain,
                   bool controlCross) const;
  // The preferred size of such a line.
  Vec2 GetPreferredLineSize(int axis, float spacing) const;

private:
  Padding m_Padding;
  Alignment m_ChildAlignment = Alignment::UpperLeft;
  bool m_Rebuilding = false;
};

}  // namespace engine
