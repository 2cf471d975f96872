#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "framework/core/MonoSingleton.h"
#include "puzzle/CombatLogicalController.h"

namespace meowt {

class CombatUI;

// Runs the level being played: creates its logical controller, opens the combat screen,
// advances the statistics every frame, restarts and exits.
class CombatManager : public Framework::MonoSingleton<CombatManager> {
public:
  // A new logical controller (its six controllers) and the level music.
  void Init();
  // Opens the combat screen and starts the level on it.
  void OnEnterGame();
  // Recycles the level and starts it again with a new seed.
  void OnRestartGame();
  // Stops the music, ends the level and closes the combat screen.
  void OnExitGame();
  // The level's logic, or null outside a level.
  CombatLogicalController* GetLogical() const { return m_CombatLogicalController.get(); }
  // What runs when the player leaves the level (success dialog closed, quit from pause).
  static inline std::function<void()> s_OnLeaveLevel;
  // Leaves the level as the player's close or quit does.
  static void LeaveLevel();

  std::unique_ptr<CombatLogicalController> m_CombatLogicalController;
  engine::Ref<CombatUI> m_CombatUI;

  std::string_view GetTypeName() const override { return "CombatManager"; }

protected:
  void Update() override;
  void OnDestroy() override;
};

}  // namespace meowt
