// Fuzzes every saved record of the game as the game reads it back: the first byte picks a
// preference key, the rest is the text stored under it. The owning module then loads it
// (with its own range checks) and answers every getter that derives from it; the record
// type itself must read stably (a text that reads, written and read again, gives the same
// text) and the module must never hand out a record outside its ranges.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "decoration/DecorateData.h"
#include "decoration/DecorateDataList.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointData.h"
#include "decoration/RedPointDataModule.h"
#include "framework/data/GameDefine.h"
#include "framework/data/PlayerPrefsUtil.h"
#include "framework/data/SettingModule.h"
#include "framework/data/SettingState.h"
#include "framework/json/JsonUtil.h"
#include "home/GuideData.h"
#include "home/GuideDataModule.h"
#include "platform/cloud/ArchiveLocalFile.h"
#include "platform/cloud/GameDefine.h"
#include "platform/cloud/TapCloudSaveModule.h"
#include "player/PlayerData.h"
#include "player/PlayerDataModule.h"
#include "player/ReserveData.h"
#include "player/ReviewData.h"
#include "puzzle/CombatDataModule.h"
#include "puzzle/GameCombatData.h"
#include "puzzle/RemoveAdsData.h"
#include "tables/DecorateTypeEnum.h"
#include "tables/PropTypeEnum.h"

namespace {

using namespace meowt;

// Compares two written texts and never the input itself, since a saved text may differ in spacing
// from what the writer produces. `first` is written, read back as `second` and written again; a
// value that shifts on that trip shows as a difference.
template <class T>
void CheckStable(std::string_view text) {
  const std::optional<T> first = Framework::JsonUtil::DeserializeJsonToObj<T>(text);
  // Text that does not read as a T is an ordinary outcome for arbitrary input; only text the
  // writer produced must read.
  if (!first) return;
  const std::string written = Framework::JsonUtil::SerializeObjToJson(*first);
  const std::optional<T> second = Framework::JsonUtil::DeserializeJsonToObj<T>(written);
  if (!second || Framework::JsonUtil::SerializeObjToJson(*second) != written) std::abort();
}

// The modules keep loaded records between calls, and the fuzzer runs many inputs in one process.
// Without this a getter could answer from the previous input's record and leave the new text
// unread. A caching module added to the switch below needs its line here too.
void ForgetEveryCache() {
  CombatDataModule::ForgetCache();
  DecorateDataModule::ForgetCache();
  RedPointDataModule::ForgetCache();
  GuideDataModule::ForgetCache();
  PlayerDataModule::ForgetCache();
  Framework::SettingModule::ForgetCacheForTests();
  TapCloudSaveModule::ForgetCacheForTests();
}

// Puts a copy of the loaded record through BringIntoRange once more, which must change nothing.
// The two are compared as JSON text, so the check covers the fields that are serialized.
void ReadCombat() {
  const GameCombatData& data = CombatDataModule::GetGameCombatData();
  GameCombatData copy = data;
  CombatDataModule::BringIntoRange(copy);
  // What the module hands out is already in range.
  if (Framework::JsonUtil::SerializeObjToJson(copy) != Framework::JsonUtil::SerializeObjToJson(data)) std::abort();
  (void)CombatDataModule::GameLevelShow();
  (void)CombatDataModule::IsPlayMainLevel();
  (void)CombatDataModule::GetConfigLevel();
  for (const Table::PropTypeEnum type :
       {Table::PropTypeEnum::Clear, Table::PropTypeEnum::Shuffle, Table::PropTypeEnum::Grab, Table::PropTypeEnum::Flip})
    if (CombatDataModule::GetPropCountByType(type) < 0) std::abort();
}

void ReadRemoveAds() {
  (void)CombatDataModule::RewardedVideoCount();
  (void)CombatDataModule::RemoveAdsStartTime();
  (void)CombatDataModule::IsRemoveAdsUnlock();
}

// Shared by the three cases that store decoration keys. It asks for everything whichever key was
// filled, so the getters also run with the other two keys as FreshPrefs left them. Results are
// dropped, because a failure shows as a crash or an escaped exception.
void ReadDecorate() {
  for (const Table::DecorateTypeEnum type :
       {Table::DecorateTypeEnum::Bg, Table::DecorateTypeEnum::Action, Table::DecorateTypeEnum::Color, Table::DecorateTypeEnum::House,
        Table::DecorateTypeEnum::Toy, Table::DecorateTypeEnum::Scaffold, Table::DecorateTypeEnum::Bowl, Table::DecorateTypeEnum::Water}) {
    (void)DecorateDataModule::GetEquippedId(type);
    (void)DecorateDataModule::GetOwnedLists(type);
  }
  (void)DecorateDataModule::RewardGroupLists();
  (void)DecorateDataModule::PictureShareData();
}

}  // namespace

