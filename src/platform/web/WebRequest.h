#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/http/HttpHeaders.h"
#include "platform/web/WwwForm.h"

namespace Framework {

// A one-shot web request on the engine's HTTP client: a GET (or a POST of a form), an
// optional time-out watched frame by frame on the wall clock (never the frame clock, which
// headless runs step by fixed amounts), an optional number of transfers to try, and one
// outcome per run delivered to exactly one callback: the body text (success), an error text,
// or the response headers (when there is no success callback). Its routines (the request and
// the time-out watcher) run on the TimeCenter component, which Start() creates if needed.
//
// Copies share one request. A started request keeps itself alive until its run ends, so a
// caller may drop its copy; Stop() ends it early. Main thread only.
class WebRequest {
public:
  using SuccessCallBack = std::function<void(const std::string&)>;
  using ErrorCallBack = std::function<void(const std::string&)>;
  using HeaderCallback = std::function<void(const engine::HttpHeaders&)>;

  // The error text of a request whose time-out passed.
  static constexpr const char* kTimedOutText = "Request Timed Out";

  // A POST of `wwwForm` when one is given, else a GET of `Url`. Nothing starts yet.
  WebRequest(std::string Url, std::optional<WwwForm> wwwForm, SuccessCallBack SuccessCallBack, ErrorCallBack ErrorCallBack,
             HeaderCallback HeaderCallback);
  // A GET of `Url`.
  WebRequest(std::string Url, SuccessCallBack SuccessCallBack, ErrorCallBack ErrorCallBack, HeaderCallback HeaderCallback);

  // How many failed transfers end the request with the error callback (1: the first does);
  // takes effect for failures after the call.
  void SetErrorReSendNum(int Num);
  // The time-out in seconds, for both the watcher and the transfer; -1 means none. Takes
  // effect at the next Start().
  void SetTimeOut(int timeOut);
  // Stops any run in progress and starts a new one with a fresh count of failed transfers.
  void Start();
  // Stops the running routines and aborts the transfer; no callback follows.
  void Stop();

  // Measures every request's time-out on `clock` from now on (not owned; it must outlive its
  // use); null goes back to the steady wall clock. Tests inject a manual clock.
  static void SetTimeOutClock(const engine::IClock* clock);

  // Whether a run is in progress.
  bool IsRunning() const;
  // Failed transfers counted in the current run.
  int GetCurErrorNum() const;

  // The request's state, shared with its routines.
  struct State;

private:
  std::shared_ptr<State> m_State;
};

}  // namespace Framework
