#pragma once

#include <string>
#include <vector>

#include "sdk/native/IShareService.h"

namespace sdk {

// Records every path handed to the share flow, for tests.
class FakeShareService final : public IShareService {
public:
  void SharePicture(const std::string& path) override { shared.push_back(path); }

  std::vector<std::string> shared;
};

}  // namespace sdk
