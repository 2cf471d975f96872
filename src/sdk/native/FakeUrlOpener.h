#pragma once

#include <string>
#include <vector>

#include "sdk/native/IUrlOpener.h"

namespace sdk {

// Records every address asked for, for tests.
class FakeUrlOpener final : public IUrlOpener {
public:
  bool OpenUrl(const std::string& url) override {
    opened.push_back(url);
    return true;
  }

  std::vector<std::string> opened;
};

}  // namespace sdk
