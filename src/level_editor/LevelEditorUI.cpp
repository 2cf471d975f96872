/*
 * Runs the editing screen around one open level, held in m_Data, whose cat list is the source for
 * the cat views, the labels and the solver's verdict. OpenLevel replaces m_Data and CreateNewLevel
 * rebuilds the screen from it; OnGridItemClick adds or removes one cat. Both then refresh the
 * verdict before the labels, because the labels only show the stored result. m_CatItems mirrors
 * the cat list, so the two must change together. Zooming and centring scale and move the board
 * object, while cells and cats keep unscaled grid coordinates. OnUpdate hides cells outside the
 * view and moves the placement preview.
 */
#include "level_editor/LevelEditorUI.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "level_editor/LevelEditorConst.h"
#include "level_editor/LevelEditorTool.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {
namespace {

using engine::Vec2;
using Framework::LogManager;

constexpr float kCell = static_cast<float>(LevelEditorConst::GridSize);
// The grid's cells run from GridMin to GridMax, so its middle lies half a cell off cell 0.
constexpr float kGridMiddle = (LevelEditorConst::GridMin + LevelEditorConst::GridMax) * 0.5f * kCell;
// Both end cells count: 19 - (-20) + 1 = 40 cells, or 3000 units at 75 units per cell.
constexpr float kGridExtent = (LevelEditorConst::GridMax - LevelEditorConst::GridMin + 1) * kCell;
// Cells of floor kept around a level when the view is fitted to it.
constexpr float kFitMargin = 1.5f;

// Views are filed under the x and y of the cat's rectangle. A loaded level may hold two cats with
// the same corner, so lookups walk all entries of a key and compare the full cat data.
std::pair<int, int> KeyOf(const CombatCatData& cat) { return {cat.m_Bounds.x, cat.m_Bounds.y}; }

// A level number from the number field or a panel parameter; none when it is not one.
std::optional<int> ParseLevelNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "12x" stops at the x and is refused, as are an empty text and
  // a number too large for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Directions run clockwise from 0 (up) to 3 (left); a value outside that range shows the last
// arrow instead of reading past the array.
const char* DirectionArrow(int dir) {
  static const char* const arrows[] = {"↑", "→", "↓", "←"};
  return arrows[dir >= 0 && dir < 4 ? dir : 3];
}

}  // namespace

// Each string is the key for the member beside it, so renaming one here breaks its link with the
// prefab data.
void LevelEditorUI::BindFields(engine::FieldBinder& binder) {
  UIBase::BindFields(binder);
  binder.Field("m_CtnGrid", m_CtnGrid);
  binder.Field("m_CtnCat", m_CtnCat);
  binder.Field("m_CtnCatPreviewRoot", m_CtnCatPreviewRoot);
  binder.Field("m_CtnBoard", m_CtnBoard);
  binder.Field("m_ScrollView", m_ScrollView);
  binder.Field("m_InputId", m_InputId);
  binder.Field("m_BtnCreate", m_BtnCreate);
  binder.Field("m_BtnBefore", m_BtnBefore);
  binder.Field("m_BtnAfter", m_BtnAfter);
  binder.Field("m_BtnSave", m_BtnSave);
  binder.Field("m_BtnTurn", m_BtnTurn);
  binder.Field("m_BtnZoomIn", m_BtnZoomIn);
  binder.Field("m_BtnZoomOut", m_BtnZoomOut);
  binder.Field("m_DropArea", m_DropArea);
  binder.Field("m_LabelCatCount", m_LabelCatCount);
  binder.Field("m_LabelSolve", m_LabelSolve);
  binder.Field("m_LabelLevel", m_LabelLevel);
  binder.Field("m_LabelTurn", m_LabelTurn);
  binder.Field("m_TagDirty", m_TagDirty);
  binder.Field("m_CatPreview", m_CatPreview);
  binder.Field("m_GridItemPrefab", m_GridItemPrefab);
  binder.Field("m_CatItemPrefab", m_CatItemPrefab);
  binder.Field("m_ZoomLevels", m_ZoomLevels);
  binder.Field("m_LabelMinZoom", m_LabelMinZoom);
  binder.Field("m_Skins", m_Skins);
  binder.Field("m_SolvedColor", m_SolvedColor);
  binder.Field("m_UnsolvableColor", m_UnsolvableColor);
  binder.Field("m_UnknownColor", m_UnknownColor);
  binder.Field("m_RefuseTint", m_RefuseTint);
  binder.Field("m_PreviewAlpha", m_PreviewAlpha);
  binder.Field("m_RemoveAlpha", m_RemoveAlpha);
}

