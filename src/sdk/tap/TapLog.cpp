#include "sdk/tap/TapLog.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace sdk {
namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

TapLog::Hook& CurrentHook() {
  static TapLog::Hook hook;
  return hook;
}

}  // namespace

void TapLog::SetHook(Hook hook) {
  std::lock_guard lock(HookMutex());
  CurrentHook() = std::move(hook);
}

void TapLog::Write(TapLogLevel level, std::string_view text) {
  Hook hook;
  {
    std::lock_guard lock(HookMutex());
    hook = CurrentHook();
  }
  if (hook) {
    hook(level, text);
    return;
  }
  const std::string line = "[TapSdk] " + std::string(text);
  switch (level) {
    case TapLogLevel::Info: engine::Log::Info(line); break;
    case TapLogLevel::Warning: engine::Log::Warning(line); break;
    case TapLogLevel::Error: engine::Log::Error(line); break;
  }
}

}  // namespace sdk
