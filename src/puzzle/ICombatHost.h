#pragma once

namespace meowt {

// What level play needs from the game around it: the tutorial's state, the scene flags, the
// won level's follow-up and the way out of the level. Declared here and implemented by the
// layers above (the home flow, a replay); app/ passes one to the level launcher, which hands
// it to CombatManager. Not owned by level play; it outlives the level.
class ICombatHost {
public:
  virtual ~ICombatHost() = default;
  // Whether the whole tutorial is finished (the guided blocks and the combo wait for it).
  virtual bool IsGuideComplete() const = 0;
  // Whether the game scene is the active one (the level's clocks run only then).
  virtual bool IsGameScene() const = 0;
  // The level `configId` (shown as `showLevelId`) has just been won and its progress advanced,
  // before anything else of the success runs: grants the decoration `rewardId` when it is
  // above 0 (a won main level whose row names one), then the won level's other follow-ups.
  virtual void OnLevelWon(int configId, int showLevelId, int rewardId) = 0;
  // The player leaves the level (success dialog closed, quit from pause, missing level).
  virtual void LeaveLevel() = 0;
  // The running tutorial's current step is done: it moves on to its next (a level won or the
  // success dialog shown or closed during the tutorial).
  virtual void AdvanceGuide() = 0;
};

}  // namespace meowt