void LevelEditorUI::Awake() {
  // Written as a negated comparison so that NaN is dropped too; it would break the ordering that
  // the sort below relies on.
  std::erase_if(m_ZoomLevels, [](float z) { return !(z > 0.01f); });
  std::sort(m_ZoomLevels.begin(), m_ZoomLevels.end());
  // The list must never be empty from here on: GetZoomLevel and SetZoomIndex clamp to size - 1 and
  // then index into it.
  if (m_ZoomLevels.empty()) m_ZoomLevels.push_back(1.0f);
  // Remembered so that UpdatePreview can tell a pointer that has moved from one that merely rests
  // where it was when the screen opened.
  m_PointerAtStart = engine::Input::GetPointerPosition();
  // Has to come before GenerateGridItems, which sets up the preview from m_CurArea and m_CurDir.
  InitData();
  const engine::Ref<LevelEditorUI> self(this);
  engine::BindClick(m_BtnCreate, this, &LevelEditorUI::OnCreateBtn);
  engine::BindClick(m_BtnBefore, this, &LevelEditorUI::OnBeforeLevelBtn);
  engine::BindClick(m_BtnAfter, this, &LevelEditorUI::OnAfterLevelBtn);
  engine::BindClick(m_BtnSave, this, &LevelEditorUI::OnSaveLevelBtn);
  engine::BindClick(m_BtnTurn, this, &LevelEditorUI::TurnDirection);
  if (engine::Button* b = m_BtnZoomIn.Get())
    b->GetOnClick().AddListener([self] {
      if (LevelEditorUI* ui = self.Get()) ui->ZoomBy(1);
    });
  if (engine::Button* b = m_BtnZoomOut.Get())
    b->GetOnClick().AddListener([self] {
      if (LevelEditorUI* ui = self.Get()) ui->ZoomBy(-1);
    });
  if (engine::InputField* input = m_InputId.Get()) {
    input->SetContentType(engine::InputField::ContentType::IntegerNumber);
    // Seven digits reach at most 9999999, which fits an int.
    input->SetCharacterLimit(LevelEditorConst::LevelNumberDigits);
  }
  GenerateGridItems();
  // The list is sorted, so the last index is the closest zoom. This follows GenerateGridItems
  // because it also sets the cells' label visibility, and precedes CenterOn, which reads the
  // board's scale.
  SetZoomIndex(static_cast<int>(m_ZoomLevels.size()) - 1);
  CenterOn({0, 0});
}

void LevelEditorUI::InitData() {
  m_CurDir = 0;
  m_CurArea = LevelEditorConst::m_AreaLists.front();
  m_Data.reset();
  m_IsDirty = false;
  // Zero means that no level is waiting for a second press, which works because level numbers
  // start at 1.
  m_DiscardTarget = 0;
  m_SolveResult = {};
  RefreshInfo();
  RefreshTurnLabel();
}

void LevelEditorUI::GenerateGridItems() {
  engine::GameObject* templ = m_GridItemPrefab.Get();
  engine::GameObject* parent = m_CtnGrid.Get();
  if (templ == nullptr || parent == nullptr) {
    LogManager::LogError("关卡编辑器: 缺少网格模板或网格容器");
  } else if (m_GridItems.empty()) {
    const engine::Ref<LevelEditorUI> self(this);
    // Makes 40 x 40 = 1600 cells, and only while m_GridItems is empty, so a second call does not
    // duplicate them. UpdateVisibleCells later switches off those outside the view.
    for (int x = LevelEditorConst::GridMin; x <= LevelEditorConst::GridMax; ++x) {
      for (int y = LevelEditorConst::GridMin; y <= LevelEditorConst::GridMax; ++y) {
        engine::GameObject* copy = engine::Prefab::Clone(templ, parent);
        EditorGridItem* item = copy != nullptr ? copy->GetComponent<EditorGridItem>() : nullptr;
        if (item == nullptr) continue;
        copy->SetName(fmt::format("Cell_{0}_{1}", x, y));
        copy->SetActive(true);
        // The callback holds a Ref and tests it on each click instead of keeping a bare pointer to
        // the screen.
        item->Init({x, y}, [self](Vector2Int pos) {
          if (LevelEditorUI* ui = self.Get()) ui->OnGridItemClick(pos);
        });
        m_GridItems[{x, y}] = item;
      }
    }
  }
  if (EditorOptionSelector* selector = m_DropArea.Get()) {
    std::vector<std::string> options;
    for (const Vector2Int& area : LevelEditorConst::m_AreaLists) options.push_back(fmt::format("{0},{1}", area.x, area.y));
    selector->SetOptions(std::move(options));
    // Clearing first keeps a repeated call from stacking a second listener.
    selector->GetOnValueChanged().RemoveAllListeners();
    const engine::Ref<LevelEditorUI> self(this);
    selector->GetOnValueChanged().AddListener([self](int index) {
      LevelEditorUI* ui = self.Get();
      if (ui == nullptr || index < 0 || index >= static_cast<int>(LevelEditorConst::m_AreaLists.size())) return;
      ui->m_CurArea = LevelEditorConst::m_AreaLists[static_cast<size_t>(index)];
    });
  }
  if (EditorCatItem* preview = m_CatPreview.Get()) {
    preview->Init({FixRectInt(0, 0, m_CurArea.x, m_CurArea.y), m_CurDir});
    preview->SetAlpha(m_PreviewAlpha);
    preview->GetGameObject()->SetActive(false);
  }
}

