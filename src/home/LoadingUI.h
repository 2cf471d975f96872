#pragma once

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Label.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The loading panel at start-up: fills its bar over m_LoadTime seconds (the half action at
// half time), then asks the platform account for the login state; the compliance events
// either run the complete action (the loading gate) or show the login button again. Opened by
// GameManager with (half, complete); closed when the game is entered.
class LoadingUI : public Framework::UIBase {
public:
  // The content pack the login waits for before the game is entered.
  static constexpr const char* kNextPack = "game";
  // The bar's full width in the panel's units: its width is the progress.
  static constexpr float kBarWidth = 792;

  // Argument 0: the half action; argument 1: the complete action.
  void OnShow(const Framework::UIParams& param) override;
  void OnClose(engine::SequenceHandle* sequence) override;
  // Sets the bar to `value` (0..1) and its label.
  void SetProgress(float value);
  float GetProgress() const { return m_Progress; }
  // The label's text for `value`: value × 100 rounded to the nearest integer, halves to even.
  static std::string FormatProgress(float value);
  // The login button: interactive login; success hides the button, failure shows it.
  void OnBtnGame();
  // Whether the login button is shown.
  bool IsLoginButtonShown() const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "LoadingUI"; }

  engine::Ref<engine::GameObject> m_SliderBar;
  engine::Ref<engine::Label> m_LabelProgress;
  engine::Ref<ButtonTouchEffect> m_BtnGame;
  float m_LoadTime = 1.0f;

protected:
  void OnDestroy() override;
  // While the login waits for the content the game needs next: its bytes on the bar.
  void OnUpdate() override;

private:
  void OnComplianceSuccess();
  void OnComplianceFailure();
  void ShowLoginButton(bool shown);
  void StopListening();

  std::function<void()> m_OnLoadHalfCallBack;
  std::function<void()> m_OnLoadCompleteCallBack;
  engine::SequenceHandle m_Sequence;
  float m_Progress = 0;
  bool m_Listening = false;
  // The login succeeded before the content the first level and home need had arrived.
  bool m_WaitingForContent = false;
};

}  // namespace meowt
