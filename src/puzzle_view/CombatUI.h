#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "puzzle/ICombatScreen.h"
#include "puzzle/core/RectInt.h"
#include "tables/PropTypeEnum.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

class CombatCatItem;
class CombatBlockItem;
class CombatPropItem;

// The panel a level is played on: the board (cat and block views under the turned cat root),
// level, time and progress with the four-stage target picture, the combo with its draining
// bar, the prop bar, the tap-mode bar, the dead-end tip, pause and (test builds) the GM button.
// It also flies every rescued cat to the target picture. Level play reaches it as its
// ICombatScreen.
class CombatUI : public ICombatScreen {
public:
  // The back key in a level: in the tap mode of a prop it cancels as the cancel button
  // would; otherwise it presses pause (nothing while the bars are hidden, as in the guide).
  void OnBackKey() override;
  void OnShow(const Framework::UIParams& param) override;
  void OnClose(engine::SequenceHandle* sequence) override;
  void InitBtn();
  // Rebuilds the prop buttons and resets the labels.
  void RefreshUI();
  // One prop button per prop table row, in table order.
  void InitPropItem();
  // The screen of a fresh level: labels, no tip, no tap mode, no combo, target stage 1.
  void ResetUI() override;
  // A new cat view under the cat root.
  ICombatCatView* CreateCombatCatItem() override;
  // A new block view under the cat root.
  ICombatBlockView* CreateCombatBlockItem() override;
  // Lays the floor tiles under the cells of the level's cats.
  void BuildFloor(const std::vector<RectInt>& rects) override;
  // Scales the board root and places it.
  void FitBoard(float scale, engine::Vec2 position) override;
  void RefreshTimeView(float time) override;
  void RefreshScheduleView(float schedule) override;
  void RefreshComboView(int comboCount) override;
  void RefreshComboSlider(float value) override;
  void HideComboView() override;
  void ShowDieTip(bool isShow) override;
  // Enters the tap mode of the clear or flip prop.
  void UseProp(Table::PropTypeEnum propType) override;
  void ShowRemainTip(int remain) override;
  void SetCancelBtnState(bool isCancel) override;
  // Leaves the tap mode.
  void CompleteUseProp() override;
  // Hides the bars (tutorial).
  void HideSystemUI() override;
  // Flies a running figure of skin `skinId` from `startPos` (board units) to the target picture
  // over 0.8 s, then runs `callBack`.
  void CatFlyAnimation(const std::string& skinId, engine::Vec2 startPos, std::function<void()> callBack) override;
  // The level's data is missing: a toast, then the level is left.
  void ShowLevelMissing() override;
  // Opens the success dialog (with or without the reward) by its address.
  void OpenSuccessDialog(bool withReward, int configId) override;
  void OnPauseBtn();
  void OnSkinBtn() {}
  void OnCancelPropBtn();
  void OnGmBtn();
  // The prop button of a type, or null.
  CombatPropItem* GetPropItem(Table::PropTypeEnum type) const;
  // Rescue figures in flight.
  int GetFlyingCount() const;

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "CombatUI"; }

  engine::Ref<engine::GameObject> m_CtnTop;
  engine::Ref<engine::GameObject> m_CtnTopTip;
  engine::Ref<engine::Label> m_LabelTopTip;
  engine::Ref<engine::Label> m_LabelTopTipRemain;
  engine::Ref<engine::GameObject> m_CtnRight;
  engine::Ref<engine::GameObject> m_CtnBottom;
  engine::Ref<engine::Label> m_LabelDie;
  engine::Ref<engine::Label> m_LabelLevel;
  engine::Ref<engine::Label> m_LabelTime;
  engine::Ref<ButtonTouchEffect> m_BtnPause;
  engine::Ref<ButtonTouchEffect> m_BtnSkin;
  engine::Ref<engine::Image> m_ImgTarget_1;
  engine::Ref<engine::Image> m_ImgTarget_2;
  engine::Ref<engine::Image> m_ImgTarget_3;
  engine::Ref<engine::Image> m_ImgTarget_4;
  engine::Ref<engine::Label> m_LabelFull;
  engine::Ref<engine::GameObject> m_CtnProp;
  engine::Ref<engine::GameObject> m_CtnGameRoot;
  engine::Ref<engine::GameObject> m_CtnCatRoot;
  engine::Ref<engine::GameObject> m_CtnFloorRoot;
  engine::Ref<engine::GameObject> m_CtnCatTargetRoot;
  engine::Ref<ButtonTouchEffect> m_BtnGm;
  engine::Ref<engine::GameObject> m_PropItemPrefab;
  engine::Ref<engine::GameObject> m_CatItemPrefab;
  engine::Ref<engine::GameObject> m_BlockItemPrefab;
  engine::Ref<engine::GameObject> m_TargetPrefab;
  engine::Ref<engine::GameObject> m_FloorTilePrefab;
  engine::Ref<engine::GameObject> m_CtnTargetCat;
  engine::Ref<engine::GameObject> m_CtnTargetPos;
  engine::Ref<engine::GameObject> m_CtnCombo;
  engine::Ref<engine::GameObject> m_SliderBar;
  engine::Ref<engine::Label> m_LabelCombo;
  engine::Ref<ButtonTouchEffect> m_BtnCancel;
  std::map<Table::PropTypeEnum, engine::Ref<CombatPropItem>> m_PropItemDict;
  engine::SequenceHandle m_ShakeSequence;

private:
  void ClearFloor();
  std::vector<engine::Ref<engine::GameObject>> m_Flying;
};

}  // namespace meowt
