/*
 * Ties each profile prefab component name to the C++ type that implements it, for the prefab
 * loader to use.
 */
#include "profile/ProfileComponents.h"

#include "engine/assets/Prefab.h"
#include "profile/HeadItem.h"
#include "profile/HeadSaveHintDialog.h"
#include "profile/HeadSetSelectDialog.h"
#include "profile/NameDialog.h"
#include "profile/NameSaveHintDialog.h"
#include "profile/SettingDialog.h"
#include "profile/SignInDialog.h"

namespace meowt {

// The string is the key. Where a type's GetTypeName is visible, as in SettingDialog, it returns
// the same text, so rename both together.
void RegisterProfileComponents() {
  engine::ComponentRegistry::Register<SettingDialog>("SettingDialog");
  engine::ComponentRegistry::Register<SignInDialog>("SignInDialog");
  engine::ComponentRegistry::Register<NameDialog>("NameDialog");
  engine::ComponentRegistry::Register<NameSaveHintDialog>("NameSaveHintDialog");
  engine::ComponentRegistry::Register<HeadSetSelectDialog>("HeadSetSelectDialog");
  engine::ComponentRegistry::Register<HeadItem>("HeadItem");
  engine::ComponentRegistry::Register<HeadSaveHintDialog>("HeadSaveHintDialog");
}

}  // namespace meowt
