/*
 * Runs the avatar picker: it copies the saved avatar id into a working choice, builds the cells
 * over several frames, and writes the choice back only on save. Cells report taps here, and both
 * the save button's look and the question on leaving come from comparing the choice with the saved
 * id. The build-up coroutine fills the cell list, so the list is cleared only after the coroutine
 * is stopped.
 */
#include "profile/HeadSetSelectDialog.h"

#include <functional>

#include "decoration/DecorateFunc.h"
#include "engine/assets/FieldBinder.h"
#include "engine/assets/Prefab.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIPath.h"
#include "platform/MainEvent.h"
#include "player/PlayerDataModule.h"
#include "profile/HeadItem.h"

namespace meowt {

namespace {
// Seconds between two items appearing.
constexpr float kItemInterval = 0.1f;
}  // namespace

void HeadSetSelectDialog::BindFields(engine::FieldBinder& b) {
  ProfileDialogBase::BindFields(b);
  b.Field("m_ListHead", m_ListHead);
  b.Field("m_HeadItemPrefab", m_HeadItemPrefab);
  b.Field("m_BtnSave", m_BtnSave);
  b.Field("m_ImgOn", m_ImgOn);
  b.Field("m_ImgOff", m_ImgOff);
}

void HeadSetSelectDialog::OnShow(const Framework::UIParams& param) {
  ProfileDialogBase::OnShow(param);
  const engine::Ref<HeadSetSelectDialog> self(this);
  InitCloseGuard([self] {
    if (HeadSetSelectDialog* d = self.Get()) d->OnCloseBtn();
  });
  if (ButtonTouchEffect* save = m_BtnSave.Get()) {
    save->RemoveAllListeners();
    save->AddListener(
        [self] {
          if (HeadSetSelectDialog* d = self.Get()) d->OnSaveBtn();
        },
        true, true, false);
  }
  RefreshUI();
}

void HeadSetSelectDialog::RefreshUI() {
  m_SelectHeadId = PlayerDataModule::HeadId();
  std::vector<std::string> ids = DecorateFunc::GetDecorateIdListsByType(Table::DecorateTypeEnum::Head);
  DecorateFunc::SortDecorateIdListsByType(ids, Table::DecorateTypeEnum::Head);
  ClearItems(true);
  m_ShowDecorateItemCoroutine = StartRoutine(ShowDecorateItem(std::move(ids)));
  RefreshSaveBtnState();
}

// The ids are taken by value so that they live in the coroutine's frame; a reference would dangle
// after a suspension, once RefreshUI has returned.
engine::Routine HeadSetSelectDialog::ShowDecorateItem(std::vector<std::string> listsByType) {
  engine::GameObject* list = m_ListHead ? m_ListHead->GetContent() : nullptr;
  if (list == nullptr || !m_HeadItemPrefab) co_return;
  // The ids of the items built, in the items' order (a template without its component
  // builds nothing).
  std::vector<std::string> ids;
  for (const std::string& id : listsByType) {
    engine::GameObject* go = engine::Prefab::Clone(m_HeadItemPrefab.Get(), list);
    HeadItem* item = go != nullptr ? go->GetComponent<HeadItem>() : nullptr;
    if (item == nullptr) {
      if (go != nullptr) engine::GameObject::Destroy(go);
      continue;
    }
    go->SetActive(false);
    m_ListHeadItemList.emplace_back(item);
    // Pushed together with the item, so one index serves both vectors. If the second of three ids
    // A, B, C gives no cell, both hold A and C, and index 1 is C in each.
    ids.push_back(id);
    co_await engine::NextFrame{};
  }
  for (std::size_t i = 0; i < m_ListHeadItemList.size(); ++i) {
    HeadItem* item = m_ListHeadItemList[i].Get();
    if (item == nullptr) continue;
    item->GetGameObject()->SetActive(true);
    item->Init(ids[i], this);
    // Cells appear 0.1 s apart, so the twentieth shows about 1.9 s after the first.
    co_await engine::WaitSeconds{kItemInterval};
  }
}

void HeadSetSelectDialog::SwitchLastSelectDecorateItemState(const std::string& id) {
  const std::string last = m_SelectHeadId;
  // A record without an avatar still takes the new choice, so that saving can store it.
  m_SelectHeadId = id;
  if (last.empty()) return;
  // The choice has already moved, because RefreshSelectState reads it. A cell still waiting for
  // Init has an empty id and is not matched; it reads the current choice when its Init runs.
  for (const engine::Ref<HeadItem>& ref : m_ListHeadItemList) {
    HeadItem* item = ref.Get();
    if (item != nullptr && item->GetId() == last) {
      item->RefreshSelectState();
      break;
    }
  }
}

void HeadSetSelectDialog::RefreshSaveBtnState() {
  const bool changed = m_SelectHeadId != PlayerDataModule::HeadId();
  if (engine::GameObject* on = m_ImgOn.Get()) on->SetActive(changed);
  if (engine::GameObject* off = m_ImgOff.Get()) off->SetActive(!changed);
}

void HeadSetSelectDialog::OnSaveBtn() {
  if (m_SelectHeadId != PlayerDataModule::HeadId())
    OnSaveAction();
  else
    CloseSelfUI();
}

void HeadSetSelectDialog::OnSaveAction() {
  PlayerDataModule::SetHeadId(m_SelectHeadId);
  // Broadcast after storing, so a listener that reads HeadId gets the new avatar.
  Framework::EventCenter::Broadcast(MainEvent::ChangeHead);
  CloseSelfUI();
}

void HeadSetSelectDialog::OnCancelAction() { CloseSelfUI(); }

void HeadSetSelectDialog::OnCloseBtn() {
  if (m_SelectHeadId == PlayerDataModule::HeadId()) {
    CloseSelfUI();
    return;
  }
  const engine::Ref<HeadSetSelectDialog> self(this);
  // Declared as std::function because the hint casts to exactly that type and would ignore a bare
  // lambda; cancel goes first, save second.
  const std::function<void()> cancel = [self] {
    if (HeadSetSelectDialog* d = self.Get()) d->OnCancelAction();
  };
  const std::function<void()> save = [self] {
    if (HeadSetSelectDialog* d = self.Get()) d->OnSaveAction();
  };
  OpenPanel(Framework::UIPath::HeadSaveHintDialog, {cancel, save});
}

void HeadSetSelectDialog::ClearItems(bool destroyObjects) {
  // The routine must stop first, or it could resume and append to, or index into, the list being
  // emptied.
  m_ShowDecorateItemCoroutine.Stop();
  for (const engine::Ref<HeadItem>& ref : m_ListHeadItemList) {
    if (HeadItem* item = ref.Get()) {
      item->Recycle();
      if (destroyObjects) engine::GameObject::Destroy(item->GetGameObject());
    }
  }
  m_ListHeadItemList.clear();
}

void HeadSetSelectDialog::OnClose(engine::SequenceHandle* sequence) {
  ProfileDialogBase::OnClose(sequence);
  // The items stay drawn while the close animation plays; they go with the panel.
  ClearItems(false);
}

void HeadSetSelectDialog::OnDestroy() {
  // Covers destruction without an earlier OnClose; after one, the list is empty and no item is
  // recycled twice.
  ClearItems(false);
  ProfileDialogBase::OnDestroy();
}

}  // namespace meowt
