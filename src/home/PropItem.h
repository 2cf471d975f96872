#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace meowt {

// One entry of the prop reward list: the prop's show picture and its count as "X{0}". Made
// from the list's template by GetPropDialog, which owns it through the list.
class PropItem : public engine::Component {
public:
  // Shows the prop of table id `propId` (an unknown id leaves the picture as laid out) and
  // `count`.
  void Init(const std::string& propId, std::int32_t count);

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "PropItem"; }

  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::Label> m_LabelCount;
};

}  // namespace meowt
