/*
 * Draws the settings card from the saved player and sound settings and turns its buttons into
 * setting changes or other panels. Showing it wires the buttons, then subscribes to events, then
 * draws everything once. After that each part has its own refresh: the switches redraw from their
 * own button, while the avatar, name and red dot redraw when an event arrives. The card keeps no
 * copy of the settings, so a refresh always reads the current value. The subscriptions must end
 * before the object does, so both closing and destruction drop them.
 */
#include "profile/SettingDialog.h"

#include "decoration/DecorateFunc.h"
#include "decoration/RedPointEvent.h"
#include "decoration/RedPointManager.h"
#include "engine/assets/FieldBinder.h"
#include "engine/core/Application.h"
#include "framework/data/SettingModule.h"
#include "framework/event/EventCenter.h"
#include "framework/ui/UIPath.h"
#include "platform/MainEvent.h"
#include "platform/share/NativeUtil.h"
#include "player/PlayerDataModule.h"
#include "widgets/LabelFit.h"

namespace meowt {

namespace {

// Shows one of the two pictures and hides the other, so they never show together. A reference that
// is not bound is skipped and the other is still set.
void ShowOneOf(const engine::Ref<engine::GameObject>& on, const engine::Ref<engine::GameObject>& off, bool isOn) {
  if (engine::GameObject* go = on.Get()) go->SetActive(isOn);
  if (engine::GameObject* go = off.Get()) go->SetActive(!isOn);
}

}  // namespace

void SettingDialog::BindFields(engine::FieldBinder& b) {
  ProfileDialogBase::BindFields(b);
  b.Field("m_BtnHead", m_BtnHead);
  b.Field("m_ImgHead", m_ImgHead);
  b.Field("m_ImgRed", m_ImgRed);
  b.Field("m_BtnName", m_BtnName);
  b.Field("m_LabelName", m_LabelName);
  b.Field("m_BtnMusic", m_BtnMusic);
  b.Field("m_CtnMusicOn", m_CtnMusicOn);
  b.Field("m_CtnMusicOff", m_CtnMusicOff);
  b.Field("m_BtnSound", m_BtnSound);
  b.Field("m_CtnSoundOn", m_CtnSoundOn);
  b.Field("m_CtnSoundOff", m_CtnSoundOff);
  b.Field("m_BtnCdk", m_BtnCdk);
  b.Field("m_LabelVersion", m_LabelVersion);
  b.Field("m_BtnTerms", m_BtnTerms);
  b.Field("m_BtnPrivacy", m_BtnPrivacy);
}

void SettingDialog::OnShow(const Framework::UIParams& param) {
  ProfileDialogBase::OnShow(param);
  InitBtn();
  InitEvent();
  RefreshUI();
}

void SettingDialog::InitBtn() {
  // The handler holds a Ref and checks it at the click, so a click that finds no dialog does
  // nothing.
  const engine::Ref<SettingDialog> self(this);
  InitCloseGuard([self] {
    if (SettingDialog* d = self.Get()) d->CloseSelfUI();
  });
  BindClick(m_BtnCdk, this, &SettingDialog::OnCdkBtn, true);
  BindClick(m_BtnMusic, this, &SettingDialog::OnMusicBtn, true);
  BindClick(m_BtnSound, this, &SettingDialog::OnSoundBtn, true);
  BindClick(m_BtnHead, this, &SettingDialog::OnHeadBtn, true);
  BindClick(m_BtnName, this, &SettingDialog::OnNameBtn, true);
  BindClick(m_BtnTerms, this, &SettingDialog::OnTermsBtn, true);
  BindClick(m_BtnPrivacy, this, &SettingDialog::OnPrivacyBtn, true);
}

void SettingDialog::InitEvent() {
  // The flag keeps a second OnShow without a close between from subscribing twice, which would run
  // each refresh twice per event.
  if (m_Listening) return;
  Framework::EventCenter::AddListener(MainEvent::ChangeHead, Framework::Callback<>(this, &SettingDialog::RefreshHead));
  Framework::EventCenter::AddListener(MainEvent::ChangeName, Framework::Callback<>(this, &SettingDialog::RefreshName));
  Framework::EventCenter::AddListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &SettingDialog::RefreshRedPoint));
  m_Listening = true;
}

