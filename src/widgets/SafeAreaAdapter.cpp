/*
 * Expresses the safe insets as fractions of the screen's pixel size and uses them as anchors.
 * LateUpdate compares both with the values Refresh last stored, and re-anchors only on a
 * difference.
 */
#include "widgets/SafeAreaAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace meowt {

void SafeAreaAdapter::LateUpdate() {
  const engine::Rect insets = engine::Screen::SafeInsets();
  const engine::Vec2 pixels{static_cast<float>(engine::Screen::PixelWidth()), static_cast<float>(engine::Screen::PixelHeight())};
  if (insets == m_Applied && pixels == m_Pixels) return;
  Refresh();
}

void SafeAreaAdapter::Refresh() {
  const engine::Rect insets = engine::Screen::SafeInsets();
  const float w = static_cast<float>(engine::Screen::PixelWidth());
  const float h = static_cast<float>(engine::Screen::PixelHeight());
  m_Applied = insets;
  m_Pixels = {w, h};
  auto& rect = GetRect();
  // Insets hold left, top, right and bottom in that order, while anchors count y upwards: a top
  // inset of 100 on a height of 2000 puts the upper anchor at 0.95.
  rect.SetAnchors({insets.x / w, insets.height / h}, {1 - insets.width / w, 1 - insets.y / h});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

}  // namespace meowt
