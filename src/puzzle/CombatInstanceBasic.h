#pragma once

namespace meowt {

class CombatLogicalController;

// The base of the per-object logic of a level (cats, guided blocks); reaches the controllers
// and the combat screen through the level's logical controller.
class CombatInstanceBasic {
public:
  explicit CombatInstanceBasic(CombatLogicalController* logical) : m_LogicalController(logical) {}
  virtual ~CombatInstanceBasic() = default;
  CombatInstanceBasic(const CombatInstanceBasic&) = delete;
  CombatInstanceBasic& operator=(const CombatInstanceBasic&) = delete;
  // Releases what the object holds (its view).
  virtual void OnRecycle() {}

protected:
  CombatLogicalController* m_LogicalController;
};

}  // namespace meowt
