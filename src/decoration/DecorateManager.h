#pragma once

#include "decoration/DecorateData.h"
#include "framework/core/Singleton.h"

namespace meowt {

// The decorate screen's working copy of the equipment. Every room layer and every selection
// mark reads m_DecorateData, so a pick shows at once; SaveDecorateData writes it into the saved
// record and CancelDecorateData puts the saved ids back. Created on first use with a copy of the
// saved record; lives for the run. Main thread only.
class DecorateManager : public Framework::Singleton<DecorateManager> {
public:
  // The working equipment (equal to the saved record except between a pick and a save or cancel).
  DecorateData m_DecorateData;

  void OnInit() override;
  // Writes the eight working ids into the saved record, one setter after another in the order
  // background, action, colour, house, toy, scaffold, bowl, water (each setter writes the record).
  void SaveDecorateData();
  // Whether any working id differs from the saved one.
  bool IsShowSaveTip() const;
  // For each type in the order above whose working id differs from the saved one: copies the
  // saved id back and broadcasts "ChangeDecorate" with that type.
  void CancelDecorateData();
  // Makes the working copy equal to the saved record again without broadcasting (the home root
  // opening, after something outside the decorate screen changed the saved equipment).
  void ReloadFromSaved();

private:
  friend class Framework::Singleton<DecorateManager>;
  DecorateManager() = default;
};

}  // namespace meowt
