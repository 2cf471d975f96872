#include "home/GameComponents.h"

#include "framework/core/FrameworkComponents.h"

namespace meowt {

void RegisterGameComponents() { Framework::RegisterFrameworkComponents(); }

}  // namespace meowt
