/*
 * Resizes only the axes set to PreferredSize, width (axis 0) before height (axis 1), leaving
 * unconstrained ones alone.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"

namespace engine {

void ContentSizeFitter::Apply(Vec2 preferred) {
  if (m_HorizontalFit == FitMode::PreferredSize) GetRect().SetSizeWithCurrentAnchors(0, preferred.x);
  if (m_VerticalFit == FitMode::PreferredSize) GetRect().SetSizeWithCurrentAnchors(1, preferred.y);
}

}  // namespace engine
