#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace meowt {

// The press feedback most buttons carry beside their Button: a shrink while pressed and a
// small overshoot on release, the click sound and an optional light haptic tap, and a guard
// that ignores further clicks for 0.1 s (or 0.3 s with the long guard) after a click.
// A screen wires it with one callback, with or without an int parameter.
class ButtonTouchEffect : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
  // Wires `callback`; nothing when a callback is already wired.
  void AddListener(std::function<void()> callback, bool isDelayClick = false, bool isPlayAudio = true, bool isVibrate = false);
  // Wires a callback taking `param`; nothing when a callback is already wired.
  void AddListener(std::function<void(int)> callback, int param, bool isDelayClick = false, bool isPlayAudio = true,
                   bool isVibrate = false);
  // Forgets both callbacks (a new AddListener is then accepted).
  void RemoveAllListeners();
  // Turns press feedback on or off and enables or disables the button.
  void SetEnable(bool state);
  // The button beside this component, found again if it is missing.
  engine::Button* GetButton();
  void KillAni();
  void InitAni(bool isInit);
  // Lets clicks through again (the end of the click guard).
  void DelayClick() { m_CanClick = true; }

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  std::string_view GetTypeName() const override { return "ButtonTouchEffect"; }

  // The click handler the button calls.
  void OnClick();
  bool CanClick() const { return m_CanClick; }

protected:
  void Awake() override;
  void OnDestroy() override { KillAni(); }

private:
  void Wire();

  engine::Ref<engine::Button> m_Btn;
  float m_LocalScale = 1;
  bool m_IsDelayInvoke = false;
  bool m_IsPlayAudio = true;
  bool m_IsVibrate = false;
  bool m_IsCanTouch = true;
  bool m_CanClick = true;
  bool m_Wired = false;
  std::function<void()> m_Callback;
  std::function<void(int)> m_ParamsCallBack;
  int m_Param = 0;
  engine::SequenceHandle m_Ani;
};

// Wires a touch-effect button (when bound) to call `method` on `owner` for as long as the
// owner lives, with the long click guard and the click sound; `replace` drops a callback
// wired before (a panel shown again), else a second wiring is ignored.
template <class T>
void BindClick(const engine::Ref<ButtonTouchEffect>& button, T* owner, void (T::*method)(), bool replace = false) {
  ButtonTouchEffect* b = button.Get();
  if (b == nullptr) return;
  if (replace) b->RemoveAllListeners();
  b->AddListener(
      [self = engine::Ref<T>(owner), method] {
        if (T* o = self.Get()) (o->*method)();
      },
      true, true, false);
}

}  // namespace meowt
