#pragma once

#include <string>
#include <vector>

namespace sdk {

// Starts a helper program from an argument vector (never a command line a shell would
// read); tests use a fake that records the vectors.
class IProcessLauncher {
public:
  virtual ~IProcessLauncher() = default;
  // Starts argv[0] (looked up in PATH) with the whole vector as its arguments and returns
  // without waiting for it; false when it could not be started.
  virtual bool Launch(const std::vector<std::string>& argv) = 0;
};

}  // namespace sdk
