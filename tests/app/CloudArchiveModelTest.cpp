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
#include "engine/core/Application.h"
#include "framework/PrefsTestScope.h"

namespace meowt_test {
namespace {

using meowt_model::ArchiveModel;
using meowt_model::Step;

// Feeds schedules of steps to ArchiveModel and fails when a run reports lost progress. One test
// has the model build its schedules from seeds; the other keeps them as text, which Parse cuts at
// the semicolons and hands piece by piece to ArchiveModel::ParseStep. Both end in
// ArchiveModel::Run, whose result carries the lost flag, a failure text and the steps. The fixture
// supplies the preferences scope and the temporary directory, and each test builds one model on
// that directory and uses it for all its schedules.
std::vector<Step> Parse(const std::string& text) {
  std::vector<Step> steps;
  std::size_t from = 0;
  // For "start 0 0; win 0 0" the first separator is at index 9, so the pieces are "start 0 0" and
  // " win 0 0"; the blank after the semicolon stays on the piece that ParseStep receives. A
  // semicolon at the very end adds no empty step, and an empty text gives no steps.
  while (from < text.size()) {
    std::size_t to = text.find(';', from);
    if (to == std::string::npos) to = text.size();
    Step step;
    // An expectation, not an assertion: gtest's fatal macros return without a value and do not
    // compile in a function that returns one. A piece that is refused fails the test with its
    // text, yet its step is still appended and the schedule still runs.
    EXPECT_TRUE(ArchiveModel::ParseStep(text.substr(from, to - from), step)) << text.substr(from, to - from);
    steps.push_back(step);
    // Steps over the separator. After the last piece this is one past the text's size, which ends
    // the loop.
    from = to + 1;
  }
  return steps;
}

// gtest makes a new fixture object for each test, so the two tests share neither preferences scope
// nor directory. The model is a local of the test body and is therefore destroyed before the
// directory it was given.
class CloudArchiveModelTest : public ::testing::Test {
protected:
  PrefsTestScope m_Prefs;
  TempDir m_Dir;
};

// The seeds are simply 1 to 300, so the seed in a failure message is enough to build the same
// schedule again with the same second argument, 40.
TEST_F(CloudArchiveModelTest, SeededSchedulesLoseNothing) {
  ArchiveModel model(engine::Application::SourceRoot(), m_Dir.path.string());
  constexpr int kSchedules = 300;
  int lost = 0;
  for (int seed = 1; seed <= kSchedules; ++seed) {
    const meowt_model::ScheduleResult result = model.Run(ArchiveModel::MakeSchedule(static_cast<std::uint64_t>(seed), 40));
    // The && keeps the counter on lost schedules only, and the comparison limits the detailed
    // reports to the first three. With five lost schedules, three are minimised and printed, and
    // the other two show up only in the total checked after the loop.
    if (result.lost && ++lost <= 3) {
      // The failure text belongs to the full run, while the printed steps are the minimised ones.
      ADD_FAILURE() << "seed " << seed << ": " << result.failure << "\n  " << ArchiveModel::FormatSchedule(model.Minimise(result.steps));
    }
  }
  EXPECT_EQ(lost, 0) << "of " << kSchedules << " schedules";
}

// Schedules that once lost progress, minimised.
TEST_F(CloudArchiveModelTest, RegressionSchedules) {
  // The name labels a failure; the steps are in the text form that Parse reads.
  struct Case {
    const char* name;
    const char* steps;
  };
  // The seeds named here lie far above 300, so the seeded test does not reach them. Long schedules
  // are split over adjacent literals that the compiler joins, sometimes inside a step: "start 1 "
  // followed by "0; foreign 1 2" reads "start 1 0; foreign 1 2". The blank before such a break
  // must stay.
  const std::vector<Case> cases = {
      {"a failed fetch at start-up, then a scene change",
       "start 0 0; win 0 0; start 1 0; fault 1 0; start 0 0; win 0 0; scene 0 0; quit 0 0"},
      {"a level won during an upload", "start 0 0; win 0 0; fault 2 3; scene 0 0; win 0 0; wait 70 0; quit 0 0"},
      {"another account logs in before the upload", "start 0 0; fault 0 0; start 0 0; win 0 0; grant 2 0; start 0 1; win 0 0"},
      {"another account's progress made while its records await a late download (seed 1089060)",
       "start 1 1; fault 1 0; start 0 0; fault 1 3; start 1 0; grant 6 0; wait 22 0; win 0 0; wait 56 0"},
      {"seed 1003375 (the cloud copy of acct-1 lost decoration 5001)",
       "start 0 0; start 1 1; wait 48 0; grant 5 0; start 1 0; wait 46 0; rename 22 0; start 1 1; start 1 0; grant 6 0; wait 66 0; start 1 "
       "0; foreign 1 2"},
      {"seed 1004220 (the cloud copy of acct-1 lost decoration 5001)",
       "start 0 0; start 1 1; fault 1 3; fault 0 1; start 1 0; rename 71 0; wait 18 0; grant 7 0; wait 69 0"},
      {"seed 1005116 (the cloud copy of acct-1 is at level 2, the player saw 4)",
       "fault 1 3; start 1 1; start 0 0; fault 0 1; start 1 0; grant 8 0; wait 12 0; win 0 0; wait 27 0"},
      {"seed 1007785 (the cloud copy of acct-1 lost decoration 9002)",
       "start 1 1; fault 1 2; win 0 0; start 2 0; start 1 0; fault 0 1; wait 16 0; win 0 0; wait 31 0"},
      {"seed 1015431 (the cloud copy of acct-1 lost decoration 5003)",
       "start 1 1; start 0 0; fault 0 2; start 2 0; gift 1 0; wait 70 0; foreign 1 0; wait 61 0; foreign 0 2; foreign 1 2"},
      {"seed 1018515 (the cloud copy of acct-1 lost decoration 9002)",
       "start 0 0; fault 1 1; start 0 1; start 0 0; fault 1 3; win 0 0; wait 18 0; grant 7 0; wait 53 0"},
      {"seed 1028939 (the cloud copy of acct-0 lost decoration 5003)",
       "start 0 0; wait 52 0; wait 44 0; foreign 0 0; fault 2 2; start 1 1; win 0 0; wait 55 0; foreign 0 2; wait 59 0; foreign 1 1; wait "
       "45 0; foreign 0 2"},
      {"seed 1029717 (the cloud copy of acct-1 is at level 8, the player saw 9)",
       "start 0 0; fault 1 1; fault 1 3; start 1 1; start 1 0; win 0 0; wait 3 0; wait 4 0; win 0 0; wait 33 0"},
      {"seed 1030773 (the cloud copy of acct-1 lost decoration 9004)",
       "start 0 0; start 2 1; fault 0 1; start 2 0; fault 1 3; win 0 0; wait 5 0; wait 18 0; grant 7 0; wait 7 0"},
      {"seed 1044540 (the cloud copy of acct-1 is at level 2, the player saw 4)",
       "start 2 1; start 1 0; fault 1 3; fault 0 1; start 2 0; grant 4 0; wait 15 0; win 0 0; wait 65 0"},
      {"seed 1058095 (the cloud copy of acct-1 lost decoration 9004)",
       "start 0 0; fault 1 3; start 1 1; grant 9 0; start 1 0; wait 43 0; foreign 0 0; start 1 1; win 0 0; scene 0 0; wait 64 0; foreign 0 "
       "2"},
      {"seed 1065334 (the cloud copy of acct-1 is at level 4, the player saw 5)",
       "fault 1 0; fault 1 1; fault 1 3; start 2 1; start 0 0; start 2 0; win 0 0; fault 0 2; pause 0 0; wait 43 0; win 0 0; wait 51 0"},
      {"seed 1065990 (the cloud copy of acct-1 is at level 2, the player saw 4)",
       "start 0 0; fault 1 3; start 1 1; fault 0 1; win 0 0; start 1 0; wait 14 0; grant 0 0; wait 42 0"},
      {"seed 1067289 (the cloud copy of acct-0 is at level 2, the player saw 5)",
       "start 0 0; win 0 0; fault 1 1; start 1 1; fault 1 3; start 0 1; wait 19 0; win 0 0; wait 41 0"},
      {"seed 1068684 (the cloud copy of acct-1 is at level 3, the player saw 4)",
       "start 0 0; fault 0 0; fault 0 2; fault 0 2; fault 1 3; start 1 1; fault 0 3; gift 3 0; scene 0 0; start 1 0; wait 39 0; win 0 0; "
       "wait 29 0"},
      {"seed 1068753 (the cloud copy of acct-1 is at level 5, the player saw 6)",
       "fault 1 3; start 0 0; start 0 1; fault 0 2; win 0 0; start 0 0; wait 13 0; win 0 0; wait 52 0"},
      {"seed 1069360 (the cloud copy of acct-0 lost decoration 5003)",
       "start 0 0; wait 8 0; wait 54 0; foreign 0 0; start 1 1; wait 38 0; win 0 0; scene 0 0; wait 53 0; win 0 0; wait 47 0; quit 0 0; "
       "foreign 0 1"},
      {"seed 1070154 (the cloud copy of acct-0 is at level 1, the player saw 2)",
       "start 0 0; gift 9 0; start 1 1; fault 1 1; start 0 1; fault 1 3; wait 16 0; win 0 0; wait 58 0"},
      {"seed 1078032 (the cloud copy of acct-1 lost decoration 3002)",
       "start 0 0; win 0 0; start 0 1; grant 4 0; scene 0 0; wait 17 0; wait 58 0; start 0 0; wait 21 0; win 0 0; wait 27 0; scene 0 0; "
       "wait 16 0; foreign 1 1"},
      {"seed 1090459 (the cloud copy of acct-1 is at level 3, the player saw 4)",
       "start 1 0; start 0 1; fault 1 0; fault 1 3; start 0 0; rename 56 0; fault 0 1; wait 33 0; win 0 0; wait 13 0"},
      {"seed 1095076 (the cloud copy of acct-1 is at level 5, the player saw 6)",
       "start 0 0; fault 1 1; start 1 1; start 1 0; fault 1 2; fault 1 3; win 0 0; fault 0 0; start 1 0; wait 28 0; win 0 0; wait 69 0"},
      {"seed 1095111 (the cloud copy of acct-1 lost decoration 5003)",
       "start 0 0; start 0 1; wait 60 0; foreign 0 0; foreign 1 0; wait 32 0; wait 46 0; foreign 1 1; foreign 0 1"},
      {"seed 1009561 (the cloud copy of acct-1 lost decoration 3002)",
       "start 0 0; start 0 1; win 0 0; scene 0 0; wait 49 0; wait 52 0; wait 7 0; wait 18 0; grant 0 0; scene 0 0; win 0 0; wait 69 0; "
       "wait 60 0; foreign 1 2"},
      {"seed 1034535 (the cloud copy of acct-1 lost decoration 5002)",
       "start 0 0; wait 66 0; grant 1 0; scene 0 0; wait 28 0; wait 39 0; start 1 1; grant 6 0; scene 0 0; foreign 0 0; wait 33 0; wait 49 "
       "0; wait 61 0; foreign 1 2"},
  };
  ArchiveModel model(engine::Application::SourceRoot(), m_Dir.path.string());
  for (const Case& c : cases) {
    // Set before Parse is called, so that a step Parse refuses is reported under the case's name
    // too.
    SCOPED_TRACE(c.name);
    const meowt_model::ScheduleResult result = model.Run(Parse(c.steps));
    // Not fatal, so one lost schedule does not hide the results of the cases after it.
    EXPECT_FALSE(result.lost) << result.failure;
  }
}

}  // namespace
}  // namespace meowt_test
