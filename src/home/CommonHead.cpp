/*
 * Draws the head widget from PlayerDataModule and RedPointManager and keeps it current through
 * three EventCenter events. Init stores the click action, subscribes and draws everything once;
 * Recycle removes the same subscriptions, with m_Listening keeping the two in step. The Refresh
 * methods read the current data themselves, so Init and the events can share them.
 */
#include "home/CommonHead.h"

#include "decoration/DecorateFunc.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "framework/event/EventCenter.h"
#include "platform/MainEvent.h"
#include "player/PlayerDataModule.h"
#include "widgets/LabelFit.h"

namespace meowt {

namespace {
constexpr const char* kChangeHead = MainEvent::ChangeHead;
constexpr const char* kChangeName = MainEvent::ChangeName;
}  // namespace

void CommonHead::BindFields(engine::FieldBinder& b) {
  Component::BindFields(b);
  b.Field("m_BtnClick", m_BtnClick);
  b.Field("m_ImgIcon", m_ImgIcon);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_ImgRed", m_ImgRed);
}

void CommonHead::Init(std::function<void()> clickAction) {
  m_ClickAction = std::move(clickAction);
  engine::Ref<CommonHead> self(this);
  if (ButtonTouchEffect* button = m_BtnClick.Get()) {
    // Init may run again on the same widget; without this, one tap would run the action once per
    // Init.
    button->RemoveAllListeners();
    button->AddListener(
        [self] {
          if (CommonHead* head = self.Get(); head != nullptr && head->m_ClickAction) head->m_ClickAction();
        },
        true, true, false);
  }
  // A second Init without a Recycle between must not subscribe again.
  if (!m_Listening) {
    Framework::EventCenter::AddListener(kChangeHead, Framework::Callback<>(this, &CommonHead::RefreshHead));
    Framework::EventCenter::AddListener(kChangeName, Framework::Callback<>(this, &CommonHead::RefreshName));
    Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &CommonHead::RefreshRedPoint));
    m_Listening = true;
  }
  RefreshHead();
  RefreshName();
  RefreshRedPoint();
}

void CommonHead::Recycle() {
  if (!m_Listening) return;
  // Each callback must name the same object and method as in Init to match its subscription.
  Framework::EventCenter::RemoveListener(kChangeHead, Framework::Callback<>(this, &CommonHead::RefreshHead));
  Framework::EventCenter::RemoveListener(kChangeName, Framework::Callback<>(this, &CommonHead::RefreshName));
  Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &CommonHead::RefreshRedPoint));
  m_Listening = false;
}

void CommonHead::RefreshHead() {
  engine::Image* icon = m_ImgIcon.Get();
  if (icon == nullptr) return;
  auto sprite = DecorateFunc::GetIconById(PlayerDataModule::HeadId(), Table::DecorateTypeEnum::Head);
  // Taken before the move below, which leaves `sprite` empty. Without a sprite the icon is hidden.
  const bool has = sprite != nullptr;
  icon->SetSprite(std::move(sprite));
  icon->GetGameObject()->SetActive(has);
}

void CommonHead::RefreshName() {
  engine::Label* label = m_LabelName.Get();
  if (label == nullptr) return;
  // The layout's size is the largest; a long name shrinks to its line and no further.
  if (m_NameFontSize <= 0) m_NameFontSize = label->GetFontSize();
  SetFittedText(*label, PlayerDataModule::Name(), m_NameFontSize, m_NameFontSize * NameMinScale);
}

void CommonHead::RefreshRedPoint() {
  if (engine::GameObject* red = m_ImgRed.Get()) red->SetActive(RedPointManager::Instance().IsHeadRed());
}

}  // namespace meowt
