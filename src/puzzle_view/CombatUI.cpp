/*
 * Draws the state of a level and passes button presses on to the level logic. OnShow wires the
 * buttons, builds the prop bar from the prop table and then resets the screen; after that the
 * Refresh, Show and Create methods are called from outside as play goes on. UseProp and
 * CompleteUseProp switch between the normal bars and the tip bar. Rescue figures in flight are
 * tracked in m_Flying, so a reset can remove them. Most widget references are checked before use,
 * so a panel lacking some of them still works.
 */
#include "puzzle_view/CombatUI.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/data/StatusModule.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatHost.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"
#include "puzzle_view/CombatBlockItem.h"
#include "puzzle_view/CombatCatItem.h"
#include "puzzle_view/CombatPropItem.h"
#include "puzzle_view/CombatSpineCatMono.h"
#include "tables/DataTableManager.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"

namespace meowt {

using Table::PropTypeEnum;

void CombatUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_CtnTop", m_CtnTop);
  b.Field("m_CtnTopTip", m_CtnTopTip);
  b.Field("m_LabelTopTip", m_LabelTopTip);
  b.Field("m_LabelTopTipRemain", m_LabelTopTipRemain);
  b.Field("m_CtnRight", m_CtnRight);
  b.Field("m_CtnBottom", m_CtnBottom);
  b.Field("m_LabelDie", m_LabelDie);
  b.Field("m_LabelLevel", m_LabelLevel);
  b.Field("m_LabelTime", m_LabelTime);
  b.Field("m_BtnPause", m_BtnPause);
  b.Field("m_BtnSkin", m_BtnSkin);
  b.Field("m_ImgTarget_1", m_ImgTarget_1);
  b.Field("m_ImgTarget_2", m_ImgTarget_2);
  b.Field("m_ImgTarget_3", m_ImgTarget_3);
  b.Field("m_ImgTarget_4", m_ImgTarget_4);
  b.Field("m_LabelFull", m_LabelFull);
  b.Field("m_CtnProp", m_CtnProp);
  b.Field("m_CtnGameRoot", m_CtnGameRoot);
  b.Field("m_CtnCatRoot", m_CtnCatRoot);
  b.Field("m_CtnFloorRoot", m_CtnFloorRoot);
  b.Field("m_CtnCatTargetRoot", m_CtnCatTargetRoot);
  b.Field("m_BtnGm", m_BtnGm);
  b.Field("m_PropItemPrefab", m_PropItemPrefab);
  b.Field("m_CatItemPrefab", m_CatItemPrefab);
  b.Field("m_BlockItemPrefab", m_BlockItemPrefab);
  b.Field("m_TargetPrefab", m_TargetPrefab);
  b.Field("m_FloorTilePrefab", m_FloorTilePrefab);
  b.Field("m_CtnTargetCat", m_CtnTargetCat);
  b.Field("m_CtnTargetPos", m_CtnTargetPos);
  b.Field("m_CtnCombo", m_CtnCombo);
  b.Field("m_SliderBar", m_SliderBar);
  b.Field("m_LabelCombo", m_LabelCombo);
  b.Field("m_BtnCancel", m_BtnCancel);
}

void CombatUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  InitBtn();
  InitPropItem();
  ResetUI();
}

// The GM button is both hidden and left unbound outside test mode.
void CombatUI::InitBtn() {
  BindClick(m_BtnPause, this, &CombatUI::OnPauseBtn);
  BindClick(m_BtnSkin, this, &CombatUI::OnSkinBtn);
  BindClick(m_BtnCancel, this, &CombatUI::OnCancelPropBtn);
  const bool test = Framework::StatusModule::IsTestMode();
  if (ButtonTouchEffect* gm = m_BtnGm.Get()) {
    gm->GetGameObject()->SetActive(test);
    if (test) BindClick(m_BtnGm, this, &CombatUI::OnGmBtn);
  }
}

// The prop items must exist before ResetUI, because it reaches the shuffle button through
// m_PropItemDict to hide its hint.
void CombatUI::RefreshUI() {
  InitPropItem();
  ResetUI();
}

