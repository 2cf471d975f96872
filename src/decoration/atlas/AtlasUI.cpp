/*
 * Builds the collection panel and keeps its two lists filled. OnShow wires the buttons and the
 * red-point listener, then makes the type buttons before choosing a tab, because choosing one
 * marks a type button as selected. SetTab only switches containers and button looks; the tab
 * handlers then start the routines that fill the lists across frames. Decoration entries are a
 * pool refilled for each type, while group entries are made once and kept. The selected tab and
 * type double as guards, so choosing what is already shown starts nothing.
 */
#include "decoration/atlas/AtlasUI.h"

#include "decoration/DecorateFunc.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "decoration/atlas/AtlasDecorateGroupItem.h"
#include "decoration/atlas/AtlasDecorateItem.h"
#include "decoration/atlas/AtlasDecorateTypeItem.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorateGroup.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Makes one entry of a list from its template, hidden, under `parent`; null (logged) when the
// template is missing or has no T.
template <class T>
T* MakeEntry(const engine::Ref<engine::GameObject>& prefab, engine::GameObject* parent, const char* what) {
  // A list without its ScrollRect arrives here as a null parent through ContentOf and ends in the
  // same logged null as a missing template.
  engine::GameObject* go = prefab && parent != nullptr ? engine::Prefab::Clone(prefab.Get(), parent) : nullptr;
  T* entry = go != nullptr ? go->GetComponent<T>() : nullptr;
  if (entry == nullptr) {
    Framework::LogManager::LogError(std::string("图鉴列表模板无法创建:") + what);
    // The clone already sits under the parent and no caller will get a pointer to it, so it has to
    // be destroyed here.
    if (go != nullptr) engine::GameObject::Destroy(go);
    return nullptr;
  }
  // The caller switches the entry on: type buttons and groups at once, decorations only when their
  // turn in the list comes.
  go->SetActive(false);
  return entry;
}

engine::GameObject* ContentOf(const engine::Ref<engine::ScrollRect>& list) { return list ? list->GetContent() : nullptr; }

}  // namespace

const std::vector<DecorateTypeEnum>& AtlasUI::AtlasTypes() {
  // Color has to stay in this list, since OnDecorateBtn selects it and would otherwise find no
  // button to mark.
  static const std::vector<DecorateTypeEnum> types = {DecorateTypeEnum::Color,    DecorateTypeEnum::House, DecorateTypeEnum::Toy,
                                                      DecorateTypeEnum::Scaffold, DecorateTypeEnum::Bowl,  DecorateTypeEnum::Water};
  return types;
}

void AtlasUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_CtnDecorate", m_CtnDecorate);
  b.Field("m_ListDecorate", m_ListDecorate);
  b.Field("m_AtlasDecorateItemPrefab", m_AtlasDecorateItemPrefab);
  b.Field("m_CtnDecorateType", m_CtnDecorateType);
  b.Field("m_BtnDecorTypePrefab", m_BtnDecorTypePrefab);
  b.Field("m_CtnGroup", m_CtnGroup);
  b.Field("m_ListDecorateGroup", m_ListDecorateGroup);
  b.Field("m_AtlasDecorateGroupItemPrefab", m_AtlasDecorateGroupItemPrefab);
  b.Field("m_BtnDecorate", m_BtnDecorate);
  b.Field("m_DecorateOn", m_DecorateOn);
  b.Field("m_DecorateOff", m_DecorateOff);
  b.Field("m_BtnGroup", m_BtnGroup);
  b.Field("m_GroupOn", m_GroupOn);
  b.Field("m_GroupOff", m_GroupOff);
  b.Field("m_CtnBtnUp", m_CtnBtnUp);
  b.Field("m_CtnBtnDown", m_CtnBtnDown);
  b.Field("m_ImgDecorateGroupRedPoint", m_ImgDecorateGroupRedPoint);
}

void AtlasUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  InitBtn();
  InitEvent();
  InitView();
}

