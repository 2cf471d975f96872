/*
 * Passes a button's clicks to one registered callback, with optional sound and vibration, and
 * scales the object on press and release. AddListener stores the callback and hooks OnClick to the
 * button once. Two flags work apart: m_CanClick gates repeated clicks, while m_IsCanTouch, set
 * through SetEnable, gates the animation.
 */
#include "widgets/ButtonTouchEffect.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "framework/audio/AudioConst.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/VibrateManager.h"

namespace meowt {

using engine::Tween;

void ButtonTouchEffect::Awake() {
  m_Btn = GetGameObject()->GetComponent<engine::Button>();
  m_IsCanTouch = true;
  m_CanClick = true;
  const float x = GetRect().GetLocalScale().x;
  // A scale under 0.1 is not taken as the rest size: 0.05 gives 1, while 0.8 stays 0.8.
  m_LocalScale = x < 0.1f ? 1.0f : x;
}

engine::Button* ButtonTouchEffect::GetButton() {
  if (!m_Btn) m_Btn = GetGameObject()->GetComponent<engine::Button>();
  return m_Btn.Get();
}

void ButtonTouchEffect::Wire() {
  if (m_Wired) return;
  if (engine::Button* button = GetButton()) {
    // The listener holds a Ref and checks it at each click, so it does nothing once this effect is
    // gone.
    const engine::Ref<ButtonTouchEffect> self(this);
    button->GetOnClick().AddListener([self] {
      if (ButtonTouchEffect* effect = self.Get()) effect->OnClick();
    });
    m_Wired = true;
  }
}

void ButtonTouchEffect::AddListener(std::function<void()> callback, bool isDelayClick, bool isPlayAudio, bool isVibrate) {
  // The first callback of either kind wins; another is ignored until RemoveAllListeners runs.
  if (m_Callback || m_ParamsCallBack || !callback) return;
  m_Callback = std::move(callback);
  m_IsDelayInvoke = isDelayClick;
  m_IsPlayAudio = isPlayAudio;
  m_IsVibrate = isVibrate;
  Wire();
}

void ButtonTouchEffect::AddListener(std::function<void(int)> callback, int param, bool isDelayClick, bool isPlayAudio, bool isVibrate) {
  if (m_Callback || m_ParamsCallBack || !callback) return;
  m_ParamsCallBack = std::move(callback);
  m_Param = param;
  m_IsDelayInvoke = isDelayClick;
  m_IsPlayAudio = isPlayAudio;
  m_IsVibrate = isVibrate;
  Wire();
}

void ButtonTouchEffect::RemoveAllListeners() {
  // The button's own listener and m_Wired stay, so a later AddListener does not subscribe twice.
  m_Callback = nullptr;
  m_ParamsCallBack = nullptr;
}

void ButtonTouchEffect::SetEnable(bool state) {
  m_IsCanTouch = state;
  if (engine::Button* button = GetButton()) button->SetInteractable(state);
}

void ButtonTouchEffect::OnClick() {
  if (!m_CanClick) return;
  if (m_IsPlayAudio && Framework::AudioManager::HasInstance())
    Framework::AudioManager::Instance().PlayAudioEffect(Framework::AudioConst::sound_button, 1, 1);
  if (m_IsVibrate) Framework::VibrateManager::Instance().CommonBtnVibrate();
  m_CanClick = false;
  // Copies: the callback may remove the listeners or destroy this button.
  const engine::Ref<ButtonTouchEffect> self(this);
  // The flag only lengthens the wait before DelayClick; the callback below runs at once either
  // way.
  const float guard = m_IsDelayInvoke ? 0.3f : 0.1f;
  Tween::DelayedCall(guard, [self] {
    if (ButtonTouchEffect* effect = self.Get()) effect->DelayClick();
  }).SetLink(GetGameObject());
  if (m_ParamsCallBack) {
    auto cb = m_ParamsCallBack;
    cb(m_Param);
  } else if (m_Callback) {
    auto cb = m_Callback;
    cb();
  }
}

void ButtonTouchEffect::KillAni() {
  m_Ani.Kill(false);
  m_Ani = {};
}

void ButtonTouchEffect::InitAni(bool isInit) {
  // The previous sequence is killed first so that press and release tweens do not compete over the
  // scale.
  KillAni();
  if (!isInit) return;
  const engine::Ref<ButtonTouchEffect> self(this);
  m_Ani = Tween::Sequence().SetLink(GetGameObject()).OnComplete([self] {
    if (ButtonTouchEffect* effect = self.Get()) effect->m_Ani = {};
  });
}

void ButtonTouchEffect::OnPointerDown(const engine::PointerEventData&) {
  if (!m_IsCanTouch) {
    GetRect().SetLocalScale({m_LocalScale, m_LocalScale, m_LocalScale});
    return;
  }
  InitAni(true);
  m_Ani.Append(Tween::ScaleTo(GetGameObject(), m_LocalScale * 0.96f, 0.2f));
}

void ButtonTouchEffect::OnPointerUp(const engine::PointerEventData&) {
  if (!m_IsCanTouch) {
    GetRect().SetLocalScale({m_LocalScale, m_LocalScale, m_LocalScale});
    return;
  }
  InitAni(true);
  // From a rest scale of 1 this grows to 1.1 in 0.13 seconds, then settles back to 1 in 0.12.
  m_Ani.Append(Tween::ScaleTo(GetGameObject(), m_LocalScale * 1.1f, 0.13f));
  m_Ani.Append(Tween::ScaleTo(GetGameObject(), m_LocalScale, 0.12f));
}

}  // namespace meowt
