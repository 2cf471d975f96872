// ParseHttpDate in the browser build (no libcurl there): the three date forms HTTP allows,
// IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT"), RFC 850 ("Sunday, 06-Nov-94 08:49:37 GMT")
// and asctime ("Sun Nov  6 08:49:37 1994"), all in UTC.
#include "engine/http/HttpDate.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace engine {
namespace {

// Zero-based to suit tm_mon, so "Nov" gives 10; case-sensitive, and -1 for anything but an exact
// three-letter match.
int MonthIndex(const char* name) {
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int i = 0; i < 12; ++i)
    if (std::strncmp(name, months[i], 3) == 0 && name[3] == '\0') return i;
  return -1;
}

}  // namespace

std::optional<std::int64_t> ParseHttpDate(std::string_view text) {
  if (text.empty() || text.size() > 256) return std::nullopt;
  // sscanf needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  char weekday[16] = {}, month[8] = {}, zone[8] = {};
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  bool ok = false;
  // A form matches only if every field converts; %n is not counted. "Sunday, 06-Nov-94" stops here
  // because %3s takes "-No" and %4d then meets "v", so the next pattern is tried.
  if (std::sscanf(copy.c_str(), "%15[A-Za-z], %2d %3s %4d %2d:%2d:%2d %7s%n", weekday, &day, month, &year, &hour, &minute, &second, zone,
                  &used) == 8) {
    ok = true;
  } else if (std::sscanf(copy.c_str(), "%15[A-Za-z], %2d-%3s-%2d %2d:%2d:%2d %7s%n", weekday, &day, month, &year, &hour, &minute, &second,
                         zone, &used) == 8) {
    // Two-digit years pivot at 70: 94 becomes 1994, 69 becomes 2069.
    year += year < 70 ? 2000 : 1900;
    ok = true;
  } else if (std::sscanf(copy.c_str(), "%15[A-Za-z] %3s %2d %2d:%2d:%2d %4d%n", weekday, month, &day, &hour, &minute, &second, &year,
                         &used) == 7) {
    // asctime carries no zone, so one is filled in to pass the shared check below.
    std::strcpy(zone, "GMT");
    ok = true;
  }
  // Trailing text leaves `used` short of the full length and is refused.
  if (!ok || static_cast<std::size_t>(used) != copy.size()) return std::nullopt;
  if (std::strcmp(zone, "GMT") != 0 && std::strcmp(zone, "UTC") != 0) return std::nullopt;
  const int mon = MonthIndex(month);
  // Second 60 admits a leap second, which timegm carries into the next minute.
  if (mon < 0 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60 || year < 1900) return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = mon;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // timegm reads the fields as UTC, whatever the local time zone; dates before 1970 come out
  // negative.
  return static_cast<std::int64_t>(timegm(&tm));
}

}  // namespace engine
