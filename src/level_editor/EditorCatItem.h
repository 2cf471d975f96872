#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "puzzle/core/CombatCatData.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// A cat drawn on the level editor's grid, or the preview that follows the pointer: the board
// cat's part pictures in a frame the size of the cat, turned to its direction. It takes no
// pointer input, so clicks reach the grid cell below. The editor screen owns it.
class EditorCatItem : public engine::Component {
public:
  // Keeps `data` and places the view by its cat frame: the rear-left cell's centre at
  // (x * 75, y * 75), the frame (across, along) cells in size, turned by -90 degrees per
  // direction step.
  void Init(const CombatCatData& data);
  // Places the view for a cat of this frame without keeping any cat (the preview).
  void Place(Vector2Int pos, int dir, Vector2Int area);
  // Sets the kept cat's direction and turns the view to it, about the rear-left cell.
  void RefreshDir(int dir);
  // Draws the cat in the coat of that name (a folder of Assets/Spine/Cat/); an unknown coat
  // keeps the pictures the view has.
  void SetSkin(const std::string& skin);
  // Multiplies every part by `tint` (white for none).
  void SetTint(engine::Color tint);
  // The opacity of the whole cat.
  void SetAlpha(float alpha);
  // The cat this view was made for.
  const CombatCatData& GetCatData() const { return m_CombatCatData; }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "EditorCatItem"; }

  // The cat Init was given.
  CombatCatData m_CombatCatData;
  // Prefab fields: the part pictures (each named after its part file), the group that fades
  // the whole cat, and the folder address the coats live in.
  std::vector<engine::Ref<engine::Image>> m_Parts;
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  std::string m_SkinRoot = "Assets/Spine/Cat/";
};

}  // namespace meowt
