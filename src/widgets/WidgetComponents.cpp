/*
 * Ties each widget class to the name a prefab uses for it, so that loading can create the
 * component.
 */
#include "widgets/WidgetComponents.h"

#include "engine/assets/Prefab.h"
#include "widgets/ButtonTouchEffect.h"
#include "widgets/FpsDisplay.h"
#include "widgets/PooledScrollList.h"
#include "widgets/SafeAreaAdapter.h"
#include "widgets/SwitchButton.h"

namespace meowt {

void RegisterWidgetComponents() {
  // Each string equals what the class returns from GetTypeName; the two should change together.
  engine::ComponentRegistry::Register<SafeAreaAdapter>("SafeAreaAdapter");
  engine::ComponentRegistry::Register<SwitchButton>("SwitchButton");
  engine::ComponentRegistry::Register<FpsDisplay>("FpsDisplay");
  engine::ComponentRegistry::Register<ButtonTouchEffect>("ButtonTouchEffect");
  engine::ComponentRegistry::Register<PooledScrollList>("PooledScrollList");
}

}  // namespace meowt
