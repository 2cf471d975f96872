/*
 * Runs one prop button: it shows the player's count, starts the prop on a press and offers a way
 * to get one when none is left. The counts live in CombatDataModule, and RefreshUI reads them
 * again after a grant or when the event of this prop type arrives. With an empty count a press
 * leads from OnClickBtn to the offer dialog, whose action comes back to OnAdClick and, after the
 * video, to OnAdSuccess. OnRecycle needs the same prop type as Init, because the type selects the
 * event to stop listening to.
 */
#include "puzzle_view/CombatPropItem.h"

#include <any>
#include <functional>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "platform/ads/AdConst.h"
#include "platform/ads/GameAdManager.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatEvent.h"
#include "puzzle/CombatManager.h"

namespace meowt {

using Table::PropTypeEnum;

namespace {
// The event this button listens to for a prop type. Null stands for a type without one, and
// InitEvent and OnRecycle then leave the event centre alone.
const char* EventOf(PropTypeEnum type) {
  switch (type) {
    case PropTypeEnum::Clear: return CombatEvent::CombatEventChangeClearCount;
    case PropTypeEnum::Shuffle: return CombatEvent::CombatEventChangeShuffleCount;
    case PropTypeEnum::Grab: return CombatEvent::CombatEventChangeGrabCount;
    case PropTypeEnum::Flip: return CombatEvent::CombatEventChangeFlipCount;
    default: return nullptr;
  }
}
}  // namespace

void CombatPropItem::BindFields(engine::FieldBinder& binder) {
  binder.Field("m_Icon", m_Icon);
  binder.Field("m_BtnClick", m_BtnClick);
  binder.Field("m_CtnName", m_CtnName);
  binder.Field("m_CtnPropCount", m_CtnPropCount);
  binder.Field("m_LabelCount", m_LabelCount);
  binder.Field("m_CtnAd", m_CtnAd);
  binder.Field("m_CtnGuide", m_CtnGuide);
}

void CombatPropItem::Init(std::shared_ptr<const Table::TableProp> tableProp) {
  m_TableProp = std::move(tableProp);
  InitBtn();
  InitView();
  InitEvent();
  RefreshUI();
}

void CombatPropItem::InitBtn() {
  if (ButtonTouchEffect* button = m_BtnClick.Get()) {
    engine::Ref<CombatPropItem> self(this);
    button->AddListener(
        [self] {
          if (CombatPropItem* item = self.Get()) item->OnClickBtn();
        },
        true, true, false);
  }
}

void CombatPropItem::InitView() {
  // The children of m_CtnName are taken in the order of the enum values, with value 1 at index 0:
  // a type of value 3 shows child 2 and hides the others, and value 0 gives -1, which hides them
  // all.
  const int shown = static_cast<int>(GetPropType()) - 1;
  if (engine::GameObject* names = m_CtnName.Get())
    for (std::size_t i = 0; i < names->GetChildCount(); ++i) names->GetChild(i)->SetActive(static_cast<int>(i) == shown);
  if (m_Icon && m_TableProp && engine::Assets::Exists(m_TableProp->Icon)) {
    if (auto sprite = engine::Assets::Load<engine::Sprite>(m_TableProp->Icon)) m_Icon->SetSprite(sprite);
  }
}

void CombatPropItem::InitEvent() {
  const char* key = EventOf(GetPropType());
  // The flag keeps a repeated Init from adding the same listener twice.
  if (key == nullptr || m_Listening) return;
  Framework::EventCenter::AddListener(key, Framework::Callback<>(this, &CombatPropItem::OnPropChange));
  m_Listening = true;
}

void CombatPropItem::RefreshUI() {
  // Both nodes are hidden first and then one is shown: m_CtnAd for a count of 0 or less, the
  // number for 1 and up.
  if (m_CtnAd) m_CtnAd->SetActive(false);
  if (m_CtnPropCount) m_CtnPropCount->SetActive(false);
  const int count = CombatDataModule::GetPropCountByType(GetPropType());
  if (count <= 0) {
    if (m_CtnAd) m_CtnAd->SetActive(true);
  } else {
    if (m_CtnPropCount) m_CtnPropCount->SetActive(true);
    if (m_LabelCount) m_LabelCount->SetText(std::to_string(count));
  }
}

void CombatPropItem::OnPropChange() { RefreshUI(); }

void CombatPropItem::ShowGuide(bool isShow) {
  engine::GameObject* guide = m_CtnGuide.Get();
  if (guide == nullptr) return;
  // The loop below has no end of its own, so it is killed here both before a new start and when
  // the guide is hidden. Going back to y 250 gives each start the same swing, 250 to 180 and back,
  // 0.8 s each way.
  engine::Tween::KillTweensOf(guide);
  guide->GetRect().SetAnchoredPosition({0, 250});
  guide->SetActive(isShow);
  if (isShow) {
    engine::Tween::AnchorPosYTo(guide, 180, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
}

void CombatPropItem::OnClickBtn() {
  const PropTypeEnum type = GetPropType();
  // Without a manager or a level `logical` is null: a press then starts no prop, but the grant and
  // the offer below still work.
  CombatLogicalController* logical = CombatManager::HasInstance() ? CombatManager::Instance().GetLogical() : nullptr;
  // While another prop is in use the request is ignored, as the rules ignore it: no prop
  // starts, none is granted and no offer opens.
  if (logical != nullptr && logical->m_PropController->m_PropType != PropTypeEnum::None) return;
  if (CombatDataModule::GetPropCountByType(type) > 0) {
    // The count is not lowered here; the controller only gets the type that was asked for.
    if (logical != nullptr) logical->m_PropController->OnTriggerProp(type);
    return;
  }
  // The prop is granted at once, with no dialog and no video. This press only adds it, and using
  // it takes another one.
  if (CombatDataModule::RemoveAdsIsGetReward()) {
    CombatDataModule::AddProp(type, 1);
    RefreshUI();
    return;
  }
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) {
    engine::Ref<CombatPropItem> self(this);
    // The variable has this exact type because the dialog casts the parameter back to
    // std::function<void()>; a lambda put straight into std::any would not match.
    std::function<void()> onAd = [self] {
      if (CombatPropItem* item = self.Get()) item->OnAdClick();
    };
    manager->ShowUI(Framework::UIPath::CombatAdPropDialog, Framework::UIParams{std::any(onAd)});
  }
}

void CombatPropItem::OnAdClick() {
  // The item may be gone by the time the video ends, so both callbacks go through the reference
  // and do nothing in that case.
  engine::Ref<CombatPropItem> self(this);
  GameAdManager::Instance().ShowRewardedAd(
      AdConst::PlacementId_reward_video_all(),
      [self] {
        if (CombatPropItem* item = self.Get()) item->OnAdSuccess();
      },
      [self] {
        if (CombatPropItem* item = self.Get()) item->OnAdFail();
      });
}

void CombatPropItem::OnAdSuccess() {
  CombatDataModule::AddRewardedVideoCount(1);
  CombatDataModule::AddProp(GetPropType(), 1);
  RefreshUI();
  // The offer may have been closed while the video ran, so it is looked up before it is closed.
  if (Framework::UIManager* manager = Framework::UIManager::Instance())
    if (manager->GetUI(Framework::UIPath::CombatAdPropDialog) != nullptr) manager->CloseUI(Framework::UIPath::CombatAdPropDialog);
}

void CombatPropItem::OnRecycle() {
  const char* key = EventOf(GetPropType());
  // Removal names the same event and method that InitEvent registered. Clearing the flag lets a
  // later Init listen again and makes a second call do nothing, as when OnDestroy follows a
  // recycle.
  if (key != nullptr && m_Listening)
    Framework::EventCenter::RemoveListener(key, Framework::Callback<>(this, &CombatPropItem::OnPropChange));
  m_Listening = false;
}

void CombatPropItem::OnDestroy() { OnRecycle(); }

}  // namespace meowt
