#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/http/HttpHeaders.h"
#include "framework/core/MonoSingleton.h"
#include "platform/time/WebRequestErrorType.h"
#include "platform/web/WebRequest.h"

namespace meowt {

// The game's clock, which the player cannot move by changing the device's date. Once per
// run it reads the "Date" header of a public HTTPS page (the configured time sources, tried
// in order, three attempts each, one after the other in the background) and from then on
// answers "now" as that server time plus the real time elapsed since. Until then, when every
// source failed, and always in test builds, "now" is the device's clock. Nothing waits for
// it: GetTime() answers at once in every state.
//
// A process-wide scene singleton; it also hosts the routines of every Framework::WebRequest.
// Main thread, except the time readings, which any thread may call.
//
// DateTime is an instant (the same for "local" and "UTC"); the zone only matters when a
// time is written as text, which FormatLocal does in the device's zone.
class TimeCenter : public Framework::MonoSingleton<TimeCenter> {
public:
  using DateTime = std::chrono::system_clock::time_point;
  using DeviceClock = std::function<DateTime()>;
  // Seconds on a wall clock that runs at real speed (any origin).
  using ElapsedClock = std::function<double()>;

  // Attempts per source before moving to the next.
  static constexpr int maxRetriesPerURL = 3;

  // Reads the time sources and the request time-out from AppConfig.
  void OnInit() override;
  // Stops a request in flight.
  void Dispose() override;

  // Start-up: stops any request in flight, resets the source index, the retry count, the
  // in-flight flag and a page's blocked sources, then UpdateRequestServiceTime().
  void Init();
  // The game's "now": the device's time in test builds or while no server time is known,
  // else GetNetworkTime().
  DateTime GetTime();
  // GetTime() for UTC uses (Unix timestamps, UTC day comparisons); the same instant.
  DateTime GetUTCNow();
  // The stored server time plus the real time elapsed since it was stored; the device's time
  // when none is stored.
  DateTime GetNetworkTime();
  // The device's time.
  DateTime NoNetworkTime();
  // Whether a server time has been stored.
  bool IsNetworkTime();
  // Whether a server time has been stored (the same as IsNetworkTime).
  bool IsServerDateTimeReady();

  // Starts a time request when one is needed and possible (none stored yet, some network,
  // none in flight); logs why not otherwise.
  void UpdateRequestServiceTime();
  // One attempt on the current source; past the last source, resets the cycle and stops.
  void RequestServiceTime();
  // A GET of `url` with the request time-out, reading its "Date" header; calls exactly one
  // of the actions on the main thread.
  void RequestServiceTime(std::string url, std::function<void()> successAction, std::function<void(WebRequestErrorType)> failAction);
  // Source index and retry count back to 0.
  void ResetRequestCycle();
  // Whether `time` falls in the device's current calendar year, the one before or the one
  // after (local time).
  bool IsValidServerTime(DateTime time);
  // The instant a "Date" header names; nothing (logged when the header is there) without a
  // header or for one that is not an HTTP date. Any thread.
  static std::optional<DateTime> ReadDateHeader(const engine::HttpHeaders& headers);
  // Labels an error text: "timed out" → Timeout; "resolve host" or "network unreachable" →
  // NetworkUnavailable; "404" or "500" → ServerError; else Other (case-sensitive).
  static WebRequestErrorType ClassifyError(std::string_view error);
  // Whether the platform reports any network access.
  bool HasNetworkConnection();
  // The source at the current index, clamped into the list ("" for an empty list).
  std::string CurrentTimeSource() const;
  // "无网络", "移动数据", "WiFi/LAN" or "未知" for the platform's reachability.
  std::string GetConnectionType();

  // Replaces the device's clock (tests); an empty function restores the system clock.
  void SetDeviceClock(DeviceClock clock);
  // Replaces the clock that measures the time since the server time arrived (tests); an
  // empty function restores the monotonic wall clock. It is never the frame clock: headless
  // runs step that by fixed amounts, far faster than real time.
  void SetElapsedClock(ElapsedClock clock);
  // Whether the center runs in a browser page (on by default there). A page reads another
  // site's "Date" header only when that site allows the page's origin (CORS): a request the
  // browser refuses without an answer, or an answer without a readable "Date", fails the same
  // way every time. So on a page the first such failure is said once and ends the requests
  // for this run, the device's clock standing in at once; time-outs and server faults are
  // retried as elsewhere.
  void SetBrowserPage(bool browserPage) { m_BrowserPage = browserPage; }
  // Whether a page found its time sources unreadable (no request follows in this run).
  bool AreSourcesBlocked() const { return m_SourcesBlocked; }
  // Replaces the time sources (the configured list is read at creation).
  void SetServerList(std::vector<std::string> urls) { m_HttpServerList = std::move(urls); }
  // The time sources in order.
  const std::vector<std::string>& GetServerList() const { return m_HttpServerList; }
  // Index of the current source.
  int GetCurrentRequestIndex() const { return currentRequestIndex; }
  // Failed attempts on the current source.
  int GetRetryCount() const { return retryCount; }
  // Whether a time request is in flight.
  bool IsRequesting() const { return isRequesting.load(); }

  // `time` as text in the device's zone with a strftime pattern ("%Y-%m-%d %H:%M:%S").
  static std::string FormatLocal(DateTime time, const char* pattern = "%Y-%m-%d %H:%M:%S");

private:
  void OnRequestSucceeded();
  void OnRequestFailed();
  void OnDateHeader(const engine::HttpHeaders& headers, const std::function<void()>& successAction,
                    const std::function<void(WebRequestErrorType)>& failAction);

  std::vector<std::string> m_HttpServerList;
  // The server's instant at its answer; nothing until one was accepted.
  std::optional<DateTime> serverTime;
  // The elapsed clock's reading when serverTime was stored.
  double realtimeSinceStartup = 0;
  int currentRequestIndex = 0;
  std::atomic<bool> isRequesting{false};
  int retryCount = 0;
  // Guards serverTime and realtimeSinceStartup.
  mutable std::mutex timeLock;

  int m_RequestTimeOut = 3;
#ifdef __EMSCRIPTEN__
  bool m_BrowserPage = true;
#else
  bool m_BrowserPage = false;
#endif
  // The last failure was one a browser page repeats on every attempt.
  bool m_LastFailureBlocked = false;
  bool m_SourcesBlocked = false;
  DeviceClock m_DeviceClock;
  ElapsedClock m_ElapsedClock;
  // The elapsed clock's reading now.
  double ElapsedNow() const;
  std::optional<Framework::WebRequest> m_Request;
};

}  // namespace meowt