void AtlasUI::InitBtn() {
  // The handlers hold a Ref and look the panel up at press time, so a press that finds it gone
  // does nothing.
  const engine::Ref<AtlasUI> self(this);
  const auto wire = [](ButtonTouchEffect* button, std::function<void()> press) {
    if (button == nullptr) return;
    // Clearing first keeps a second OnShow on the same panel from making one press run its handler
    // twice.
    button->RemoveAllListeners();
    button->AddListener(std::move(press), true, true, false);
  };
  wire(m_BtnClose.Get(), [self] {
    if (AtlasUI* ui = self.Get()) ui->CloseSelfUI();
  });
  wire(m_BtnDecorate.Get(), [self] {
    if (AtlasUI* ui = self.Get()) ui->OnDecorateBtn();
  });
  wire(m_BtnGroup.Get(), [self] {
    if (AtlasUI* ui = self.Get()) ui->OnGroupBtn();
  });
}

void AtlasUI::InitEvent() {
  // The flag keeps one registration per panel, however often OnShow runs, and tells StopListening
  // whether there is one to remove.
  if (m_Listening) return;
  Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &AtlasUI::RefreshRedPoint));
  m_Listening = true;
}

void AtlasUI::InitView() {
  if (m_DicDecorateTypeBtn.empty()) {
    for (DecorateTypeEnum type : AtlasTypes()) {
      auto* button = MakeEntry<AtlasDecorateTypeItem>(m_BtnDecorTypePrefab, m_CtnDecorateType.Get(), "AtlasDecorateTypeItem");
      // The other types use the same template and parent, so the loop ends at the first failure
      // and does not log it six times.
      if (button == nullptr) break;
      button->GetGameObject()->SetActive(true);
      button->Init(this, type);
      m_DicDecorateTypeBtn[type] = button;
    }
  }
  // Must follow the loop above: it selects Color, and the mark is set through the button stored in
  // the map.
  OnDecorateBtn();
  RefreshRedPoint();
}

void AtlasUI::SetTab(int index) {
  m_SelectAtlasIndex = index;
  // Any index other than 1 is laid out as the groups tab.
  const bool decorate = index == 1;
  SetShown(m_CtnDecorate, decorate);
  SetShown(m_CtnGroup, !decorate);
  SetShown(m_DecorateOn, decorate);
  SetShown(m_DecorateOff, !decorate);
  SetShown(m_GroupOn, !decorate);
  SetShown(m_GroupOff, decorate);
  // The chosen tab is drawn in front of the other, where the two overlap.
  engine::GameObject* chosen =
      decorate ? (m_BtnDecorate ? m_BtnDecorate->GetGameObject() : nullptr) : (m_BtnGroup ? m_BtnGroup->GetGameObject() : nullptr);
  engine::GameObject* other =
      decorate ? (m_BtnGroup ? m_BtnGroup->GetGameObject() : nullptr) : (m_BtnDecorate ? m_BtnDecorate->GetGameObject() : nullptr);
  // The two moves are checked separately, so a missing button or holder leaves only that button
  // where it was.
  if (chosen != nullptr && m_CtnBtnUp) {
    chosen->SetParent(m_CtnBtnUp.Get());
    chosen->SetAsFirstSibling();
  }
  if (other != nullptr && m_CtnBtnDown) other->SetParent(m_CtnBtnDown.Get());
}

void AtlasUI::OnDecorateBtn() {
  if (m_SelectAtlasIndex == 1) return;
  SetTab(1);
  // Coming back from the groups tab with House selected changes the list to Color; with Color
  // still selected this call returns at once and the list stays as it was.
  OnDecorateTypeBtn(DecorateTypeEnum::Color);
}

void AtlasUI::OnGroupBtn() {
  if (m_SelectAtlasIndex == 2) return;
  SetTab(2);
  RefreshGroup();
}

void AtlasUI::OnDecorateTypeBtn(DecorateTypeEnum type) {
  if (type == m_SelectedDecorateType) return;
  // The old button is found through m_SelectedDecorateType, so this must run before that field is
  // overwritten. On the first call the field is None, which has no button, and nothing is
  // deselected.
  if (const auto it = m_DicDecorateTypeBtn.find(m_SelectedDecorateType); it != m_DicDecorateTypeBtn.end())
    if (AtlasDecorateTypeItem* previous = it->second.Get()) previous->SetSelect(false);
  if (const auto it = m_DicDecorateTypeBtn.find(type); it != m_DicDecorateTypeBtn.end())
    if (AtlasDecorateTypeItem* next = it->second.Get()) next->SetSelect(true);
  m_SelectedDecorateType = type;
  std::vector<std::string> ids = DecorateFunc::GetDecorateIdListsByType(type);
  DecorateFunc::SortDecorateIdListsByType(ids, type);
  // Both routines would write to the same pool, so the old fill is stopped before the new one
  // starts; otherwise entries of the previous type could go on appearing among the new ones.
  m_ShowDecorateItemCoroutine.Stop();
  if (engine::ScrollRect* list = m_ListDecorate.Get()) list->SetVerticalNormalizedPosition(1);
  m_ShowDecorateItemCoroutine = StartRoutine(ShowDecorateItem(std::move(ids)));
}

