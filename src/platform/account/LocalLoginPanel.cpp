/*
 * Shows a login card and passes the player's reply to the callback that came with the request.
 * OnShow stores the callback in m_Answer, and confirm, cancel, replacement and destruction all go
 * through Reply, which empties m_Answer so that one question gets one answer.
 */
#include "platform/account/LocalLoginPanel.h"

#include <any>

#include "engine/assets/FieldBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace meowt {

void LocalLoginPanel::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_InputName", m_InputName);
  b.Field("m_BtnConfirm", m_BtnConfirm);
  b.Field("m_BtnCancel", m_BtnCancel);
}

void LocalLoginPanel::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  // A re-show while a question is open keeps the first answer; a new question replaces it.
  sdk::TapLoginRequest request;
  // The pointer form of any_cast yields null on another type instead of throwing, so an unknown
  // argument leaves the name empty.
  if (param.size() > 0) {
    if (const auto* given = std::any_cast<sdk::TapLoginRequest>(&param[0]))
      request = *given;
    else if (const auto* name = std::any_cast<std::string>(&param[0]))
      request.suggestedName = *name;  // a preview
  }
  if (param.size() > 1) {
    if (const auto* answer = std::any_cast<sdk::ITapLoginConfirmer::Answer>(&param[1])) {
      // Shown with answer A and then with B, A receives {false, {}} here and the next press
      // answers B.
      if (m_Answer) Reply({false, {}});
      m_Answer = *answer;
    }
  }
  if (engine::InputField* input = m_InputName.Get()) input->SetText(request.suggestedName);
  engine::Ref<LocalLoginPanel> self(this);
  if (ButtonTouchEffect* button = m_BtnConfirm.Get())
    button->AddListener(
        [self] {
          if (LocalLoginPanel* ui = self.Get()) ui->OnBtnConfirm();
        },
        true, true, false);
  if (ButtonTouchEffect* button = m_BtnCancel.Get())
    button->AddListener(
        [self] {
          if (LocalLoginPanel* ui = self.Get()) ui->OnBtnCancel();
        },
        true, true, false);
}

void LocalLoginPanel::OnBtnConfirm() {
  const engine::InputField* input = m_InputName.Get();
  // Replies before closing: OnDestroy would treat an answer still held as a cancel.
  Reply({true, input != nullptr ? input->GetText() : std::string()});
  CloseSelfUI();
}

void LocalLoginPanel::OnBtnCancel() {
  Reply({false, {}});
  CloseSelfUI();
}

void LocalLoginPanel::Reply(const sdk::TapLoginAnswer& answer) {
  if (!m_Answer) return;
  // Cleared first: the answer may open the panel again for a retry.
  sdk::ITapLoginConfirmer::Answer reply = std::move(m_Answer);
  // Needed besides the move, since a moved-from callable need not test as empty.
  m_Answer = nullptr;
  reply(answer);
}

void LocalLoginPanel::OnDestroy() {
  if (m_Answer) {
    engine::Log::Warning("本机账号登录面板未作答即被关闭，视为取消登录");
    Reply({false, {}});
  }
  UIBase::OnDestroy();
}

}  // namespace meowt
