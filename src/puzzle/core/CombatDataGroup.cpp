/*
 * Converts a level group between its JSON text and a list of level strings, refusing the whole
 * group when one element has the wrong type.
 */
#include "puzzle/core/CombatDataGroup.h"

#include <nlohmann/json.hpp>

#include "puzzle/core/CombatLog.h"

namespace meowt {

std::optional<CombatDataGroup> CombatDataGroup::Parse(std::string_view text) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    CombatLog::Error("关卡资源组解析失败: 不是JSON对象");
    return std::nullopt;
  }
  CombatDataGroup group;
  auto it = root.find("m_GameDataLists");
  if (it == root.end()) return group;
  if (!it->is_array()) {
    CombatLog::Error("关卡资源组解析失败: m_GameDataLists 不是数组");
    return std::nullopt;
  }
  for (const nlohmann::json& item : *it) {
    if (!item.is_string()) {
      CombatLog::Error("关卡资源组解析失败: m_GameDataLists 的元素不是字符串");
      return std::nullopt;
    }
    group.m_GameDataLists.push_back(item.get<std::string>());
  }
  return group;
}

std::string CombatDataGroup::ToText() const {
  std::string out = "{\n  \"m_GameDataLists\": [";
  for (size_t i = 0; i < m_GameDataLists.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    // Dumping escapes quotes and line breaks, so a level text stays on its one line.
    out += nlohmann::json(m_GameDataLists[i]).dump();
  }
  out += m_GameDataLists.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace meowt
