/*
 * Walks the cat list once and collects readable fault lines, naming a cat by its list index, so
 * one run reports many faults instead of stopping at the first. A map from cell to the cat that
 * first claimed it finds overlaps during the same walk. Level-wide checks follow, and the screen
 * fit comes last because it is measured only when nothing else has failed.
 */
#include "puzzle/core/CombatLevelValidator.h"

#include <map>
#include <utility>

#include "puzzle/core/CombatBoardFit.h"
#include "puzzle/core/CombatConst.h"
#include "puzzle/core/CombatTool.h"

namespace meowt {

std::vector<std::string> CombatLevelValidator::Validate(const CombatData& level, const CombatLevelRules& rules) {
  std::vector<std::string> faults;
  std::map<std::pair<int, int>, size_t> owner;
  for (size_t i = 0; i < level.m_GameCatDataLists.size(); ++i) {
    const CombatCatData& cat = level.m_GameCatDataLists[i];
    const FixRectInt& b = cat.m_Bounds;
    const std::string name = "cat " + std::to_string(i);
    if (cat.m_Dir < 0 || cat.m_Dir > 3) faults.push_back(name + ": direction " + std::to_string(cat.m_Dir) + " is not 0 to 3");
    const bool oneByTwo = (b.width == 1 && b.height == 2) || (b.width == 2 && b.height == 1);
    if (!oneByTwo) {
      faults.push_back(name + ": size " + std::to_string(b.width) + "x" + std::to_string(b.height) + " is not 1x2");
      // The cells stay unclaimed, so no later cat is reported as overlapping this one.
      continue;
    }
    // The editor offers one cat: one cell across and two along its facing.
    if (cat.m_Dir >= 0 && cat.m_Dir <= 3 && CombatTool::GetPositionAndArea(b.ToRectInt(), cat.m_Dir).second != Vector2Int{1, 2}) {
      faults.push_back(name + ": lies across its facing (direction " + std::to_string(cat.m_Dir) + ")");
    }
    // Hence the minus 1, as width counts cells: with gridMax 19, a cat 2 wide fits at x 18 (last
    // cell 19) but not at x 19.
    if (b.x < rules.gridMin || b.y < rules.gridMin || b.x + b.width - 1 > rules.gridMax || b.y + b.height - 1 > rules.gridMax) {
      faults.push_back(name + ": outside the grid");
    }
    // A cat never meets its own cells twice, so i can stand for "nothing reported yet".
    size_t reported = i;  // one line per pair, however many cells they share
    for (int y = b.y; y < b.y + b.height; ++y) {
      for (int x = b.x; x < b.x + b.width; ++x) {
        auto [it, added] = owner.emplace(std::make_pair(x, y), i);
        if (!added && it->second != reported) {
          reported = it->second;
          faults.push_back(name + ": overlaps cat " + std::to_string(it->second));
        }
      }
    }
  }
  if (level.m_GameCatDataLists.empty()) faults.push_back("the level has no cats");
  if (level.m_GameCatDataLists.size() > static_cast<size_t>(CombatConst::MaxLevelCatCount))
    faults.push_back("more than " + std::to_string(CombatConst::MaxLevelCatCount) + " cats");
  if (faults.empty()) {
    const double scale = CombatBoardFit::CalculateLevelScale(level.m_GameCatDataLists);
    if (scale < rules.minScale) faults.push_back("board scale " + std::to_string(scale) + " is below " + std::to_string(rules.minScale));
  }
  return faults;
}

}  // namespace meowt