// Opening without a parameter leaves the screen as it is; with one, the first value must be a
// level number of at least 1.
void LevelEditorUI::OnShow(const Framework::UIParams& param) {
  if (param.empty()) return;
  std::optional<int> id;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing. It matches the
  // exact type, so only a std::string or an int is accepted here.
  if (const auto* text = std::any_cast<std::string>(&param.front()))
    id = ParseLevelNumber(*text);
  else if (const auto* number = std::any_cast<int>(&param.front()))
    id = *number;
  if (!id || *id < 1) {
    LogManager::LogWarning("关卡编辑器: 打开参数不是关卡号，未打开关卡");
    return;
  }
  if (engine::InputField* input = m_InputId.Get()) input->SetTextWithoutNotify(std::to_string(*id));
  OpenLevel(*id);
}

// Shared by the open, previous and next buttons: the last two write their target into the number
// field first, and this reads it back. Text that is not a positive number clears the field.
void LevelEditorUI::OnCreateBtn() {
  engine::InputField* input = m_InputId.Get();
  if (input == nullptr || input->GetText().empty()) return;
  const std::optional<int> id = ParseLevelNumber(input->GetText());
  if (!id || *id <= 0) {
    input->SetText("");
    return;
  }
  OpenLevel(*id);
}

void LevelEditorUI::OpenLevel(int id) {
  // Asking for the level already open does nothing, so its unsaved edits stay and the file is not
  // read again.
  if (m_Data && m_Data->m_GameID == id) return;
  // Unsaved edits need the same request twice. With level 5 changed, asking for 6 stores 6 and
  // warns, and asking for 6 again opens it; asking for 7 instead stores 7 and warns anew.
  if (m_Data && m_IsDirty && m_DiscardTarget != id) {
    m_DiscardTarget = id;
    ShowMessage(fmt::format("第{0}关有未保存的修改，再按一次放弃修改", m_Data->m_GameID));
    return;
  }
  LevelEditorLoadResult loaded = LevelEditorTool::GetLevelDataById(id);
  if (!loaded.problem.empty()) ShowMessage(loaded.problem);
  // When nothing could be loaded, an empty level with the requested number is opened, even after a
  // read problem.
  m_Data = loaded.level ? std::move(*loaded.level) : CombatData{id, {}};
  m_IsDirty = false;
  m_DiscardTarget = 0;
  CreateNewLevel();
}

// Rebuilds everything shown from m_Data. The old views go first, and the solver runs before
// RefreshInfo, which prints its result.
void LevelEditorUI::CreateNewLevel() {
  ResetUI();
  if (!m_Data) return;
  for (size_t i = 0; i < m_Data->m_GameCatDataLists.size(); ++i) CreateCatItem(i);
  FitViewToLevel();
  RefreshSolveState();
  RefreshInfo();
  UpdatePreview();
}

void LevelEditorUI::OnBeforeLevelBtn() {
  // Level 1 has no level before it.
  if (!m_Data || m_Data->m_GameID < 2) return;
  // If OpenLevel holds back because of unsaved edits, m_GameID stays the same, so a second press
  // computes the same target and passes the discard check.
  if (engine::InputField* input = m_InputId.Get()) input->SetText(std::to_string(m_Data->m_GameID - 1));
  OnCreateBtn();
}

void LevelEditorUI::OnAfterLevelBtn() {
  // Adding 1 to INT_MAX would overflow.
  if (!m_Data || m_Data->m_GameID == INT_MAX) return;
  if (engine::InputField* input = m_InputId.Get()) input->SetText(std::to_string(m_Data->m_GameID + 1));
  OnCreateBtn();
}