// Can be called again at any time: the old items stop listening and are destroyed before new ones
// are cloned, so the bar does not fill with duplicates.
void CombatUI::InitPropItem() {
  for (auto& [type, item] : m_PropItemDict)
    if (CombatPropItem* p = item.Get()) {
      p->OnRecycle();
      engine::GameObject::Destroy(p->GetGameObject());
    }
  m_PropItemDict.clear();
  const auto table = Table::DataTableManager::Inst().GetDataTable<Table::TableProp>();
  if (!table || !m_PropItemPrefab || !m_CtnProp) return;
  for (const auto& row : table->GetAllData()) {
    engine::GameObject* go = engine::Prefab::Clone(m_PropItemPrefab.Get(), m_CtnProp.Get());
    if (go == nullptr) continue;
    go->SetActive(true);
    CombatPropItem* item = go->GetComponent<CombatPropItem>();
    if (item == nullptr) continue;
    item->Init(row);
    // The map holds one item per type, so the table rows need distinct prop types; a later row
    // with the same type would take the earlier one's place here.
    m_PropItemDict[row->PropType] = item;
  }
}

void CombatUI::ResetUI() {
  char text[64];
  std::snprintf(text, sizeof text, "第%d关", CombatDataModule::GameLevelShow());
  if (m_LabelLevel) m_LabelLevel->SetText(text);
  if (m_LabelFull) m_LabelFull->SetText("救援进度:0.0%");
  if (m_LabelTime) m_LabelTime->SetText("当前用时：0秒");
  ShowDieTip(false);
  // Also ends a tap mode left over from the previous play, bringing the normal bars back and
  // hiding the cancel button.
  CompleteUseProp();
  HideComboView();
  RefreshComboSlider(0);
  engine::Image* stages[] = {m_ImgTarget_1.Get(), m_ImgTarget_2.Get(), m_ImgTarget_3.Get(), m_ImgTarget_4.Get()};
  // Only the first stage picture is visible at the start; RefreshScheduleView picks among the
  // other three.
  for (int i = 0; i < 4; ++i)
    if (stages[i] != nullptr) stages[i]->GetGameObject()->SetActive(i == 0);
  // A Ref to a figure that is already destroyed gives null and is skipped; the list is emptied
  // either way.
  for (auto& fly : m_Flying)
    if (engine::GameObject* go = fly.Get()) engine::GameObject::Destroy(go);
  m_Flying.clear();
  ClearFloor();
}

// Returns null when the prefab, the root or the component is missing, so the caller has to check
// the result.
ICombatCatView* CombatUI::CreateCombatCatItem() {
  if (!m_CatItemPrefab || !m_CtnCatRoot) return nullptr;
  engine::GameObject* go = engine::Prefab::Clone(m_CatItemPrefab.Get(), m_CtnCatRoot.Get());
  if (go == nullptr) return nullptr;
  go->SetActive(true);
  return go->GetComponent<CombatCatItem>();
}

// Blocks go under the same root as the cats, so both share one coordinate space.
ICombatBlockView* CombatUI::CreateCombatBlockItem() {
  if (!m_BlockItemPrefab || !m_CtnCatRoot) return nullptr;
  engine::GameObject* go = engine::Prefab::Clone(m_BlockItemPrefab.Get(), m_CtnCatRoot.Get());
  if (go == nullptr) return nullptr;
  go->SetActive(true);
  return go->GetComponent<CombatBlockItem>();
}

void CombatUI::ClearFloor() {
  engine::GameObject* floor = m_CtnFloorRoot.Get();
  if (floor == nullptr) return;
  // The child pointers are copied first, so the loop does not walk the floor's own list while
  // Destroy may change it.
  std::vector<engine::GameObject*> tiles;
  for (const auto& child : floor->GetChildren()) tiles.push_back(child.get());
  for (engine::GameObject* tile : tiles) engine::GameObject::Destroy(tile);
}

