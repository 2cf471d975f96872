// What the player owns and wears: equipment, owned lists, rewarded groups, the one grant
// entry point, the picture flag and the screens' queries, over the shipped decoration tables.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateFunc.h"
#include "decoration/RedPointDataModule.h"
#include "engine/core/Log.h"
#include "framework/data/StatusModule.h"
#include "framework/json/JsonField.h"
#include "platform/cloud/GameDefine.h"
#include "player/PlayerDataModule.h"
#include "support/DecorationTestFixture.h"
#include "support/TestBuild.h"

using namespace meowt;
using Table::DecorateTypeEnum;
using Strings = std::vector<std::string>;

namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name. The tests
// lean on the fixture's Stored(), which gives the saved text for a key or "<absent>", and on its
// broadcast and score records.
class DecorateDataModuleTest : public meowt_test::DecorationTest {};

// The types that have a slot in the equipped record and a list in the owned record. Head is left
// out because avatars live in the player profile, and None because it owns nothing.
constexpr DecorateTypeEnum kRoomTypes[] = {DecorateTypeEnum::Bg,    DecorateTypeEnum::Action, DecorateTypeEnum::Color,
                                           DecorateTypeEnum::House, DecorateTypeEnum::Toy,    DecorateTypeEnum::Scaffold,
                                           DecorateTypeEnum::Bowl,  DecorateTypeEnum::Water};

TEST_F(DecorateDataModuleTest, FreshInstallOwnsAndWearsTheDefaultBackgroundAndActionOnly) {
  for (DecorateTypeEnum type : kRoomTypes) {
    SCOPED_TRACE(static_cast<int>(type));
    // Only two types start with an item. For the other six the expected id is empty, and the owned
    // list must then be truly empty, not a list holding one empty string.
    const std::string expected = type == DecorateTypeEnum::Bg ? "1001" : type == DecorateTypeEnum::Action ? "2001" : "";
    EXPECT_EQ(DecorateDataModule::GetEquippedId(type), expected);
    EXPECT_EQ(DecorateDataModule::GetOwnedLists(type), expected.empty() ? Strings{} : Strings{expected});
    EXPECT_EQ(DecorateDataModule::GetDecorateDefaultId(type), expected);
  }
  EXPECT_TRUE(DecorateDataModule::RewardGroupLists().empty());
  EXPECT_FALSE(DecorateDataModule::PictureShareData());
  EXPECT_TRUE(RedPointDataModule::DecorateIds().empty());
  EXPECT_TRUE(DecorateFunc::IsUnlock("9001")) << "the default avatar is the profile's";
  EXPECT_FALSE(DecorateFunc::IsUnlock("3001"));
  // Checked after all the reads above, so it proves that asking for defaults neither saves them
  // nor announces a change.
  EXPECT_TRUE(m_Prefs.Store().Keys().empty());
  EXPECT_EQ(m_Broadcasts, 0);
}

// A sequence of grants to a fresh player and what is stored after it.
struct GrantCase {
  const char* name;
  // Granted from left to right; an id may repeat, and the order shows in the stored lists and
  // marks.
  Strings grants;
  std::string lists;     // the DecorateDataList text, or "<absent>"
  std::string headList;  // m_HeadList, or "<absent>" for no profile write
  std::string marks;     // the RedPointData text, or "<absent>"
  std::size_t scores;    // scores of 1 sent to the decoration board
};

// Each GrantCase runs as a test of its own with a newly built fixture, so no case sees the grants
// of another.
class Grant : public meowt_test::DecorationTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(Grant, StoresOwnedMarksAndScores) {
  for (const std::string& id : GetParam().grants) DecorateDataModule::AddDecorateItem(id);
  EXPECT_EQ(Stored(GameDefine::DecorateDataList), GetParam().lists);
  // Avatars are stored in the profile, not in the owned record. Any other grant must leave the
  // profile unwritten; an avatar grant saves the whole profile with its default name and worn
  // avatar, and only the list differs.
  if (GetParam().headList == "<absent>")
    EXPECT_EQ(Stored(GameDefine::PlayerData), "<absent>");
  else
    EXPECT_EQ(Stored(GameDefine::PlayerData), R"({"m_Name":"Player","m_HeadId":"9001","m_HeadList":")" + GetParam().headList + "\"}");
  EXPECT_EQ(Stored(GameDefine::RedPointData), GetParam().marks);
  // The parentheses matter: they ask for that many elements of value 1, so scores 2 gives {1, 1}.
  // Braces would make a list of the two numbers instead.
  EXPECT_EQ(m_Scores, std::vector<std::int64_t>(GetParam().scores, 1));
  EXPECT_EQ(Stored(GameDefine::DecorateData), "<absent>") << "granting equips nothing";
}

