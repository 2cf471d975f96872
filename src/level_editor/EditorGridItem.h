#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// One clickable cell of the level editor's grid: a floor tile with its "x,y" label. The
// editor screen makes one per cell and owns it; a click calls the action given to Init.
class EditorGridItem : public engine::Component {
public:
  // Stores the cell, writes its label, places the tile at (x * 75, y * 75) in its parent and
  // makes a click call `click(pos)`. Cells on the axes take the axis colour.
  void Init(Vector2Int pos, std::function<void(Vector2Int)> click);
  // The cell this tile stands for.
  Vector2Int GetGridPos() const { return m_GridPos; }
  // Shows or hides the coordinate label (hidden when the grid is zoomed too far out to read it).
  void SetLabelVisible(bool visible);

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "EditorGridItem"; }

  // Prefab fields: the "x,y" label, the button that takes the click and the floor tile.
  engine::Ref<engine::Label> m_LabelPos;
  engine::Ref<engine::Button> m_BtnClick;
  engine::Ref<engine::Image> m_Tile;
  // The cell and the click action Init gave.
  Vector2Int m_GridPos;
  std::function<void(Vector2Int)> m_ClickAction;
  // Prefab field: the tile colour of cells on the x or y axis, so the origin is easy to find.
  engine::Color m_AxisColor = engine::Color::FromHex(0xFAEEDC);
};

}  // namespace meowt
