#pragma once

namespace Framework {

// Registers the framework's prefab components ("UIManager", "MessageToast") after the
// engine's own. Safe to call more than once.
void RegisterFrameworkComponents();

}  // namespace Framework