void LevelEditorUI::ResetUI() {
  // Runs before the views are destroyed, because it still restores the alpha of the hovered one.
  ClearHover();
  for (auto& [key, ref] : m_CatItems)
    if (EditorCatItem* item = ref.Get()) engine::GameObject::Destroy(item->GetGameObject());
  m_CatItems.clear();
  m_CurDir = 0;
  m_CurArea = LevelEditorConst::m_AreaLists.front();
  // Chosen without calling listeners, since m_CurArea has just been set to the same first entry.
  if (EditorOptionSelector* selector = m_DropArea.Get()) selector->SetValueWithoutNotify(0);
  if (EditorCatItem* preview = m_CatPreview.Get()) preview->RefreshDir(m_CurDir);
  if (engine::Label* label = m_LabelCatCount.Get()) label->SetText("数量:0");
  RefreshTurnLabel();
}

// Builds the view for a cat that is already in m_Data's list, so callers add the cat first and
// pass its index.
void LevelEditorUI::CreateCatItem(size_t index) {
  engine::GameObject* templ = m_CatItemPrefab.Get();
  engine::GameObject* parent = m_CtnCat.Get();
  if (!m_Data || templ == nullptr || parent == nullptr || index >= m_Data->m_GameCatDataLists.size()) return;
  engine::GameObject* copy = engine::Prefab::Clone(templ, parent);
  EditorCatItem* item = copy != nullptr ? copy->GetComponent<EditorCatItem>() : nullptr;
  if (item == nullptr) return;
  const CombatCatData& cat = m_Data->m_GameCatDataLists[index];
  copy->SetActive(true);
  item->Init(cat);
  if (!m_Skins.empty()) {
    // A coat that stays with the cell, so a cat keeps its coat while others come and go.
    const uint32_t hash = static_cast<uint32_t>(cat.m_Bounds.x) * 73856093u ^ static_cast<uint32_t>(cat.m_Bounds.y) * 19349663u;
    item->SetSkin(m_Skins[hash % m_Skins.size()]);
  }
  m_CatItems.emplace(KeyOf(cat), item);
}

// Removes one cat from the level and its view from m_CatItems in the same call, which keeps the
// two in step. The caller refreshes the verdict and the labels.
void LevelEditorUI::RemoveCat(size_t index) {
  if (!m_Data || index >= m_Data->m_GameCatDataLists.size()) return;
  // A copy, because the erase below would leave a reference pointing at another cat or past the
  // end.
  const CombatCatData cat = m_Data->m_GameCatDataLists[index];
  m_Data->m_GameCatDataLists.erase(m_Data->m_GameCatDataLists.begin() + static_cast<std::ptrdiff_t>(index));
  auto [first, last] = m_CatItems.equal_range(KeyOf(cat));
  for (auto it = first; it != last; ++it) {
    EditorCatItem* item = it->second.Get();
    // Skips a living view that shows a different cat with the same corner; an entry whose view is
    // gone is taken as the match.
    if (item != nullptr && !(item->GetCatData() == cat)) continue;
    if (item != nullptr) {
      if (m_HoverCat == item) m_HoverCat.Reset();
      engine::GameObject::Destroy(item->GetGameObject());
    }
    // The erase invalidates `it`, so the loop must end here.
    m_CatItems.erase(it);
    break;
  }
}

// Returns the first cat in list order whose rectangle covers the cell, or -1 when there is none or
// no level is open.
int LevelEditorUI::FindCatAt(Vector2Int pos) const {
  if (!m_Data) return -1;
  for (size_t i = 0; i < m_Data->m_GameCatDataLists.size(); ++i)
    if (m_Data->m_GameCatDataLists[i].m_Bounds.ToRectInt().ContainsCell(pos.x, pos.y)) return static_cast<int>(i);
  return -1;
}

// Gives the corner of the cat's rectangle, not the clicked cell: for a cat at x 2, y 3 that is 1
// wide and 2 high, a click on (2, 4) returns (2, 3).
Vector2Int LevelEditorUI::GetClickCatPos(Vector2Int pos) const {
  const int index = FindCatAt(pos);
  if (index < 0) return LevelEditorConst::NoCatPos;
  const FixRectInt& bounds = m_Data->m_GameCatDataLists[static_cast<size_t>(index)].m_Bounds;
  return {bounds.x, bounds.y};
}

bool LevelEditorUI::HasCollision(const CombatCatData& catData) const {
  if (!m_Data) return false;
  const RectInt rect = catData.m_Bounds.ToRectInt();
  return std::any_of(m_Data->m_GameCatDataLists.begin(), m_Data->m_GameCatDataLists.end(),
                     [&](const CombatCatData& cat) { return CombatTool::CheckRectIntersection(rect, cat.m_Bounds.ToRectInt()); });
}

