// The cloud archive against its model: seeded random schedules of two or three installs of
// one account (starts, wins, grants, gifts, renames, scene changes, pauses, quits, kill
// notices, kills, logins of another account, other installs and older builds uploading, and
// faults at every platform call), after which every install syncs every account; no install
// and no cloud copy may hold less than what the player was shown. The long run is
// tools/cloudmodel; schedules that ever lost progress stay here as named cases.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cloudmodel/ArchiveModel.h"
#include "framework/PrefsTestScope.h"

namespace meowt_test {
namespace {

using meowt_model::ArchiveModel;
using meowt_model::Step;

std::vector<Step> Parse(const std::string& text) {
  std::vector<Step> steps;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t to = text.find(';', from);
    if (to == std::string::npos) to = text.size();
    Step step;
    EXPECT_TRUE(ArchiveModel::ParseStep(text.substr(from, to - from), step)) << text.substr(from, to - from);
    steps.push_back(step);
    from = to + 1;
  }
  return steps;
}

class CloudArchiveModelTest : public ::testing::Test {
protected:
  PrefsTestScope m_Prefs;
  TempDir m_Dir;
};

TEST_F(CloudArchiveModelTest, SeededSchedulesLoseNothing) {
  ArchiveModel model(MEOWT_SOURCE_DIR, m_Dir.path.string());
  constexpr int kSchedules = 300;
  int lost = 0;
  for (int seed = 1; seed <= kSchedules; ++seed) {
    const meowt_model::ScheduleResult result = model.Run(ArchiveModel::MakeSchedule(static_cast<std::uint64_t>(seed), 40));
    if (result.lost && ++lost <= 3) {
      ADD_FAILURE() << "seed " << seed << ": " << result.failure << "\n  " << ArchiveModel::FormatSchedule(model.Minimise(result.steps));
    }
  }
  EXPECT_EQ(lost, 0) << "of " << kSchedules << " schedules";
}

// Schedules that once lost progress, minimised.
TEST_F(CloudArchiveModelTest, RegressionSchedules) {
  struct Case {
    const char* name;
    const char* steps;
  };
  const std::vector<Case> cases = {
      {"a failed fetch at start-up, then a scene change", "start 0 0; win 0 0; start 1 0; fault 1 0; start 0 0; win 0 0; scene 0 0; quit 0 0"},
      {"a level won during an upload", "start 0 0; win 0 0; fault 2 3; scene 0 0; win 0 0; wait 70 0; quit 0 0"},
      {"another account logs in before the upload", "start 0 0; fault 0 0; start 0 0; win 0 0; grant 2 0; start 0 1; win 0 0"},
  };
  ArchiveModel model(MEOWT_SOURCE_DIR, m_Dir.path.string());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const meowt_model::ScheduleResult result = model.Run(Parse(c.steps));
    EXPECT_FALSE(result.lost) << result.failure;
  }
}

}  // namespace
}  // namespace meowt_test
