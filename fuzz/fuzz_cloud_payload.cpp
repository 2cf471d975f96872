// Fuzzes the cloud archive's payload as a download delivers it, with the game's ten records
// bound and the shipped tables. Besides memory and undefined-behaviour errors it checks the
// promises a restore relies on: a payload that passes is written to the local records, and
// what the local records then upload passes the same check and stands for the same progress
// (a restored device never uploads an archive that the next device would refuse).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "FuzzSupport.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "home/CloudArchiveRecords.h"
#include "home/GuideDataModule.h"
#include "platform/cloud/GameArchiveData.h"
#include "player/PlayerDataModule.h"
#include "puzzle/CombatDataModule.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  meowt::fuzz::UseShippedContent();
  meowt::RegisterCloudArchiveRecords();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using meowt::GameArchiveData;
  meowt::fuzz::FreshPrefs();
  meowt::CombatDataModule::ForgetCache();
  meowt::DecorateDataModule::ForgetCache();
  meowt::RedPointDataModule::ForgetCache();
  meowt::GuideDataModule::ForgetCache();
  meowt::PlayerDataModule::ForgetCache();

  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<GameArchiveData> downloaded = GameArchiveData::FromDownloadedBytes(bytes, error);
  if (!downloaded) {
    if (error.empty()) std::abort();  // a refusal says why
    return 0;
  }
  const std::optional<std::int64_t> progress = downloaded->Progress();
  downloaded->WriteToLocal();
  GameArchiveData::RefreshLocalDataToCache();
  const std::string upload = GameArchiveData::Instance().SerializeToJson();
  const std::optional<GameArchiveData> again = GameArchiveData::FromDownloadedBytes(upload, error);
  if (!again) std::abort();
  if (progress && again->Progress() != progress) std::abort();
  return 0;
}
