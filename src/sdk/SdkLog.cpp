#include "sdk/SdkLog.h"

#include <cstdio>
#include <utility>

namespace sdk {

namespace {

SdkLog::Sink& CurrentSink() {
  static SdkLog::Sink sink;
  return sink;
}

const char* Prefix(SdkLogLevel level) {
  switch (level) {
    case SdkLogLevel::Info: return "[sdk] ";
    case SdkLogLevel::Warning: return "[sdk warning] ";
    case SdkLogLevel::Error: return "[sdk error] ";
  }
  return "[sdk] ";
}

}  // namespace

void SdkLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void SdkLog::Info(std::string_view text) { Write(SdkLogLevel::Info, text); }

void SdkLog::Warning(std::string_view text) { Write(SdkLogLevel::Warning, text); }

void SdkLog::Error(std::string_view text) { Write(SdkLogLevel::Error, text); }

void SdkLog::Write(SdkLogLevel level, std::string_view text) {
  const Sink& sink = CurrentSink();
  if (sink) {
    sink(level, text);
    return;
  }
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

}  // namespace sdk
