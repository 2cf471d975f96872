/*
 * Shows one decoration's cell in the atlas and opens its info dialog on a press. Init stores the
 * id and wires the button, and RefreshView derives the looks from the table, the ownership and the
 * saved equipment. Calling Init again with another id reuses the cell.
 */
#include "decoration/atlas/AtlasDecorateItem.h"

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/atlas/AtlasDialogBase.h"
#include "engine/assets/FieldBinder.h"
#include "framework/ui/UIPath.h"
#include "tables/DataTableManager.h"

namespace meowt {

void AtlasDecorateItem::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgBg", m_ImgBg);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_CtnSelect", m_CtnSelect);
  b.Field("m_CtnLock", m_CtnLock);
}

void AtlasDecorateItem::Init(const std::string& id) {
  m_Id = id;
  if (ButtonTouchEffect* button = m_BtnClick.Get()) {
    // Reuse calls Init again on the same button, so old handlers go first and one press opens one
    // dialog.
    button->RemoveAllListeners();
    const engine::Ref<AtlasDecorateItem> self(this);
    button->AddListener(
        [self] {
          if (AtlasDecorateItem* item = self.Get()) item->OnClickBtn();
        },
        true, true, false);
  }
  RefreshView();
}

void AtlasDecorateItem::RefreshView() {
  m_TableDecorate = Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(m_Id);
  // An id without a row falls back to type None and gets no icon, and the refresh still completes.
  const Table::DecorateTypeEnum type = m_TableDecorate ? m_TableDecorate->DecorateType : Table::DecorateTypeEnum::None;
  m_IsUnLock = DecorateFunc::IsUnlock(m_Id, type);
  if (engine::Image* icon = m_ImgIcon.Get()) {
    const auto sprite = m_TableDecorate ? LoadAtlasSprite(m_TableDecorate->IconPath) : nullptr;
    icon->SetSprite(sprite);
    // Hides the image when there is no sprite, and shows it again when a reused cell gets a valid
    // one.
    icon->GetGameObject()->SetActive(sprite != nullptr);
  }
  // The decorate screen saves or discards its changes before it opens the atlas, so the
  // saved equipment is the one being worn here.
  m_IsSelect = m_IsUnLock && !m_Id.empty() && DecorateDataModule::GetEquippedId(type) == m_Id;
  if (m_ImgBg) m_ImgBg->GetGameObject()->SetActive(m_IsUnLock);
  if (m_CtnLock) m_CtnLock->SetActive(!m_IsUnLock);
  if (m_CtnSelect) m_CtnSelect->SetActive(m_IsSelect);
}

void AtlasDecorateItem::OnClickBtn() { OpenAtlasPanel(Framework::UIPath::DecorateInfoDialog, m_Id); }

}  // namespace meowt
