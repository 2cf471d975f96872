/*
 * Turns the buttons of a developer panel into direct calls on the running level and its saved
 * data. BindFields must have filled the references before OnShow ties the buttons to their
 * handlers. Where a handler changes CombatDataModule and then restarts the level or broadcasts
 * events, the change comes first, so whatever reacts finds the new values. The level, restart,
 * success and prop handlers end by closing the panel, while the coin and decoration handlers leave
 * it open.
 */
#include "dev/CombatGmUI.h"

#include <charconv>

#include "dev/DecorateGmUI.h"
#include "engine/assets/FieldBinder.h"
#include "engine/platform/App.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIManager.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/CombatEvent.h"
#include "puzzle/CombatManager.h"

namespace meowt {

void CombatGmUI::BindFields(engine::FieldBinder& b) {
  UIBase::BindFields(b);
  b.Field("m_BtnClose", m_BtnClose);
  b.Field("m_InputLevel", m_InputLevel);
  b.Field("m_BtnLevel", m_BtnLevel);
  b.Field("m_BtnRestart", m_BtnRestart);
  b.Field("m_BtnSuccess", m_BtnSuccess);
  b.Field("m_BtnAddProp", m_BtnAddProp);
  b.Field("m_BtnClearQuit", m_BtnClearQuit);
  b.Field("m_BtnCoin", m_BtnCoin);
  b.Field("m_BtnDecorate", m_BtnDecorate);
  b.Field("m_CoinEffect", m_CoinEffect);
}

void CombatGmUI::OnShow(const Framework::UIParams& param) {
  UIBase::OnShow(param);
  BindClick(m_BtnClose, this, &CombatGmUI::OnCloseBtn);
  BindClick(m_BtnLevel, this, &CombatGmUI::OnLevelBtn);
  BindClick(m_BtnRestart, this, &CombatGmUI::OnRestartBtn);
  BindClick(m_BtnSuccess, this, &CombatGmUI::OnSuccessBtn);
  BindClick(m_BtnAddProp, this, &CombatGmUI::OnAddPropBtn);
  BindClick(m_BtnClearQuit, this, &CombatGmUI::OnClearQuitBtn);
  BindClick(m_BtnCoin, this, &CombatGmUI::OnCoinBtn);
  BindClick(m_BtnDecorate, this, &CombatGmUI::OnDecorateBtn);
}

void CombatGmUI::OnCloseBtn() { CloseSelfUI(); }

void CombatGmUI::OnLevelBtn() {
  const std::string text = m_InputLevel ? m_InputLevel->GetText() : std::string();
  // A missing input field counts as empty text, and in both cases nothing happens and the panel
  // stays open.
  if (text.empty()) return;
  int level = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
  // Parsing stops at the first character that does not fit, so "12a" leaves `end` short of the
  // text's end and is refused. A number too large for an int sets `ec` and is refused too.
  if (ec != std::errc() || end != text.data() + text.size()) return;  // digits only
  CombatDataModule::GmLevel(level);
  CombatManager::Instance().OnRestartGame();
  CloseSelfUI();
}

void CombatGmUI::OnRestartBtn() {
  CombatManager::Instance().OnRestartGame();
  CloseSelfUI();
}

void CombatGmUI::OnSuccessBtn() {
  CombatLogicalController* logical = CombatManager::Instance().GetLogical();
  if (logical != nullptr) {
    // Both ids are read before CombatSuccess, so the dialog gets the values of the level being won
    // even if that call moves the progress on.
    const int configId = CombatDataModule::GetConfigLevel();
    const int showLevelId = CombatDataModule::GameLevelShow();
    CombatDataModule::CombatSuccess();
    logical->m_GameStateEnum = CombatGameStateEnum::GameOver;
    logical->m_CatController->ShowSuccessDialog(configId, showLevelId);
  }
  CloseSelfUI();
}

void CombatGmUI::OnAddPropBtn() {
  for (auto type : {Table::PropTypeEnum::Clear, Table::PropTypeEnum::Shuffle, Table::PropTypeEnum::Grab, Table::PropTypeEnum::Flip})
    CombatDataModule::AddProp(type, 10);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeClearCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeShuffleCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeGrabCount);
  Framework::EventCenter::Broadcast(CombatEvent::CombatEventChangeFlipCount);
  CloseSelfUI();
}

void CombatGmUI::OnCoinBtn() {
  if (GoldCoinEffect* effect = m_CoinEffect.Get()) effect->PlayEffect(100, {});
}

void CombatGmUI::OnDecorateBtn() {
  if (Framework::UIManager* manager = Framework::UIManager::Instance()) manager->ShowUI(DecorateGmUI::Address, {});
}

void CombatGmUI::OnClearQuitBtn() {
  Framework::PlayerPrefsUtil::ClearAll();
  // Values held in memory are dropped as well, because the app keeps running until the frame ends
  // and could otherwise still work from erased data.
  CombatDataModule::ForgetCache();
  // The running app ends after this frame (none in tests).
  if (engine::App* app = engine::App::Current()) app->RequestQuit();
}

}  // namespace meowt
