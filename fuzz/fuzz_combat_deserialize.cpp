// Fuzzes the level text reader. Whatever the input, reading must not crash; a level that reads
// must survive a write and a second read unchanged; and its first cats, put on a board, must get
// the same answers from the cell index as from the rule as written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/core/CombatBoardIndex.h"
#include "puzzle/core/CombatBoardRule.h"
#include "puzzle/core/CombatDataGroup.h"
#include "puzzle/core/CombatLog.h"
#include "puzzle/core/CombatTool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    meowt::CombatLog::SetSink([](meowt::CombatLogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)meowt::CombatDataGroup::Parse(text);
  const std::optional<meowt::CombatData> level = meowt::CombatTool::Deserialize(text);
  if (!level) return 0;
  const std::optional<meowt::CombatData> again = meowt::CombatTool::Deserialize(meowt::CombatTool::Serialize(*level));
  if (!again || *again != *level) std::abort();

  meowt::CombatBoardIndex index;
  meowt::CombatBoardRule rule;
  for (size_t i = 0; i < level->m_GameCatDataLists.size() && i < 32; ++i) {
    const meowt::CombatCatData& cat = level->m_GameCatDataLists[i];
    const int a = index.AddCat(cat.m_Bounds.ToRectInt(), cat.m_Dir);
    const int b = rule.AddCat(cat.m_Bounds.ToRectInt(), cat.m_Dir);
    if (a != b) std::abort();
  }
  for (int id = 0; id < index.GetIdLimit(); ++id) {
    if (index.IsCanMoveOut(id, false) != rule.IsCanMoveOut(id, false)) std::abort();
    if (index.IsCanMoveOut(id, true) != rule.IsCanMoveOut(id, true)) std::abort();
  }
  if (index.IsDeadEnd() != rule.IsDeadEnd()) std::abort();
  (void)meowt::CombatTool::FormatTimeChinese(level->m_GameID);
  return 0;
}