// Builds the whole saved text of the owned record, with the colour and house lists filled in and
// the rest at their fresh values. It is compared as text, so the member order here must match the
// saved order.
std::string Lists(const std::string& color, const std::string& house = "") {
  return R"({"m_BgLists":"1001","m_ActionLists":"2001","m_ColorLists":")" + color + R"(","m_HouseLists":")" + house +
         R"(","m_ToyLists":"","m_ScaffoldLists":"","m_BowlLists":"","m_WaterLists":"","m_RewardGroupLists":""})";
}

// Owned ids are joined by underscores in the order granted, so 4003 then 4001 gives "4003_4001".
// Marks and scores do not depend on whether the item is new: the default 1001 rewrites no list,
// yet it is marked and scored. The case names become part of the test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Grant,
    ::testing::Values(
        GrantCase{"ColourTwiceStoredOnce",
                  {"3001", "3001"},
                  Lists("3001"),
                  "<absent>",
                  R"({"m_DecorateIds":["3001"],"m_DecorateGroupIds":[]})",
                  2},
        GrantCase{"OwnedListsKeepGrantOrder",
                  {"4003", "3002", "4001"},
                  Lists("3002", "4003_4001"),
                  "<absent>",
                  R"({"m_DecorateIds":["4003","3002","4001"],"m_DecorateGroupIds":[]})",
                  3},
        GrantCase{"AvatarGoesToTheProfile", {"9003"}, "<absent>", "9001_9003", R"({"m_DecorateIds":["9003"],"m_DecorateGroupIds":[]})", 1},
        GrantCase{"AlreadyOwnedDefaultIsMarkedAndScored",
                  {"1001"},
                  "<absent>",
                  "<absent>",
                  R"({"m_DecorateIds":["1001"],"m_DecorateGroupIds":[]})",
                  1},
        GrantCase{"UnknownAndEmptyIdsAreIgnored", {"1999", "", "9"}, "<absent>", "<absent>", "<absent>", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DecorateDataModuleTest, AGrantMarksAgainOnlyAfterItsMarkWasCleared) {
  DecorateDataModule::AddDecorateItem("3001");
  const std::string marked = Stored(GameDefine::RedPointData);
  // The first grant may have broadcast already, so the repeat is measured against this count and
  // not against zero.
  const int broadcasts = m_Broadcasts;
  // The first grant left the flag set. Putting it back to "0" lets any later archived write show
  // up as "1".
  m_Prefs.Store().SetString(GameDefine::ArchiveDataDirtyKey, "0");
  DecorateDataModule::AddDecorateItem("3001");
  EXPECT_EQ(Stored(GameDefine::ArchiveDataDirtyKey), "0") << "a repeated grant writes nothing";
  EXPECT_EQ(m_Broadcasts, broadcasts);
  // Clears the mark but not the ownership. The next grant brings back exactly the same mark text,
  // so it is the standing mark, not owning the item, that keeps a repeated grant quiet.
  RedPointDataModule::RemoveDecorateId("3001");
  EXPECT_TRUE(RedPointDataModule::DecorateIds().empty());
  DecorateDataModule::AddDecorateItem("3001");
  EXPECT_EQ(Stored(GameDefine::RedPointData), marked);
  // One score for each of the three calls, including the second one that stored nothing.
  EXPECT_EQ(m_Scores.size(), 3u);
}

TEST_F(DecorateDataModuleTest, CompletingAGroupMarksItUntilItsRewardIsTaken) {
  // Group 1001: 3001, 4001, 5001, 7001, 8001; its reward 5006 belongs to no group.
  for (const char* id : {"3001", "4001", "5001", "7001"}) DecorateDataModule::AddDecorateItem(id);
  // Four of the five members are owned, so the group is not complete yet; 8001 is the one that
  // completes it.
  EXPECT_TRUE(RedPointDataModule::DecorateGroupIds().empty());
  DecorateDataModule::AddDecorateItem("8001");
  EXPECT_EQ(RedPointDataModule::DecorateGroupIds(), Strings{"1001"});

  DecorateDataModule::AddRewardGroup("1001");
  DecorateDataModule::AddRewardGroup("1001");
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), Strings{"1001"}) << "a group rewarded twice is stored once";
  EXPECT_NE(Stored(GameDefine::DecorateDataList).find(R"("m_RewardGroupLists":"1001")"), std::string::npos);
  // Taking the reward also clears the group's mark, with no separate call to remove it.
  EXPECT_TRUE(RedPointDataModule::DecorateGroupIds().empty());

  // The item's mark has to go first, because a grant whose mark still stands writes nothing. With
  // it cleared, the grant marks the item again and the group is still complete, so only the stored
  // reward keeps the group unmarked.
  RedPointDataModule::RemoveDecorateId("8001");
  DecorateDataModule::AddDecorateItem("8001");
  EXPECT_TRUE(RedPointDataModule::DecorateGroupIds().empty()) << "a rewarded group is never marked again";
  // An empty group id is ignored and must not end up as an empty entry in the list.
  DecorateDataModule::AddRewardGroup("");
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), Strings{"1001"});
}

