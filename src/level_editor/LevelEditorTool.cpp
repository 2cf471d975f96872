/*
 * Reads and writes single levels inside group files that hold many levels each, and passes the cat
 * geometry through to CombatTool. Loading and saving both derive the file and the element from the
 * level number through CombatTool::GetLevelLocation, so the two agree on where a level lives.
 * Saving reads the whole group, changes one element and writes the whole group back. Failures come
 * back as messages in the result and are logged, never left silent.
 */
#include "level_editor/LevelEditorTool.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "framework/log/LogManager.h"
#include "level_editor/LevelEditorConst.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {
namespace {

using Framework::LogManager;

// Why a group file could not be read, or empty when it was read into `group`.
std::string ReadGroup(const std::string& address, const std::filesystem::path& path, CombatDataGroup* group) {
  // The text goes into `group` only after a successful parse, so on either failure the caller's
  // group keeps what it had.
  std::string text;
  if (!engine::Assets::ReadFile(path.string(), &text)) return fmt::format("关卡组文件无法读取: {0}", address);
  std::optional<CombatDataGroup> parsed = CombatDataGroup::Parse(text);
  if (!parsed) return fmt::format("关卡组文件已损坏: {0}", address);
  *group = std::move(*parsed);
  return {};
}

}  // namespace

std::pair<Vector2Int, Vector2Int> LevelEditorTool::GetPositionAndArea(const RectInt& bounds, int dir) {
  return CombatTool::GetPositionAndArea(bounds, dir);
}

RectInt LevelEditorTool::GetBounds(Vector2Int pos, int dir, Vector2Int area) { return CombatTool::GetBounds(pos, dir, area); }

std::string LevelEditorTool::GetGroupAddress(int32_t id) {
  return fmt::format("{0}{1}{2}.asset", LevelEditorConst::SaveFilePath, LevelEditorConst::LevelName,
                     CombatTool::GetLevelLocation(id).group);
}

LevelEditorLoadResult LevelEditorTool::GetLevelDataById(int32_t id) {
  LevelEditorLoadResult result;
  // Level numbers start at 1; a smaller one returns neither a level nor a problem.
  if (id < 1) return result;
  const std::string address = GetGroupAddress(id);
  const std::filesystem::path path = engine::Assets::PathOf(address);
  std::error_code error;
  // The error_code form of exists returns false instead of throwing when the path cannot be
  // queried.
  if (path.empty() || !std::filesystem::exists(path, error)) {
    LogManager::Log(fmt::format("关卡编辑器: 没有关卡组文件 {0}，第{1}关从空关卡开始", address, id));
    return result;
  }
  CombatDataGroup group;
  result.problem = ReadGroup(address, path, &group);
  if (!result.problem.empty()) {
    LogManager::LogError("关卡编辑器: " + result.problem);
    return result;
  }
  // The position wraps within a group: with 100 levels per file, level 100 is element 99 and level
  // 101 is element 0 of the next group.
  const auto index = static_cast<size_t>(CombatTool::GetLevelLocation(id).index);
  // A group may hold fewer elements than a full one, so the size is tested before the element is
  // read.
  if (index >= group.m_GameDataLists.size() || group.m_GameDataLists[index].empty()) return result;
  result.level = CombatTool::Deserialize(group.m_GameDataLists[index]);
  if (!result.level) {
    result.problem = fmt::format("第{0}关的关卡文本无法读取，已打开空关卡", id);
    LogManager::LogError("关卡编辑器: " + result.problem);
    return result;
  }
  // SaveLevelData picks the file and element from m_GameID, so keeping a different stored number
  // would make the next save overwrite another level.
  if (result.level->m_GameID != id) {
    LogManager::LogWarning(fmt::format("关卡编辑器: 第{0}关的关卡文本写着 m_GameID {1}，按{0}打开", id, result.level->m_GameID));
    result.level->m_GameID = id;
  }
  return result;
}

LevelEditorSaveResult LevelEditorTool::SaveLevelData(const CombatData& data) {
  LevelEditorSaveResult result;
  const int32_t id = data.m_GameID;
  if (id < 1) {
    result.message = fmt::format("关卡号 {0} 无效，未保存", id);
    LogManager::LogError("关卡编辑器: " + result.message);
    return result;
  }
  const std::string address = GetGroupAddress(id);
  const std::filesystem::path path = engine::Assets::PathOf(address);
  if (path.empty()) {
    result.message = fmt::format("保存路径无效: {0}", address);
    LogManager::LogError("关卡编辑器: " + result.message);
    return result;
  }
  CombatDataGroup group;
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    const std::string problem = ReadGroup(address, path, &group);
    if (!problem.empty()) {
      // Rewriting a group that cannot be read would throw away every other level in it.
      result.message = problem + "，未保存";
      LogManager::LogError("关卡编辑器: " + result.message);
      return result;
    }
  }
  // A new or short group grows to full length so that the index below is valid; a longer one is
  // never cut.
  if (group.m_GameDataLists.size() < static_cast<size_t>(LevelEditorConst::LevelSplitNum))
    group.m_GameDataLists.resize(static_cast<size_t>(LevelEditorConst::LevelSplitNum));
  const auto index = static_cast<size_t>(CombatTool::GetLevelLocation(id).index);
  group.m_GameDataLists[index] = data.m_GameCatDataLists.empty() ? std::string() : CombatTool::Serialize(data);

  // A failure here is not tested by itself: without the folder the temporary file cannot be
  // opened, and the stream check below reports it.
  std::filesystem::create_directories(path.parent_path(), error);
  std::filesystem::path temp = path;
  temp += ".tmp";
  {
    // The inner block closes the stream before the rename, as some systems refuse to rename an
    // open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << group.ToText();
    // Flushing pushes buffered text out now, so that a full disk shows in the check below.
    out.flush();
    if (!out) {
      result.message = fmt::format("写入失败: {0}", address);
      LogManager::LogError("关卡编辑器: " + result.message);
      std::filesystem::remove(temp, error);
      return result;
    }
  }
  // The rename clears `error` when it succeeds, so a value left by an earlier call cannot be taken
  // for a failure.
  std::filesystem::rename(temp, path, error);
  if (error) {
    result.message = fmt::format("写入失败: {0} ({1})", address, error.message());
    LogManager::LogError("关卡编辑器: " + result.message);
    std::filesystem::remove(temp, error);
    return result;
  }
  result.ok = true;
  const std::string file = path.filename().string();
  result.message = data.m_GameCatDataLists.empty() ? fmt::format("第{0}关没有猫，已从 {1} 中清空", id, file)
                                                   : fmt::format("已保存第{0}关到 {1}", id, file);
  // The log counts elements from 1, so element 0 appears as 1.
  LogManager::Log(fmt::format("关卡编辑器: {0} (第{1}项)", result.message, index + 1));
  return result;
}

}  // namespace meowt
