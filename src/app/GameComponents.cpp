/*
 * Calls the layers' registration functions in a fixed order, the framework first and the developer
 * drivers last. It keeps no state of its own, so a new layer with prefab components needs its call
 * added here.
 */
#include "app/GameComponents.h"

#include "decoration/atlas/AtlasComponents.h"
#include "dev/DevComponents.h"
#include "framework/core/FrameworkComponents.h"
#include "home/HomeComponents.h"
#include "level_editor/LevelEditorComponents.h"
#include "profile/ProfileComponents.h"
#include "puzzle_view/PuzzleViewComponents.h"
#include "sdk/SdkComponents.h"
#include "widgets/WidgetComponents.h"

namespace meowt {

void RegisterGameComponents(bool withDevDrivers) {
  Framework::RegisterFrameworkComponents();
  RegisterWidgetComponents();
  sdk::RegisterSdkComponents();
  RegisterPuzzleViewComponents();
  RegisterLevelEditorComponents();
  RegisterHomeComponents();
  RegisterAtlasComponents();
  RegisterProfileComponents();
  if (withDevDrivers) RegisterDevComponents();
}

}  // namespace meowt