void CombatUI::BuildFloor(const std::vector<RectInt>& rects) {
  // The old floor goes even if the new one cannot be built for lack of a tile prefab.
  ClearFloor();
  engine::GameObject* floor = m_CtnFloorRoot.Get();
  if (floor == nullptr || !m_FloorTilePrefab) return;
  // One tile per covered cell; cats never overlap in shipped levels, but a set keeps it exact.
  std::vector<std::pair<int, int>> cells;
  // The upper bounds are exclusive: x from 0 to 2 and y from 0 to 1 gives the cells (0,0) and
  // (1,0).
  for (const RectInt& r : rects)
    for (int64_t x = r.XMin(); x < r.XMax(); ++x)
      for (int64_t y = r.YMin(); y < r.YMax(); ++y) cells.emplace_back(static_cast<int>(x), static_cast<int>(y));
  // unique removes only neighbouring equals, so the sort must come first. If a second rectangle
  // also covers (1,0), the two copies end up side by side and one is dropped.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  for (const auto& [x, y] : cells) {
    engine::GameObject* tile = engine::Prefab::Clone(m_FloorTilePrefab.Get(), floor);
    if (tile == nullptr) continue;
    tile->SetActive(true);
    // A cell index times the cell size gives the tile's place, so cell (2,1) lies two sizes across
    // and one up from the floor's origin.
    tile->GetRect().SetAnchoredPosition({static_cast<float>(x) * CombatConst::GirdSize, static_cast<float>(y) * CombatConst::GirdSize});
  }
}

// One factor serves all axes, so the board keeps its proportions.
void CombatUI::FitBoard(float scale, engine::Vec2 position) {
  if (engine::GameObject* root = m_CtnGameRoot.Get()) {
    root->GetRect().SetLocalScale({scale, scale, scale});
    root->GetRect().SetAnchoredPosition(position);
  }
}

void CombatUI::RefreshTimeView(float time) {
  if (m_LabelTime) m_LabelTime->SetText("当前用时：" + CombatTool::FormatTimeChinese(time));
}

// The schedule is a percentage. All pictures are hidden first, then one is chosen: 30 gives index
// 2, so m_ImgTarget_3 appears and the text ends in 30.0%. The limits belong to the higher stage:
// 25 gives index 2 and 50 gives index 3.
void CombatUI::RefreshScheduleView(float schedule) {
  engine::Image* stages[] = {m_ImgTarget_1.Get(), m_ImgTarget_2.Get(), m_ImgTarget_3.Get(), m_ImgTarget_4.Get()};
  for (engine::Image* s : stages)
    if (s != nullptr) s->GetGameObject()->SetActive(false);
  int shown = -1;
  if (schedule > 0 && schedule < 25)
    shown = 1;
  else if (schedule >= 25 && schedule < 50)
    shown = 2;
  else if (schedule >= 50)
    shown = 3;
  if (shown >= 0 && stages[shown] != nullptr) stages[shown]->GetGameObject()->SetActive(true);
  char text[64];
  std::snprintf(text, sizeof text, "救援进度:%.1f%%", static_cast<double>(schedule));
  if (m_LabelFull) m_LabelFull->SetText(text);
  engine::GameObject* target = m_CtnTargetCat.Get();
  if (target == nullptr) return;
  // A shake cut off midway would leave the target at an in-between size. Killing it and setting
  // the scale back to 1 keeps quick rescues from adding up.
  m_ShakeSequence.Kill();
  target->GetRect().SetLocalScale({1, 1, 1});
  m_ShakeSequence = engine::Tween::Sequence();
  // The punch lasts 0.2 s. Alongside it the target moves to y -470 in the first 0.1 s and to -398
  // in the second, so both end together. The y values are absolute, so an interrupted move needs
  // no reset.
  m_ShakeSequence.Append(engine::Tween::PunchScale(target, {0.2f, 0.2f, 0}, 0.2f, 10, 1).SetEase(engine::Ease::OutQuad))
      .Join(engine::Tween::AnchorPosYTo(target, -470, 0.1f))
      .Insert(0.1f, engine::Tween::AnchorPosYTo(target, -398, 0.1f))
      .SetLink(target);
}

// During the tutorial nothing changes, not even the label. Afterwards a count of 1 only updates
// the text; the panel opens from 2 on.
void CombatUI::RefreshComboView(int comboCount) {
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical())
    if (!logical->GetHost().IsGuideComplete()) return;
  if (m_LabelCombo) m_LabelCombo->SetText(std::to_string(comboCount));
  if (comboCount < 2) return;
  if (m_CtnCombo) m_CtnCombo->SetActive(true);
  if (engine::Label* label = m_LabelCombo.Get()) {
    engine::GameObject* go = label->GetGameObject();
    // An earlier slide is stopped before the label goes back to its start, else two tweens would
    // pull at the same y when combos follow quickly.
    engine::Tween::KillTweensOf(go);
    go->GetRect().SetAnchoredPosition({83.3f, 85});
    engine::Tween::AnchorPosYTo(go, 11.8f, 0.3f);
  }
}