// Checks the lane ahead of the cat for any cat that faces the other way. Cats standing between the
// two make no difference, since they may leave during play.
bool LevelEditorUI::WillCollideWithOpposite(const CombatCatData& catData) const {
  if (!m_Data) return false;
  const RectInt lane = CombatTool::GetNewRectByDirStep(catData.m_Bounds.ToRectInt(), catData.m_Dir, LevelEditorConst::HeadOnReach);
  const int opposite = CombatTool::GetOppositeDirection(catData.m_Dir);
  return std::any_of(m_Data->m_GameCatDataLists.begin(), m_Data->m_GameCatDataLists.end(), [&](const CombatCatData& cat) {
    return cat.m_Dir == opposite && CombatTool::CheckRectIntersection(lane, cat.m_Bounds.ToRectInt());
  });
}

// Overlap is tested first because it also stands for a click on an existing cat. With the order
// reversed, such a click could be refused as head-on and the cat could not be removed.
LevelEditorUI::PlaceCheck LevelEditorUI::CheckPlace(const CombatCatData& catData) const {
  if (HasCollision(catData)) return PlaceCheck::Overlap;
  if (WillCollideWithOpposite(catData)) return PlaceCheck::HeadOn;
  return PlaceCheck::Free;
}

void LevelEditorUI::OnGridItemClick(Vector2Int gridPos) {
  if (!m_Data) return;
  // The clicked cell is the rear-left cell of the new cat, and the current direction decides which
  // way its length extends from there.
  const CombatCatData cat{FixRectInt(LevelEditorTool::GetBounds(gridPos, m_CurDir, m_CurArea)), m_CurDir};
  switch (CheckPlace(cat)) {
    case PlaceCheck::Overlap: {
      // A click on a cat removes it; a click on a free cell too close to a cat does nothing.
      const Vector2Int at = GetClickCatPos(gridPos);
      // Overlap alone does not mean removal: the new cat's front may touch a cat while the clicked
      // cell itself is free.
      if (at == LevelEditorConst::NoCatPos || m_CatItems.count({at.x, at.y}) == 0) return;
      RemoveCat(static_cast<size_t>(FindCatAt(gridPos)));
      break;
    }
    case PlaceCheck::HeadOn: ShowMessage("不能放：和前方的猫迎面相对，两只都走不了"); return;
    case PlaceCheck::Free:
      m_Data->m_GameCatDataLists.push_back(cat);
      CreateCatItem(m_Data->m_GameCatDataLists.size() - 1);
      break;
  }
  // Reached only when a cat was added or removed; the refused cases have returned above.
  m_IsDirty = true;
  // A new edit withdraws an earlier first press, so the user is warned again before these changes
  // are dropped.
  m_DiscardTarget = 0;
  RefreshSolveState();
  RefreshInfo();
  UpdatePreview();
}

void LevelEditorUI::OnSaveLevelBtn() {
  if (!m_Data) return;
  const LevelEditorSaveResult saved = LevelEditorTool::SaveLevelData(*m_Data);
  if (saved.ok) {
    m_IsDirty = false;
    m_DiscardTarget = 0;
  }
  // An unsolved level is still saved; the note is only added to the message. Both an unsolvable
  // and an undecided verdict count, while an empty level does not.
  const bool warn = saved.ok && !m_Data->m_GameCatDataLists.empty() && m_SolveResult.verdict != CombatSolveResult::Verdict::Solved;
  ShowMessage(warn ? saved.message + "（注意：还不能确定可解）" : saved.message);
  RefreshInfo();
}

void LevelEditorUI::TurnDirection() {
  // Steps through 0, 1, 2, 3 and back to 0, a quarter turn clockwise each time.
  m_CurDir = (m_CurDir + 1) % 4;
  if (EditorCatItem* preview = m_CatPreview.Get()) preview->RefreshDir(m_CurDir);
  RefreshTurnLabel();
  UpdatePreview();
}

// Shows the stored verdict without solving again, so RefreshSolveState must have run since the
// last change to the cats.
void LevelEditorUI::RefreshInfo() {
  const size_t count = m_Data ? m_Data->m_GameCatDataLists.size() : 0;
  if (engine::Label* label = m_LabelCatCount.Get()) label->SetText(fmt::format("数量:{0}", count));
  if (engine::Label* label = m_LabelLevel.Get())
    label->SetText(m_Data ? fmt::format("第{0}关", m_Data->m_GameID) : std::string("未打开关卡"));
  if (engine::GameObject* tag = m_TagDirty.Get()) tag->SetActive(m_Data && m_IsDirty);
  engine::Label* solve = m_LabelSolve.Get();
  if (solve == nullptr) return;
  if (!m_Data) {
    solve->SetText("输入关卡号后点「打开」");
    solve->SetColor(m_UnknownColor);
  } else if (m_Data->m_GameCatDataLists.empty()) {
    solve->SetText("空关卡");
    solve->SetColor(m_UnknownColor);
  } else if (m_SolveResult.verdict == CombatSolveResult::Verdict::Solved) {
    solve->SetText(fmt::format("可解 · {0} 步", m_SolveResult.taps.size()));
    solve->SetColor(m_SolvedColor);
  } else if (m_SolveResult.verdict == CombatSolveResult::Verdict::Unsolvable) {
    solve->SetText("无解");
    solve->SetColor(m_UnsolvableColor);
  } else {
    solve->SetText("未知 · 搜索超限");
    solve->SetColor(m_UnknownColor);
  }
}