// Takes the ids by value because the routine outlives the call that started it and reads them over
// many frames.
engine::Routine AtlasUI::ShowDecorateItem(std::vector<std::string> ids) {
  for (const engine::Ref<AtlasDecorateItem>& entry : m_ListDecorateItem)
    if (AtlasDecorateItem* item = entry.Get()) item->GetGameObject()->SetActive(false);
  // The pool only grows. With 8 entries made, a type with 5 ids makes none and leaves the last 3
  // hidden, while one with 12 ids makes 4 more over 4 frames. Each entry is stored before the
  // wait, so a routine stopped there loses none of them.
  while (m_ListDecorateItem.size() < ids.size()) {
    auto* item = MakeEntry<AtlasDecorateItem>(m_AtlasDecorateItemPrefab, ContentOf(m_ListDecorate), "AtlasDecorateItem");
    if (item == nullptr) break;
    m_ListDecorateItem.emplace_back(item);
    co_await engine::NextFrame{};
  }
  // Checks both sizes: the pool may be longer than the ids after a larger type, or shorter when an
  // entry could not be made.
  for (std::size_t i = 0; i < m_ListDecorateItem.size() && i < ids.size(); ++i) {
    AtlasDecorateItem* item = m_ListDecorateItem[i].Get();
    if (item == nullptr) continue;
    item->GetGameObject()->SetActive(true);
    item->Init(ids[i]);
    co_await engine::WaitSeconds{ItemInterval};
  }
}

void AtlasUI::RefreshGroup() {
  // Covers both a finished fill and one still running. If the first entry could not be made the
  // list is still empty, and the next visit to the tab tries again.
  if (!m_ListDecorateGroupItem.empty() || m_ShowDecorateGroupContinue.IsRunning()) return;
  m_ShowDecorateGroupContinue = StartRoutine(ShowDecorateGroup());
}

engine::Routine AtlasUI::ShowDecorateGroup() {
  const auto table = Table::DataTableManager::Inst().GetDataTable<Table::TableDecorateGroup>();
  if (!table) {
    Framework::LogManager::LogError("收藏组表不存在");
    co_return;
  }
  for (const auto& row : table->GetAllData()) {
    auto* entry =
        MakeEntry<AtlasDecorateGroupItem>(m_AtlasDecorateGroupItemPrefab, ContentOf(m_ListDecorateGroup), "AtlasDecorateGroupItem");
    if (entry == nullptr) co_return;
    entry->GetGameObject()->SetActive(true);
    entry->Init(row->ID);
    m_ListDecorateGroupItem.emplace_back(entry);
    co_await engine::NextFrame{};
  }
}

void AtlasUI::RefreshRedPoint() { SetShown(m_ImgDecorateGroupRedPoint, RedPointManager::Instance().IsDecorateGroupRed()); }

// Runs from both OnClose and OnDestroy, so it has to bear being called twice: the flag prevents a
// second removal, and the group entries are simply told again.
void AtlasUI::StopListening() {
  if (m_Listening) {
    Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &AtlasUI::RefreshRedPoint));
    m_Listening = false;
  }
  for (const engine::Ref<AtlasDecorateGroupItem>& entry : m_ListDecorateGroupItem)
    if (AtlasDecorateGroupItem* item = entry.Get()) item->StopListening();
}

void AtlasUI::OnClose(engine::SequenceHandle* sequence) {
  UIBase::OnClose(sequence);
  StopListening();
}

void AtlasUI::OnDestroy() {
  // Goes before the base teardown, and covers a panel destroyed without having been closed.
  StopListening();
  UIBase::OnDestroy();
}

}  // namespace meowt
