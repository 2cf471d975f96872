/*
 * Reads the time from the "Date" header of HTTP answers and carries it forward with an
 * elapsed-time clock; until that works, and in test mode, GetTime returns the device's time.
 * OnInit loads the sources, Init starts a fresh cycle, and UpdateRequestServiceTime sends a
 * request unless something stands against it. Each outcome ends in OnRequestSucceeded or
 * OnRequestFailed, and the latter retries, moves to the next source or gives up. isRequesting
 * keeps a second cycle from starting, and timeLock guards the server time together with its base.
 */
#include "platform/time/TimeCenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/http/HttpDate.h"
#include "engine/http/NetworkStatus.h"
#include "framework/data/StatusModule.h"
#include "framework/log/LogManager.h"
#include "platform/config/AppConfig.h"

namespace meowt {
namespace {

using Framework::LogManager;

int LocalYear(TimeCenter::DateTime time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900, so 124 means 2024.
  return tm.tm_year + 1900;
}

}  // namespace

void TimeCenter::OnInit() {
  const AppConfig& config = AppConfig::Get();
  m_HttpServerList = config.timeSources;
  m_RequestTimeOut = config.timeRequestTimeOutSeconds;
}

// The request's callbacks hold a plain pointer to this object, so the request is stopped and
// dropped here. Clearing isRequesting lets a later update start again; a server time already
// obtained is kept.
void TimeCenter::Dispose() {
  if (m_Request) m_Request->Stop();
  m_Request.reset();
  isRequesting = false;
}

void TimeCenter::Init() {
  // A request still in flight would otherwise run a second cycle beside the new one.
  if (m_Request) m_Request->Stop();
  m_Request.reset();
  currentRequestIndex = 0;
  retryCount = 0;
  isRequesting = false;
  m_SourcesBlocked = false;
  // Init does not clear serverTime, so once a time has been obtained this call just logs that and
  // sends nothing.
  UpdateRequestServiceTime();
}

TimeCenter::DateTime TimeCenter::GetTime() {
  if (Framework::StatusModule::IsTestMode() || !IsServerDateTimeReady()) return NoNetworkTime();
  return GetNetworkTime();
}

TimeCenter::DateTime TimeCenter::GetUTCNow() { return GetTime(); }

TimeCenter::DateTime TimeCenter::GetNetworkTime() {
  std::lock_guard lock(timeLock);
  if (!serverTime) return NoNetworkTime();
  // The time moves on by elapsed seconds, not by the device's date, so changing the device clock
  // does not shift it. A server time of 12:00:00 taken at 100 s reads 12:01:00 at 160 s.
  const double elapsed = ElapsedNow() - realtimeSinceStartup;
  return *serverTime + std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(elapsed));
}

TimeCenter::DateTime TimeCenter::NoNetworkTime() { return m_DeviceClock ? m_DeviceClock() : std::chrono::system_clock::now(); }

bool TimeCenter::IsNetworkTime() { return IsServerDateTimeReady(); }

bool TimeCenter::IsServerDateTimeReady() {
  std::lock_guard lock(timeLock);
  return serverTime.has_value();
}

void TimeCenter::UpdateRequestServiceTime() {
  if (IsServerDateTimeReady()) {
    LogManager::Log("已经获取到了网络时间!!!");
    return;
  }
  if (!HasNetworkConnection()) {
    LogManager::LogWarning("无网络连接，暂停获取服务器时间...");
    return;
  }
  if (m_SourcesBlocked) return;  // said once when it was found
  if (isRequesting) {
    LogManager::LogWarning("正在请求网络中...");
    return;
  }
  RequestServiceTime();
}

void TimeCenter::RequestServiceTime() {
  // Reached when the last source has used up its attempts, or at once with an empty list. The
  // cycle goes back to the first source but sends nothing; the next UpdateRequestServiceTime
  // starts it again.
  if (currentRequestIndex < 0 || currentRequestIndex >= static_cast<int>(m_HttpServerList.size())) {
    ResetRequestCycle();
    return;
  }
  // Set before the request starts, so an outcome delivered during the start can still clear it.
  isRequesting = true;
  const std::string url = m_HttpServerList[static_cast<std::size_t>(currentRequestIndex)];
  LogManager::Log(fmt::format("尝试从 [{0}] 获取服务器时间 (尝试 {1}/{2})", url, retryCount + 1, maxRetriesPerURL));
  // The error type is ignored here because OnRequestFailed goes by m_LastFailureBlocked instead.
  RequestServiceTime(
      url, [this] { OnRequestSucceeded(); }, [this](WebRequestErrorType) { OnRequestFailed(); });
}

