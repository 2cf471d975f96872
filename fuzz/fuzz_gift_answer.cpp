// Fuzzes the gift-code service's answer as the game takes it: read as rewards, then granted
// (props into the prop counts, decorations into the owned lists, against the shipped tables).
// Besides memory and undefined-behaviour errors it checks that granting never lowers a prop
// count or drives one below zero, whatever amounts the answer names.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "decoration/DecorateDataModule.h"
#include "decoration/RedPointDataModule.h"
#include "home/ItemDataModule.h"
#include "platform/cdk/CdkManager.h"
#include "puzzle/CombatDataModule.h"
#include "tables/PropTypeEnum.h"

namespace {

using meowt::CombatDataModule;
using Table::PropTypeEnum;

constexpr PropTypeEnum kProps[] = {PropTypeEnum::Clear, PropTypeEnum::Shuffle, PropTypeEnum::Grab, PropTypeEnum::Flip};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  meowt::fuzz::UseShippedContent();
  meowt::ItemDataModule::SetPanelOpener([](const std::string&, const Framework::UIParams&) {});
  meowt::ItemDataModule::SetToast([](const std::string&) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string answer(reinterpret_cast<const char*>(data), size);
  meowt::fuzz::FreshPrefs();
  CombatDataModule::ForgetCache();
  meowt::DecorateDataModule::ForgetCache();
  meowt::RedPointDataModule::ForgetCache();
  (void)meowt::CdkManager::ReadReward(answer);

  int before[4];
  for (int i = 0; i < 4; ++i) before[i] = CombatDataModule::GetPropCountByType(kProps[i]);
  (void)meowt::ItemDataModule::GrantAnswer(answer);
  for (int i = 0; i < 4; ++i) {
    const int after = CombatDataModule::GetPropCountByType(kProps[i]);
    if (after < before[i] || after < 0) std::abort();
  }
  return 0;
}
