/*
 * Copies the configured lists entry by entry into options the caller has already created.
 * Configured achievements replace the existing steps, while boards and rivals are appended to what
 * is there.
 */
#include "app/LocalPlatformSetup.h"

namespace meowt {

void ApplyLocalPlatformConfig(const AppConfig& config, sdk::LocalGamePlatform::Options& options) {
  if (!config.localAchievements.empty()) {
    options.achievementSteps.clear();
    for (const AppConfig::LocalAchievement& a : config.localAchievements) {
      // Of two entries with the same id, the later one wins.
      options.achievementSteps[a.id] = a.steps;
      options.achievementTexts[a.id] = {a.name, a.description};
    }
  }
  for (const AppConfig::LocalBoard& b : config.localBoards) {
    options.boards.push_back({b.id, b.title});
    if (b.summed) options.summedBoards.insert(b.id);
  }
  for (const AppConfig::LocalRival& r : config.localRivals) {
    sdk::LocalGamePlatform::LocalRival rival;
    rival.name = r.name;
    for (const auto& [board, score] : r.scores) rival.scores[board] = score;
    options.localRivals.push_back(std::move(rival));
  }
  // Copied unconditionally; the panel preview takes a negative count as not configured.
  options.trialNewFans = config.localTrialNewFans;
  options.trialUnreadMessages = config.localTrialUnreadMessages;
}

}  // namespace meowt
