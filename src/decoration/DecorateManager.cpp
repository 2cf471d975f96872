/*
 * Keeps an editable copy of the equipped ids beside the saved record in DecorateDataModule. Picks
 * change the copy directly; saving pushes it into the record, while cancelling pulls the differing
 * ids back and announces each of them.
 */
#include "decoration/DecorateManager.h"

#include "decoration/DecorateDataModule.h"
#include "decoration/DecorateEvent.h"
#include "decoration/DecorateFunc.h"
#include "framework/event/EventCenter.h"

namespace meowt {

using Table::DecorateTypeEnum;

namespace {

// Both the comparison and the cancel walk this list, so a room type left out would neither prompt
// for saving nor be restored. Its order is the order of the cancel broadcasts.
constexpr DecorateTypeEnum kRoomTypes[] = {DecorateTypeEnum::Bg,    DecorateTypeEnum::Action, DecorateTypeEnum::Color,
                                           DecorateTypeEnum::House, DecorateTypeEnum::Toy,    DecorateTypeEnum::Scaffold,
                                           DecorateTypeEnum::Bowl,  DecorateTypeEnum::Water};

}  // namespace

void DecorateManager::OnInit() { m_DecorateData = DecorateDataModule::CopyDecorateData(); }

void DecorateManager::ReloadFromSaved() { m_DecorateData = DecorateDataModule::CopyDecorateData(); }

void DecorateManager::SaveDecorateData() {
  // A copy: each setter rewrites the saved record, and the working copy must not move meanwhile.
  const DecorateData working = m_DecorateData;
  DecorateDataModule::SetBgId(working.m_BgId);
  DecorateDataModule::SetActionId(working.m_ActionId);
  DecorateDataModule::SetColorId(working.m_ColorId);
  DecorateDataModule::SetHouseId(working.m_HouseId);
  DecorateDataModule::SetToyId(working.m_ToyId);
  DecorateDataModule::SetScaffoldId(working.m_ScaffoldId);
  DecorateDataModule::SetBowlId(working.m_BowlId);
  DecorateDataModule::SetWaterId(working.m_WaterId);
}

// Compares ids, not a change flag: picking another toy and then the saved one again gives false.
bool DecorateManager::IsShowSaveTip() const {
  const DecorateData& saved = DecorateDataModule::GetDecorateData();
  for (DecorateTypeEnum type : kRoomTypes)
    if (DecorateFunc::GetDecorateIdByType(m_DecorateData, type) != DecorateFunc::GetDecorateIdByType(saved, type)) return true;
  return false;
}

void DecorateManager::CancelDecorateData() {
  for (DecorateTypeEnum type : kRoomTypes) {
    const std::string saved = DecorateDataModule::GetEquippedId(type);
    if (DecorateFunc::GetDecorateIdByType(m_DecorateData, type) == saved) continue;
    // The id is restored before the broadcast because listeners read the working copy. If just the
    // toy differs, one event goes out, with Toy.
    DecorateFunc::SetDecorateId(m_DecorateData, type, saved);
    Framework::EventCenter::Broadcast(DecorateEvent::ChangeDecorate, type);
  }
}

}  // namespace meowt