// The value is used directly as the horizontal scale: 0 is an empty bar, 0.5 half and 1 full. It
// is not clamped here.
void CombatUI::RefreshComboSlider(float value) {
  if (m_SliderBar) m_SliderBar->GetRect().SetLocalScale({value, 1, 1});
}

void CombatUI::HideComboView() {
  if (m_CtnCombo) m_CtnCombo->SetActive(false);
}

// The tip and the hint on the shuffle button go on and off together; without a shuffle item only
// the label changes.
void CombatUI::ShowDieTip(bool isShow) {
  if (m_LabelDie) m_LabelDie->GetGameObject()->SetActive(isShow);
  if (CombatPropItem* shuffle = GetPropItem(PropTypeEnum::Shuffle)) shuffle->ShowGuide(isShow);
}

void CombatUI::UseProp(PropTypeEnum propType) {
  if (m_CtnTop) m_CtnTop->SetActive(false);
  if (m_CtnRight) m_CtnRight->SetActive(false);
  if (m_CtnProp) m_CtnProp->SetActive(false);
  // The remaining count stays hidden until ShowRemainTip supplies a number.
  if (m_LabelTopTipRemain) m_LabelTopTipRemain->GetGameObject()->SetActive(false);
  if (m_CtnTopTip) m_CtnTopTip->SetActive(true);
  // Only these two props wait for a tap on a cat, so only they set the prompt and offer cancel.
  if (propType == PropTypeEnum::Flip || propType == PropTypeEnum::Clear) {
    if (m_LabelTopTip) m_LabelTopTip->SetText(propType == PropTypeEnum::Flip ? "请点击需要翻转的猫!" : "请点击需要消除的猫!");
    SetCancelBtnState(true);
  }
}

void CombatUI::ShowRemainTip(int remain) {
  if (engine::Label* label = m_LabelTopTipRemain.Get()) {
    label->GetGameObject()->SetActive(true);
    label->SetText("还可消除" + std::to_string(remain) + "只");
  }
}

void CombatUI::SetCancelBtnState(bool isCancel) {
  if (m_BtnCancel) m_BtnCancel->GetGameObject()->SetActive(isCancel);
}

// Undoes the switch made by UseProp. It is harmless when no prop is active, which ResetUI relies
// on.
void CombatUI::CompleteUseProp() {
  if (m_CtnTop) m_CtnTop->SetActive(true);
  if (m_CtnTopTip) m_CtnTopTip->SetActive(false);
  if (m_CtnRight) m_CtnRight->SetActive(true);
  if (m_CtnProp) m_CtnProp->SetActive(true);
  SetCancelBtnState(false);
}

// Has to come after ResetUI, which would show the top and right bars again through
// CompleteUseProp.
void CombatUI::HideSystemUI() {
  if (m_CtnTop) m_CtnTop->SetActive(false);
  if (m_CtnTopTip) m_CtnTopTip->SetActive(false);
  if (m_CtnRight) m_CtnRight->SetActive(false);
  if (m_CtnBottom) m_CtnBottom->SetActive(false);
}

