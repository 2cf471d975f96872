/*
 * Turns the contents of a redeemed code into owned props or a decoration and shows the matching
 * reward panel. GrantAnswer parses the answer and passes its items to AddCdkItemData, which drops
 * the unusable ones, then grants either one decoration or the props. Panels and toasts go through
 * replaceable static hooks, falling back to the UI manager. When nothing is granted, the player
 * sees a toast and the caller gets false.
 */
#include "home/ItemDataModule.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "decoration/DecorateDataModule.h"
#include "framework/log/LogManager.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPath.h"
#include "platform/cdk/CdkManager.h"
#include "puzzle/CombatDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableProp.h"

namespace meowt {

namespace {

// The number before the underscore in an item's name: "1_5" is prop 5 and "2_5" is decoration 5.
constexpr int KindProp = 1;
constexpr int KindDecorate = 2;

// Whether `item` can be granted; logs why not.
bool Usable(const CdkData& item, int& kind, std::string& id) {
  const auto split = ItemDataModule::SplitName(item.Name);
  if (!split) {
    Framework::LogManager::LogError("兑换奖励名称无效，已跳过：" + item.Name);
    return false;
  }
  // Both outputs are filled before the table checks, so they can be set even when the result is
  // false.
  kind = split->first;
  id = split->second;
  auto& tables = Table::DataTableManager::Inst();
  if (kind == KindProp) {
    if (!tables.GetDataTableByID<Table::TableProp>(id)) {
      Framework::LogManager::LogError("兑换奖励的道具不存在，已跳过：" + item.Name);
      return false;
    }
    // Zero or a negative count would add nothing or take props away. Decorations have no such
    // check, as their count is not used.
    if (item.Number < 1) {
      Framework::LogManager::LogError("兑换奖励的道具数量无效，已跳过：" + item.Name);
      return false;
    }
    return true;
  }
  if (kind == KindDecorate) {
    if (!tables.GetDataTableByID<Table::TableDecorate>(id)) {
      Framework::LogManager::LogError("兑换奖励的装扮不存在，已跳过：" + item.Name);
      return false;
    }
    return true;
  }
  Framework::LogManager::LogError("兑换奖励类型未知，已跳过：" + item.Name);
  return false;
}

}  // namespace

// An empty function brings back the UI manager route; the same holds for SetToast.
void ItemDataModule::SetPanelOpener(PanelOpener opener) { s_PanelOpener = std::move(opener); }
void ItemDataModule::SetToast(Toast toast) { s_Toast = std::move(toast); }

// Splits at the first underscore only, so "1_2_3" gives 1 and "2_3". "_5", "1_" and "15" give
// nothing, as either side is missing.
std::optional<std::pair<int, std::string>> ItemDataModule::SplitName(const std::string& name) {
  const std::size_t cut = name.find('_');
  if (cut == std::string::npos || cut == 0 || cut + 1 >= name.size()) return std::nullopt;
  int kind = 0;
  const char* first = name.data();
  const char* last = name.data() + cut;
  const auto [end, error] = std::from_chars(first, last, kind);
  // Requiring the parse to end exactly at the underscore rejects "1a_5"; a number too large for an
  // int is reported through the error.
  if (error != std::errc() || end != last) return std::nullopt;
  return std::make_pair(kind, name.substr(cut + 1));
}

bool ItemDataModule::AddCdkItemData(const std::vector<CdkData>& cdkDataList) {
  // The first item's kind decides for the whole list: when it is a kind the game does not
  // know, nothing of the list is granted. (A first item whose name cannot be read is skipped
  // like any malformed item.)
  if (!cdkDataList.empty()) {
    const auto split = SplitName(cdkDataList.front().Name);
    if (split && split->first != KindProp && split->first != KindDecorate) {
      Framework::LogManager::LogError("兑换奖励的首项类型未知，整份奖励不发放：" + cdkDataList.front().Name);
      ShowToast(NothingGrantedText);
      return false;
    }
  }
  std::vector<CdkData> usable;
  std::vector<std::pair<int, std::string>> keys;
  for (const CdkData& item : cdkDataList) {
    int kind = 0;
    std::string id;
    if (!Usable(item, kind, id)) continue;
    usable.push_back(item);
    // Kept in step with usable: the same index in both lists describes the same item.
    keys.emplace_back(kind, std::move(id));
  }
  if (usable.empty()) {
    ShowToast(NothingGrantedText);
    return false;
  }
  // Decided by the first usable item, which need not be the first in the list: a decoration
  // missing from its table followed by a valid prop takes the prop path.
  if (keys.front().first == KindDecorate) {
    // One decoration per code; anything after it is not granted.
    const std::string& id = keys.front().second;
    DecorateDataModule::AddDecorateItem(id);
    OpenPanel(Framework::UIPath::GetRewardDialog, Framework::UIParams{id});
    return true;
  }
  std::vector<CdkData> granted;
  for (std::size_t i = 0; i < usable.size(); ++i) {
    // Decorations listed after a prop are skipped without a log line.
    if (keys[i].first != KindProp) continue;
    const auto row = Table::DataTableManager::Inst().GetDataTableByID<Table::TableProp>(keys[i].second);
    // A count the 32-bit store cannot hold is refused rather than wrapped.
    const int have = CombatDataModule::GetPropCountByType(row->PropType);
    // Subtracting from the maximum avoids overflowing in the test itself. With 2147483640 held, 7
    // more is accepted and 8 is refused. The have > 0 test comes first because subtracting a
    // negative count would overflow.
    if (have > 0 && usable[i].Number > std::numeric_limits<std::int32_t>::max() - have) {
      Framework::LogManager::LogError("兑换奖励的道具数量过大，已跳过：" + usable[i].Name);
      continue;
    }
    CombatDataModule::AddProp(row->PropType, usable[i].Number);
    granted.push_back(usable[i]);
  }
  if (granted.empty()) {
    ShowToast(NothingGrantedText);
    return false;
  }
  // Lists only what was added, leaving out items refused above.
  OpenPanel(Framework::UIPath::GetPropDialog, Framework::UIParams{granted});
  return true;
}

// An answer that parses but holds no items also ends in the toast and false, through the empty
// list check in AddCdkItemData.
bool ItemDataModule::GrantAnswer(const std::string& answer) {
  const std::optional<CdkDataRoot> root = CdkManager::ReadReward(answer);
  if (!root) {
    ShowToast(NothingGrantedText);
    return false;
  }
  return AddCdkItemData(root->Content);
}

void ItemDataModule::OpenPanel(const std::string& path, const Framework::UIParams& params) {
  if (s_PanelOpener) {
    s_PanelOpener(path, params);
  } else if (Framework::UIManager* ui = Framework::UIManager::Instance()) {
    ui->ShowUI(path, params);
  } else {
    Framework::LogManager::LogError("兑换奖励弹窗无法打开（没有界面管理器）：" + path);
  }
}

// With neither a hook nor a UI manager the message is dropped silently, whereas OpenPanel logs an
// error.
void ItemDataModule::ShowToast(const std::string& message) {
  if (s_Toast) {
    s_Toast(message);
  } else if (Framework::UIManager* ui = Framework::UIManager::Instance()) {
    ui->ShowMessage(message);
  }
}

}  // namespace meowt
