// Damaged stored text in any one of the player, decoration and red-point records: it reads as
// the default, is reported once, and the next change writes a valid record while every other
// record stays as it was.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "platform/cloud/GameDefine.h"
#include "support/DecorationTestFixture.h"

using namespace meowt;

namespace {

// Valid, non-default texts for every record, stored before the damage.
const std::map<std::string, std::string>& ValidRecords() {
  // Each text differs from its record's defaults in a field that the matching readsDefault checks,
  // so a stored value that leaked through the damage could not pass for the default.
  static const std::map<std::string, std::string> texts{
      {std::string(GameDefine::PlayerData), R"({"m_Name":"阿橘","m_HeadId":"9002","m_HeadList":"9001_9002"})"},
      {std::string(GameDefine::PlayerReviewData), R"({"IsClickReviewed":true,"IsGetReviewReward":false})"},
      {std::string(GameDefine::ReserveData), R"({"m_ClickIds":["a1"],"m_RewardIds":[]})"},
      {std::string(GameDefine::DecorateData),
       R"({"m_BgId":"1002","m_ActionId":"2001","m_ColorId":"3001","m_HouseId":"","m_ToyId":"","m_ScaffoldId":"","m_BowlId":"","m_WaterId":""})"},
      {std::string(GameDefine::DecorateDataList),
       R"({"m_BgLists":"1001_1002","m_ActionLists":"2001","m_ColorLists":"3001","m_HouseLists":"","m_ToyLists":"","m_ScaffoldLists":"","m_BowlLists":"","m_WaterLists":"","m_RewardGroupLists":""})"},
      {std::string(GameDefine::RedPointData), R"({"m_DecorateIds":["1002"],"m_DecorateGroupIds":[]})"},
  };
  return texts;
}

struct CorruptCase {
  // Becomes the first half of the test name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string_view key;
  std::function<bool()> readsDefault;  // reads the record through its module
  std::function<void()> change;        // one set through the module
  // The complete text: every default plus the one changed field. After SetName the avatar is the
  // default 9001, not the 9002 of the valid record that the damage replaced.
  const char* written;                 // the record written by that change
};

class CorruptRecord : public meowt_test::DecorationTest, public ::testing::WithParamInterface<std::tuple<CorruptCase, const char*>> {};

TEST_P(CorruptRecord, ReadsAsDefaultLogsOnceAndIsRewrittenWhole) {
  const CorruptCase& c = std::get<0>(GetParam());
  const std::string damage = std::get<1>(GetParam());
  // Written straight into the store before any module call, because the modules keep what they
  // have read. The damaged key is overwritten last, leaving five sound records around it.
  for (const auto& [key, text] : ValidRecords()) m_Prefs.Store().SetString(key, text);
  m_Prefs.Store().SetString(c.key, damage);

  engine::LogCapture log;
  // Recounts the whole captured log on each call, so two results can be compared to see whether
  // anything was reported in between. Entries match when they contain the key as a substring.
  auto reports = [&log, &c] {
    int n = 0;
    for (const auto& entry : log.Entries())
      if (entry.level == engine::LogLevel::Error && entry.text.find(std::string(c.key)) != std::string::npos) ++n;
    return n;
  };
  EXPECT_TRUE(c.readsDefault());
  // Taken as the baseline because the first read may log more than one entry. The checks below ask
  // for exactly this number, not for 1.
  const int firstRead = reports();
  EXPECT_GE(firstRead, 1) << "the damage is reported, naming the key";
  for (int read = 0; read < 3; ++read) EXPECT_TRUE(c.readsDefault()) << "read " << read;
  EXPECT_EQ(reports(), firstRead) << "and only at the first read";
  EXPECT_EQ(Stored(c.key), damage) << "reading never overwrites the stored text";

  c.change();
  EXPECT_EQ(Stored(c.key), c.written);
  // Compared as exact text, so even a rewrite that only reordered the fields of another record
  // would fail.
  for (const auto& [key, text] : ValidRecords())
    if (key != c.key) {
      EXPECT_EQ(Stored(key), text) << key << " kept";
    }
  // Without this the next read would be answered from memory and would say nothing about the
  // stored text. An unchanged report count afterwards shows that the new text parsed cleanly.
  ForgetCaches();
  EXPECT_FALSE(c.readsDefault()) << "the rewritten record reads back";
  EXPECT_EQ(reports(), firstRead);
}

// In each row, change must alter a field that readsDefault looks at, otherwise the final check
// that the record no longer reads as default fails. ReserveData, for example, sets m_RewardIds to
// b2, and its predicate needs both lists empty.
const CorruptCase kCases[] = {
    {"PlayerData", GameDefine::PlayerData, [] { return PlayerDataModule::Name() == "Player" && PlayerDataModule::HeadId() == "9001"; },
     [] { PlayerDataModule::SetName("小白"); }, R"({"m_Name":"小白","m_HeadId":"9001","m_HeadList":"9001"})"},
    {"ReviewData", GameDefine::PlayerReviewData,
     [] { return !PlayerDataModule::IsClickReviewed() && !PlayerDataModule::IsGetReviewReward(); },
     [] { PlayerDataModule::SetIsGetReviewReward(true); }, R"({"IsClickReviewed":false,"IsGetReviewReward":true})"},
    {"ReserveData", GameDefine::ReserveData,
     [] { return PlayerDataModule::ReserveClickIds().empty() && PlayerDataModule::ReserveRewardIds().empty(); },
     [] { PlayerDataModule::SetReserveRewardIds({"b2"}); }, R"({"m_ClickIds":[],"m_RewardIds":["b2"]})"},
    {"DecorateData", GameDefine::DecorateData,
     [] { return DecorateDataModule::BgId() == "1001" && DecorateDataModule::ColorId().empty() && DecorateDataModule::HouseId().empty(); },
     [] { DecorateDataModule::SetHouseId("4001"); },
     R"({"m_BgId":"1001","m_ActionId":"2001","m_ColorId":"","m_HouseId":"4001","m_ToyId":"","m_ScaffoldId":"","m_BowlId":"","m_WaterId":""})"},
    {"DecorateDataList", GameDefine::DecorateDataList,
     [] {
       const DecorateDataList& d = DecorateDataModule::GetDecorateDataList();
       return d.m_BgLists == "1001" && d.m_ColorLists.empty() && d.m_HouseLists.empty();
     },
     [] { DecorateDataModule::SetHouseLists({"4002"}); },
     R"({"m_BgLists":"1001","m_ActionLists":"2001","m_ColorLists":"","m_HouseLists":"4002","m_ToyLists":"","m_ScaffoldLists":"","m_BowlLists":"","m_WaterLists":"","m_RewardGroupLists":""})"},
    {"RedPointData", GameDefine::RedPointData,
     [] { return RedPointDataModule::DecorateIds().empty() && RedPointDataModule::DecorateGroupIds().empty(); },
     [] { RedPointDataModule::AddDecorateGroupId("1003"); }, R"({"m_DecorateIds":[],"m_DecorateGroupIds":["1003"]})"},
};

// The first damage is malformed JSON; the other two are valid JSON but not objects. Combine varies
// its last argument fastest, so index % 3 numbers the damage: index 4 is case 1 with damage 1,
// named ReviewData_1. Adding a damage text means changing that 3 too, or names will collide.
INSTANTIATE_TEST_SUITE_P(Cases, CorruptRecord,
                         ::testing::Combine(::testing::ValuesIn(kCases), ::testing::Values("{not json", "[1,2]", "\"text\"")),
                         [](const auto& info) { return std::string(std::get<0>(info.param).name) + "_" + std::to_string(info.index % 3); });

}  // namespace
