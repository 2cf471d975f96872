/*
 * Runs a panel's life from opening to release. Show passes the arguments on, activates the object
 * and builds a sequence chosen by ShowType, whose end calls EndShow, where input is turned on.
 * Close turns input off, stops a running show and builds the closing sequence, whose end calls
 * EndClose, where the instance is released. With no content, or with ShowType None, either end is
 * reached at once, inside the call. m_Closing is never set back, so EndShow cannot make a closing
 * panel interactive again.
 */
#include "framework/ui/UIBase.h"

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/asset/AddressableManager.h"
#include "framework/event/EventCenter.h"
#include "framework/event/SettingEvent.h"
#include "framework/ui/UIManager.h"

namespace Framework {

using engine::Ease;
using engine::Tween;

void UIBase::BindFields(engine::FieldBinder& binder) {
  binder.Field("ShowType", ShowType);
  binder.Field("UiType", UiType);
  binder.Field("m_Content", m_Content);
  binder.Field("m_CanvasGroup", m_CanvasGroup);
}

void UIBase::OnShow(const UIParams&) {}
void UIBase::OnClose(engine::SequenceHandle*) {}

void UIBase::CloseSelfUI() {
  // Going through the manager takes the panel out of its register before the close starts.
  if (UIManager* manager = UIManager::Instance()) manager->CloseUI(this);
}

void UIBase::OnBackKey() { PressIfTappable(GetBackButton()); }

bool UIBase::PressIfTappable(engine::Button* button) {
  return button != nullptr && button->GetGameObject()->IsActiveInHierarchy() && button->Click();
}

void UIBase::UpdateLanguageListener() { UpdateLanguage(); }

void UIBase::OnDestroy() { EventCenter::RemoveListener(SettingEvent::UpdateLanguage, Callback<>(this, &UIBase::UpdateLanguageListener)); }

void UIBase::Show(const std::string& path, const UIParams& param) {
  EventCenter::AddListener(SettingEvent::UpdateLanguage, Callback<>(this, &UIBase::UpdateLanguageListener));
  // The hook runs before PanelPath is set and before the activation below, so it cannot rely on
  // either.
  OnShow(param);
  PanelPath = path;
  GetGameObject()->SetActive(true);
  // A group made here ignores presses until EndShow; one bound by the layout keeps its own
  // settings until then.
  if (!m_CanvasGroup) {
    engine::CanvasGroup* group = GetGameObject()->GetOrAddComponent<engine::CanvasGroup>();
    group->SetInteractable(false);
    group->SetBlocksRaycasts(true);
    m_CanvasGroup = group;
  }
  engine::GameObject* content = m_Content.Get();
  engine::CanvasGroup* group = m_CanvasGroup.Get();
  if (content == nullptr || ShowType == PanelShowType::None) {
    EndShow();
    return;
  }
  engine::SequenceHandle seq = Tween::Sequence().SetLink(GetGameObject());
  switch (ShowType) {
    case PanelShowType::InOutBack:
      content->GetRect().SetLocalPosition({0, 2000});
      content->GetRect().SetLocalZ(0);
      seq.Append(Tween::LocalMoveTo(content, {0, 0}, 1.0f).SetEase(Ease::InOutBack));
      break;
    // StartLargen grows on opening only and EndLargen shrinks on closing only, while Largen does
    // both. Alpha is full after 0.1 s, so the rest of the 0.3 s growth is seen opaque.
    case PanelShowType::Largen:
    case PanelShowType::StartLargen:
      content->GetRect().SetLocalScale({0.3f, 0.3f, 0.3f});
      group->SetAlpha(0);
      seq.Append(Tween::ScaleTo(content, 1.0f, 0.3f).SetEase(Ease::OutBack));
      seq.Join(Tween::FadeTo(group, 1.0f, 0.1f));
      break;
    case PanelShowType::Spread:
      content->GetRect().SetLocalScale({0, 1, 1});
      seq.Append(Tween::ScaleXTo(content, 1.0f, 0.3f).SetEase(Ease::OutBack));
      break;
    case PanelShowType::Fade:
      group->SetAlpha(0);
      seq.Append(Tween::FadeTo(group, 1.0f, 0.4f));
      break;
    default: break;  // EndLargen and unknown values: the empty sequence ends the show
  }
  m_Animation = seq;
  const engine::Ref<UIBase> self(this);
  seq.OnComplete([self] {
    if (UIBase* panel = self.Get()) panel->EndShow();
  });
}

void UIBase::EndShow() {
  m_Animation = {};
  if (m_Closing) return;
  m_ShowOver = true;
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetInteractable(true);
  OnShowOver();
  if (OnShowOverEvent) {
    // Moved out and cleared before the call, so a callback that sets a new OnShowOverEvent does
    // not have it wiped afterwards.
    auto fn = std::move(OnShowOverEvent);
    OnShowOverEvent = nullptr;
    fn();
  }
}

void UIBase::Close() {
  EventCenter::RemoveListener(SettingEvent::UpdateLanguage, Callback<>(this, &UIBase::UpdateLanguageListener));
  m_Closing = true;
  m_Animation.Kill();  // a show still running gives way to the close
  if (engine::CanvasGroup* group = m_CanvasGroup.Get()) group->SetInteractable(false);
  engine::GameObject* content = m_Content.Get();
  engine::CanvasGroup* group = m_CanvasGroup.Get();
  if (content == nullptr || ShowType == PanelShowType::None) {
    OnClose(nullptr);
    EndClose();
    return;
  }
  engine::SequenceHandle seq = Tween::Sequence().SetLink(GetGameObject());
  switch (ShowType) {
    case PanelShowType::InOutBack: seq.Append(Tween::LocalMoveTo(content, {0, 2000}, 1.0f).SetEase(Ease::InOutBack)); break;
    case PanelShowType::Largen:
    case PanelShowType::EndLargen:
      seq.Append(Tween::ScaleTo(content, 0.3f, 0.3f).SetEase(Ease::InBack));
      // Starts at 0.2 s and lasts 0.1 s, so the fade ends together with the 0.3 s shrink.
      if (group != nullptr) seq.Insert(0.2f, Tween::FadeTo(group, 0.0f, 0.1f));
      break;
    case PanelShowType::Spread: seq.Append(Tween::ScaleXTo(content, 0.0f, 0.3f).SetEase(Ease::InBack)); break;
    case PanelShowType::Fade:
      if (group != nullptr) seq.Append(Tween::FadeTo(group, 0.0f, 0.4f));
      break;
    default: break;  // StartLargen and unknown values: the empty sequence ends the close
  }
  // The hook gets the sequence after the standard steps are in it, so a tween the panel appends
  // plays after them and puts off EndClose until it is done.
  OnClose(&seq);
  m_Animation = seq;
  const engine::Ref<UIBase> self(this);
  seq.OnComplete([self] {
    if (UIBase* panel = self.Get()) panel->EndClose();
  });
}

void UIBase::EndClose() {
  m_Animation = {};
  OnCloseOver();
  if (OnCloseOverEvent) {
    auto fn = std::move(OnCloseOverEvent);
    OnCloseOverEvent = nullptr;
    fn();
  }
  // Comes last, since the hook and the callback above still work on a live panel.
  AddressableManager::Instance().ReleaseInstance(GetGameObject());
}

}  // namespace Framework
