#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace meowt {

// Keeps its object's rectangle inside the screen's safe area (away from a notch and rounded
// corners) by setting its anchors to the safe part of the parent; on desktop the safe area
// is the whole window. Refreshed when the window or the insets change.
class SafeAreaAdapter : public engine::Component {
public:
  // Re-reads the insets and re-anchors now.
  void Refresh();
  std::string_view GetTypeName() const override { return "SafeAreaAdapter"; }

protected:
  void OnEnable() override { Refresh(); }
  void LateUpdate() override;

private:
  engine::Rect m_Applied{-1, -1, -1, -1};
  engine::Vec2 m_Pixels{-1, -1};
};

}  // namespace meowt
