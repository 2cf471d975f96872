// Fuzzes the app configuration file: the text laid over the committed defaults. Besides
// memory and undefined-behaviour errors it checks what the rest of the game relies on: every
// time-out stays within 1 to 600 seconds, every time source is an https:// address, the
// compliance code is one the local platform knows, and neither secret (the platform's client
// token, the ad key) ever reaches a log line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "platform/config/AppConfig.h"

namespace {

std::size_t Occurrences(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool InRange(int seconds) { return seconds >= 1 && seconds <= 600; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string origin = "/nonexistent/fuzz/meowt.json";
  std::vector<engine::LogCapture::Entry> entries;
  meowt::AppConfig config;
  {
    engine::LogCapture log;
    (void)meowt::AppConfig::Overlay(config, text, origin);
    entries = log.Entries();
  }
  if (!InRange(config.timeRequestTimeOutSeconds) || !InRange(config.downloadTimeOutSeconds) || !InRange(config.giftCodeTimeOutSeconds))
    std::abort();
  for (const std::string& source : config.timeSources)
    if (source.rfind("https://", 0) != 0) std::abort();
  switch (config.localComplianceCode) {
    case 500:
    case 1000:
    case 1001:
    case 9002:
    case 1100:
    case 1200:
    case 1030:
    case 1050: break;
    default: std::abort();
  }
  // A secret leaks when a log line holds it only because the file's value was it: the same
  // file with that value changed (same length) must log the same lines without it.
  for (std::string meowt::AppConfig::*secret : {&meowt::AppConfig::clientToken, &meowt::AppConfig::adAppKey}) {
    const std::string& value = config.*secret;
    if (value.size() < 8 || Occurrences(text, value) != 1) continue;
    std::string other = text;
    const std::size_t at = other.find(value);
    for (std::size_t i = 0; i < value.size(); ++i) other[at + i] = value[i] == 'Z' ? 'Y' : 'Z';
    meowt::AppConfig changed;
    engine::LogCapture log;
    (void)meowt::AppConfig::Overlay(changed, other, origin);
    if (changed.*secret == value || log.Entries().size() != entries.size()) continue;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].text.find(value) != std::string::npos && log.Entries()[i].text.find(value) == std::string::npos) std::abort();
  }
  return 0;
}
