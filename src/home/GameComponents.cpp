#include "home/GameComponents.h"

#include "engine/assets/Prefab.h"
#include "framework/core/FrameworkComponents.h"
#include "sdk/ads/LocalAdSdk.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/FpsDisplay.h"
#include "widgets/SafeAreaAdapter.h"
#include "widgets/SwitchButton.h"
#include "level_editor/LevelEditorComponents.h"

namespace meowt {

void RegisterGameComponents() {
  Framework::RegisterFrameworkComponents();
  engine::ComponentRegistry::Register<SafeAreaAdapter>("SafeAreaAdapter");
  engine::ComponentRegistry::Register<SwitchButton>("SwitchButton");
  engine::ComponentRegistry::Register<FpsDisplay>("FpsDisplay");
  engine::ComponentRegistry::Register<ButtonTouchEffect>("ButtonTouchEffect");
  engine::ComponentRegistry::Register<sdk::LocalAdvertView>("LocalAdvertView");
  RegisterLevelEditorComponents();
}

}  // namespace meowt
