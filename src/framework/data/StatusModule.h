#pragma once

#include <string_view>

namespace Framework {

// Process-wide status switches. IsTestMode() is computed once from the app's version
// string: a version whose last character is an odd digit is a test build.
class StatusModule {
public:
  // Whether this is a test build; the value never changes while the process runs.
  static bool IsTestMode();
  // The rule itself, for a given version string.
  static bool ComputeTestMode(std::string_view version);
  // Forgets the cached switch so the next IsTestMode() reads the version again (tests only).
  static void ResetTestModeForTests();

private:
  static bool m_IsInit;
  static bool m_IsTestMode;
};

}  // namespace Framework
