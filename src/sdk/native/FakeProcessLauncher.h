#pragma once

#include <string>
#include <vector>

#include "sdk/native/IProcessLauncher.h"

namespace sdk {

// Records every argument vector instead of starting anything.
class FakeProcessLauncher final : public IProcessLauncher {
public:
  bool Launch(const std::vector<std::string>& argv) override {
    launched.push_back(argv);
    return succeed;
  }

  bool succeed = true;
  std::vector<std::vector<std::string>> launched;
};

}  // namespace sdk
