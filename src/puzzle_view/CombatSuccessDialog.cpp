#include "puzzle_view/CombatSuccessDialog.h"

#include <any>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioManager.h"
#include "puzzle/CombatManager.h"
#include "puzzle/core/CombatTool.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableLevel.h"

namespace meowt {

void CombatSuccessDialog::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_LabelTime", m_LabelTime);
  b.Field("m_LabelGet", m_LabelGet);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_LabelContinue", m_LabelContinue);
}

void CombatSuccessDialog::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  if (!param.empty())
    if (const int* id = std::any_cast<int>(&param[0])) m_levelId = *id;
  Framework::AudioManager::Instance().PlayAudioEffect("sound_win.ogg");
  RefreshUI();
}

void CombatSuccessDialog::RefreshUI() {
  if (engine::Button* close = m_BtnClose.Get()) {
    close->SetInteractable(false);
    if (!m_Wired) {
      engine::Ref<CombatSuccessDialog> self(this);
      close->GetOnClick().AddListener([self] {
        if (CombatSuccessDialog* d = self.Get()) d->OnCloseBtn();
      });
      m_Wired = true;
    }
  }
  float time = 0;
  if (CombatLogicalController* logical = CombatManager::Instance().GetLogical()) time = logical->m_StatisticsController->m_TotalTime;
  if (m_LabelTime) m_LabelTime->SetText("用时：" + CombatTool::FormatTimeChinese(time));
  if (m_LabelGet) m_LabelGet->GetGameObject()->SetActive(false);
  if (m_ImgIcon) m_ImgIcon->GetGameObject()->SetActive(false);
  const auto level = Table::DataTableManager::Inst().GetDataTableByID<Table::TableLevel>(std::to_string(m_levelId));
  const int r = level ? level->RewardId : 0;
  const auto decorate = r > 0 ? Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(std::to_string(r)) : nullptr;
  if (decorate) {
    if (m_LabelGet) {
      m_LabelGet->SetText("获得：" + decorate->DecorateName);
      m_LabelGet->GetGameObject()->SetActive(true);
    }
    if (m_ImgIcon) {
      if (engine::Assets::Exists(decorate->IconPath))
        if (auto sprite = engine::Assets::Load<engine::Sprite>(decorate->IconPath)) m_ImgIcon->SetSprite(sprite);
      m_ImgIcon->GetGameObject()->SetActive(true);
    }
  }
  if (m_LabelContinue) m_LabelContinue->GetGameObject()->SetActive(false);
  engine::Ref<CombatSuccessDialog> self(this);
  engine::Tween::DelayedCall(0.5f, [self] {
    CombatSuccessDialog* d = self.Get();
    if (d == nullptr) return;
    if (engine::Label* label = d->m_LabelContinue.Get()) {
      label->GetGameObject()->SetActive(true);
      engine::Tween::ScaleTo(label->GetGameObject(), 1.08f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    }
    if (engine::Button* close = d->m_BtnClose.Get()) close->SetInteractable(true);
  }).SetLink(GetGameObject());
}

void CombatSuccessDialog::OnCloseBtn() {
  if (!IsCloseEnabled()) return;
  CloseSelfUI();
  CombatManager::LeaveLevel();
}

}  // namespace meowt
