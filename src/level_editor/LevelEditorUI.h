#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UIBase.h"
#include "level_editor/EditorCatItem.h"
#include "level_editor/EditorGridItem.h"
#include "level_editor/EditorOptionSelector.h"
#include "puzzle/core/CombatData.h"
#include "puzzle/core/CombatSolver.h"
#include "puzzle/core/Vector2Int.h"

namespace meowt {

// The level editor screen, a development panel for laying out levels by hand: a 40 x 40 grid
// of clickable cells in a scrollable, zoomable view, a cat preview on the cell under the
// pointer, the key A (or the turn button) to turn the next cat, buttons to open a level by
// number, step to the previous or next level and save it into its level group file. A click
// on a free cell places a cat whose rear-left cell is that cell; a click on a cat removes it.
// After every change the screen shows the cat count and whether the solver can clear the
// level, with its tap count. Opened through UIManager at LevelEditorConst::LevelEditorUIPath;
// the first parameter, if any, is the level number to open.
class LevelEditorUI : public Framework::UIBase {
public:
  // Why a cat may not be placed.
  enum class PlaceCheck {
    Free,     // it may be placed
    Overlap,  // it would share a cell with a cat of the level
    HeadOn,   // a cat ahead in its lane faces it: neither could ever leave
  };

  // Resets the editing state: direction 0, the first size, no level, count "数量:0".
  void InitData();
  // Makes one grid cell per x and y from -20 to 19 (x outer, y inner), fills the size
  // selector and sets up the preview.
  void GenerateGridItems();
  // Opens the level whose number is in the number field: an empty field does nothing, a
  // number of 0 or less (or one that is not a number) clears the field, the open level's
  // own number does nothing; otherwise the level is read from its group file, or started
  // empty when the file holds none. With unsaved changes the first press only warns; a
  // second press for the same number opens it.
  void OnCreateBtn();
  // Shows the open level: resets the screen, shows the preview, makes a view for each cat,
  // fits the view to the cats and refreshes the count and the solver line.
  void CreateNewLevel();
  // With a level open whose number is at least 2: opens the number before it.
  void OnBeforeLevelBtn();
  // With a level open: opens the number after it.
  void OnAfterLevelBtn();
  // Destroys every cat view; direction 0, the first size, count "数量:0".
  void ResetUI();
  // Places a cat at `gridPos`, or removes the cat covering it (see the class comment).
  void OnGridItemClick(Vector2Int gridPos);
  // Whether the cat's rectangle shares a cell with any cat of the open level.
  bool HasCollision(const CombatCatData& catData) const;
  // The (x, y) of the first cat, in level order, covering cell `pos`; (999, 999) for none.
  Vector2Int GetClickCatPos(Vector2Int pos) const;
  // Whether a cat of the open level within reach ahead of this cat, in its lane, faces the
  // opposite way: the two would block each other for good.
  bool WillCollideWithOpposite(const CombatCatData& catData) const;
  // Whether, and why not, the cat may be placed on the open level.
  PlaceCheck CheckPlace(const CombatCatData& catData) const;
  // With a level open: writes it into its group file and shows the outcome as a toast.
  void OnSaveLevelBtn();
  // Turns the next cat's direction one step clockwise (3 wraps to 0) and the preview with it.
  void TurnDirection();
  // Zooms the grid view in or out one step, keeping the cell at the view's centre.
  void ZoomBy(int steps);

  // The open level, or none.
  const std::optional<CombatData>& GetData() const { return m_Data; }
  // The direction the next cat will face.
  int GetCurDir() const { return m_CurDir; }
  // The size the next cat will have.
  Vector2Int GetCurArea() const { return m_CurArea; }
  // The solver's verdict on the open level after the last change.
  const CombatSolveResult& GetSolveResult() const { return m_SolveResult; }
  // Whether the open level has changes that are not saved.
  bool IsDirty() const { return m_IsDirty; }
  // The grid cell view of a cell, or null outside the grid.
  EditorGridItem* GetGridItem(Vector2Int pos) const;
  // The number of placed cat views.
  size_t GetCatItemCount() const { return m_CatItems.size(); }
  // The cat preview.
  EditorCatItem* GetCatPreview() const { return m_CatPreview.Get(); }
  // The grid view's current zoom.
  float GetZoom() const;

  void OnShow(const Framework::UIParams& param) override;
  void OnUpdate() override;
  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LevelEditorUI"; }

