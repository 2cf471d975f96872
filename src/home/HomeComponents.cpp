/*
 * Ties component names to the C++ classes that implement them, so that a prefab can refer to a
 * class by text. The single function makes one registry call per class and keeps no state of its
 * own. It covers the home dialogs and panels, the decoration screen's components, and the local
 * login, leaderboard, achievement and messenger panels from the platform folders.
 */
#include "home/HomeComponents.h"

#include "decoration/DecorateItem.h"
#include "decoration/DecorateSaveDialog.h"
#include "decoration/DecorateSpineCatMono.h"
#include "decoration/DecorateUI.h"
#include "engine/assets/Prefab.h"
#include "home/CdkDialog.h"
#include "home/CommonHead.h"
#include "home/GetPropDialog.h"
#include "home/GetRewardDialog.h"
#include "home/GuideDialog.h"
#include "home/LoadingSceneUI.h"
#include "home/LoadingUI.h"
#include "home/MainRootUI.h"
#include "home/MainUI.h"
#include "home/PrivacyDialog.h"
#include "home/PropItem.h"
#include "home/RemoveAdsDialog.h"
#include "home/ReserveDialog.h"
#include "home/ReviewDialog.h"
#include "platform/account/LocalLoginPanel.h"
#include "platform/overlay/LocalAchievementPanel.h"
#include "platform/overlay/LocalAchievementToast.h"
#include "platform/overlay/LocalLeaderboardPanel.h"
#include "platform/overlay/LocalMessengerPanel.h"

namespace meowt {

// The quoted name is the key and the template argument is the class behind it. The compiler does
// not check that the two agree, so renaming a class leaves its key unchanged, and changing a key
// cuts off prefabs that still use the old text. A new component needs both its header above and a
// line here.
void RegisterHomeComponents() {
  engine::ComponentRegistry::Register<LoadingUI>("LoadingUI");
  engine::ComponentRegistry::Register<LoadingSceneUI>("LoadingSceneUI");
  engine::ComponentRegistry::Register<MainRootUI>("MainRootUI");
  engine::ComponentRegistry::Register<CdkDialog>("CdkDialog");
  engine::ComponentRegistry::Register<LocalLoginPanel>("LocalLoginPanel");
  engine::ComponentRegistry::Register<LocalLeaderboardPanel>("LocalLeaderboardPanel");
  engine::ComponentRegistry::Register<LocalAchievementPanel>("LocalAchievementPanel");
  engine::ComponentRegistry::Register<LocalAchievementToast>("LocalAchievementToast");
  engine::ComponentRegistry::Register<LocalMessengerPanel>("LocalMessengerPanel");
  engine::ComponentRegistry::Register<GetRewardDialog>("GetRewardDialog");
  engine::ComponentRegistry::Register<GetPropDialog>("GetPropDialog");
  engine::ComponentRegistry::Register<PropItem>("PropItem");
  engine::ComponentRegistry::Register<RemoveAdsDialog>("RemoveAdsDialog");
  engine::ComponentRegistry::Register<ReviewDialog>("ReviewDialog");
  engine::ComponentRegistry::Register<PrivacyDialog>("PrivacyDialog");
  engine::ComponentRegistry::Register<ReserveDialog>("ReserveDialog");
  engine::ComponentRegistry::Register<MainUI>("MainUI");
  engine::ComponentRegistry::Register<CommonHead>("CommonHead");
  // The same text that GuideDialog::GetTypeName returns.
  engine::ComponentRegistry::Register<GuideDialog>("GuideDialog");
  engine::ComponentRegistry::Register<DecorateUI>("DecorateUI");
  engine::ComponentRegistry::Register<DecorateItem>("DecorateItem");
  engine::ComponentRegistry::Register<DecorateSaveDialog>("DecorateSaveDialog");
  engine::ComponentRegistry::Register<DecorateSpineCatMono>("DecorateSpineCatMono");
}

}  // namespace meowt
