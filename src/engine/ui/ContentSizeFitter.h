#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Makes its object's size follow the preferred size of the layout group on the same object
// (a scroll list's content grows with its items). The group applies it each time it lays
// out, before placing the children; without a group the fitter does nothing. The size
// changes around the pivot, keeping the anchors (a content anchored at the top with its
// pivot at the top grows downwards).
class ContentSizeFitter : public Component {
public:
  // What an axis follows.
  enum class FitMode {
    Unconstrained,  // the axis keeps its size
    PreferredSize,  // the axis takes the group's preferred size
  };

  // What the width follows (Unconstrained by default).
  FitMode GetHorizontalFit() const { return m_HorizontalFit; }
  void SetHorizontalFit(FitMode mode) { m_HorizontalFit = mode; }
  // What the height follows (PreferredSize by default).
  FitMode GetVerticalFit() const { return m_VerticalFit; }
  void SetVerticalFit(FitMode mode) { m_VerticalFit = mode; }

  // Sets the fitted axes to `preferred` (called by the layout group).
  void Apply(Vec2 preferred);

  std::string_view GetTypeName() const override { return "ContentSizeFitter"; }

private:
  FitMode m_HorizontalFit = FitMode::Unconstrained;
  FitMode m_VerticalFit = FitMode::PreferredSize;
};

}  // namespace engine
