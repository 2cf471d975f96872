#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "framework/ui/UIBase.h"
#include "puzzle/core/RectInt.h"
#include "tables/PropTypeEnum.h"

namespace meowt {

class ICombatBlockView;
class ICombatCatView;

// The screen a level is played on, as level play sees it: every call the controllers and
// instances make to show the level. Declared here so that level play never includes its
// views; implemented by puzzle_view/CombatUI, the panel CombatManager opens at level start
// (a panel, so the level holds it by a generation-checked handle and sees it go).
class ICombatScreen : public Framework::UIBase {
public:
  // The screen of a fresh level: labels, no tip, no tap mode, no combo, first target stage.
  virtual void ResetUI() = 0;
  // A new cat view on the board, or null when the layout lacks one.
  virtual ICombatCatView* CreateCombatCatItem() = 0;
  // A new guided-block view on the board, or null when the layout lacks one.
  virtual ICombatBlockView* CreateCombatBlockItem() = 0;
  // Lays the floor tiles under the cells of the level's cats.
  virtual void BuildFloor(const std::vector<RectInt>& rects) = 0;
  // Scales the board by `scale` and places its root at `position` (the board fit).
  virtual void FitBoard(float scale, engine::Vec2 position) = 0;
  // Shows the play time, in seconds.
  virtual void RefreshTimeView(float time) = 0;
  // Shows the rescue progress in percent and its target stage.
  virtual void RefreshScheduleView(float schedule) = 0;
  // Shows the combo count.
  virtual void RefreshComboView(int comboCount) = 0;
  // Shows the combo's remaining time as a share of its window.
  virtual void RefreshComboSlider(float value) = 0;
  // Hides the combo.
  virtual void HideComboView() = 0;
  // Shows or hides the dead-end tip.
  virtual void ShowDieTip(bool isShow) = 0;
  // Enters the tap mode of the clear or flip prop (the prop bar hides, its tip shows).
  virtual void UseProp(Table::PropTypeEnum propType) = 0;
  // Shows how many more cats the clear prop takes.
  virtual void ShowRemainTip(int remain) = 0;
  // Shows or hides the tap mode's cancel button.
  virtual void SetCancelBtnState(bool isCancel) = 0;
  // Leaves the tap mode (the prop bar shows again).
  virtual void CompleteUseProp() = 0;
  // Hides the bars (tutorial).
  virtual void HideSystemUI() = 0;
  // Flies a rescued cat of skin `skinId` from `startPos` (board units) to the target picture,
  // then runs `callBack` (at once when nothing can fly).
  virtual void CatFlyAnimation(const std::string& skinId, engine::Vec2 startPos, std::function<void()> callBack) = 0;
  // The level's data is missing: tells the player, then leaves the level.
  virtual void ShowLevelMissing() = 0;
  // Opens the success dialog of the won level `configId`: the one with its decoration reward
  // when `withReward`, else the one without.
  virtual void OpenSuccessDialog(bool withReward, int configId) = 0;
};

}  // namespace meowt