  // Prefab fields. The board (the scroll view's content, scaled to zoom) holds three layers
  // in the grid's frame, cell (0, 0) at the origin: the cells, the placed cats, the preview.
  engine::Ref<engine::GameObject> m_CtnGrid;
  engine::Ref<engine::GameObject> m_CtnCat;
  engine::Ref<engine::GameObject> m_CtnCatPreviewRoot;
  engine::Ref<engine::GameObject> m_CtnBoard;
  engine::Ref<engine::ScrollRect> m_ScrollView;
  // The level number field, the buttons, the size selector and the information labels;
  // m_TagDirty shows while the open level has unsaved changes.
  engine::Ref<engine::InputField> m_InputId;
  engine::Ref<engine::Button> m_BtnCreate, m_BtnBefore, m_BtnAfter, m_BtnSave;
  engine::Ref<engine::Button> m_BtnTurn, m_BtnZoomIn, m_BtnZoomOut;
  engine::Ref<EditorOptionSelector> m_DropArea;
  engine::Ref<engine::Label> m_LabelCatCount;
  engine::Ref<engine::Label> m_LabelSolve;
  engine::Ref<engine::Label> m_LabelLevel;
  engine::Ref<engine::Label> m_LabelTurn;
  engine::Ref<engine::GameObject> m_TagDirty;
  engine::Ref<EditorCatItem> m_CatPreview;
  // Templates of a grid cell and a placed cat.
  engine::Ref<engine::GameObject> m_GridItemPrefab;
  engine::Ref<engine::GameObject> m_CatItemPrefab;

  // The grid cell view of each cell.
  std::map<std::pair<int, int>, engine::Ref<EditorGridItem>> m_GridItems;
  // Keyed by the (x, y) of each cat's rectangle; a loaded level may hold overlapping cats
  // that share a key, so a key may hold several views.
  std::multimap<std::pair<int, int>, engine::Ref<EditorCatItem>> m_CatItems;
  // The next cat's direction (0 to 3) and (across, along) size, and the level being edited.
  int m_CurDir = 0;
  Vector2Int m_CurArea{1, 2};
  std::optional<CombatData> m_Data;

  // Layout settings: zoom steps of the grid view (the first is lowered, if need be, until the
  // whole grid fits the view), the zoom below which cell labels hide,
  // the coats cats are drawn in, the solver line's colours and the preview's looks.
  std::vector<float> m_ZoomLevels{0.35f, 0.45f, 0.6f, 0.8f, 1.0f};
  float m_LabelMinZoom = 0.5f;
  std::vector<std::string> m_Skins;
  engine::Color m_SolvedColor = engine::Color::FromHex(0x3F8A2A);
  engine::Color m_UnsolvableColor = engine::Color::FromHex(0xD63F45);
  engine::Color m_UnknownColor = engine::Color::FromHex(0x8A5A3C);
  engine::Color m_RefuseTint = engine::Color::FromHex(0xFF5A5F);
  float m_PreviewAlpha = 0.6f;
  float m_RemoveAlpha = 0.45f;

protected:
  void Awake() override;

private:
  // Opens level `id` (>= 1) unless it is open already or unsaved changes hold it back.
  void OpenLevel(int id);
  // Makes and enters the view of the cat at `index` of the open level.
  void CreateCatItem(size_t index);
  // Removes the cat at `index` of the open level and destroys its view.
  void RemoveCat(size_t index);
  // The first cat, in level order, covering `pos`, or -1.
  int FindCatAt(Vector2Int pos) const;
  // Refreshes the count, the level title, the unsaved mark and the solver line.
  void RefreshInfo();
  void RefreshSolveState();
  void RefreshTurnLabel();
  // Places the preview on the cell under the pointer, tinted by whether the cat may go
  // there; hides it (and marks the cat a click would remove) where it may not show.
  void UpdatePreview();
  void ClearHover();
  void ShowMessage(const std::string& message) const;
  // The view: zoom step, centre on a point of the grid's frame, fit to the open level.
  void SetZoomIndex(int index);
  // Zoom step `index`; the first step never shows less than the whole grid.
  float GetZoomLevel(int index) const;
  void CenterOn(engine::Vec2 gridPoint);
  engine::Vec2 GetViewCenter() const;
  void FitViewToLevel();
  engine::GameObject* GetViewport() const;
  // Keeps active only the cells the view shows (and a ring around them): the mask hides the
  // rest, but drawing them would still cost every frame.
  void UpdateVisibleCells();

  CombatSolveResult m_SolveResult;
  bool m_IsDirty = false;
  int m_DiscardTarget = 0;  // the level a second press may open over unsaved changes
  int m_ZoomIndex = 0;
  bool m_LabelsShown = true;
  std::array<int, 4> m_VisibleCells{1, 0, 1, 0};  // x0, x1, y0, y1 of the active cells; empty at first
  engine::Ref<EditorCatItem> m_HoverCat;
  // The pointer's place when the screen was made: until the pointer moves or presses, there
  // is no pointer to follow (a headless run, a touch screen before the first touch).
  engine::Vec2 m_PointerAtStart;
  bool m_PointerSeen = false;
};

}  // namespace meowt
