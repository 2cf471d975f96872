#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/core/CombatLog.h"

namespace meowt::testing {

// Points the puzzle core's log hook at a list while alive, and back at stderr afterwards.
class LogCollector {
public:
  LogCollector() {
    CombatLog::SetSink([this](CombatLogLevel level, std::string_view text) {
      if (level == CombatLogLevel::Error) errors.emplace_back(text);
    });
  }
  ~LogCollector() { CombatLog::SetSink(nullptr); }
  LogCollector(const LogCollector&) = delete;
  LogCollector& operator=(const LogCollector&) = delete;

  std::vector<std::string> errors;
};

}  // namespace meowt::testing
