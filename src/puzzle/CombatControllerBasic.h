#pragma once

namespace meowt {

class CombatLogicalController;

// The base of the six level controllers: one lifecycle, called by the logical controller in
// its fixed order (init once, enter at every level start, update every frame, recycle at the
// level's end or restart, destroy at exit).
class CombatControllerBasic {
public:
  explicit CombatControllerBasic(CombatLogicalController* logical) : m_CombatLogicalController(logical) {}
  virtual ~CombatControllerBasic() = default;
  CombatControllerBasic(const CombatControllerBasic&) = delete;
  CombatControllerBasic& operator=(const CombatControllerBasic&) = delete;

  virtual void OnInit() {}
  virtual void OnEnter() {}
  virtual void OnUpdate() {}
  virtual void OnRecycle() {}
  virtual void OnDestroy() {}

protected:
  CombatLogicalController* m_CombatLogicalController;
};

}  // namespace meowt
