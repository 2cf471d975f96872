#pragma once

#include <functional>
#include <utility>

#include "puzzle/ICombatHost.h"

namespace meowt {

// The game around a level as the home flow provides it: the tutorial's saved state, the
// scene state, and the way out that app/ passes in (the launcher's next level, or nothing for
// a replay that stays on its level). Owned by app/ (or a test) for the whole run.
class HomeCombatHost final : public ICombatHost {
public:
  // A host whose LeaveLevel runs `leaveLevel` (an empty function leaves nothing).
  explicit HomeCombatHost(std::function<void()> leaveLevel) : m_LeaveLevel(std::move(leaveLevel)) {}

  bool IsGuideComplete() const override;
  bool IsGameScene() const override;
  void OnLevelWon(int configId, int showLevelId, int rewardId) override;
  void LeaveLevel() override;
  void AdvanceGuide() override;

private:
  std::function<void()> m_LeaveLevel;
};

}  // namespace meowt
