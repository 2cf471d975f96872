/*
 * Chooses what a level start plays: the stored level, its table row and one skin group. OnEnter
 * asks the data module for the configured number, loads the level through its group asset and
 * fills m_SkinArray, from which GetRandomSkinId draws. Skins can therefore be drawn only after
 * OnEnter, while the static GetLevelDataByID needs no earlier step.
 */
#include "puzzle/CombatDataController.h"

#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/platform/App.h"
#include "framework/log/LogManager.h"
#include "framework/util/RandomUtils.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatTool.h"
#include "tables/DataTableManager.h"
#include "tables/TableSkinGroup.h"

namespace meowt {

void CombatDataController::RegisterLevelLoader() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::Assets::RegisterLoader<CombatDataGroup>([](const std::string& path, const std::string&) -> std::shared_ptr<CombatDataGroup> {
    std::string text;
    // An unreadable file and a text that does not parse both give null, so GetLevelDataByID treats
    // them like a missing group.
    if (!engine::Assets::ReadFile(path, &text)) return nullptr;
    std::optional<CombatDataGroup> group = CombatDataGroup::Parse(text);
    if (!group) return nullptr;
    return std::make_shared<CombatDataGroup>(std::move(*group));
  });
}

std::optional<CombatData> CombatDataController::GetLevelDataByID(int ID) {
  RegisterLevelLoader();
  const CombatLevelLocation where = CombatTool::GetLevelLocation(ID);
  const std::string address = CombatTool::GetLevelGroupAddress(where.group);
  std::shared_ptr<CombatDataGroup> group = engine::Assets::Exists(address) ? engine::Assets::Load<CombatDataGroup>(address) : nullptr;
  if (!group) {
    engine::Log::Error("关卡资源组加载失败，组id:" + std::to_string(where.group));
    return std::nullopt;
  }
  return CombatTool::GetLevelFromGroup(*group, ID);
}

int CombatDataController::GetConfigLevel() { return CombatDataModule::GetConfigLevel(); }
int CombatDataController::GetLevelShowId() { return CombatDataModule::GameLevelShow(); }

void CombatDataController::OnEnter() {
  // Read once, before the log below: this call may save a reset loop counter, and the log then
  // shows the new value.
  const int config = GetConfigLevel();
  m_CombatData = GetLevelDataByID(config);
  m_TableLevel = Table::DataTableManager::Inst().GetDataTableByID<Table::TableLevel>(std::to_string(config));
  Framework::LogManager::Log("ShowLevel:" + std::to_string(GetLevelShowId()) + "---levelConfig:" + std::to_string(config) +
                             "---LoopLevel:" + std::to_string(CombatDataModule::GameLoopLevel()));
  engine::App::TellPage("level", GetLevelShowId());
  // Cleared before the early return, so that a level without skin groups does not keep the
  // previous level's skins.
  m_UseSkinGroupId.clear();
  m_SkinArray.clear();
  if (!m_TableLevel || m_TableLevel->SkinGroupArray.empty()) {
    Framework::LogManager::LogWarning("关卡没有皮肤组:" + std::to_string(config));
    return;
  }
  const auto& groups = m_TableLevel->SkinGroupArray;
  // The pick indexes the list directly, so the upper bound must be exclusive: three groups give 0,
  // 1 or 2.
  const int pick = Framework::RandomUtils::GetRandomInt(0, static_cast<int>(groups.size()), 0);
  m_UseSkinGroupId = std::to_string(groups[static_cast<size_t>(pick)]);
  const auto group = Table::DataTableManager::Inst().GetDataTableByID<Table::TableSkinGroup>(m_UseSkinGroupId);
  if (group) m_SkinArray.assign(group->SkinArray.begin(), group->SkinArray.end());
}

std::string CombatDataController::GetRandomSkinId() {
  // Empty when the level has no skin group or the group's row is missing. Drawing leaves the list
  // unchanged, so cats can share a skin.
  if (m_SkinArray.empty()) return {};
  const int pick = Framework::RandomUtils::GetRandomInt(0, static_cast<int>(m_SkinArray.size()), 0);
  return std::to_string(m_SkinArray[static_cast<size_t>(pick)]);
}

}  // namespace meowt
