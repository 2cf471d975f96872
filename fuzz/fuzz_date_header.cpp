// Fuzzes what the game clock makes of a time source's answer: the "Date" header's value (the
// first byte picks how the server spelt the header's name). Besides memory and undefined-
// behaviour errors it checks that an accepted date is the instant the header names: written
// back in the HTTP form and read again, it gives the same instant; and that the validity
// check and the log's formatting answer for any accepted instant.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/http/HttpHeaders.h"
#include "platform/time/TimeCenter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetStderrEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const char* const names[] = {"Date", "date", "DATE", "X-Date"};
  engine::HttpHeaders headers;
  headers.emplace(names[data[0] % 4], std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  const std::optional<meowt::TimeCenter::DateTime> time = meowt::TimeCenter::ReadDateHeader(headers);
  if (!time) return 0;
  if (data[0] % 4 == 3) std::abort();  // only a Date header is read

  const std::time_t seconds = std::chrono::system_clock::to_time_t(*time);
  std::tm tm{};
  if (gmtime_r(&seconds, &tm) != nullptr && tm.tm_year + 1900 >= 1970 && tm.tm_year + 1900 <= 9999) {
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    engine::HttpHeaders again;
    again.emplace("Date", text);
    const std::optional<meowt::TimeCenter::DateTime> back = meowt::TimeCenter::ReadDateHeader(again);
    if (!back || *back != *time) std::abort();
  }
  (void)meowt::TimeCenter::Instance().IsValidServerTime(*time);
  (void)meowt::TimeCenter::FormatLocal(*time);
  return 0;
}
