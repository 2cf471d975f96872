/*
 * Drives one reusable list entry that shows a decoration and toggles it in the working equipment
 * of DecorateManager. Init binds an id and its table row, and the refresh methods derive the lock,
 * selection and red-point marks from the shared state. A press changes the working record first
 * and then informs the screen and the ChangeDecorate listeners; the saved equipment is not touched
 * here. Recycle unbinds the entry until the next Init.
 */
#include "decoration/DecorateItem.h"

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "decoration/DecorateManager.h"
#include "decoration/DecorateUI.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "framework/asset/AddressableManager.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

using Table::DecorateTypeEnum;

void DecorateItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgBg", m_ImgBg);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_CtnSelect", m_CtnSelect);
  b.Field("m_CtnLock", m_CtnLock);
  b.Field("m_ImgRedPoint", m_ImgRedPoint);
}

void DecorateItem::Init(const std::string& id, DecorateUI* ui) {
  m_Id = id;
  m_DecorateUI = ui;
  m_TableDecorate = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(id);
  if (ButtonTouchEffect* button = m_BtnClick.Get()) {
    // A reused entry still carries the listener of its last Init; a second one would run
    // OnClickBtn twice per press, and the second run would undo the first.
    button->RemoveAllListeners();
    engine::Ref<DecorateItem> self(this);
    button->AddListener(
        [self] {
          if (DecorateItem* item = self.Get()) item->OnClickBtn();
        },
        true, true, false);
  }
  // The flag keeps a single registration when Init runs again without a Recycle in between.
  if (!m_Listening) {
    Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &DecorateItem::RefreshRedPoint));
    m_Listening = true;
  }
  RefreshView();
}

// May run twice, as OnDestroy calls it again after the list did: the flag makes the second removal
// a no-op. The cleared id also makes OnClickBtn ignore presses until the next Init.
void DecorateItem::Recycle() {
  if (m_Listening) {
    Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &DecorateItem::RefreshRedPoint));
    m_Listening = false;
  }
  m_Id.clear();
  m_TableDecorate.reset();
}

DecorateTypeEnum DecorateItem::GetDecorateType() const { return m_TableDecorate ? m_TableDecorate->DecorateType : DecorateTypeEnum::None; }

void DecorateItem::RefreshView() {
  const DecorateTypeEnum type = GetDecorateType();
  // Must be settled before RefreshSelectState below, which never marks a locked entry as selected.
  m_IsUnLock = !m_Id.empty() && DecorateFunc::IsUnlock(m_Id, type);
  if (engine::Image* icon = m_ImgIcon.Get()) {
    const std::string path = m_TableDecorate ? m_TableDecorate->IconPath : std::string();
    icon->SetSprite(path.empty() ? nullptr : Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(path));
    // A locked decoration shows greyed out under its lock.
    icon->SetColor(m_IsUnLock ? engine::Color::FromHex(0xFFFFFF) : engine::Color::FromHex(0xB8B2AA));
  }
  if (engine::Image* bg = m_ImgBg.Get()) bg->GetGameObject()->SetActive(m_IsUnLock);
  if (engine::GameObject* lock = m_CtnLock.Get()) lock->SetActive(!m_IsUnLock);
  RefreshSelectState();
  RefreshRedPoint();
}

void DecorateItem::RefreshSelectState() {
  m_IsSelect = m_IsUnLock && !m_Id.empty() &&
               DecorateFunc::GetDecorateIdByType(DecorateManager::Instance().m_DecorateData, GetDecorateType()) == m_Id;
  if (engine::GameObject* select = m_CtnSelect.Get()) select->SetActive(m_IsSelect);
}

void DecorateItem::RefreshRedPoint() {
  if (engine::GameObject* red = m_ImgRedPoint.Get()) red->SetActive(RedPointManager::Instance().IsDecorateRed(m_Id));
}

void DecorateItem::OnClickBtn() {
  if (m_Id.empty()) return;
  if (!m_IsUnLock) {
    if (Framework::UIManager* ui = Framework::UIManager::Instance()) ui->ShowMessage(LockedText);
    return;
  }
  // Runs before the colour check further down, so pressing a selected colour still clears its new
  // mark.
  RedPointDataModule::RemoveDecorateId(m_Id);
  const DecorateTypeEnum type = GetDecorateType();
  DecorateData& working = DecorateManager::Instance().m_DecorateData;
  if (m_IsSelect) {
    // The cat cannot be taken away: a selected colour stays as it is.
    if (type == DecorateTypeEnum::Color) return;
    // Pressing a selected entry takes it off: a background falls back to "1001", an action to
    // "2001", and a furniture type to an empty id.
    DecorateFunc::SetDecorateId(working, type, DecorateDataModule::GetDecorateDefaultId(type));
  } else {
    DecorateFunc::SetDecorateId(working, type, m_Id);
  }
  // The id is read back after the change, so the screen receives the default or empty id when this
  // press took the decoration off.
  if (DecorateUI* ui = m_DecorateUI.Get()) ui->SwitchLastSelectDecorateItemState(DecorateFunc::GetDecorateIdByType(working, type));
  RefreshSelectState();
  // Listeners that read the working record must find the new id, so the broadcast comes after the
  // change.
  Framework::EventCenter::Broadcast(DecorateEvent::ChangeDecorate, type);
  if (DecorateUI* ui = m_DecorateUI.Get()) ui->RefreshSaveBtnState();
}

}  // namespace meowt