void TimeCenter::RequestServiceTime(std::string url, std::function<void()> successAction,
                                    std::function<void(WebRequestErrorType)> failAction) {
  // Cleared for each request, so an earlier refusal does not colour the verdict on this one.
  m_LastFailureBlocked = false;
  auto onError = [this, url, failAction](const std::string& error) {
    const WebRequestErrorType type = ClassifyError(error);
    LogManager::LogError(fmt::format("请求失败[{0}]: {1} 错误: {2}", WebRequestErrorTypeName(type), url, error));
    // No answer at all: on a page that is the browser refusing the site (or no network),
    // which a retry does not change; a time-out or a server fault may pass.
    m_LastFailureBlocked = m_BrowserPage && type != WebRequestErrorType::Timeout && type != WebRequestErrorType::ServerError;
    // Called after m_LastFailureBlocked is set, since OnRequestFailed reads that flag.
    if (failAction) failAction(type);
  };
  auto onHeaders = [this, successAction, failAction](const engine::HttpHeaders& headers) {
    OnDateHeader(headers, successAction, failAction);
  };
  // The previous request has ended (its outcome is what led here); replacing it is safe.
  m_Request.emplace(std::move(url), nullptr, std::move(onError), std::move(onHeaders));
  m_Request->SetTimeOut(m_RequestTimeOut);
  m_Request->Start();
}

void TimeCenter::OnDateHeader(const engine::HttpHeaders& headers, const std::function<void()>& successAction,
                              const std::function<void(WebRequestErrorType)>& failAction) {
  auto fail = [&] {
    if (failAction) failAction(WebRequestErrorType::InvalidResponse);
  };
  const std::optional<DateTime> read = ReadDateHeader(headers);
  if (!read) {
    // A page sees no "Date" unless the site exposes it to other origins.
    m_LastFailureBlocked = m_BrowserPage && headers.find("Date") == headers.end();
    return fail();
  }
  const DateTime time = *read;
  // Checked before anything is stored: a rejected time leaves serverTime as it was and counts as a
  // failed attempt.
  if (!IsValidServerTime(time)) {
    LogManager::LogError("无效的服务器时间: " + FormatLocal(time));
    return fail();
  }
  {
    // The time and its base change under one lock, so a reader cannot pair a new time with an old
    // base. The block ends before the log and the callback, which therefore run unlocked.
    std::lock_guard lock(timeLock);
    serverTime = time;
    realtimeSinceStartup = ElapsedNow();
  }
  LogManager::Log("成功获取服务器时间: " + FormatLocal(time));
  if (successAction) successAction();
}

std::optional<TimeCenter::DateTime> TimeCenter::ReadDateHeader(const engine::HttpHeaders& headers) {
  const auto date = headers.find("Date");
  if (date == headers.end()) return std::nullopt;
  const std::optional<std::int64_t> seconds = engine::ParseHttpDate(date->second);
  if (!seconds) {
    // The header comes from outside, so at most 80 bytes of it go into the log.
    LogManager::LogError("解析时间失败: the \"Date\" header is not an HTTP date: " + date->second.substr(0, 80));
    return std::nullopt;
  }
  // The clock counts in units far finer than seconds: a date it cannot hold (centuries away)
  // is refused rather than overflowing.
  constexpr std::int64_t kLimit = std::chrono::duration_cast<std::chrono::seconds>(DateTime::duration::max()).count() - 1;
  // If the clock counts 64-bit nanoseconds, the limit is 9223372035 seconds, about 292 years
  // either side of 1970.
  if (*seconds > kLimit || *seconds < -kLimit) {
    LogManager::LogError("解析时间失败: the \"Date\" header names a time the clock cannot hold: " + date->second.substr(0, 80));
    return std::nullopt;
  }
  return DateTime(std::chrono::duration_cast<DateTime::duration>(std::chrono::seconds(*seconds)));
}

