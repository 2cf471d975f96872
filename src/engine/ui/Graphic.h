#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class DrawContext;

// The base of everything drawn in the UI tree (Image, Label, skeleton views). It has a
// tint colour, a raycast-target flag (whether it catches pointer input) and emits its
// geometry when the renderer walks the tree. Drawn in tree order: later siblings and
// children draw on top of earlier ones.
class Graphic : public Component {
public:
  Graphic() : Component(DrawRole::Graphic) {}
  Color GetColor() const { return m_Color; }
  virtual void SetColor(Color color) { m_Color = color; }
  // Sets only the alpha of the tint.
  void SetAlpha(float alpha) { SetColor(m_Color.WithAlpha(alpha)); }
  // Whether the graphic takes pointer input.
  bool IsRaycastTarget() const { return m_RaycastTarget; }
  void SetRaycastTarget(bool on) { m_RaycastTarget = on; }
  // Whether `worldPoint` hits this graphic (default: inside its rectangle).
  virtual bool RaycastHit(Vec2 worldPoint) const;

  // Emits this graphic's geometry (called by the renderer for active, enabled graphics).
  virtual void Populate(DrawContext& context) = 0;

  std::string_view GetTypeName() const override { return "Graphic"; }

private:
  Color m_Color = Color::White();
  bool m_RaycastTarget = true;
};

}  // namespace engine
