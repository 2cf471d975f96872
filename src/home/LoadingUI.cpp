/*
 * Drives the start-up bar from two sources in turn: a timed tween, then the content pack's byte
 * count if the login is through before the pack is ready. When the tween ends, GameSDKManager is
 * asked for the login state, and its two callbacks only hide or show the login button. Going on
 * into the game depends on the compliance success event, which either runs the complete action at
 * once or sets a flag that OnUpdate polls.
 */
#include "home/LoadingUI.h"

#include <any>
#include <cmath>

#include "engine/assets/ContentPacks.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "framework/event/EventCenter.h"
#include "platform/MainEvent.h"
#include "platform/account/GameSDKManager.h"

namespace meowt {

void LoadingUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_SliderBar", m_SliderBar);
  b.Field("m_LabelProgress", m_LabelProgress);
  b.Field("m_BtnGame", m_BtnGame);
  b.Field("m_LoadTime", m_LoadTime);
}

// For example 0.125 gives 12.5 and so "12%", while 0.375 gives 37.5 and so "38%".
std::string LoadingUI::FormatProgress(float value) {
  // lrint under the default rounding mode takes halves to the even neighbour.
  const long percent = std::lrint(static_cast<double>(value) * 100.0);
  return std::to_string(percent) + "%";
}

void LoadingUI::SetProgress(float value) {
  m_Progress = value;
  if (engine::GameObject* bar = m_SliderBar.Get()) {
    engine::Vec2 size = bar->GetRect().GetSizeDelta();
    // Only the width follows the value, the height stays as laid out: 0.5 gives 0.5 × 792 = 396
    // units. The value is not clamped here.
    size.x = value * kBarWidth;
    bar->GetRect().SetSizeDelta(size);
  }
  if (engine::Label* label = m_LabelProgress.Get()) label->SetText(FormatProgress(value));
}

bool LoadingUI::IsLoginButtonShown() const {
  const ButtonTouchEffect* button = m_BtnGame.Get();
  return button != nullptr && button->GetGameObject()->IsActiveSelf();
}

void LoadingUI::ShowLoginButton(bool shown) {
  if (ButtonTouchEffect* button = m_BtnGame.Get()) button->GetGameObject()->SetActive(shown);
}

void LoadingUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // Cleared first, so a reopening without arguments does not run the previous caller's actions. An
  // argument counts only if it holds exactly a std::function<void()>; a bare lambda stored in the
  // any fails the cast and is ignored.
  m_OnLoadHalfCallBack = nullptr;
  m_OnLoadCompleteCallBack = nullptr;
  if (param.size() > 0)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[0])) m_OnLoadHalfCallBack = *action;
  if (param.size() > 1)
    if (const auto* action = std::any_cast<std::function<void()>>(&param[1])) m_OnLoadCompleteCallBack = *action;
  // OnShow can run again before a close; the flag keeps a second registration from making one
  // event call the handlers twice.
  if (!m_Listening) {
    Framework::EventCenter::AddListener(MainEvent::LoadingComplianceSuccess, Framework::Callback<>(this, &LoadingUI::OnComplianceSuccess));
    Framework::EventCenter::AddListener(MainEvent::LoadingComplianceFailure, Framework::Callback<>(this, &LoadingUI::OnComplianceFailure));
    m_Listening = true;
  }

  ShowLoginButton(false);
  engine::Ref<LoadingUI> self(this);
  if (ButtonTouchEffect* button = m_BtnGame.Get())
    button->AddListener(
        [self] {
          if (LoadingUI* ui = self.Get()) ui->OnBtnGame();
        },
        true, true, false);

  // The tween below starts from m_Progress, so this has to come first for the bar to run from 0 to
  // 1.
  SetProgress(0);
  // With m_LoadTime at 1 the half action runs at 0.5 s and the login check at 1 s, once the bar is
  // full. The lambdas hold a Ref and check it, because the account service may answer after the
  // panel is gone.
  m_Sequence = engine::Tween::Sequence();
  m_Sequence
      .Append(engine::Tween::To([self] { return self ? self->m_Progress : 0.0f; },
                                [self](float value) {
                                  if (LoadingUI* ui = self.Get()) ui->SetProgress(value);
                                },
                                1.0f, m_LoadTime))
      .InsertCallback(m_LoadTime * 0.5f,
                      [self] {
                        if (LoadingUI* ui = self.Get(); ui != nullptr && ui->m_OnLoadHalfCallBack) ui->m_OnLoadHalfCallBack();
                      })
      .AppendCallback([self] {
        GameSDKManager::Instance().CheckUserLoginState(
            [self] {
              if (LoadingUI* ui = self.Get()) ui->ShowLoginButton(false);
            },
            [self] {
              if (LoadingUI* ui = self.Get()) ui->ShowLoginButton(true);
            });
      })
      .SetLink(GetGameObject());
}

void LoadingUI::OnBtnGame() {
  engine::Ref<LoadingUI> self(this);
  GameSDKManager::Instance().OnLogin(
      [self] {
        if (LoadingUI* ui = self.Get()) ui->ShowLoginButton(false);
      },
      [self] {
        if (LoadingUI* ui = self.Get()) ui->ShowLoginButton(true);
      });
}

void LoadingUI::OnComplianceSuccess() {
  // The page's second pack (the first level, home and the full faces) may still be on its way.
  if (!engine::ContentPacks::IsReady(kNextPack)) {
    engine::Log::Info("登录完成，等待游戏内容加载");
    // From here OnUpdate takes over and runs the complete action once the pack is ready.
    m_WaitingForContent = true;
    return;
  }
  if (m_OnLoadCompleteCallBack) m_OnLoadCompleteCallBack();
}

void LoadingUI::OnUpdate() {
  UIBase::OnUpdate();
  if (!m_WaitingForContent) return;
  if (engine::ContentPacks::IsReady(kNextPack)) {
    // Cleared before the action runs, so later frames do not run it again.
    m_WaitingForContent = false;
    SetProgress(1);
    if (m_OnLoadCompleteCallBack) m_OnLoadCompleteCallBack();
    return;
  }
  const engine::PackProgress bytes = engine::ContentPacks::Progress(kNextPack);
  // The tween may already have filled the bar, so it can drop back to the pack's share here. While
  // the total is still 0 the bar is left alone, which also avoids dividing by zero.
  if (bytes.total > 0) SetProgress(static_cast<float>(bytes.loaded / bytes.total));
}

void LoadingUI::OnComplianceFailure() { ShowLoginButton(true); }

// Runs from both OnClose and OnDestroy; the first call removes the listeners and the flag turns
// the second into a no-op. The events and methods named here must match those added in OnShow.
void LoadingUI::StopListening() {
  if (!m_Listening) return;
  Framework::EventCenter::RemoveListener(MainEvent::LoadingComplianceSuccess, Framework::Callback<>(this, &LoadingUI::OnComplianceSuccess));
  Framework::EventCenter::RemoveListener(MainEvent::LoadingComplianceFailure, Framework::Callback<>(this, &LoadingUI::OnComplianceFailure));
  m_Listening = false;
}

void LoadingUI::OnClose(engine::SequenceHandle* sequence) {
  StopListening();
  UIBase::OnClose(sequence);
}

void LoadingUI::OnDestroy() {
  StopListening();
  UIBase::OnDestroy();
}

}  // namespace meowt