// Avatars are owned through the profile's list, so completing their group depends on that list
// being read. Four grants are not enough; the fifth, 9006, marks group 1007.
TEST_F(DecorateDataModuleTest, AvatarGroupCountsTheProfilesAvatars) {
  for (const char* id : {"9002", "9003", "9004", "9005"}) DecorateDataModule::AddDecorateItem(id);
  EXPECT_TRUE(RedPointDataModule::DecorateGroupIds().empty());
  DecorateDataModule::AddDecorateItem("9006");
  EXPECT_EQ(RedPointDataModule::DecorateGroupIds(), Strings{"1007"});
}

TEST_F(DecorateDataModuleTest, SortedListPutsOwnedFirstInNumericOrder) {
  // Stored out of numeric order on purpose, so a sort that merely followed the owned list would
  // fail.
  DecorateDataModule::SetBgLists({"1001", "1010", "1002"});
  struct Case {
    const char* name;
    Strings ids;
    Strings sorted;
  };
  // In the first case 1001, 1002 and 1010 are owned and come first in numeric order, then the
  // locked 1003 and 1004. So 1010 stands before 1003 although its number is larger. An id that is
  // not a number goes after the locked ones.
  const Case cases[] = {
      {"OwnedFirstThenNumeric", {"1010", "1003", "1002", "1001", "1004"}, {"1001", "1002", "1010", "1003", "1004"}},
      {"NumericNotText", {"1010", "1002"}, {"1002", "1010"}},
      {"LockedNumeric", {"1100", "1020", "1003"}, {"1003", "1020", "1100"}},
      {"NotANumberLast", {"x", "1003", "1001"}, {"1001", "1003", "x"}},
      {"Empty", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sort changes the list it is given, so it works on a copy and leaves the case as written.
    Strings ids = c.ids;
    // Comparing addresses proves that the function returns the caller's own list, sorted in place,
    // and not a new one.
    EXPECT_EQ(&DecorateFunc::SortDecorateIdListsByType(ids, DecorateTypeEnum::Bg), &ids);
    EXPECT_EQ(ids, c.sorted);
  }
}

TEST_F(DecorateDataModuleTest, ListsByTypeLeaveOutDefaultsInTableOrder) {
  // The default 1001 is missing from the result, just as 2001 is missing from the actions below,
  // where 2002 comes first.
  EXPECT_EQ(DecorateFunc::GetDecorateIdListsByType(DecorateTypeEnum::Bg), (Strings{"1002", "1003", "1004", "1005", "1006"}));
  EXPECT_EQ(DecorateFunc::GetDecorateIdListsByType(DecorateTypeEnum::Action).front(), "2002");
  EXPECT_EQ(DecorateFunc::GetDecorateIdListsByType(DecorateTypeEnum::Head).size(), 8u);
  EXPECT_TRUE(DecorateFunc::GetDecorateIdListsByType(DecorateTypeEnum::None).empty());
}

TEST_F(DecorateDataModuleTest, OwnershipTestByType) {
  DecorateDataModule::AddDecorateItem("4002");
  struct Case {
    const char* id;
    DecorateTypeEnum type;
    bool owned;
  };
  // With a type given, only that type's list counts: 4002 is an owned house but not an owned toy.
  // None and the two cast numbers have no list and must answer false.
  const Case cases[] = {
      {"4002", DecorateTypeEnum::House, true},
      {"4002", DecorateTypeEnum::Toy, false},
      {"9001", DecorateTypeEnum::Head, true},
      {"9002", DecorateTypeEnum::Head, false},
      {"1001", DecorateTypeEnum::None, false},
      {"1001", static_cast<DecorateTypeEnum>(12), false},
      {"1001", static_cast<DecorateTypeEnum>(-1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(DecorateFunc::IsUnlock(c.id, c.type), c.owned) << c.id << " " << static_cast<int>(c.type);
  // Without a type, the item's own table row decides which list is searched, so an id with no row
  // cannot be owned.
  EXPECT_TRUE(DecorateFunc::IsUnlock("4002"));
  EXPECT_FALSE(DecorateFunc::IsUnlock("4099")) << "no row";
}

TEST_F(DecorateDataModuleTest, EquipmentByTypeAndItsWrites) {
  // Edits to this copy must stay in it. The lines below check that neither the module's own value
  // nor the store has changed.
  DecorateData copy = DecorateDataModule::CopyDecorateData();
  DecorateFunc::SetDecorateId(copy, DecorateTypeEnum::Toy, "5002");
  DecorateFunc::SetDecorateId(copy, DecorateTypeEnum::Head, "9002");  // not a room type: ignored
  EXPECT_EQ(DecorateFunc::GetDecorateIdByType(copy, DecorateTypeEnum::Toy), "5002");
  EXPECT_EQ(DecorateFunc::GetDecorateIdByType(copy, DecorateTypeEnum::Head), "");
  EXPECT_EQ(DecorateDataModule::ToyId(), "") << "the copy is not the saved record";
  EXPECT_EQ(Stored(GameDefine::DecorateData), "<absent>");

  DecorateDataModule::SetColorId("3001");
  // Head has no slot in the equipped record, so this call leaves no trace in the text below. The
  // toy slot there is empty as well, since 5002 was only set on the copy.
  DecorateDataModule::SetEquippedId(DecorateTypeEnum::Head, "9002");
  EXPECT_EQ(
      Stored(GameDefine::DecorateData),
      R"({"m_BgId":"1001","m_ActionId":"2001","m_ColorId":"3001","m_HouseId":"","m_ToyId":"","m_ScaffoldId":"","m_BowlId":"","m_WaterId":""})");
  EXPECT_EQ(Stored(GameDefine::ArchiveDataDirtyKey), "1");
}

// A restore replaces the whole owned record after its lists were parsed: the next grant must
// add to the restored list, never write the stale parsed one over it.
TEST_F(DecorateDataModuleTest, ReplacingTheOwnedRecordReparsesItsLists) {
  // These two reads are needed: they make the module parse the fresh lists before the record is
  // replaced. Without them the lists would first be parsed after the restore, and a stale one
  // could not show itself.
  EXPECT_EQ(DecorateDataModule::ColorLists(), Strings{});
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), Strings{});
  DecorateDataList restored;
  restored.m_BgLists = "1001_1003";
  restored.m_ColorLists = "3001_3002_3003";
  restored.m_RewardGroupLists = "1001";
  DecorateDataModule::SetDecorateDataList(restored);
  EXPECT_EQ(DecorateDataModule::BgLists(), (Strings{"1001", "1003"}));
  DecorateDataModule::AddDecorateItem("3004");
  // A grant added to the stale empty list would leave just "3004" here and lose the three restored
  // colours.
  EXPECT_EQ(DecorateDataModule::GetDecorateDataList().m_ColorLists, "3001_3002_3003_3004");
  EXPECT_EQ(DecorateDataModule::RewardGroupLists(), Strings{"1001"});
}

TEST_F(DecorateDataModuleTest, PictureShareFlagIsTheStoresBooleanAndArchived) {
  DecorateDataModule::SetPictureShareData(true);
  EXPECT_EQ(Stored(GameDefine::PictureShareData), "1");
  EXPECT_EQ(Stored(GameDefine::ArchiveDataDirtyKey), "1");
  EXPECT_TRUE(DecorateDataModule::PictureShareData());
  // Written straight to the store, behind the module's back. The changed answer shows that the
  // getter reads the store and does not remember the earlier true.
  m_Prefs.Store().SetString(GameDefine::PictureShareData, "true");
  EXPECT_FALSE(DecorateDataModule::PictureShareData()) << "only \"1\" reads true";
}

TEST_F(DecorateDataModuleTest, PictureAddresses) {
  struct Case {
    const char* name;
    std::string icon;
    std::string expected;
  };
  const Case cases[] = {
      {"RowIcon", DecorateFunc::GetIconPathById("1002", DecorateTypeEnum::Bg), "Assets/Texture/Decorate/Icon/1002.png"},
      {"EmptyHouse", DecorateFunc::GetIconPathById("", DecorateTypeEnum::House), "Assets/Sprite/Decorate/default_house.png"},
      {"EmptyColour", DecorateFunc::GetIconPathById("", DecorateTypeEnum::Color), "Assets/Sprite/Decorate/default_color.png"},
      {"EmptyBgHasNone", DecorateFunc::GetIconPathById("", DecorateTypeEnum::Bg), ""},
      {"EmptyHeadHasNone", DecorateFunc::GetIconPathById("", DecorateTypeEnum::Head), ""},
      {"UnknownId", DecorateFunc::GetIconPathById("4099", DecorateTypeEnum::House), ""},
      {"RoomPicture", DecorateFunc::GetResPathById("4001"), "Assets/Texture/Decorate/Room/4001.png"},
      {"NoRoomPictureForEmpty", DecorateFunc::GetResPathById(""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.icon, c.expected) << c.name;
  const auto icon = DecorateFunc::GetIconById("", DecorateTypeEnum::Water);
  ASSERT_NE(icon, nullptr) << "the empty slot's icon loads by its address";
  EXPECT_EQ(icon->GetSize().x, 200);
  EXPECT_EQ(DecorateFunc::GetResById(""), nullptr);
  EXPECT_EQ(DecorateFunc::GetIconById("", DecorateTypeEnum::Bg), nullptr);
  // The two nulls below have different causes: the default house slot is empty, while the default
  // action is filled but has no room picture.
  DecorateData data = DecorateDataModule::GetDefaultDecorateData();
  EXPECT_EQ(DecorateFunc::GetResByType(data, DecorateTypeEnum::House), nullptr) << "nothing placed";
  EXPECT_EQ(DecorateFunc::GetResByType(data, DecorateTypeEnum::Action), nullptr) << "not a picture type";
}

TEST_F(DecorateDataModuleTest, StoreHoldsExactlyTheNamedRecordsWithTheirMembersInOrder) {
  PlayerDataModule::SetName("阿橘");
  PlayerDataModule::SetIsClickReviewed(true);
  PlayerDataModule::SetReserveClickIds({"a1"});
  // Sets the value that is already the default; the record must be saved all the same, since its
  // key is expected below.
  DecorateDataModule::SetBgId("1001");
  DecorateDataModule::AddDecorateItem("4001");
  // An avatar grant goes to the profile, while the house above goes to the owned record. Both also
  // leave marks, which is what creates the RedPointData record.
  DecorateDataModule::AddDecorateItem("9002");
  DecorateDataModule::SetPictureShareData(true);

  const std::map<std::string, std::vector<std::string>> members{
      {"PlayerData", {"m_Name", "m_HeadId", "m_HeadList"}},
      {"PlayerReviewData", {"IsClickReviewed", "IsGetReviewReward"}},
      {"ReserveData", {"m_ClickIds", "m_RewardIds"}},
      {"DecorateData", {"m_BgId", "m_ActionId", "m_ColorId", "m_HouseId", "m_ToyId", "m_ScaffoldId", "m_BowlId", "m_WaterId"}},
      {"DecorateDataList",
       {"m_BgLists", "m_ActionLists", "m_ColorLists", "m_HouseLists", "m_ToyLists", "m_ScaffoldLists", "m_BowlLists", "m_WaterLists",
        "m_RewardGroupLists"}},
      {"RedPointData", {"m_DecorateIds", "m_DecorateGroupIds"}},
  };
  // These two keys hold plain flags, not JSON, so they are missing from the member table and are
  // added by hand.
  std::set<std::string> expectedKeys{"PictureShareData", "ArchiveDataDirtyKey"};
  for (const auto& [key, names] : members) {
    expectedKeys.insert(key);
    const std::string text = Stored(key);
    // Checked before parsing because parse throws on bad text; this way the failure names the key
    // and prints the text.
    ASSERT_TRUE(nlohmann::json::accept(text)) << key << ": " << text;
    // The ordered type keeps members as they stand in the text. The plain json type would sort
    // them by name and hide a wrong order.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> found;
    for (const auto& item : json.items()) found.push_back(item.key());
    EXPECT_EQ(found, names) << key;
    // None of the values set above contains a space, so a space could only come from the
    // formatting.
    EXPECT_EQ(text.find(' '), std::string::npos) << "compact text: " << key;
  }
  const std::vector<std::string> keys = m_Prefs.Store().Keys();
  // Compared as sets, so key order does not matter, but a key too many fails just as a missing one
  // does.
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), expectedKeys);
  EXPECT_EQ(Stored(GameDefine::PictureShareData), "1");
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<PlayerData>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<ReviewData>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<ReserveData>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<DecorateData>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<DecorateDataList>());
  EXPECT_TRUE(Framework::JsonFieldsInDeclarationOrder<RedPointData>());
}

TEST_F(DecorateDataModuleTest, EveryArchivedSetterLogsItsLineAndMarksTheArchiveDirty) {
  MEOWT_REQUIRE_TEST_BUILD();
  ASSERT_TRUE(Framework::StatusModule::IsTestMode()) << "the log lines are written in test builds only";
  struct Case {
    const char* line;
    std::string_view key;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*set)();
  };
  // The name in the log line is not always the storage key: the review record logs as ReviewData
  // but is saved under PlayerReviewData.
  const Case cases[] = {
      {"PlayerData 有脏数据，需要上传!!!", GameDefine::PlayerData, [] { PlayerDataModule::SetHeadId("9002"); }},
      {"ReviewData 有脏数据，需要上传!!!", GameDefine::PlayerReviewData, [] { PlayerDataModule::SetIsClickReviewed(true); }},
      {"ReserveData 有脏数据，需要上传!!!", GameDefine::ReserveData, [] { PlayerDataModule::SetReserveClickIds({"a"}); }},
      {"DecorateData 有脏数据，需要上传!!!", GameDefine::DecorateData, [] { DecorateDataModule::SetToyId("5001"); }},
      {"DecorateDataList 有脏数据，需要上传!!!", GameDefine::DecorateDataList, [] { DecorateDataModule::SetToyLists({"5001"}); }},
      {"PictureShareData 有脏数据，需要上传!!!", GameDefine::PictureShareData, [] { DecorateDataModule::SetPictureShareData(true); }},
      {"RedPointData 有脏数据，需要上传!!!", GameDefine::RedPointData, [] { RedPointDataModule::AddDecorateGroupId("1002"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The previous case left the flag at "1", so without this reset the last check would pass even
    // if the setter did not touch it.
    m_Prefs.Store().SetString(GameDefine::ArchiveDataDirtyKey, "0");
    // Must exist before the setter runs, and a new one for each case keeps the lines of earlier
    // setters out.
    engine::LogCapture log;
    c.set();
    EXPECT_TRUE(log.Has(engine::LogLevel::Info, c.line));
    EXPECT_NE(Stored(c.key), "<absent>");
    EXPECT_EQ(Stored(GameDefine::ArchiveDataDirtyKey), "1");
  }
}

}  // namespace