// The callback also runs when no figure can be made, so a caller waiting for the flight to end is
// not left hanging.
void CombatUI::CatFlyAnimation(const std::string& skinId, engine::Vec2 startPos, std::function<void()> callBack) {
  engine::GameObject* root = m_CtnCatTargetRoot.Get();
  if (!m_TargetPrefab || root == nullptr) {
    if (callBack) callBack();
    return;
  }
  engine::GameObject* figure = engine::Prefab::Clone(m_TargetPrefab.Get(), root);
  if (figure == nullptr) {
    if (callBack) callBack();
    return;
  }
  figure->SetActive(true);
  figure->GetRect().SetAnchoredPosition(startPos);
  if (engine::GameObject* spineCat = figure->FindDeep("spine_cat")) {
    // The figure carries the skin's skeleton when it exists, else its drawn stand-in.
    const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableSkin>(skinId);
    if (row && engine::Assets::Exists(row->SpinePath)) {
      if (engine::GameObject* skeleton = engine::Assets::Instantiate(row->SpinePath, spineCat)) {
        skeleton->GetRect().SetAnchoredPosition({0, 0});
        if (engine::GameObject* standIn = spineCat->FindDeep("StandIn")) standIn->SetActive(false);
        CombatSpineCatMono* mono = skeleton->GetOrAddComponent<CombatSpineCatMono>();
        // Init comes first because it finds the skeleton graphic and sets the skin that the
        // animation then plays on.
        mono->Init(skinId);
        mono->PlayMatchAnimation();
      }
    }
  }
  // The target's world position is converted to the root's local space, the space startPos and the
  // path use. Without a target position the flight ends where it began.
  const engine::Vec2 end = m_CtnTargetPos ? root->GetRect().WorldToLocal(m_CtnTargetPos->GetRect().GetPosition()) : startPos;
  // The middle point lies halfway and 300 units higher, which bends the path into an arc: from
  // (0,0) to (200,400) it is (100,500).
  const engine::Vec2 control{(startPos.x + end.x) / 2, (startPos.y + end.y) / 2 + 300};
  engine::Ref<engine::GameObject> ref(figure);
  m_Flying.push_back(ref);
  engine::Ref<CombatUI> self(this);
  engine::Tween::PathTo(figure, {startPos, control, end}, 0.8f, engine::PathSpace::Local, 10)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, ref, callBack] {
        // The callback runs before the figure is removed, so GetFlyingCount normally still
        // includes this figure during it. The callback may itself reset the screen, hence the
        // fresh check of the Ref afterwards.
        if (callBack) callBack();
        if (engine::GameObject* go = ref.Get()) engine::GameObject::Destroy(go);
        if (CombatUI* ui = self.Get()) std::erase(ui->m_Flying, ref);
      });
}

// Counts only the references whose figure still exists, not the length of the list.
int CombatUI::GetFlyingCount() const {
  return static_cast<int>(std::count_if(m_Flying.begin(), m_Flying.end(), [](const auto& r) { return static_cast<bool>(r); }));
}

void CombatUI::ShowLevelMissing() {
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowMessage("关卡数据缺失，无法开始本关");
  // The two seconds leave time to read the message. The level is left even if there was no UI
  // manager to show it.
  engine::Tween::DelayedCall(2.0f, [] { CombatManager::LeaveLevel(); }).SetLink(GetGameObject());
}

// The id travels as an int in the first parameter, which is what the dialog's any_cast expects;
// another type would be ignored there.
void CombatUI::OpenSuccessDialog(bool withReward, int configId) {
  if (Framework::UIManager* manager = Framework::UIManager::Instance())
    manager->ShowUI(withReward ? Framework::UIPath::CombatSuccessDialog : Framework::UIPath::CombatSuccessNotDialog,
                    Framework::UIParams{std::any(configId)});
}

// Cancel is tried first and ends the method when it was pressed, so one key press cannot both
// cancel a prop and pause.
void CombatUI::OnBackKey() {
  if (PressIfTappable(m_BtnCancel ? m_BtnCancel->GetButton() : nullptr)) return;
  PressIfTappable(m_BtnPause ? m_BtnPause->GetButton() : nullptr);
}

void CombatUI::OnPauseBtn() {
  // The state is set before the dialog opens, so the level is already paused when it appears.
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) logical->m_GameStateEnum = CombatGameStateEnum::Pause;
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowUI(Framework::UIPath::CombatPauseDialog, {});
}

// Leaves the bars alone; the prop controller decides what cancelling does.
void CombatUI::OnCancelPropBtn() {
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) logical->m_PropController->CancelUseProp();
}

void CombatUI::OnGmBtn() {
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowUI(Framework::UIPath::CombatGmUI, {});
}

// Gives null both for a type without an item and for an item that has been destroyed.
CombatPropItem* CombatUI::GetPropItem(PropTypeEnum type) const {
  auto it = m_PropItemDict.find(type);
  return it != m_PropItemDict.end() ? it->second.Get() : nullptr;
}

// The items stop listening here, so count events do not reach a closed panel; the next OnShow
// fills the map again.
void CombatUI::OnClose(engine::SequenceHandle* sequence) {
  UIBase::OnClose(sequence);
  for (auto& [type, item] : m_PropItemDict)
    if (CombatPropItem* p = item.Get()) p->OnRecycle();
  m_PropItemDict.clear();
}

}  // namespace meowt