// libFuzzer calls this once before the first input, so the setup serves every run in the process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::UseShippedContent();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // A one-byte input leaves an empty text, which is still stored and read.
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Both resets come before anything is stored, so the first getter loads the new text and not the
  // state of an earlier run.
  fuzz::FreshPrefs();
  ForgetEveryCache();
  const auto store = [&](std::string_view key) { Framework::PlayerPrefsUtil::SetString(key, text); };
  // The remainder runs from 0 to 11: a first byte of 14 gives 2 and picks DecorateData, while 23
  // gives 11 and falls to the default. A new key needs a larger divisor as well as a case, and
  // that changes which key existing inputs pick.
  switch (data[0] % 12) {
    case 0:
      store(GameDefine::GameCombatData);
      CheckStable<GameCombatData>(text);
      ReadCombat();
      break;
    case 1:
      store(GameDefine::RemoveAdsData);
      CheckStable<RemoveAdsData>(text);
      ReadRemoveAds();
      break;
    case 2:
      store(GameDefine::DecorateData);
      CheckStable<DecorateData>(text);
      ReadDecorate();
      break;
    case 3:
      store(GameDefine::DecorateDataList);
      CheckStable<DecorateDataList>(text);
      ReadDecorate();
      break;
    case 4:
      store(GameDefine::PictureShareData);
      ReadDecorate();
      break;
    case 5:
      store(GameDefine::RedPointData);
      CheckStable<RedPointData>(text);
      (void)RedPointDataModule::DecorateIds();
      (void)RedPointDataModule::DecorateGroupIds();
      break;
    case 6:
      store(GameDefine::GuideData);
      CheckStable<GuideData>(text);
      (void)GuideDataModule::GuideIndex();
      (void)GuideDataModule::GuideComplete();
      break;
    case 7:
      store(GameDefine::PlayerData);
      CheckStable<PlayerData>(text);
      (void)PlayerDataModule::Name();
      (void)PlayerDataModule::HeadId();
      (void)PlayerDataModule::HeadLists();
      break;
    case 8:
      store(GameDefine::PlayerReviewData);
      CheckStable<ReviewData>(text);
      (void)PlayerDataModule::IsClickReviewed();
      (void)PlayerDataModule::IsGetReviewReward();
      break;
    case 9:
      store(GameDefine::ReserveData);
      CheckStable<ReserveData>(text);
      (void)PlayerDataModule::ReserveClickIds();
      (void)PlayerDataModule::ReserveRewardIds();
      break;
    case 10:
      store(Framework::GameDefine::SettingState);
      CheckStable<Framework::SettingState>(text);
      (void)Framework::SettingModule::MusicState();
      break;
    default:
      store(GameDefine::ArchiveLocalFile);
      CheckStable<ArchiveLocalFile>(text);
      (void)TapCloudSaveModule::ArchiveLocalUserOpenId();
      (void)TapCloudSaveModule::ArchiveLocalFileId();
      break;
  }
  return 0;
}
