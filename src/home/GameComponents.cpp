#include "home/GameComponents.h"

#include "framework/core/FrameworkComponents.h"
#include "level_editor/LevelEditorComponents.h"

namespace meowt {

void RegisterGameComponents() {
  Framework::RegisterFrameworkComponents();
  RegisterLevelEditorComponents();
}

}  // namespace meowt
