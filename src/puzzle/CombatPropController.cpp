/*
 * Carries out the props, one at a time, with m_PropType as the lock: it is set when a prop starts
 * and goes back to None when the prop ends. Shuffle and grab pay, act and unlock within the
 * trigger call. Clear and flip only open a tap mode; DoClear and DoFlip then count the taps, pay
 * on the first and unlock on the last. Both modes share m_TouchClearCount, which works because the
 * lock keeps them apart.
 */
#include "puzzle/CombatPropController.h"

#include <vector>

#include "framework/audio/AudioManager.h"
#include "framework/event/EventCenter.h"
#include "framework/util/RandomUtils.h"
#include "puzzle/AudioConst.h"
#include "puzzle/CombatCatInstance.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatEvent.h"
#include "puzzle/CombatLogicalController.h"
#include "puzzle/ICombatScreen.h"
#include "tables/DataTableManager.h"
#include "tables/TableProp.h"

namespace meowt {

using Table::PropTypeEnum;

void CombatPropController::OnEnter() {
  m_PropType = PropTypeEnum::None;
  m_TouchClearCount = 0;
  m_InPlay = true;
}

void CombatPropController::OnRecycle() {
  m_PropType = PropTypeEnum::None;
  m_TouchClearCount = 0;
  m_InPlay = false;
}

// A missing table row gives 0: grab then picks no cats, while a tap mode ends on its first tap,
// since 1 is already past the limit.
int CombatPropController::GetClearCount(const char* id) {
  const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableProp>(id);
  return row ? row->ClearCount : 0;
}

void CombatPropController::OnTriggerProp(PropTypeEnum propType) {
  if (m_PropType != PropTypeEnum::None || !m_InPlay) return;
  m_PropType = propType;
  ICombatScreen* ui = m_CombatLogicalController->GetCombatUI();
  // The dead-end tip goes before the prop acts, so that a CheckDie run by the prop has the last
  // word on it.
  if (ui != nullptr) ui->ShowDieTip(false);
  switch (propType) {
    case PropTypeEnum::Clear: OnClear(); break;
    case PropTypeEnum::Shuffle:
      OnShuffle();
      // Sent after OnShuffle has charged the prop, so listeners are told once the charge is made.
      Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeShuffleCount);
      break;
    case PropTypeEnum::Grab:
      OnGrab();
      Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeGrabCount);
      break;
    case PropTypeEnum::Flip: OnFlip(); break;
    // Releases the lock for a value that has no action; otherwise every later prop would be
    // ignored.
    default: m_PropType = PropTypeEnum::None; break;
  }
}

// Leaves the tap count alone, because OnClear and OnFlip zero it when the next tap mode opens.
void CombatPropController::CancelUseProp() {
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->CompleteUseProp();
  m_PropType = PropTypeEnum::None;
}

void CombatPropController::OnClear() {
  ICombatScreen* ui = m_CombatLogicalController->GetCombatUI();
  if (ui != nullptr) ui->UseProp(PropTypeEnum::Clear);
  m_TouchClearCount = 0;
  if (ui != nullptr) ui->ShowRemainTip(GetClearCount("1001"));
}

void CombatPropController::OnFlip() {
  if (ICombatScreen* ui = m_CombatLogicalController->GetCombatUI()) ui->UseProp(PropTypeEnum::Flip);
  m_TouchClearCount = 0;
}

void CombatPropController::DoClear() {
  // Only the first tap pays, so a use cancelled before it is free. With a limit of 3, tap 1 pays
  // and shows 2 remaining, tap 2 shows 1, and tap 3 closes the mode.
  if (m_TouchClearCount == 0) {
    CombatDataModule::SubProp(PropTypeEnum::Clear, 1);
    Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeClearCount);
  }
  ++m_TouchClearCount;
  ICombatScreen* ui = m_CombatLogicalController->GetCombatUI();
  if (ui != nullptr) ui->SetCancelBtnState(false);
  const int limit = GetClearCount("1001");
  if (m_TouchClearCount < limit) {
    if (ui != nullptr) ui->ShowRemainTip(limit - m_TouchClearCount);
  } else {
    if (ui != nullptr) ui->CompleteUseProp();
    m_PropType = PropTypeEnum::None;
  }
}

void CombatPropController::DoFlip() {
  if (m_TouchClearCount == 0) {
    CombatDataModule::SubProp(PropTypeEnum::Flip, 1);
    Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeFlipCount);
  }
  ++m_TouchClearCount;
  ICombatScreen* ui = m_CombatLogicalController->GetCombatUI();
  if (ui != nullptr) ui->SetCancelBtnState(false);
  if (m_TouchClearCount >= GetClearCount("1004")) {
    if (ui != nullptr) ui->CompleteUseProp();
    m_PropType = PropTypeEnum::None;
    // Checked once, after the last flip and with the mode already closed, rather than after each
    // tap.
    m_CombatLogicalController->m_CatController->CheckDie();
  }
}

void CombatPropController::OnShuffle() {
  CombatDataModule::SubProp(PropTypeEnum::Shuffle, 1);
  CombatCatController& cats = *m_CombatLogicalController->m_CatController;
  cats.ShuffleCats(GetClearCount("1002"));
  m_PropType = PropTypeEnum::None;
  Framework::AudioManager::Instance().PlayAudioEffect(AudioConst::sound_shuffle);
  cats.CheckDie();
}

void CombatPropController::OnGrab() {
  CombatDataModule::SubProp(PropTypeEnum::Grab, 1);
  CombatCatController& cats = *m_CombatLogicalController->m_CatController;
  // A copy: a grabbed cat without a view is removed at once, changing the list.
  const std::vector<std::shared_ptr<CombatCatInstance>> all = cats.GetCats();
  const int n = GetClearCount("1003");
  const int k = static_cast<int>(all.size());
  // With 10 cats and a count of 3, three indices into the copied list are drawn; with 3 cats or
  // fewer, all are grabbed and no draw is made.
  if (n < k) {
    for (int i : Framework::RandomUtils::GetRandomGroup(k, n, 0)) all[static_cast<size_t>(i)]->GrabCat();
  } else {
    for (const auto& cat : all) cat->GrabCat();
  }
  Framework::AudioManager::Instance().PlayAudioEffect(AudioConst::sound_grab);
  m_PropType = PropTypeEnum::None;
}

}  // namespace meowt
