#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/ui/UIBase.h"
#include "platform/cdk/CdkData.h"

namespace meowt {

// Grants the rewards of a redeemed gift code (static): the kind of the first usable item
// decides for the whole list; props (kind 1) through CombatDataModule, a decoration (kind 2,
// the first one only) through DecorateDataModule::AddDecorateItem, each saved at once; then
// the matching reward dialog opens. Items with a malformed name, an unknown kind, an id with
// no table row or a prop amount below 1 are skipped one by one; when nothing is left no
// dialog opens and a toast says the code gave nothing. Main thread.
class ItemDataModule {
public:
  // Opens a panel by address with parameters (default: UIManager::ShowUI).
  using PanelOpener = std::function<void(const std::string& path, const Framework::UIParams& params)>;
  // Shows a toast (default: UIManager::ShowMessage).
  using Toast = std::function<void(const std::string& message)>;

  // The toast when a code's answer held nothing that could be granted.
  static constexpr const char* NothingGrantedText = "兑换码没有可领取的奖励!";

  // Replaces how panels open and toasts show (null: through UIManager); tests observe them.
  static void SetPanelOpener(PanelOpener opener);
  static void SetToast(Toast toast);

  // Grants `cdkDataList` and opens its reward dialog; false when nothing was granted.
  static bool AddCdkItemData(const std::vector<CdkData>& cdkDataList);

  // Reads a success answer of the gift-code service (CdkManager::ReadReward) and grants its
  // list; an answer that is no reward record shows the nothing-granted toast. False when
  // nothing was granted.
  static bool GrantAnswer(const std::string& answer);

  // The kind and id of a reward name "<kind>_<id>"; nothing when there is no "_", the kind is
  // not a decimal number or the id is empty.
  static std::optional<std::pair<int, std::string>> SplitName(const std::string& name);

private:
  static void OpenPanel(const std::string& path, const Framework::UIParams& params);
  static void ShowToast(const std::string& message);

  static inline PanelOpener s_PanelOpener;
  static inline Toast s_Toast;
};

}  // namespace meowt
