/*
 * Adds a reward and the tutorial to the shared success dialog. The base's OnShow reads the level
 * id and calls RefreshReward, which looks up the level's decoration; only then is a running
 * tutorial advanced. Closing either leaves the level or advances the tutorial once more.
 */
#include "puzzle_view/CombatSuccessDialog.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "puzzle/CombatManager.h"
#include "puzzle/ICombatHost.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableLevel.h"

namespace meowt {

void CombatSuccessDialog::BindFields(engine::FieldBinder& b) {
  CombatSuccessDialogBase::BindFields(b);
  b.Field("m_LabelGet", m_LabelGet);
  b.Field("m_ImgIcon", m_ImgIcon);
}

namespace {
// Asks HasInstance first, so looking for the host does not touch Instance when no manager exists.
ICombatHost* Host() { return CombatManager::HasInstance() ? CombatManager::Instance().GetHost() : nullptr; }
}  // namespace

void CombatSuccessDialog::OnShow(const Framework::UIParams& param) {
  CombatSuccessDialogBase::OnShow(param);
  if (ICombatHost* host = Host(); host != nullptr && !host->IsGuideComplete()) host->AdvanceGuide();
}

// Does not call the base version, which would leave the level even during the tutorial. With no
// host the tutorial counts as complete, so the player can still get out.
void CombatSuccessDialog::OnCloseBtn() {
  if (!IsCloseEnabled()) return;
  CloseSelfUI();
  ICombatHost* host = Host();
  if (host == nullptr || host->IsGuideComplete()) {
    CombatManager::LeaveLevel();
  } else {
    host->AdvanceGuide();
  }
}

// Both parts are hidden first, so a missing level row, a RewardId of 0 or an unknown decoration
// leaves no earlier reward visible.
void CombatSuccessDialog::RefreshReward() {
  if (m_LabelGet) m_LabelGet->GetGameObject()->SetActive(false);
  if (m_ImgIcon) m_ImgIcon->GetGameObject()->SetActive(false);
  const auto level = Table::DataTableManager::Inst().GetDataTableByID<Table::TableLevel>(std::to_string(m_levelId));
  const int r = level ? level->RewardId : 0;
  const auto decorate = r > 0 ? Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(std::to_string(r)) : nullptr;
  if (!decorate) return;
  if (m_LabelGet) {
    m_LabelGet->SetText("获得：" + decorate->DecorateName);
    m_LabelGet->GetGameObject()->SetActive(true);
  }
  if (m_ImgIcon) {
    // The icon object is shown even if no sprite loads; it then keeps the sprite it had.
    if (engine::Assets::Exists(decorate->IconPath))
      if (auto sprite = engine::Assets::Load<engine::Sprite>(decorate->IconPath)) m_ImgIcon->SetSprite(sprite);
    m_ImgIcon->GetGameObject()->SetActive(true);
  }
}

}  // namespace meowt
