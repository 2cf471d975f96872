#pragma once

#include "engine/core/Object.h"
#include "framework/core/MonoSingleton.h"

namespace meowt {

class MainRootUI;

// Owns the home screen's root panel while home is up (null while a level plays). A
// process-wide scene singleton, used by the start-up flow and the transitions.
class MainManager : public Framework::MonoSingleton<MainManager> {
public:
  // The toast shown when the home screen's layout cannot be loaded (a damaged install).
  static constexpr const char* MissingResourceText = "游戏资源缺失或已损坏，请重新安装游戏（存档不受影响）";

  // Opens the home root panel; a guide waiting at its last first-level step ("1015") moves on.
  // A home panel that cannot be built is logged and told in a toast; no saved record changes.
  void OnEnterMain();
  // Closes the home root panel.
  void OnExitMain();
  // The open home root panel, or null.
  MainRootUI* GetMainRootUI() const { return m_MainRootUI.Get(); }

private:
  engine::Ref<MainRootUI> m_MainRootUI;
};

}  // namespace meowt
