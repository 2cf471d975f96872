#include "home/RemoveAdsDialog.h"

#include <algorithm>
#include <cstdint>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "framework/asset/AddressableManager.h"
#include "framework/event/EventCenter.h"
#include "framework/log/LogManager.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableGlobalParams.h"

namespace meowt {

namespace {

// The claim caption's edge on the orange button and on the grey one.
constexpr std::uint32_t kClaimEdge = 0xE07B1F;
constexpr std::uint32_t kLockedEdge = 0x948D84;

int GlobalParam(const char* id) {
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableGlobalParams>(id);
  return row ? row->m_Param : 0;
}

}  // namespace

void RemoveAdsDialog::BindFields(engine::FieldBinder& b) {
  RewardDialogBase::BindFields(b);
  b.Field("m_SliderBar", m_SliderBar);
  b.Field("m_LabelCount", m_LabelCount);
  b.Field("m_LabelTime", m_LabelTime);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgClick", m_ImgClick);
}

std::string RemoveAdsDialog::FormatWindow(engine::DateTime start, int days) {
  // The offer's start is kept at the largest time until its first level is passed.
  if (start.Ticks() >= engine::DateTime::MaxValue().Ticks()) return NotStartedText;
  return start.Format(TimePattern) + "-" + start.AddDays(days).Format(TimePattern);
}

bool RemoveAdsDialog::CanClaim() { return !CombatDataModule::RemoveAdsIsGetReward() && CombatDataModule::IsEnoughGetRemoveAdsReward(); }

void RemoveAdsDialog::OnShow(const Framework::UIParams& param) {
  RewardDialogBase::OnShow(param);
  const int needed = GlobalParam("1006");
  const int watched = std::clamp(CombatDataModule::RewardedVideoCount(), 0, std::max(needed, 0));
  // A table without the parameter shows an empty bar rather than dividing by zero.
  m_Fraction = needed > 0 ? static_cast<float>(watched) / static_cast<float>(needed) : 0.0f;
  if (engine::GameObject* bar = m_SliderBar.Get()) {
    engine::Vec2 size = bar->GetRect().GetSizeDelta();
    size.x = m_Fraction * BarWidth;
    bar->GetRect().SetSizeDelta(size);
    bar->SetActive(m_Fraction > 0);
  }
  if (m_LabelCount) m_LabelCount->SetText(std::to_string(watched) + " / " + std::to_string(needed));
  if (m_LabelTime) m_LabelTime->SetText(FormatWindow(CombatDataModule::RemoveAdsStartTime(), GlobalParam("1007")));
  const bool claimable = CanClaim();
  SetInteractable(m_BtnClick.Get(), claimable);
  if (engine::Image* image = m_ImgClick.Get()) {
    // The locked look is the kit's grey button (a tint of the orange one reads brown); its
    // caption's edge follows, as on the other grey buttons.
    if (auto sprite = Framework::AddressableManager::Instance().LoadResource<engine::Sprite>(claimable ? ClaimSprite : LockedSprite))
      image->SetSprite(std::move(sprite));
    image->SetColor(engine::Color{1, 1, 1, 1});
    if (engine::Label* caption = image->GetGameObject()->GetComponentInChildren<engine::Label>(true))
      caption->SetOutline(engine::Color::FromHex(claimable ? kClaimEdge : kLockedEdge, 0.8f), caption->GetOutlineWidth());
  }
  engine::Ref<RemoveAdsDialog> self(this);
  if (ButtonTouchEffect* click = m_BtnClick.Get()) {
    click->AddListener([self] {
      if (RemoveAdsDialog* d = self.Get()) d->OnClickClaim();
    });
  }
}

void RemoveAdsDialog::OnClickClaim() {
  // The button is locked when nothing is earned; this guards a press that slipped through
  // (a cached panel, a second press before the close).
  if (!CanClaim()) {
    Framework::LogManager::LogWarning("去广告奖励尚未达成或已领取，忽略本次领取");
    return;
  }
  CombatDataModule::SetRemoveAdsIsGetReward(true);
  Framework::EventCenter::Broadcast(RewardTakenEvent);
  CloseSelfUI();
}

}  // namespace meowt
