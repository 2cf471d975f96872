#pragma once

#include "engine/core/Object.h"
#include "framework/core/MonoSingleton.h"

namespace meowt {

class MainRootUI;

// Owns the home screen's root panel while home is up (null while a level plays). A
// process-wide scene singleton, used by the start-up flow and the transitions.
class MainManager : public Framework::MonoSingleton<MainManager> {
public:
  // Opens the home root panel; a guide waiting at its last first-level step ("1015") moves on.
  void OnEnterMain();
  // Closes the home root panel.
  void OnExitMain();
  // The open home root panel, or null.
  MainRootUI* GetMainRootUI() const { return m_MainRootUI.Get(); }

private:
  engine::Ref<MainRootUI> m_MainRootUI;
};

}  // namespace meowt
