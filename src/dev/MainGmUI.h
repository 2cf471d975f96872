#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "framework/ui/UIBase.h"
#include "widgets/ButtonTouchEffect.h"

namespace meowt {

// The test-build home panel, opened from the home menu's GM button: jump to a shown level, add
// props, unlock every decoration, add a watched video for the remove-ads offer, open the
// decoration view, erase all saved data and quit, or log out of the platform and quit. Every
// change redraws the open home screen. Owned by the panel manager while open.
class MainGmUI : public Framework::UIBase {
public:
  // The back key presses the close button.
  engine::Button* GetBackButton() const override { return m_BtnClose ? m_BtnClose->GetButton() : nullptr; }
  // The props each press adds, of every kind.
  static constexpr int PropGrant = 10;
  // The equipment worn after unlocking everything, one per room type (Bg to Water), and the ids
  // not marked new (the defaults and the first coat and avatar).
  static const std::vector<std::string>& UnlockAllEquipment();
  static const std::vector<std::string>& UnlockAllUnmarked();

  void OnShow(const Framework::UIParams& param) override;
  void OnCloseBtn();
  // Sets the typed shown level (digits only, at least 1) and redraws the menu.
  void OnLevelBtn();
  // Adds PropGrant of each of the four props and announces the new counts.
  void OnAddPropBtn();
  // Owns and wears (UnlockAllEquipment) everything of the tables, avatars too, and marks all
  // but UnlockAllUnmarked new.
  void OnDecorateUnlockAllBtn();
  // Counts one more watched rewarded video.
  void OnAddRemoveAdsBtn();
  // Opens the decoration view over this panel.
  void OnDecorateBtn();
  // Erases the preference store and quits.
  void OnClearQuitBtn();
  // Logs out of the platform and quits.
  void OnTapQuitBtn();

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "MainGmUI"; }

  engine::Ref<ButtonTouchEffect> m_BtnClose;
  engine::Ref<engine::InputField> m_InputLevel;
  engine::Ref<ButtonTouchEffect> m_BtnLevel;
  engine::Ref<ButtonTouchEffect> m_BtnAddProp;
  engine::Ref<ButtonTouchEffect> m_BtnDecorateUnlockAll;
  engine::Ref<ButtonTouchEffect> m_BtnAddRemoveAds;
  engine::Ref<ButtonTouchEffect> m_BtnDecorate;
  engine::Ref<ButtonTouchEffect> m_BtnClearQuit;
  engine::Ref<ButtonTouchEffect> m_BtnTapQuit;

private:
  // Redraws the room and the menu of the open home screen, if any.
  static void RefreshHome();
  static void Toast(const std::string& text);
};

}  // namespace meowt