// Solves on the calling thread, so it is run after opening and after each edit, not per frame. The
// old result is cleared first so that an emptied level does not keep the verdict of its last cats.
void LevelEditorUI::RefreshSolveState() {
  m_SolveResult = {};
  if (!m_Data || m_Data->m_GameCatDataLists.empty()) return;
  m_SolveResult = CombatSolver::Solve(m_Data->m_GameCatDataLists, CombatSolver::Options{});
}

void LevelEditorUI::RefreshTurnLabel() {
  if (engine::Label* label = m_LabelTurn.Get()) label->SetText(fmt::format("转向 {0}", DirectionArrow(m_CurDir)));
}

void LevelEditorUI::OnUpdate() {
  // Checked per frame because the user can scroll the board without going through any method of
  // this class.
  UpdateVisibleCells();
  if (!m_Data) return;
  if (engine::Input::GetKeyDown(engine::KeyA)) TurnDirection();
  UpdatePreview();
}

// Puts the faded cat back to full alpha before forgetting it.
void LevelEditorUI::ClearHover() {
  if (EditorCatItem* cat = m_HoverCat.Get()) cat->SetAlpha(1.0f);
  m_HoverCat.Reset();
}

// Decides what a click at the pointer would do and shows it: a cat under the pointer is faded
// because a click removes it, and a grid cell without one shows the preview cat.
void LevelEditorUI::UpdatePreview() {
  EditorCatItem* preview = m_CatPreview.Get();
  engine::GameObject* root = m_CtnCatPreviewRoot.Get();
  engine::GameObject* viewport = GetViewport();
  if (preview == nullptr || root == nullptr) return;
  const Vec2 pointer = engine::Input::GetPointerPosition();
  // Stays true once the pointer has moved or been pressed, so no preview appears under a pointer
  // that has not been used yet.
  m_PointerSeen = m_PointerSeen || pointer != m_PointerAtStart || engine::Input::GetPointerDown();
  const Vec2 local = root->GetRect().WorldToLocal(pointer);
  // Cell centres lie at multiples of kCell, so rounding finds the nearest cell: 100 / 75 = 1.33
  // gives cell 1, and 120 / 75 = 1.6 gives cell 2. Rounding also works below zero, where
  // truncation would not: -50 gives cell -1.
  const Vector2Int cell{static_cast<int>(std::lround(local.x / kCell)), static_cast<int>(std::lround(local.y / kCell))};
  // The viewport test keeps the preview away when the pointer is over another part of the screen,
  // under which the scrolled board may still extend.
  const bool onGrid = m_Data && m_PointerSeen && (viewport == nullptr || viewport->GetRect().ContainsWorldPoint(pointer)) &&
                      cell.x >= LevelEditorConst::GridMin && cell.x <= LevelEditorConst::GridMax && cell.y >= LevelEditorConst::GridMin &&
                      cell.y <= LevelEditorConst::GridMax;
  EditorCatItem* hover = nullptr;
  if (onGrid) {
    const int index = FindCatAt(cell);
    if (index >= 0) {
      const CombatCatData& cat = m_Data->m_GameCatDataLists[static_cast<size_t>(index)];
      auto [first, last] = m_CatItems.equal_range(KeyOf(cat));
      for (auto it = first; it != last && hover == nullptr; ++it)
        if (EditorCatItem* item = it->second.Get(); item != nullptr && item->GetCatData() == cat) hover = item;
    }
  }
  // Alpha is touched only when the hovered cat changes, not on each frame.
  if (m_HoverCat.Get() != hover) {
    ClearHover();
    if (hover != nullptr) {
      hover->SetAlpha(m_RemoveAlpha);
      m_HoverCat = hover;
    }
  }
  const bool show = onGrid && hover == nullptr;
  preview->GetGameObject()->SetActive(show);
  if (!show) return;
  preview->Place(cell, m_CurDir, m_CurArea);
  const CombatCatData cat{FixRectInt(LevelEditorTool::GetBounds(cell, m_CurDir, m_CurArea)), m_CurDir};
  // Uses the same check as OnGridItemClick, so the tint matches what the click will do.
  preview->SetTint(CheckPlace(cat) == PlaceCheck::Free ? engine::Color::White() : m_RefuseTint);
}

