#pragma once

#include "sdk/native/IProcessLauncher.h"

namespace sdk {

// Starts programs with posix_spawnp; a detached thread waits for each child so none is left
// a zombie and the frame never waits for it.
class PosixProcessLauncher final : public IProcessLauncher {
public:
  bool Launch(const std::vector<std::string>& argv) override;
};

}  // namespace sdk
