/*
 * Draws one avatar cell and turns taps into a choice held by the owning dialog. Init stores the
 * id, wires the button, paints the cell and then subscribes to red-point changes; Recycle ends the
 * subscription. The chosen id lives in the dialog, and the cell's own selected flag is a copy that
 * is refreshed when another cell takes over.
 */
#include "profile/HeadItem.h"

#include "decoration/DecorateFunc.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "engine/tween/Tween.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "profile/HeadSetSelectDialog.h"
#include "tables/DataTableManager.h"

namespace meowt {

void HeadItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_ImgLock", m_ImgLock);
  b.Field("m_ImgSelect", m_ImgSelect);
  b.Field("m_ImgRed", m_ImgRed);
  b.Field("m_LockedTip", m_LockedTip);
}

void HeadItem::Init(const std::string& id, HeadSetSelectDialog* headSetSelectDialog) {
  m_Id = id;
  m_HeadSetSelectDialog = headSetSelectDialog;
  InitBtn();
  RefreshView();
  InitEvent();
}

void HeadItem::InitBtn() {
  ButtonTouchEffect* button = m_BtnClick.Get();
  if (button == nullptr) return;
  const engine::Ref<HeadItem> self(this);
  // Clearing first keeps a repeated Init from stacking handlers, which would run one tap several
  // times. The handler checks its Ref, so a tap arriving after the item is gone does nothing.
  button->RemoveAllListeners();
  button->AddListener(
      [self] {
        if (HeadItem* item = self.Get()) item->OnClickBtn();
      },
      true, true, false);
}

void HeadItem::InitEvent() {
  // The flag pairs each add with one removal: Init may run twice without a double subscription,
  // and Recycle may run from both the dialog and OnDestroy.
  if (m_Listening) return;
  Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &HeadItem::RefreshRedPoint));
  m_Listening = true;
}

void HeadItem::RemoveEvent() {
  if (!m_Listening) return;
  Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &HeadItem::RefreshRedPoint));
  m_Listening = false;
}

void HeadItem::Recycle() { RemoveEvent(); }

void HeadItem::SetSelectFrame(bool shown) {
  if (engine::GameObject* frame = m_ImgSelect.Get()) frame->SetActive(shown);
}

void HeadItem::RefreshView() {
  m_TableDecorate = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(m_Id);
  m_IsUnLock = DecorateFunc::IsUnlock(m_Id, Table::DecorateTypeEnum::Head);
  m_IsSelect = false;
  if (engine::Image* icon = m_ImgIcon.Get()) {
    auto sprite = m_TableDecorate ? DecorateFunc::GetIconById(m_Id, Table::DecorateTypeEnum::Head) : nullptr;
    // Read before the sprite is moved away below. An id with no table row or no sprite hides the
    // icon object.
    const bool has = sprite != nullptr;
    icon->SetSprite(std::move(sprite));
    icon->GetGameObject()->SetActive(has);
  }
  if (engine::GameObject* lock = m_ImgLock.Get()) lock->SetActive(!m_IsUnLock);
  // A locked avatar does not get the frame here, even when its id equals the dialog's choice.
  if (m_IsUnLock)
    RefreshSelectState();
  else
    SetSelectFrame(false);
  RefreshRedPoint();
}

void HeadItem::RefreshSelectState() {
  const HeadSetSelectDialog* dialog = m_HeadSetSelectDialog.Get();
  m_IsSelect = dialog != nullptr && dialog->m_SelectHeadId == m_Id;
  SetSelectFrame(m_IsSelect);
}

void HeadItem::RefreshRedPoint() {
  if (engine::GameObject* red = m_ImgRed.Get()) red->SetActive(RedPointManager::Instance().IsDecorateRed(m_Id));
}

void HeadItem::OnClickBtn() {
  if (!m_IsUnLock) {
    // Nothing is chosen, but the player learns why: a toast, and the lock nods.
    if (Framework::UIManager* ui = Framework::UIManager::Instance(); ui != nullptr && !m_LockedTip.empty()) ui->ShowMessage(m_LockedTip);
    if (engine::GameObject* lock = m_ImgLock.Get()) {
      // Ends a nod still running, so quick taps do not pile punches on the same lock.
      engine::Tween::KillTweensOf(lock, true);
      engine::Tween::PunchScale(lock, {0.15f, 0.15f, 0}, 0.3f).SetLink(lock);
    }
    return;
  }
  // Looking at a new avatar is enough to clear its dot, chosen or not.
  RedPointDataModule::RemoveDecorateId(m_Id);
  if (m_IsSelect) return;
  m_IsSelect = true;
  HeadSetSelectDialog* dialog = m_HeadSetSelectDialog.Get();
  // The dialog must move its choice before the save button is refreshed. Going from 9001 to 9002,
  // it stores 9002, cell 9001 compares itself with that and drops its frame, and
  // RefreshSaveBtnState then compares 9002 with the saved avatar.
  if (dialog != nullptr) dialog->SwitchLastSelectDecorateItemState(m_Id);
  SetSelectFrame(true);
  if (dialog != nullptr) dialog->RefreshSaveBtnState();
}

}  // namespace meowt