// The log gets the message even when no UIManager exists to show it.
void LevelEditorUI::ShowMessage(const std::string& message) const {
  LogManager::Log("关卡编辑器: " + message);
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowMessage(message);
}

EditorGridItem* LevelEditorUI::GetGridItem(Vector2Int pos) const {
  auto it = m_GridItems.find({pos.x, pos.y});
  return it == m_GridItems.end() ? nullptr : it->second.Get();
}

engine::GameObject* LevelEditorUI::GetViewport() const {
  engine::ScrollRect* scroll = m_ScrollView.Get();
  return scroll != nullptr ? scroll->GetViewport() : nullptr;
}

// SetZoomIndex gives x and y the same scale, so x alone is enough.
float LevelEditorUI::GetZoom() const {
  engine::GameObject* board = m_CtnBoard.Get();
  return board != nullptr ? board->GetRect().GetLocalScale().x : 1.0f;
}

// Keeps only the cells in or near the view active, as the grid has far more than fit at close
// zoom.
void LevelEditorUI::UpdateVisibleCells() {
  engine::GameObject* viewport = GetViewport();
  engine::GameObject* grid = m_CtnGrid.Get();
  if (viewport == nullptr || grid == nullptr) return;
  const engine::Rect view = viewport->GetRect().GetRect();
  const engine::RectTransform& from = viewport->GetRect();
  // Goes through world space because the viewport and the grid differ in scale and position. The
  // min and max below make the order of the two corners irrelevant.
  const Vec2 a = grid->GetRect().WorldToLocal(from.LocalToWorld({view.x, view.y}));
  const Vec2 b = grid->GetRect().WorldToLocal(from.LocalToWorld({view.XMax(), view.YMax()}));
  auto cell = [](float v) { return static_cast<int>(std::lround(v / kCell)); };
  // Two spare cells on each side cover partly visible ones: a view from -300 to 300 spans cells -4
  // to 4 and gives the range -6 to 6, cut off at the grid's edge.
  const std::array<int, 4> range{
      std::max(LevelEditorConst::GridMin, cell(std::min(a.x, b.x)) - 2), std::min(LevelEditorConst::GridMax, cell(std::max(a.x, b.x)) + 2),
      std::max(LevelEditorConst::GridMin, cell(std::min(a.y, b.y)) - 2), std::min(LevelEditorConst::GridMax, cell(std::max(a.y, b.y)) + 2)};
  // Scrolling within the same cells ends here, before the loop over all grid items.
  if (range == m_VisibleCells) return;
  m_VisibleCells = range;
  for (auto& [key, ref] : m_GridItems) {
    EditorGridItem* item = ref.Get();
    if (item == nullptr) continue;
    const bool shown = key.first >= range[0] && key.first <= range[1] && key.second >= range[2] && key.second <= range[3];
    if (item->GetGameObject()->IsActiveSelf() != shown) item->GetGameObject()->SetActive(shown);
  }
}

void LevelEditorUI::ZoomBy(int steps) {
  // Read before the scale changes, so that the same grid point can be put back in the middle
  // afterwards.
  const Vec2 centre = GetViewCenter();
  SetZoomIndex(m_ZoomIndex + steps);
  CenterOn(centre);
}

// Returns the listed zoom, except that the lowest level shrinks further when needed to show the
// whole grid. With a listed 0.5 and a view 1000 units on its shorter side, 1000 / 3000 gives 0.33.
float LevelEditorUI::GetZoomLevel(int index) const {
  const float zoom = m_ZoomLevels[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(m_ZoomLevels.size()) - 1))];
  engine::GameObject* viewport = GetViewport();
  if (index > 0 || viewport == nullptr) return zoom;
  const Vec2 view = viewport->GetRect().GetSize();
  const float whole = std::min(view.x, view.y) / kGridExtent;
  // A view with almost no size would give a useless zoom near 0, so the listed value is used
  // instead.
  return whole > 0.01f ? std::min(zoom, whole) : zoom;
}

void LevelEditorUI::SetZoomIndex(int index) {
  m_ZoomIndex = std::clamp(index, 0, static_cast<int>(m_ZoomLevels.size()) - 1);
  const float zoom = GetZoomLevel(m_ZoomIndex);
  if (engine::GameObject* board = m_CtnBoard.Get()) board->GetRect().SetLocalScale({zoom, zoom, 1});
  const bool labels = zoom >= m_LabelMinZoom;
  // Labels are switched only when the zoom crosses the limit, which saves going through all cells
  // on each zoom step.
  if (labels != m_LabelsShown) {
    m_LabelsShown = labels;
    for (auto& [key, ref] : m_GridItems)
      if (EditorGridItem* item = ref.Get()) item->SetLabelVisible(labels);
  }
}

