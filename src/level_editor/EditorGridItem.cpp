/*
 * Sets up one grid cell and forwards its clicks. Init stores the cell and the action, then writes
 * the label, position and colour from them; the button's listener reads both back from the item
 * when pressed, so the screen can use one action for all cells and tell them apart by the
 * argument.
 */
#include "level_editor/EditorGridItem.h"

#include <fmt/format.h>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "level_editor/LevelEditorConst.h"

namespace meowt {

void EditorGridItem::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_LabelPos", m_LabelPos);
  binder.Field("m_BtnClick", m_BtnClick);
  binder.Field("m_Tile", m_Tile);
  binder.Field("m_AxisColor", m_AxisColor);
}

void EditorGridItem::Init(Vector2Int pos, std::function<void(Vector2Int)> click) {
  m_GridPos = pos;
  m_ClickAction = std::move(click);
  if (engine::Label* label = m_LabelPos.Get()) label->SetText(fmt::format("{0},{1}", pos.x, pos.y));
  // With 75-unit cells, cell (2,-1) lands at (150,-75); negative cells lie left of or below the
  // origin.
  GetRect().SetAnchoredPosition(
      {static_cast<float>(pos.x * LevelEditorConst::GridSize), static_cast<float>(pos.y * LevelEditorConst::GridSize)});
  if (engine::Image* tile = m_Tile.Get(); tile != nullptr && (pos.x == 0 || pos.y == 0)) tile->SetColor(m_AxisColor);
  if (engine::Button* button = m_BtnClick.Get()) {
    // Old listeners are dropped first, so a second Init doesn't make one click call the action
    // twice.
    button->GetOnClick().RemoveAllListeners();
    const engine::Ref<EditorGridItem> self(this);
    button->GetOnClick().AddListener([self] {
      EditorGridItem* item = self.Get();
      if (item != nullptr && item->m_ClickAction) item->m_ClickAction(item->m_GridPos);
    });
  }
}

void EditorGridItem::SetLabelVisible(bool visible) {
  if (engine::Label* label = m_LabelPos.Get()) label->GetGameObject()->SetActive(visible);
}

}  // namespace meowt
