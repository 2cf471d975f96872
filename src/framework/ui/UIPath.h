/*
 * Collects the asset addresses of the game's panels as compile-time constants, so a prefab's
 * address is written in one place and callers use the constant. Nothing here holds state or needs
 * an instance. Each panel address starts with the same root folder and ends in the constant's own
 * name plus ".prefab", so moving or renaming a prefab means changing its string here too. The
 * compiler can't check that an address matches an asset.
 */
#pragma once

namespace Framework {

// The game's panel addresses (asset addresses of their prefabs).
struct UIPath {
  // The shared folder prefix, with its trailing slash, not a prefab. The addresses below already
  // contain it, so joining it to one of them would repeat the folder.
  static constexpr const char* UIRoot = "Assets/UI/";
  // These are plain C strings: comparing two with == compares pointers, so compare them as
  // std::string or std::string_view when the text matters.
  static constexpr const char* MessageToast = "Assets/UI/Message/MessageToast.prefab";
  static constexpr const char* LoadingUI = "Assets/UI/Loading/LoadingUI.prefab";
  static constexpr const char* LoadingSceneUI = "Assets/UI/Loading/LoadingSceneUI.prefab";
  static constexpr const char* MainRootUI = "Assets/UI/Main/MainRootUI.prefab";
  static constexpr const char* MainGmUI = "Assets/UI/Main/MainGmUI.prefab";
  static constexpr const char* CombatUI = "Assets/UI/Game/CombatUI.prefab";
  static constexpr const char* CombatGmUI = "Assets/UI/Game/CombatGmUI.prefab";
  static constexpr const char* CombatPauseDialog = "Assets/UI/Game/CombatPauseDialog.prefab";
  static constexpr const char* CombatSuccessDialog = "Assets/UI/Game/CombatSuccessDialog.prefab";
  static constexpr const char* CombatSuccessNotDialog = "Assets/UI/Game/CombatSuccessNotDialog.prefab";
  static constexpr const char* CombatAdPropDialog = "Assets/UI/Game/CombatAdPropDialog.prefab";
  static constexpr const char* DecorateSaveDialog = "Assets/UI/Decorate/DecorateSaveDialog.prefab";
  // Lies in the Decorate folder although its name lacks that prefix; the folder can't be derived
  // from the constant's name.
  static constexpr const char* AtlasUI = "Assets/UI/Decorate/AtlasUI.prefab";
  static constexpr const char* DecorateInfoDialog = "Assets/UI/Decorate/DecorateInfoDialog.prefab";
  static constexpr const char* DecorateGroupRewardDialog = "Assets/UI/Decorate/DecorateGroupRewardDialog.prefab";
  static constexpr const char* DecorateGroupInfoDialog = "Assets/UI/Decorate/DecorateGroupInfoDialog.prefab";
  static constexpr const char* GetRewardDialog = "Assets/UI/Dialog/GetRewardDialog.prefab";
  static constexpr const char* ReviewDialog = "Assets/UI/Dialog/ReviewDialog.prefab";
  static constexpr const char* SignInDialog = "Assets/UI/SignIn/SignInDialog.prefab";
  static constexpr const char* SettingDialog = "Assets/UI/Setting/SettingDialog.prefab";
  static constexpr const char* HeadSaveHintDialog = "Assets/UI/Setting/HeadSaveHintDialog.prefab";
  static constexpr const char* HeadSetSelectDialog = "Assets/UI/Setting/HeadSetSelectDialog.prefab";
  static constexpr const char* NameDialog = "Assets/UI/Setting/NameDialog.prefab";
  static constexpr const char* NameSaveHintDialog = "Assets/UI/Setting/NameSaveHintDialog.prefab";
  static constexpr const char* GuideDialog = "Assets/UI/Guide/GuideDialog.prefab";
  static constexpr const char* ReserveDialog = "Assets/UI/Dialog/ReserveDialog.prefab";
  static constexpr const char* CdkDialog = "Assets/UI/Dialog/CdkDialog.prefab";
  static constexpr const char* GetPropDialog = "Assets/UI/Dialog/GetPropDialog.prefab";
  static constexpr const char* PrivacyDialog = "Assets/UI/Dialog/PrivacyDialog.prefab";
  static constexpr const char* RemoveAdsDialog = "Assets/UI/Dialog/RemoveAdsDialog.prefab";
};

}  // namespace Framework
