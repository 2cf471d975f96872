#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "profile/ProfileDialogBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The settings and profile card, opened from the home screen's head widget: the avatar and
// the name (each opens its editor above this dialog), the music and sound switches, the
// version, the gift-code dialog and the two agreement pages. It redraws the avatar, the name
// and the avatar's red dot when the editors announce a change. Opened by address
// (UIPath::SettingDialog) with no arguments; the panel manager owns it.
class SettingDialog : public ProfileDialogBase {
public:
  // The smallest the name gets, as a share of the layout's size, before a long one is clipped
  // (the name editor's twelve characters still fit).
  static constexpr float NameMinScale = 0.55f;

  // Wires the buttons, listens, draws everything and starts the close guard.
  void OnShow(const Framework::UIParams& param) override;
  // The base close, then the listeners go.
  void OnClose(engine::SequenceHandle* sequence) override;

  // Shows the music switch's on or off picture from the saved setting.
  void RefreshMusic();
  // Shows the sound switch's on or off picture from the saved setting.
  void RefreshSound();
  // Shows the avatar in use.
  void RefreshHead();
  // Shows the name in use.
  void RefreshName();
  // Shows the avatar's dot while a newly granted avatar has not been looked at.
  void RefreshRedPoint();

  // The buttons' actions.
  void OnMusicBtn();
  void OnSoundBtn();
  void OnHeadBtn();
  void OnNameBtn();
  void OnCdkBtn();
  void OnTermsBtn();
  void OnPrivacyBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "SettingDialog"; }

  engine::Ref<ButtonTouchEffect> m_BtnHead;
  engine::Ref<engine::Image> m_ImgHead;
  engine::Ref<engine::GameObject> m_ImgRed;
  engine::Ref<ButtonTouchEffect> m_BtnName;
  engine::Ref<engine::Label> m_LabelName;
  engine::Ref<ButtonTouchEffect> m_BtnMusic;
  engine::Ref<engine::GameObject> m_CtnMusicOn;
  engine::Ref<engine::GameObject> m_CtnMusicOff;
  engine::Ref<ButtonTouchEffect> m_BtnSound;
  engine::Ref<engine::GameObject> m_CtnSoundOn;
  engine::Ref<engine::GameObject> m_CtnSoundOff;
  engine::Ref<ButtonTouchEffect> m_BtnCdk;
  engine::Ref<engine::Label> m_LabelVersion;
  engine::Ref<ButtonTouchEffect> m_BtnTerms;
  engine::Ref<ButtonTouchEffect> m_BtnPrivacy;

protected:
  void OnDestroy() override;

private:
  void InitBtn();
  void InitEvent();
  void RemoveEvent();
  void RefreshUI();
  bool m_Listening = false;
  float m_NameFontSize = 0;
};

}  // namespace meowt
