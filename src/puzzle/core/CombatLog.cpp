/*
 * Hands each entry to the installed sink with its level, or prints it with a severity prefix when
 * none is set; the three named calls all go through Write.
 */
#include "puzzle/core/CombatLog.h"

#include <cstdio>
#include <utility>

namespace meowt {

namespace {

// The static is built on the first call, so a sink can be set even while other globals are being
// initialised.
CombatLog::Sink& CurrentSink() {
  static CombatLog::Sink sink;
  return sink;
}

const char* Prefix(CombatLogLevel level) {
  switch (level) {
    case CombatLogLevel::Info: return "[puzzle] ";
    case CombatLogLevel::Warning: return "[puzzle warning] ";
    case CombatLogLevel::Error: return "[puzzle error] ";
  }
  return "[puzzle] ";
}

}  // namespace

void CombatLog::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void CombatLog::Info(std::string_view text) { Write(CombatLogLevel::Info, text); }

void CombatLog::Warning(std::string_view text) { Write(CombatLogLevel::Warning, text); }

void CombatLog::Error(std::string_view text) { Write(CombatLogLevel::Error, text); }

void CombatLog::Write(CombatLogLevel level, std::string_view text) {
  const Sink& sink = CurrentSink();
  if (sink) {
    sink(level, text);
    return;
  }
  // A string_view need not end in a null character, so the precision bounds the read.
  std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

}  // namespace meowt
