// The red-point badges: each badge's query after grants, entry taps and group rewards, and a
// seeded random walk over those actions that checks the marks' invariants after every step.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointDataModule.h"
#include "decoration/RedPointManager.h"
#include "support/DecorationTestFixture.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"

using namespace meowt;
using Table::DecorateTypeEnum;

namespace {

// Every badge query, as one comparable value.
struct Badges {
  // The order is part of the contract: the cases below fill these by position, so inserting or
  // moving a field silently changes what they expect. Badges{} means that nothing is lit.
  bool house = false, head = false, houseType = false, entry = false, atlas = false, groupsTab = false, groupEntry = false;
  bool operator==(const Badges&) const = default;
};

// Lets gtest print the badges by name when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Badges& b) {
  return os << "house " << b.house << " head " << b.head << " houseType " << b.houseType << " entry " << b.entry << " atlas " << b.atlas
            << " groupsTab " << b.groupsTab << " groupEntry " << b.groupEntry;
}

// The badges for the cat house, the head, the House type, entry `entryId` and group `groupId`.
Badges Read(const std::string& entryId, const std::string& groupId) {
  // IsDecorateRed and IsDecorateGroupRed are overloaded. With a type or no argument they answer
  // for a whole category, with an id for that single entry.
  const RedPointManager& m = RedPointManager::Instance();
  return Badges{m.IsHouseRed(),
                m.IsHeadRed(),
                m.IsDecorateRed(DecorateTypeEnum::House),
                m.IsDecorateRed(entryId),
                m.IsAtlasRed(),
                m.IsDecorateGroupRed(),
                m.IsDecorateGroupRed(groupId)};
}

struct BadgeCase {
  const char* name;
  // Runs on the fixture's fresh player, so it must set up everything that the expected badges
  // depend on.
  std::function<void()> steps;
  std::string entryId;
  std::string groupId;
  Badges expected;
};

class RedPointTest : public meowt_test::DecorationTest {};

class Badge : public meowt_test::DecorationTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(Badge, ShowsWhatIsWaiting) {
  // Confirms that all badges start off, so whatever is lit afterwards comes from the steps.
  EXPECT_EQ(Read(GetParam().entryId, GetParam().groupId), Badges{});
  GetParam().steps();
  EXPECT_EQ(Read(GetParam().entryId, GetParam().groupId), GetParam().expected);
}

void Grant(std::initializer_list<const char*> ids) {
  for (const char* id : ids) DecorateDataModule::AddDecorateItem(id);
}
// For a fresh player these five grants complete group 1001. They also leave five decoration marks,
// which the cases clear when they want to see the group's mark alone.
void CompleteGroup1001() { Grant({"3001", "4001", "5001", "7001", "8001"}); }
void ClearEveryDecorationMark() {
  // Walks a copy, because each RemoveDecorateId shortens the module's own list and would disturb a
  // loop running over it.
  for (const std::string& id : std::vector<std::string>(RedPointDataModule::DecorateIds())) RedPointDataModule::RemoveDecorateId(id);
}

