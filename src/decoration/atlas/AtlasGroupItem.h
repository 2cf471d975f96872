#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace meowt {

// One member icon of a collection group entry, with the lock over a member not owned yet.
// Made from the entry's template by AtlasDecorateGroupItem, which owns it through its row.
class AtlasGroupItem : public engine::Component {
public:
  // Shows member `id`: its icon, and the lock unless it is owned.
  void Init(const std::string& id);
  // Whether the lock is shown.
  bool IsLocked() const { return m_ImgLock && m_ImgLock->IsActiveSelf(); }

  void BindFields(engine::FieldBinder& binder) override;
  std::string_view GetTypeName() const override { return "AtlasGroupItem"; }

  engine::Ref<engine::Image> m_ImgIcon;
  engine::Ref<engine::GameObject> m_ImgLock;
  std::string m_Id;
};

}  // namespace meowt
