/*
 * Supplies the reservation campaign's addresses, decides whether it may be offered, and hands out
 * its configuration and pictures from run-wide memory filled by successful downloads. FetchConfig
 * passes a download through IsUsable before storing it; IsOffered adds the open flag and the
 * player's saved list of rewarded app ids. Both fetchers answer through a callback, which runs
 * before the call returns when the value is already in memory.
 */
#include "home/ReserveConst.h"

#include <algorithm>

#include "framework/log/LogManager.h"
#include "platform/config/AppConfig.h"
#include "platform/web/WebRequestManager.h"
#include "player/PlayerDataModule.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"

namespace meowt {

std::string ReserveConst::IconPath() { return AppConfig::Get().reserveIconUrl; }
std::string ReserveConst::ResPath() { return AppConfig::Get().reserveResUrl; }
std::string ReserveConst::ConfigPath() { return AppConfig::Get().reserveConfigUrl; }
std::string ReserveConst::JumpUrl() { return AppConfig::Get().reserveJumpUrl; }

std::string ReserveConst::JumpUrlFor(const std::string& appId) {
  std::string url = JumpUrl();
  // The search resumes behind the inserted id, so an id that itself contains "{0}" is not expanded
  // again and the loop ends.
  for (std::size_t at = url.find("{0}"); at != std::string::npos; at = url.find("{0}", at + appId.size())) url.replace(at, 3, appId);
  return url;
}

bool ReserveConst::IsUsable(const meowt::ReserveConfig& config) {
  if (config.app_id.empty()) {
    Framework::LogManager::LogError("预约配置无效：缺少 app_id");
    return false;
  }
  if (!Table::DataTableManager::Inst().GetDataTableByID<Table::TableDecorate>(config.reward_id)) {
    Framework::LogManager::LogError("预约配置无效：奖励装扮不存在 reward_id=" + config.reward_id);
    return false;
  }
  return true;
}

bool ReserveConst::IsOffered(const meowt::ReserveConfig& config) {
  // The open flag is tested first, so a closed campaign logs no complaint about its contents.
  if (!config.is_open || !IsUsable(config)) return false;
  const auto& rewarded = PlayerDataModule::ReserveRewardIds();
  return std::find(rewarded.begin(), rewarded.end(), config.app_id) == rewarded.end();
}

engine::RoutineHandle ReserveConst::FetchConfig(std::function<void(std::optional<meowt::ReserveConfig>)> done) {
  // Inside this class ReserveConfig names the stored field, which is why the type is written
  // meowt::ReserveConfig.
  if (ReserveConfig) {
    done(ReserveConfig);
    return {};
  }
  auto shared = std::make_shared<std::function<void(std::optional<meowt::ReserveConfig>)>>(std::move(done));
  return WebRequestManager::Instance().DownloadJson<meowt::ReserveConfig>(
      ConfigPath(),
      [shared](meowt::ReserveConfig config) {
        // A rejected document is not stored, so the next call downloads again.
        if (!IsUsable(config)) {
          (*shared)(std::nullopt);
          return;
        }
        ReserveConfig = config;
        (*shared)(config);
      },
      [shared] {
        Framework::LogManager::LogError("预约配置下载失败，不显示预约入口：" + ConfigPath());
        (*shared)(std::nullopt);
      });
}

engine::RoutineHandle ReserveConst::FetchPicture(const std::string& url, std::function<void(std::shared_ptr<engine::Sprite>)> done) {
  if (auto cached = m_ReserveResDict.find(url); cached != m_ReserveResDict.end()) {
    done(cached->second);
    return {};
  }
  auto shared = std::make_shared<std::function<void(std::shared_ptr<engine::Sprite>)>>(std::move(done));
  return WebRequestManager::Instance().DownloadIcon(
      url,
      [shared, url](std::shared_ptr<engine::Sprite> sprite) {
        // Successes alone are stored here; after a failed download the next call for this address
        // tries again.
        m_ReserveResDict[url] = sprite;
        (*shared)(std::move(sprite));
      },
      [shared] { (*shared)(nullptr); });
}

void ReserveConst::ResetForTests() {
  m_ReserveResDict.clear();
  ReserveConfig.reset();
}

}  // namespace meowt