// The callbacks are built anew here, so they must name the same object, method and event as in
// InitEvent. A listener added there needs its removal here, or it would outlive the dialog.
void SettingDialog::RemoveEvent() {
  if (!m_Listening) return;
  Framework::EventCenter::RemoveListener(MainEvent::ChangeHead, Framework::Callback<>(this, &SettingDialog::RefreshHead));
  Framework::EventCenter::RemoveListener(MainEvent::ChangeName, Framework::Callback<>(this, &SettingDialog::RefreshName));
  Framework::EventCenter::RemoveListener(RedPointEvent::RedPointChangeEvent, Framework::Callback<>(this, &SettingDialog::RefreshRedPoint));
  m_Listening = false;
}

void SettingDialog::RefreshUI() {
  if (engine::Label* label = m_LabelVersion.Get()) label->SetText("v" + engine::Application::Version());
  RefreshMusic();
  RefreshSound();
  RefreshHead();
  RefreshName();
  RefreshRedPoint();
}

void SettingDialog::RefreshMusic() { ShowOneOf(m_CtnMusicOn, m_CtnMusicOff, Framework::SettingModule::MusicState()); }

void SettingDialog::RefreshSound() { ShowOneOf(m_CtnSoundOn, m_CtnSoundOff, Framework::SettingModule::SoundState()); }

void SettingDialog::RefreshHead() {
  engine::Image* image = m_ImgHead.Get();
  if (image == nullptr) return;
  auto sprite = DecorateFunc::GetIconById(PlayerDataModule::HeadId(), Table::DecorateTypeEnum::Head);
  // Tested before the move below, since the moved-from pointer no longer tells whether there was a
  // picture. With no picture the image object is hidden instead of drawn empty.
  const bool has = sprite != nullptr;
  image->SetSprite(std::move(sprite));
  image->GetGameObject()->SetActive(has);
}

void SettingDialog::RefreshName() {
  engine::Label* label = m_LabelName.Get();
  if (label == nullptr) return;
  // A long name shrinks to stay on its plate, clear of the avatar and the pencil.
  if (m_NameFontSize <= 0) m_NameFontSize = label->GetFontSize();
  // The layout's size is taken only once, because the label may already be shrunk at the next
  // refresh and measuring it again would shrink the name further each time. A layout size of 40
  // gives a lower limit of 22.
  SetFittedText(*label, PlayerDataModule::Name(), m_NameFontSize, m_NameFontSize * NameMinScale);
}

void SettingDialog::RefreshRedPoint() {
  if (engine::GameObject* red = m_ImgRed.Get()) red->SetActive(RedPointManager::Instance().IsHeadRed());
}

void SettingDialog::OnMusicBtn() {
  // The new state is the opposite of the saved one, not of the picture shown, and the picture is
  // then redrawn from what was saved.
  Framework::SettingModule::SetMusicState(!Framework::SettingModule::MusicState());
  RefreshMusic();
}

void SettingDialog::OnSoundBtn() {
  Framework::SettingModule::SetSoundState(!Framework::SettingModule::SoundState());
  RefreshSound();
}

void SettingDialog::OnHeadBtn() { OpenPanel(Framework::UIPath::HeadSetSelectDialog); }

void SettingDialog::OnNameBtn() { OpenPanel(Framework::UIPath::NameDialog); }

void SettingDialog::OnCdkBtn() {
  // Unlike the avatar and name editors, which open over the card, this dialog replaces it, so the
  // card closes first. OpenPanel is static and needs nothing from the closed card.
  CloseSelfUI();
  OpenPanel(Framework::UIPath::CdkDialog);
}

void SettingDialog::OnTermsBtn() { NativeUtil::TermsOfUse(); }

void SettingDialog::OnPrivacyBtn() { NativeUtil::PrivacyPolicy(); }

void SettingDialog::OnClose(engine::SequenceHandle* sequence) {
  ProfileDialogBase::OnClose(sequence);
  RemoveEvent();
}

void SettingDialog::OnDestroy() {
  // Covers a dialog destroyed without a close. After a normal close the flag is already false and
  // this does nothing.
  RemoveEvent();
  ProfileDialogBase::OnDestroy();
}

}  // namespace meowt
