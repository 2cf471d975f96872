#include "sdk/native/NativeLog.h"

#include <mutex>
#include <string>

#include "engine/core/Log.h"

namespace sdk {
namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

NativeLog::Hook& CurrentHook() {
  static NativeLog::Hook hook;
  return hook;
}

}  // namespace

void NativeLog::SetHook(Hook hook) {
  std::lock_guard lock(HookMutex());
  CurrentHook() = std::move(hook);
}

void NativeLog::Write(NativeLogLevel level, std::string_view text) {
  Hook hook;
  {
    std::lock_guard lock(HookMutex());
    hook = CurrentHook();
  }
  if (hook) {
    hook(level, text);
    return;
  }
  const std::string line = "[Native] " + std::string(text);
  switch (level) {
    case NativeLogLevel::Info: engine::Log::Info(line); break;
    case NativeLogLevel::Warning: engine::Log::Warning(line); break;
    case NativeLogLevel::Error: engine::Log::Error(line); break;
  }
}

}  // namespace sdk
