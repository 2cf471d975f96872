#include "platform/account/LocalLoginOverlay.h"

#include <memory>

#include "engine/core/Log.h"
#include "framework/ui/UIManager.h"
#include "platform/account/LocalLoginPanel.h"

namespace meowt {

void LocalLoginOverlay::AskLogin(const sdk::TapLoginRequest& request, Answer answer) {
  Framework::UIManager* ui = Framework::UIManager::Instance();
  // Shared so that a panel that fails to open leaves the answer here to cancel with.
  auto once = std::make_shared<Answer>(std::move(answer));
  Answer forward = [once](const sdk::TapLoginAnswer& reply) {
    if (!*once) return;
    Answer a = std::move(*once);
    *once = nullptr;
    a(reply);
  };
  if (ui == nullptr || ui->ShowUI(LocalLoginPanel::Address, {request, forward}) == nullptr) {
    engine::Log::Error("本机账号登录面板无法打开，登录取消");
    forward({false, {}});
  }
}

}  // namespace meowt
