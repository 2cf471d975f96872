// The player's saved records: profile with owned avatars, review prompt, reservation campaigns.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cloud/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "support/DecorationTestFixture.h"

using namespace meowt;
using Strings = std::vector<std::string>;

namespace {

class PlayerDataModuleTest : public meowt_test::DecorationTest {};

TEST_F(PlayerDataModuleTest, FreshInstallReadsTheDefaultsAndWritesNothing) {
  EXPECT_EQ(PlayerDataModule::Name(), "Player");
  EXPECT_EQ(PlayerDataModule::HeadId(), "9001");
  EXPECT_EQ(PlayerDataModule::HeadLists(), Strings{"9001"});
  EXPECT_FALSE(PlayerDataModule::IsClickReviewed());
  EXPECT_FALSE(PlayerDataModule::IsGetReviewReward());
  EXPECT_TRUE(PlayerDataModule::ReserveClickIds().empty());
  EXPECT_TRUE(PlayerDataModule::ReserveRewardIds().empty());
  PlayerDataModule::AddHeadId("9001");  // already owned
  PlayerDataModule::AddHeadId("");
  // Checked last so that it covers the seven reads as well as the two refused grants. Neither
  // filling in defaults nor ignoring an id may create a key, not even the dirty flag.
  EXPECT_TRUE(m_Prefs.Store().Keys().empty());
}

// A stored m_HeadList and the owned avatars it parses to: every "_" splits, empty pieces stay.
struct HeadListCase {
  const char* name;
  // Pasted between JSON quotes as it stands, so it must not contain a quote or a backslash.
  const char* stored;
  Strings parsed;
};

class HeadListParse : public meowt_test::DecorationTest, public ::testing::WithParamInterface<HeadListCase> {};

TEST_P(HeadListParse, SplitsAtEveryUnderscore) {
  // Stored before the first module call of the test, so that HeadLists parses this text and not
  // the defaults.
  m_Prefs.Store().SetString(GameDefine::PlayerData,
                            std::string(R"({"m_Name":"Player","m_HeadId":"9001","m_HeadList":")") + GetParam().stored + "\"}");
  EXPECT_EQ(PlayerDataModule::HeadLists(), GetParam().parsed);
}

// A text with n underscores gives n + 1 pieces. "9001__9002" has two and yields three, the middle
// one empty; "" has none and yields a single empty piece, not an empty list.
INSTANTIATE_TEST_SUITE_P(Cases, HeadListParse,
                         ::testing::Values(HeadListCase{"One", "9001", {"9001"}},
                                           HeadListCase{"GrantOrderKept", "9003_9001_9002", {"9003", "9001", "9002"}},
                                           HeadListCase{"DoubleUnderscore", "9001__9002", {"9001", "", "9002"}},
                                           HeadListCase{"Empty", "", {""}}, HeadListCase{"TrailingUnderscore", "9001_", {"9001", ""}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Grants applied to a fresh player, and the profile text stored after them.
struct GrantCase {
  const char* name;
  Strings grants;
  const char* stored;  // "<absent>" when nothing may be written
  // Counts the grants that caused a write, not the ids granted: the same avatar twice is two
  // grants but one write.
  int writes;
};

class HeadGrant : public meowt_test::DecorationTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(HeadGrant, AppendsNewAvatarsInGrantOrder) {
  int writes = 0;  // a write of an archived record raises the dirty flag
  for (const std::string& id : GetParam().grants) {
    // Lowered before each grant because a write only raises it. For 9002 granted twice, the first
    // grant turns it to 1 and is counted, while the second leaves it at 0. Without the reset both
    // would count.
    m_Prefs.Store().SetString(GameDefine::ArchiveDataDirtyKey, "0");
    PlayerDataModule::AddHeadId(id);
    if (Stored(GameDefine::ArchiveDataDirtyKey) == "1") ++writes;
  }
  EXPECT_EQ(Stored(GameDefine::PlayerData), GetParam().stored);
  EXPECT_EQ(writes, GetParam().writes);
}

// Expected lists start with the default 9001 and then follow grant order without sorting, so 9005
// followed by 9002 is stored as 9001_9005_9002.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadGrant,
    ::testing::Values(
        GrantCase{"NewAvatar", {"9002"}, R"({"m_Name":"Player","m_HeadId":"9001","m_HeadList":"9001_9002"})", 1},
        GrantCase{"SameAvatarTwice", {"9002", "9002"}, R"({"m_Name":"Player","m_HeadId":"9001","m_HeadList":"9001_9002"})", 1},
        GrantCase{"TwoInOrder", {"9005", "9002"}, R"({"m_Name":"Player","m_HeadId":"9001","m_HeadList":"9001_9005_9002"})", 2},
        GrantCase{"DefaultAvatar", {"9001"}, "<absent>", 0}, GrantCase{"EmptyId", {""}, "<absent>", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerDataModuleTest, EverySetWritesTheWholeRecordAndMarksTheArchiveDirty) {
  struct Case {
    const char* name;
    // A plain function pointer is enough here because none of the lambdas below captures anything.
    void (*change)();
    std::string_view key;
    const char* stored;
  };
  // Every case starts from an empty store, so the expected text is the record's defaults with one
  // field replaced.
  const Case cases[] = {
      {"Name", [] { PlayerDataModule::SetName("喵喵"); }, GameDefine::PlayerData,
       R"({"m_Name":"喵喵","m_HeadId":"9001","m_HeadList":"9001"})"},
      {"HeadId", [] { PlayerDataModule::SetHeadId("9002"); }, GameDefine::PlayerData,
       R"({"m_Name":"Player","m_HeadId":"9002","m_HeadList":"9001"})"},
      {"ClickReviewed", [] { PlayerDataModule::SetIsClickReviewed(true); }, GameDefine::PlayerReviewData,
       R"({"IsClickReviewed":true,"IsGetReviewReward":false})"},
      {"ReviewReward", [] { PlayerDataModule::SetIsGetReviewReward(true); }, GameDefine::PlayerReviewData,
       R"({"IsClickReviewed":false,"IsGetReviewReward":true})"},
      {"ReserveClicks",
       [] {
         // The repeated id is stored twice: this setter keeps the list as given, unlike AddHeadId,
         // which ignores an avatar already owned.
         PlayerDataModule::SetReserveClickIds({"a1", "a1"});
       },
       GameDefine::ReserveData, R"({"m_ClickIds":["a1","a1"],"m_RewardIds":[]})"},
      {"ReserveRewards", [] { PlayerDataModule::SetReserveRewardIds({"b2"}); }, GameDefine::ReserveData,
       R"({"m_ClickIds":[],"m_RewardIds":["b2"]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both resets are needed. Emptying the store alone would leave the previous case's values in
    // the modules, and the HeadId case would then write the name set by the Name case.
    m_Prefs.Store().DeleteAll();
    ForgetCaches();
    c.change();
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(Stored(GameDefine::ArchiveDataDirtyKey), "1");
    // Also proves that changing one record does not write the others with their defaults.
    EXPECT_EQ(m_Prefs.Store().Keys().size(), 2u) << "only the record and the dirty flag";
    ForgetCaches();
    // Read back from the store.
    EXPECT_EQ(Stored(c.key), c.stored);
  }
}

// A restore replaces the whole profile after the avatars were parsed: the next grant must
// add to the restored list, never write the stale parsed one over it.
TEST_F(PlayerDataModuleTest, ReplacingTheProfileReparsesTheAvatars) {
  // This read matters for more than its value: it makes the module parse the default list, which
  // is what could go stale in the steps below.
  EXPECT_EQ(PlayerDataModule::HeadLists(), Strings{"9001"});
  PlayerData restored;
  restored.m_HeadList = "9001_9002_9003";
  PlayerDataModule::SetPlayerData(restored);
  EXPECT_EQ(PlayerDataModule::HeadLists(), (Strings{"9001", "9002", "9003"}));
  // A grant appended to the stale list would store 9001_9004 and lose two restored avatars. The
  // expected text has all three restored ones, then the new one.
  PlayerDataModule::AddHeadId("9004");
  EXPECT_EQ(PlayerDataModule::GetPlayerData().m_HeadList, "9001_9002_9003_9004");
  // Covers the second way to replace the list, an edit in place. The parsed list now holds four
  // avatars and has to be dropped here as well, leaving the two in the new text.
  PlayerDataModule::UpdatePlayerData([](PlayerData& d) { d.m_HeadList = "9001_9005"; });
  EXPECT_EQ(PlayerDataModule::HeadLists(), (Strings{"9001", "9005"}));
}

}  // namespace
