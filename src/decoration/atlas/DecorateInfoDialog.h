#pragma once

#include <string>

#include "decoration/atlas/AtlasDialogBase.h"

namespace meowt {

// A decoration's name, picture and description, owned or not. Opened by address
// (UIPath::DecorateInfoDialog) from an atlas entry with the decoration id; an id without a
// table row shows nothing.
class DecorateInfoDialog : public AtlasDialogBase {
public:
  std::string_view GetTypeName() const override { return "DecorateInfoDialog"; }

  // The decoration shown.
  std::string m_DecorateId;

protected:
  void Fill(const std::string& id) override;
};

}  // namespace meowt
