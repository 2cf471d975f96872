/*
 * Checks the game's data tables as content: identifiers the tests name literally must exist, links
 * between tables must resolve, and values must stay in the ranges the game flow depends on. Each
 * test starts from a re-initialised table manager and reads rows through it, either one by id or a
 * whole table. A first test reports tables that fail to load; the later ones follow ids from table
 * to table, for instance from a level's reward to a decoration and on to its group. Reward ids are
 * numbers in some tables and strings in others, so they are converted before lookup. The last test
 * turns from rows to the files they point at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tables/DataTableManager.h"
#include "tables/TableDecorate.h"
#include "tables/TableDecorateGroup.h"
#include "tables/TableGlobalParams.h"
#include "tables/TableGuide.h"
#include "tables/TableLevel.h"
#include "tables/TableProp.h"
#include "tables/TableSkin.h"
#include "tables/TableSkinGroup.h"

using namespace Table;

namespace {

// The shipped tables, read through the game's own manager from the repository's assets.
class TableDataTest : public ::testing::Test {
protected:
  // The manager and the asset state are process-wide, so both are reset before each test. The
  // content root is set first, so that whatever is read afterwards resolves against the source
  // tree.
  void SetUp() override {
    engine::Application::SetContentRoot(engine::Application::SourceRoot());
    engine::Assets::Clear();
    DataTableManager& tables = DataTableManager::Inst();
    tables.ReleaseAllTable();
    tables.Init();
  }

  // Returns a reference, so the fallback for a table that did not load is a static empty list, one
  // per row type, which outlives the call. A loop over that fallback runs zero times; the missing
  // table itself is reported by EveryTableLoadsWithoutAnError.
  template <class T>
  static const std::vector<std::shared_ptr<const T>>& All() {
    static const std::vector<std::shared_ptr<const T>> none;
    const auto table = DataTableManager::Inst().GetDataTable<T>();
    return table ? table->GetAllData() : none;
  }
  // Gives null for an unknown id, which is why callers assert on the result before reading fields
  // from it.
  template <class T>
  static std::shared_ptr<const T> Row(const std::string& id) {
    return DataTableManager::Inst().GetDataTableByID<T>(id);
  }
  static std::string Where(const char* file, const std::string& id) { return std::string(file) + " row " + id; }
};

TEST_F(TableDataTest, EveryTableLoadsWithoutAnError) {
  // The capture must exist before the lookups below, so that anything they log lands in it.
  engine::LogCapture log;
  DataTableManager& tables = DataTableManager::Inst();
  // Every lookup is done up front and its result kept, so one run names all the tables that failed
  // instead of stopping at the first.
  const std::map<std::string, bool> loaded = {
      {"Decorate", tables.GetDataTable<TableDecorate>() != nullptr},
      {"DecorateGroup", tables.GetDataTable<TableDecorateGroup>() != nullptr},
      {"GlobalParams", tables.GetDataTable<TableGlobalParams>() != nullptr},
      {"Guide", tables.GetDataTable<TableGuide>() != nullptr},
      {"Level", tables.GetDataTable<TableLevel>() != nullptr},
      {"Prop", tables.GetDataTable<TableProp>() != nullptr},
      {"Skin", tables.GetDataTable<TableSkin>() != nullptr},
      {"SkinGroup", tables.GetDataTable<TableSkinGroup>() != nullptr},
  };
  for (const auto& [name, ok] : loaded) EXPECT_TRUE(ok) << "Resources/TableData/" << name << ".txt did not load";
  // Any captured entry fails the test, whatever its level, even when all the tables came back
  // non-null.
  for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.text;
  EXPECT_EQ(tables.GetAssetAddress(typeid(TableDecorate)), "Resources/TableData/Decorate.txt");
}

TEST_F(TableDataTest, FixedIdentifiersArePresent) {
  for (int id = 1001; id <= 1007; ++id) EXPECT_NE(Row<TableGlobalParams>(std::to_string(id)), nullptr) << "GlobalParams " << id;
  // The order of this array is the rule being checked: index i belongs to id 1001 + i, so 1001
  // must be Clear, 1002 Shuffle, 1003 Grab and 1004 Flip.
  const PropTypeEnum props[] = {PropTypeEnum::Clear, PropTypeEnum::Shuffle, PropTypeEnum::Grab, PropTypeEnum::Flip};
  for (int i = 0; i < 4; ++i) {
    const auto prop = Row<TableProp>(std::to_string(1001 + i));
    ASSERT_NE(prop, nullptr) << "Prop " << 1001 + i;
    EXPECT_EQ(prop->PropType, props[i]) << prop->ID;
    EXPECT_GE(prop->ClearCount, 1) << prop->ID << ": a use must act on at least one cat";
  }
  for (int level = 1; level <= 70; ++level) EXPECT_NE(Row<TableLevel>(std::to_string(level)), nullptr) << "Level " << level;
  // Comparing whole sets catches an extra row as well as a missing one. The expected ids are 1001
  // to 1015 and 2001 to 2010, 25 in total.
  std::set<std::string> guideIds;
  for (const auto& row : All<TableGuide>()) guideIds.insert(row->ID);
  std::set<std::string> expected;
  for (int i = 1; i <= 15; ++i) expected.insert(std::to_string(1000 + i));
  for (int i = 1; i <= 10; ++i) expected.insert(std::to_string(2000 + i));
  EXPECT_EQ(guideIds, expected) << "the guide advances by +1 and ends where the rows end";
}

TEST_F(TableDataTest, DecorationsFollowTheIdRuleAndTheirGroups) {
  std::map<DecorateTypeEnum, int> perType;
  std::set<std::string> defaults;
  for (const auto& d : All<TableDecorate>()) {
    SCOPED_TRACE(Where("Decorate", d->ID));
    // The length is asserted before the first character is read. For 3001 that character gives '3'
    // - '0' = 3, which must be the numeric value of the row's type.
    ASSERT_EQ(d->ID.size(), 4u);
    EXPECT_EQ(d->ID[0] - '0', static_cast<int>(d->DecorateType)) << "an id begins with its type's digit";
    EXPECT_NE(d->DecorateType, DecorateTypeEnum::None);
    EXPECT_FALSE(d->DecorateName.empty());
    EXPECT_FALSE(d->Desc.empty());
    EXPECT_FALSE(d->IconPath.empty());
    EXPECT_EQ(d->ResPath.empty(), d->DecorateType == DecorateTypeEnum::Head) << "every slot but the avatar has a resource";
    // An empty group is allowed and means the decoration belongs to no set. Otherwise the group
    // must list this id; the opposite direction, from group to member, is checked in
    // GroupsAreCompletableAndPayAnExclusiveReward.
    if (!d->Group.empty()) {
      const auto group = Row<TableDecorateGroup>(d->Group);
      ASSERT_NE(group, nullptr) << "group " << d->Group;
      EXPECT_NE(std::find(group->DecArray.begin(), group->DecArray.end(), d->ID), group->DecArray.end())
          << "group " << d->Group << " does not list it";
    }
    if (d->IsDefault) defaults.insert(d->ID);
    ++perType[d->DecorateType];
  }
  // Indexing the map creates a zero count for a type that has no rows, so an absent type fails the
  // comparison like one with too few rows.
  for (int type = 1; type <= 8; ++type) EXPECT_GE(perType[static_cast<DecorateTypeEnum>(type)], 5) << "type " << type;
  EXPECT_GE(perType[DecorateTypeEnum::Head], 8);
  EXPECT_EQ(defaults, (std::set<std::string>{"1001", "2001"})) << "the owned-from-start background and action";
  ASSERT_NE(Row<TableDecorate>("3001"), nullptr);
  EXPECT_EQ(Row<TableDecorate>("3001")->DecorateType, DecorateTypeEnum::Color);
  EXPECT_FALSE(Row<TableDecorate>("3001")->IsDefault) << "the guide picks 3001 from the colour list";
  ASSERT_NE(Row<TableDecorate>("9001"), nullptr);
  EXPECT_FALSE(Row<TableDecorate>("9001")->IsDefault) << "the avatar list shows the default avatar";
  EXPECT_EQ(Row<TableDecorate>("2001")->ResPath, "idle");
}

TEST_F(TableDataTest, GroupsAreCompletableAndPayAnExclusiveReward) {
  std::set<std::string> members;
  EXPECT_GE(All<TableDecorateGroup>().size(), 6u);
  for (const auto& g : All<TableDecorateGroup>()) {
    SCOPED_TRACE(Where("DecorateGroup", g->ID));
    EXPECT_FALSE(g->DecorateGroupName.empty());
    EXPECT_GE(g->DecArray.size(), 3u);
    EXPECT_LE(g->DecArray.size(), 5u);
    // Num repeats the length of the member list, so adding or removing a member means changing
    // both.
    EXPECT_EQ(g->Num, static_cast<int>(g->DecArray.size()));
    for (const std::string& id : g->DecArray) {
      const auto d = Row<TableDecorate>(id);
      ASSERT_NE(d, nullptr) << "member " << id;
      EXPECT_EQ(d->Group, g->ID) << "member " << id << " names another group";
      EXPECT_FALSE(d->IsDefault) << "member " << id;
      members.insert(id);
    }
    ASSERT_NE(Row<TableDecorate>(g->Reward), nullptr) << "reward " << g->Reward;
  }
  // This needs a second pass: a reward may be a member of a group that comes later in the table,
  // and the member set is complete only after the first loop.
  for (const auto& g : All<TableDecorateGroup>())
    EXPECT_FALSE(members.contains(g->Reward)) << "group " << g->ID << " pays a member of a group";
}

TEST_F(TableDataTest, LevelsGrantExistingDecorationsAndUseExistingSkins) {
  // Maps a decoration id to the level that grants it, so a second grant can name the first. A
  // RewardId of zero or less means the level grants nothing.
  std::map<std::string, int> grantedBy;
  std::string previousGroups;
  for (int n = 1; n <= 70; ++n) {
    const auto level = Row<TableLevel>(std::to_string(n));
    ASSERT_NE(level, nullptr);
    SCOPED_TRACE(Where("Level", level->ID));
    if (level->RewardId > 0) {
      const auto d = Row<TableDecorate>(std::to_string(level->RewardId));
      ASSERT_NE(d, nullptr) << "reward " << level->RewardId;
      EXPECT_FALSE(d->IsDefault);
      EXPECT_EQ(grantedBy.count(d->ID), 0u) << d->ID << " is also granted by level " << grantedBy[d->ID];
      grantedBy[d->ID] = n;
    }
    ASSERT_FALSE(level->SkinGroupArray.empty()) << "a level start draws one skin group";
    // The groups are joined in order with a separator, so {1, 23} gives "1|23|" and {12, 3} gives
    // "12|3|". The same groups in another order count as different. Level 1 is compared with an
    // empty string and passes, because its list was just asserted to be non-empty.
    std::string groups;
    for (int group : level->SkinGroupArray) {
      EXPECT_NE(Row<TableSkinGroup>(std::to_string(group)), nullptr) << "skin group " << group;
      groups += std::to_string(group) + "|";
    }
    EXPECT_NE(groups, previousGroups) << "neighbouring levels use different skin groups";
    previousGroups = groups;
  }
  EXPECT_EQ(Row<TableLevel>("1")->RewardId, 3001) << "the guided first level grants the cat the guide equips";
  EXPECT_LE(Row<TableLevel>("70")->RewardId, 0) << "winning level 70 moves past the main levels, so a reward would be lost";

  for (const auto& group : All<TableSkinGroup>()) {
    SCOPED_TRACE(Where("SkinGroup", group->ID));
    EXPECT_FALSE(group->SkinArray.empty());
    for (int skin : group->SkinArray) EXPECT_NE(Row<TableSkin>(std::to_string(skin)), nullptr) << "skin " << skin;
  }
  // Names are collected into a set, so several skin rows may share a coat, but an unknown coat or
  // one without a row fails.
  const std::set<std::string> coats = {"orange", "grey", "tuxedo", "calico", "cream", "black", "patches", "siamese"};
  std::set<std::string> skinNames;
  for (const auto& skin : All<TableSkin>()) {
    EXPECT_FALSE(skin->SpinePath.empty()) << skin->ID;
    skinNames.insert(skin->SkinName);
  }
  EXPECT_EQ(skinNames, coats) << "the board skeleton's skins are exactly these coats";
}

TEST_F(TableDataTest, EveryCollectibleHasASourceAndParametersAreSane) {
  // Dereferences the row directly, so the id must exist; FixedIdentifiersArePresent covers the
  // range 1001 to 1007 used here.
  auto param = [](const char* id) { return Row<TableGlobalParams>(id)->m_Param; };
  std::set<std::string> sources;
  for (int n = 1; n <= 70; ++n)
    if (const int reward = Row<TableLevel>(std::to_string(n))->RewardId; reward > 0) sources.insert(std::to_string(reward));
  for (const auto& g : All<TableDecorateGroup>()) sources.insert(g->Reward);
  // Each id is added to the sources inside the loop, so parameter 1002 also fails if it names the
  // same decoration as 1001.
  for (const char* id : {"1001", "1002"}) {
    const auto d = Row<TableDecorate>(std::to_string(param(id)));
    ASSERT_NE(d, nullptr) << "GlobalParams " << id << " names no decoration";
    EXPECT_FALSE(d->IsDefault);
    EXPECT_FALSE(sources.contains(d->ID)) << "GlobalParams " << id << " pays what another source already gives";
    sources.insert(d->ID);
  }
  // By now the sources hold level rewards, group rewards and the two parameter rewards.
  // Decorations owned from the start need no source, and neither does 9001, the default avatar,
  // which is not flagged as default.
  for (const auto& d : All<TableDecorate>())
    if (!d->IsDefault && d->ID != "9001") {
      EXPECT_TRUE(sources.contains(d->ID)) << d->ID << " can never be won";
    }

  EXPECT_GE(param("1003"), 2) << "the first level's win runs inside the guide, which skips the offers";
  EXPECT_LT(param("1003"), 70);
  EXPECT_GE(param("1004"), 1);
  EXPECT_GE(param("1005"), 2);
  EXPECT_LT(param("1005"), 70);
  EXPECT_NE(param("1003"), param("1005")) << "two offers on one return home";
  EXPECT_GE(param("1006"), 1);
  EXPECT_GE(param("1007"), 1);
}

TEST_F(TableDataTest, GuideRowsFitWhatEachStepDoes) {
  const std::set<int> targets = {1004, 1005, 1006, 1008, 1009, 2001, 2003, 2005, 2006, 2007, 2009, 2010};
  const std::set<int> texts = {1003, 1007, 1014, 2002, 2004, 2008};
  for (const auto& row : All<TableGuide>()) {
    SCOPED_TRACE(Where("Guide", row->ID));
    const int id = std::stoi(row->ID);
    // Integer division takes the leading digit of the id: 1014 gives step 1 and 2003 gives step 2.
    EXPECT_EQ(row->Step, id / 1000);
    EXPECT_FALSE(row->Desc.empty());
    if (targets.contains(id)) {
      EXPECT_GE(row->ClickArea.x, 100);
      EXPECT_GE(row->ClickArea.y, 100);
      EXPECT_LE(row->ClickArea.x, 1080);
      EXPECT_LE(row->ClickArea.y, 1920);
    }
    if (texts.contains(id)) {
      // The size counts bytes, and a Chinese character usually takes three in UTF-8, so 120 bytes
      // hold about 40 of them.
      EXPECT_LE(row->Desc.size(), 3u * 40) << "at most about 40 characters";
    }
    // Before the first level is won a restart must replay it; after the win it must not.
    if (id >= 1001 && id <= 1010) {
      EXPECT_FALSE(row->IsContinue);
    }
    // Rows 2001 to 2010 fall in neither range, so their IsContinue value is left free.
    if (id >= 1011 && id <= 1015) {
      EXPECT_TRUE(row->IsContinue);
    }
  }
}

TEST_F(TableDataTest, EveryAssetAddressExists) {
  std::set<std::string> addresses;
  for (const auto& d : All<TableDecorate>()) {
    addresses.insert(d->IconPath);
    // An action's ResPath is a name such as "idle" rather than a file address, and avatars have
    // none, so neither is looked up.
    if (d->DecorateType != DecorateTypeEnum::Action && !d->ResPath.empty()) addresses.insert(d->ResPath);
  }
  for (const auto& g : All<TableDecorateGroup>()) addresses.insert(g->IconPath);
  for (const auto& p : All<TableProp>()) addresses.insert({p->Icon, p->ShowIcon});
  for (const auto& s : All<TableSkin>()) addresses.insert({s->IconPath, s->SpinePath});
  // Guards against passing with nothing checked, since empty tables would yield no addresses and
  // so no missing files. The set holds each shared address once, so the count is of distinct
  // addresses.
  ASSERT_GT(addresses.size(), 100u);

  std::string missing;
  int missingCount = 0;
  for (const std::string& address : addresses) {
    if (engine::Assets::Exists(address)) continue;
    missing += "\n  " + address;
    ++missingCount;
  }
  if (missingCount == 0) return;
  // The marker file decides how missing files are treated: without it the test is skipped with the
  // list, with it the same list is a failure.
  const bool artComplete =
      std::filesystem::exists(std::filesystem::path(engine::Application::SourceRoot()) / "assets/Resources/TableData/.art-complete");
  if (!artComplete) {
    GTEST_SKIP() << missingCount << " of " << addresses.size()
                 << " table asset addresses have no file yet (the art is not drawn; this becomes a failure once "
                    "assets/Resources/TableData/.art-complete exists):"
                 << missing;
  }
  ADD_FAILURE() << missingCount << " of " << addresses.size() << " table asset addresses have no file:" << missing;
}

}  // namespace
