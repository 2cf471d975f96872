#pragma once

#include <memory>
#include <string_view>

#include "framework/core/MonoSingleton.h"
#include "puzzle/CombatLogicalController.h"

namespace meowt {

class ICombatHost;
class ICombatScreen;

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
  // The game around the level (not owned; it must outlive the manager). The launcher passes
  // the one app/ composed.
  void SetHost(ICombatHost* host) {
    m_Host = host;
    if (m_CombatLogicalController) m_CombatLogicalController->m_Host = host;
  }
  // The host, or null before one is set.
  ICombatHost* GetHost() const { return m_Host; }
  // Leaves the level as the player's close or quit does (through the host; nothing without one).
  static void LeaveLevel();

  std::unique_ptr<CombatLogicalController> m_CombatLogicalController;
  engine::Ref<ICombatScreen> m_CombatUI;

  std::string_view GetTypeName() const override { return "CombatManager"; }

protected:
  void Update() override;
  void OnDestroy() override;

private:
  ICombatHost* m_Host = nullptr;
};

}  // namespace meowt
