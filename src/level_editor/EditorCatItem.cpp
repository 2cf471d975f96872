/*
 * Draws a cat as a rotated rectangle of part images on the editor's grid. Init derives a rear-left
 * cell and an unrotated size from the cat's bounds and direction, and Place turns them into size,
 * pivot, position and rotation; the preview calls Place directly. Skin, tint and opacity are
 * applied separately and leave the placement alone.
 */
#include "level_editor/EditorCatItem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "level_editor/LevelEditorConst.h"
#include "level_editor/LevelEditorTool.h"

namespace meowt {
namespace {

// The level model reads any direction other than 0, 1 and 2 as 3; the picture turns alike.
int FrameDir(int dir) { return dir == 0 || dir == 1 || dir == 2 ? dir : 3; }

}  // namespace

void EditorCatItem::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_Parts", m_Parts);
  binder.Field("m_CanvasGroup", m_CanvasGroup);
  binder.Field("m_SkinRoot", m_SkinRoot);
}

void EditorCatItem::Init(const CombatCatData& data) {
  m_CombatCatData = data;
  const auto [pos, area] = LevelEditorTool::GetPositionAndArea(data.m_Bounds.ToRectInt(), data.m_Dir);
  Place(pos, data.m_Dir, area);
}

void EditorCatItem::Place(Vector2Int pos, int dir, Vector2Int area) {
  const float cell = static_cast<float>(LevelEditorConst::GridSize);
  // A zero or negative extent counts as one cell, which also keeps the pivot divisions below
  // finite.
  const float across = static_cast<float>(area.x > 0 ? area.x : 1);
  const float along = static_cast<float>(area.y > 0 ? area.y : 1);
  engine::RectTransform& rect = GetRect();
  rect.SetSizeDelta({across * cell, along * cell});
  // The pivot sits on the centre of the rear-left cell, the point the cat turns about.
  rect.SetPivot({0.5f / across, 0.5f / along});
  // With 75-unit cells, pos (2,3) and area (1,2) give a frame of 75 by 150, pivot (0.5, 0.25) and
  // position (150, 225). The pivot then lies 37.5 units from both the left and the rear edge, the
  // middle of the first cell.
  rect.SetAnchoredPosition({static_cast<float>(pos.x) * cell, static_cast<float>(pos.y) * cell});
  rect.SetLocalRotationZ(-90.0f * static_cast<float>(FrameDir(dir)));
}

void EditorCatItem::RefreshDir(int dir) {
  // Only the direction changes; the kept m_Bounds still describe the cat as Init received it.
  m_CombatCatData.m_Dir = dir;
  GetRect().SetLocalRotationZ(-90.0f * static_cast<float>(FrameDir(dir)));
}

void EditorCatItem::SetSkin(const std::string& skin) {
  for (const engine::Ref<engine::Image>& ref : m_Parts) {
    engine::Image* part = ref.Get();
    if (part == nullptr) continue;
    const std::string address = m_SkinRoot + skin + "/" + part->GetGameObject()->GetName() + ".png";
    // Checked for each part, so a coat that lacks some files changes the parts it has and leaves
    // the others as they were.
    if (!engine::Assets::Exists(address)) continue;
    if (auto sprite = engine::Assets::Load<engine::Sprite>(address)) part->SetSprite(sprite);
  }
}

void EditorCatItem::SetTint(engine::Color tint) {
  for (const engine::Ref<engine::Image>& ref : m_Parts)
    if (engine::Image* part = ref.Get()) part->SetColor(tint);
}

void EditorCatItem::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetAlpha(alpha);
}

}  // namespace meowt