// Expected values read in the order house, head, houseType, entry, atlas, groupsTab, groupEntry.
// Granting 4002 gives true, false, true, true and then three times false: the house, its type and
// the entry are lit, and nothing about groups.
INSTANTIATE_TEST_SUITE_P(
    Cases, Badge,
    ::testing::Values(
        BadgeCase{"HouseGranted", [] { Grant({"4002"}); }, "4002", "1001", {true, false, true, true, false, false, false}},
        BadgeCase{"HouseEntryTapped",
                  [] {
                    Grant({"4002"});
                    RedPointDataModule::RemoveDecorateId("4002");
                  },
                  "4002",
                  "1001",
                  {}},
        BadgeCase{"AvatarLightsOnlyTheHead", [] { Grant({"9002"}); }, "9002", "1007", {false, true, false, true, false, false, false}},
        BadgeCase{
            "ToyLightsTheHouseNotTheHouseType", [] { Grant({"5002"}); }, "5002", "1001", {true, false, false, true, false, false, false}},
        BadgeCase{"LastMemberMarksTheGroup",
                  [] {
                    // With the decoration marks gone, only the group's mark is left. It still
                    // lights the house, the atlas, the groups tab and the group's own entry, but
                    // neither the House type nor entry 8001.
                    CompleteGroup1001();
                    ClearEveryDecorationMark();
                  },
                  "8001",
                  "1001",
                  {true, false, false, false, true, true, true}},
        BadgeCase{"OtherGroupEntryStaysOff",
                  [] {
                    // Same state as the case above, read through group 1002. Only the last badge
                    // differs, so the tab answers for any group and the entry just for its own.
                    CompleteGroup1001();
                    ClearEveryDecorationMark();
                  },
                  "8001",
                  "1002",
                  {true, false, false, false, true, true, false}},
        BadgeCase{"RewardTakenClearsTheGroup",
                  [] {
                    CompleteGroup1001();
                    ClearEveryDecorationMark();
                    // Taking the reward removes the group's mark, the last one left, so the house
                    // and atlas badges go out with it.
                    DecorateDataModule::AddRewardGroup("1001");
                  },
                  "8001",
                  "1001",
                  {}},
        BadgeCase{"RewardedGroupNeverMarkedAgain",
                  [] {
                    // The reward comes first here. The later grants complete the group and mark
                    // their decorations, but the group stays unmarked, so clearing the decorations
                    // leaves nothing lit.
                    DecorateDataModule::AddRewardGroup("1001");
                    CompleteGroup1001();
                    ClearEveryDecorationMark();
                  },
                  "8001",
                  "1001",
                  {}},
        BadgeCase{"UnmarkingTheMemberKeepsTheGroup",
                  [] {
                    // Only 8001 is unmarked. The mark on 4001 keeps the House type lit while entry
                    // 8001 is off, and the group keeps its own mark although one of its members
                    // lost one.
                    CompleteGroup1001();
                    RedPointDataModule::RemoveDecorateId("8001");
                  },
                  "8001",
                  "1001",
                  {true, false, true, false, true, true, true}},
        BadgeCase{"EmptyIdsAreNeverRed",
                  [] {
                    // Marks of both kinds exist, so the category badges are lit. The empty entry
                    // and group ids must still read as off.
                    Grant({"4002"});
                    CompleteGroup1001();
                  },
                  "",
                  "",
                  {true, false, true, false, true, true, false}},
        BadgeCase{"MarkWithoutARowLightsNoType",
                  [] { RedPointDataModule::SetDecorateIds({"4099"}); },
                  "4099",
                  "",
                  {false, false, false, true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RedPointTest, EveryChangeBroadcastsOnceAndNonChangesNever) {
  struct Step {
    const char* name;
    std::function<void()> act;
    int broadcasts;
  };
  // The steps share one player and run in order, each relying on the state left by those before
  // it. StillMarked, for instance, needs the mark made by NewMark, so reordering changes the
  // expected counts.
  const Step steps[] = {
      {"NewMark", [] { DecorateDataModule::AddDecorateItem("4002"); }, 1},
      {"StillMarked", [] { DecorateDataModule::AddDecorateItem("4002"); }, 0},
      {"Unmark", [] { RedPointDataModule::RemoveDecorateId("4002"); }, 1},
      {"UnmarkAgain", [] { RedPointDataModule::RemoveDecorateId("4002"); }, 0},
      {"MarkAndCompleteGroup",
       [] {
         // Five new decorations broadcast once each, and completing the group with 8001 adds one
         // for the group's mark: 5 + 1 = 6.
         Grant({"3001", "4001", "5001", "7001"});
         DecorateDataModule::AddDecorateItem("8001");
       },
       6},
      {"GroupAgain", [] { RedPointDataModule::AddDecorateGroupId("1001"); }, 0},
      {"Reward", [] { DecorateDataModule::AddRewardGroup("1001"); }, 1},
      {"RewardAgain", [] { DecorateDataModule::AddRewardGroup("1001"); }, 0},
      {"UnknownGroup", [] { RedPointDataModule::RemoveDecorateGroupId("1999"); }, 0},
  };
  for (const Step& s : steps) {
    // The counter keeps running across steps, so each step is judged by the difference it makes.
    const int before = m_Broadcasts;
    s.act();
    EXPECT_EQ(m_Broadcasts - before, s.broadcasts) << s.name;
  }
}

TEST_F(RedPointTest, MarksSurviveARestart) {
  Grant({"9002", "4002"});
  CompleteGroup1001();
  // A copy, so the comparison after the restart does not depend on memory that ForgetCaches drops.
  // Comparing vectors also requires the marks to come back in the same order.
  const std::vector<std::string> ids = RedPointDataModule::DecorateIds();
  ForgetCaches();  // a new run reads the store
  EXPECT_EQ(RedPointDataModule::DecorateIds(), ids);
  EXPECT_EQ(RedPointDataModule::DecorateGroupIds(), std::vector<std::string>{"1001"});
  // The head badge follows from the reloaded mark on 9002, which shows that the queries work on
  // restored marks too.
  EXPECT_TRUE(RedPointManager::Instance().IsHeadRed());
}

// Random grants, entry taps and group rewards (fixed seed). After every step: each id is
// marked at most once, a group is marked exactly when it is complete and its reward not
// taken, and no decoration is marked that is not owned.
TEST_F(RedPointTest, RandomActionsKeepTheBadgeInvariants) {
  auto& tables = Table::DataTableManager::Inst();
  std::vector<std::string> decorations, groups;
  for (const auto& row : tables.GetDataTable<Table::TableDecorate>()->GetAllData()) decorations.push_back(row->ID);
  for (const auto& row : tables.GetDataTable<Table::TableDecorateGroup>()->GetAllData()) groups.push_back(row->ID);
  decorations.push_back("1999");  // no row: ignored by every grant
  ASSERT_GT(decorations.size(), 50u);

  // Works out completeness from the table row and the owned decorations, without asking the
  // red-point module, so the marks are checked against an independent answer. The id must have a
  // row, which holds for ids taken from the table.
  auto complete = [&](const std::string& group) {
    const auto row = tables.GetDataTableByID<Table::TableDecorateGroup>(group);
    return std::all_of(row->DecArray.begin(), row->DecArray.end(), [](const std::string& id) { return DecorateFunc::IsUnlock(id); });
  };
  auto contains = [](const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
  };

  // The fixed seed repeats the same walk on each run with the same standard library. The
  // distributions are implementation-defined, so another library may walk differently.
  std::mt19937 random(20260101u);
  // The list must not be empty, since size() - 1 would wrap around to a huge index. Both bounds
  // are inclusive.
  auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  auto roll = [&random](int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random); };
  int grants = 0, taps = 0, rewards = 0, groupMarks = 0;
  // Ten players from a fresh install, 300 actions each (every table row is owned within a few
  // hundred grants, so one long walk would spend most of its steps with everything owned).
  for (int player = 0; player < 10; ++player) {
    m_Prefs.Store().DeleteAll();
    ForgetCaches();
    for (int step = 0; step < 300; ++step) {
      // Values 0 to 3 grant, 4 to 7 tap, and 8 and 9 try a reward: shares of 40, 40 and 20
      // percent.
      const int action = roll(10);
      std::string what;
      if (action < 4) {
        what = "grant " + pick(decorations);
        // Drops the six characters of "grant ", so the id granted is the very one that a failure
        // message shows. The tap branch does the same with the four of "tap ".
        DecorateDataModule::AddDecorateItem(what.substr(6));
        ++grants;
      } else if (action < 8) {
        const auto& marked = RedPointDataModule::DecorateIds();
        // Rolls 4 to 6 tap a marked entry when there is one. Roll 7 taps any decoration, including
        // unowned ones and 1999, so that removing a missing mark is exercised as well.
        what = "tap " + (marked.empty() || action == 7 ? pick(decorations) : pick(marked));
        RedPointDataModule::RemoveDecorateId(what.substr(4));
        ++taps;
      } else {
        // The atlas offers the reward of a complete group; now and then an incomplete one too.
        const std::string group = pick(groups);
        // Lets about one in eight incomplete groups through. Such a group has its reward taken
        // early and must stay unmarked once it is completed. Skipping the checks is fine here
        // because nothing has changed since the last ones.
        if (!complete(group) && roll(8) != 0) continue;
        what = "reward " + group;
        DecorateDataModule::AddRewardGroup(group);
        ++rewards;
      }
      if (step == 150) ForgetCaches();  // a restart keeps everything

      // Fetched after the action and the possible restart, so the checks see the current lists and
      // not ones that have been dropped.
      const auto& ids = RedPointDataModule::DecorateIds();
      const auto& groupIds = RedPointDataModule::DecorateGroupIds();
      const std::string where = "player " + std::to_string(player) + " step " + std::to_string(step) + ": " + what;
      // A set removes duplicates, so equal sizes mean that no id is marked twice.
      ASSERT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << where;
      ASSERT_EQ(std::set<std::string>(groupIds.begin(), groupIds.end()).size(), groupIds.size()) << where;
      for (const std::string& id : ids) ASSERT_TRUE(DecorateFunc::IsUnlock(id)) << where << ", marked " << id;
      for (const std::string& group : groups) {
        // Compared in both directions: a missing mark on a complete, unrewarded group fails just
        // like a mark left on any other group.
        const bool expected = complete(group) && !contains(DecorateDataModule::RewardGroupLists(), group);
        ASSERT_EQ(contains(groupIds, group), expected) << where << ", group " << group;
      }
      // Adds up the groups marked after each checked step, so one that stays marked for five steps
      // counts five times. Only a total of zero matters below.
      groupMarks += static_cast<int>(groupIds.size());
    }
  }
  // The walk reached the interesting states, not only the empty ones.
  EXPECT_GT(groupMarks, 0);
  // Of 3000 steps about 1200 are grants and as many are taps, so 1000 leaves room for chance. Of
  // some 600 reward rolls at least about an eighth go through, roughly 75, well above 20.
  EXPECT_GT(grants, 1000);
  EXPECT_GT(taps, 1000);
  EXPECT_GT(rewards, 20);
}

}  // namespace