void TimeCenter::OnRequestSucceeded() { isRequesting = false; }

// With two sources and a maximum of 3 attempts, six failures in a row end the cycle: three on the
// first source, three on the second, after which the index lies past the list.
void TimeCenter::OnRequestFailed() {
  isRequesting = false;
  if (m_LastFailureBlocked) {
    // Stops the whole cycle, not just this source; UpdateRequestServiceTime then returns silently
    // until Init clears the flag.
    m_SourcesBlocked = true;
    LogManager::LogWarning("此页面无法读取时间源 [" + CurrentTimeSource() + "] 的时间 (跨域限制)，本次使用设备时间");
    ResetRequestCycle();
    return;
  }
  ++retryCount;
  if (retryCount >= maxRetriesPerURL) {
    retryCount = 0;
    ++currentRequestIndex;
    LogManager::LogWarning("切换到下一个时间源: " + CurrentTimeSource());
  }
  RequestServiceTime();
}

void TimeCenter::ResetRequestCycle() {
  currentRequestIndex = 0;
  retryCount = 0;
}

// One year of slack on both sides allows for a server and a device on different sides of New Year:
// a device in 2024 accepts 2023 to 2025. A device clock that is further off makes correct server
// times fail.
bool TimeCenter::IsValidServerTime(DateTime time) {
  const int deviceYear = LocalYear(NoNetworkTime());
  const int year = LocalYear(time);
  return year >= deviceYear - 1 && year <= deviceYear + 1;
}

// Matches parts of the error text, case-sensitively, and the first hit wins: a text with both
// "resolve host" and "timed out" is a Timeout. A text that matches nothing, such as one naming
// status 503, is Other.
WebRequestErrorType TimeCenter::ClassifyError(std::string_view error) {
  auto has = [error](std::string_view part) { return error.find(part) != std::string_view::npos; };
  if (has("timed out")) return WebRequestErrorType::Timeout;
  if (has("resolve host") || has("network unreachable")) return WebRequestErrorType::NetworkUnavailable;
  if (has("404") || has("500")) return WebRequestErrorType::ServerError;
  return WebRequestErrorType::Other;
}

bool TimeCenter::HasNetworkConnection() { return engine::NetworkStatus::GetReachability() != engine::NetworkReachability::NotReachable; }

std::string TimeCenter::CurrentTimeSource() const {
  if (m_HttpServerList.empty()) return "";
  // The index can be one past the end after the last source fails, hence the clamp below. The
  // empty list has to return earlier, because the upper bound would then be -1, below the lower
  // one.
  const int last = static_cast<int>(m_HttpServerList.size()) - 1;
  return m_HttpServerList[static_cast<std::size_t>(std::clamp(currentRequestIndex, 0, last))];
}

std::string TimeCenter::GetConnectionType() {
  // Goes by the numeric values of NetworkReachability, so reordering that enum would change the
  // labels.
  switch (static_cast<int>(engine::NetworkStatus::GetReachability())) {
    case 0: return "无网络";
    case 1: return "移动数据";
    case 2: return "WiFi/LAN";
    default: return "未知";
  }
}

void TimeCenter::SetDeviceClock(DeviceClock clock) { m_DeviceClock = std::move(clock); }

// Install the clock before a server time is fetched: realtimeSinceStartup was read from the clock
// in use then, and a difference between two clocks means nothing.
void TimeCenter::SetElapsedClock(ElapsedClock clock) { m_ElapsedClock = std::move(clock); }

double TimeCenter::ElapsedNow() const {
  if (m_ElapsedClock) return m_ElapsedClock();
  // The steady clock does not jump when the date is changed. Its starting point is arbitrary, so
  // just differences between two readings are meaningful.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string TimeCenter::FormatLocal(DateTime time, const char* pattern) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buffer[128];
  // strftime returns 0 when the text does not fit in the 128 bytes, and the result is then an
  // empty string instead of a cut-off one.
  const std::size_t n = std::strftime(buffer, sizeof buffer, pattern, &tm);
  return std::string(buffer, n);
}

}  // namespace meowt
