#pragma once

#include "platform/config/AppConfig.h"
#include "sdk/tap/LocalGamePlatform.h"

namespace meowt {

// Lays the configuration's local-platform section over `options`: the achievements' targets
// and texts, the boards (titles, which ones add up), the local rivals and the trial counts of
// the friends button. Without achievements configured the platform's own two stay.
void ApplyLocalPlatformConfig(const AppConfig& config, sdk::LocalGamePlatform::Options& options);

}  // namespace meowt
