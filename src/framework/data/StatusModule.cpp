#include "framework/data/StatusModule.h"

#include "engine/core/Application.h"

namespace Framework {

bool StatusModule::m_IsInit = false;
bool StatusModule::m_IsTestMode = false;

bool StatusModule::ComputeTestMode(std::string_view version) {
  if (version.empty()) return false;
  const char last = version.back();
  const int digit = (last >= '0' && last <= '9') ? last - '0' : 0;
  return digit % 2 == 1;
}

bool StatusModule::IsTestMode() {
  if (m_IsInit) return m_IsTestMode;
  m_IsTestMode = ComputeTestMode(engine::Application::Version());
  m_IsInit = true;
  return m_IsTestMode;
}

void StatusModule::ResetTestModeForTests() { m_IsInit = false; }

}  // namespace Framework
