/*
 * Passes SDK log entries to a replaceable sink, or to the engine's log when none is set. Info,
 * Warning and Error go through Write, and one mutex guards the sink against being replaced while
 * another thread reads it.
 */
#include "sdk/SdkLog.h"

#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace sdk {

namespace {

std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}

SdkLog::Sink& CurrentSink() {
  static SdkLog::Sink sink;
  return sink;
}

}  // namespace

void SdkLog::SetSink(Sink sink) {
  std::lock_guard lock(SinkMutex());
  CurrentSink() = std::move(sink);
}

void SdkLog::Info(std::string_view text) { Write(SdkLogLevel::Info, text); }

void SdkLog::Warning(std::string_view text) { Write(SdkLogLevel::Warning, text); }

void SdkLog::Error(std::string_view text) { Write(SdkLogLevel::Error, text); }

void SdkLog::Write(SdkLogLevel level, std::string_view text) {
  // The sink is copied under the lock and called outside it, so a sink that itself logs or calls
  // SetSink does not deadlock.
  Sink sink;
  {
    std::lock_guard lock(SinkMutex());
    sink = CurrentSink();
  }
  if (sink) {
    sink(level, text);
    return;
  }
  const std::string line = "[sdk] " + std::string(text);
  switch (level) {
    case SdkLogLevel::Info: engine::Log::Info(line); break;
    case SdkLogLevel::Warning: engine::Log::Warning(line); break;
    case SdkLogLevel::Error: engine::Log::Error(line); break;
  }
}

}  // namespace sdk