// The result is in the grid's own unscaled units, the form that CenterOn takes; it is (0, 0) when
// the viewport or the grid is not set.
engine::Vec2 LevelEditorUI::GetViewCenter() const {
  engine::GameObject* viewport = GetViewport();
  engine::GameObject* grid = m_CtnGrid.Get();
  if (viewport == nullptr || grid == nullptr) return {};
  const engine::Rect view = viewport->GetRect().GetRect();
  return grid->GetRect().WorldToLocal(viewport->GetRect().LocalToWorld({view.x + view.width / 2, view.y + view.height / 2}));
}

// Moves the board so that `gridPoint` is in the middle of the view, as far as the grid's edges
// allow. It uses the current scale, so any zoom change has to come first.
void LevelEditorUI::CenterOn(engine::Vec2 gridPoint) {
  engine::GameObject* board = m_CtnBoard.Get();
  engine::GameObject* viewport = GetViewport();
  if (board == nullptr || viewport == nullptr) return;
  const float zoom = GetZoom();
  const Vec2 view = viewport->GetRect().GetSize();
  // The board object is the scroll content: its pivot, the grid's middle, sits at the view's
  // centre plus its anchored position.
  auto clampAxis = [&](float wanted, float viewSize) {
    // Half of what the scaled grid exceeds the view by: at zoom 1 in a 1000-unit view, (3000 -
    // 1000) / 2 lets the board move 1000 either way. A grid smaller than the view is held at the
    // centre.
    const float room = (kGridExtent * zoom - viewSize) / 2;
    return room <= 0 ? 0.0f : std::clamp(wanted, -room, room);
  };
  // The sign is reversed because the board moves against the point: showing something further
  // right means shifting the board left. For (0, 0) at zoom 1 the offset is -37.5 on both axes.
  const Vec2 offset{-(gridPoint.x - kGridMiddle) * zoom, -(gridPoint.y - kGridMiddle) * zoom};
  board->GetRect().SetAnchoredPosition({clampAxis(offset.x, view.x), clampAxis(offset.y, view.y)});
  // Leftover scroll momentum would carry the board away from the new position.
  if (engine::ScrollRect* scroll = m_ScrollView.Get()) scroll->StopMovement();
  UpdateVisibleCells();
}

// Picks the closest zoom at which all cats and their margin fit, then centres on them.
void LevelEditorUI::FitViewToLevel() {
  engine::GameObject* viewport = GetViewport();
  if (!m_Data || viewport == nullptr) return;
  int64_t x0 = -4, y0 = -4, x1 = 4, y1 = 4;  // an empty level shows the floor around the middle
  if (!m_Data->m_GameCatDataLists.empty()) {
    // Starting from the opposite extremes makes the first cat set all four bounds.
    x0 = y0 = INT64_MAX;
    x1 = y1 = INT64_MIN;
    for (const CombatCatData& cat : m_Data->m_GameCatDataLists) {
      const RectInt r = cat.m_Bounds.ToRectInt();
      x0 = std::min(x0, r.XMin());
      y0 = std::min(y0, r.YMin());
      x1 = std::max(x1, r.XMax());
      y1 = std::max(y1, r.YMax());
    }
  }
  const Vec2 view = viewport->GetRect().GetSize();
  // The margin is added on both sides: a level 4 cells wide needs (4 + 3) * 75 = 525 units.
  const float width = (static_cast<float>(x1 - x0) + 2 * kFitMargin) * kCell;
  const float height = (static_cast<float>(y1 - y0) + 2 * kFitMargin) * kCell;
  int index = 0;
  // Goes from the closest zoom outwards and stops at the first that fits; if none does, index 0
  // stays, the widest view.
  for (int i = static_cast<int>(m_ZoomLevels.size()) - 1; i >= 0; --i) {
    const float zoom = GetZoomLevel(i);
    if (width * zoom <= view.x && height * zoom <= view.y) {
      index = i;
      break;
    }
  }
  // Comes before CenterOn, which computes its offset and limits from the board's new scale.
  SetZoomIndex(index);
  // Cell centres sit at cell * 75, so a span of cells [x0, x1) is centred on (x0 + x1 - 1) / 2.
  CenterOn({static_cast<float>(x0 + x1 - 1) * 0.5f * kCell, static_cast<float>(y0 + y1 - 1) * 0.5f * kCell});
}

}  // namespace meowt
