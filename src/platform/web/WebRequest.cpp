#include "platform/web/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/http/HttpClient.h"
#include "platform/time/TimeCenter.h"
#include "platform/web/WebText.h"

namespace Framework {

struct WebRequest::State {
  int m_MaxErrorNum = 1;
  int m_TimeOut = -1;
  int m_CurErrorNum = 0;
  std::string m_Url;
  std::optional<WwwForm> m_WwwForm;
  SuccessCallBack m_SuccessCallback;
  ErrorCallBack m_ErrorCallback;
  HeaderCallback m_HeaderCallback;
  std::shared_ptr<engine::HttpTransfer> webRequest;
  engine::RoutineHandle m_RequestContinuer;
  engine::RoutineHandle m_TimeOutWatcher;
  // Each run has its own number; a routine that finds a newer number has been replaced and
  // must not report.
  std::uint64_t m_Run = 0;
  bool m_IsTimedOut = false;

  // The routines are members (with `self` keeping the state alive): clang 14's function
  // sanitizer cannot instrument free coroutines and breaks the fuzz build.
  engine::Routine RunRequest(std::shared_ptr<State> self, std::uint64_t run);
  engine::Routine WatchTimeOut(std::shared_ptr<State> self, std::uint64_t run, double start);
};

namespace {

using State = WebRequest::State;

const engine::IClock* g_TimeOutClock = nullptr;

// Seconds on the clock that time-outs are measured on.
double Now() {
  static const engine::SystemClock wall;
  return (g_TimeOutClock != nullptr ? g_TimeOutClock : &wall)->Now();
}

// Aborts the transfer when a routine's frame goes away before the transfer ended (the
// routine was stopped or its host destroyed).
struct TransferGuard {
  std::shared_ptr<engine::HttpTransfer> transfer;
  ~TransferGuard() {
    if (transfer && !transfer->IsDone()) transfer->Abort();
  }
};

void StopState(State& s) {
  ++s.m_Run;
  s.m_RequestContinuer.Stop();
  s.m_TimeOutWatcher.Stop();
  if (s.webRequest) {
    s.webRequest->Abort();
    s.webRequest.reset();
  }
}

void Restart(const std::shared_ptr<State>& s);

std::string TimeOutReason(const State& s) {
  return std::string(engine::HttpFailureName(engine::HttpFailure::TimedOut)) + ": no answer within " + std::to_string(s.m_TimeOut) + " s";
}

}  // namespace

engine::Routine WebRequest::State::WatchTimeOut(std::shared_ptr<State> s, std::uint64_t run, double start) {
  for (;;) {
    co_await engine::NextFrame{};
    if (run != s->m_Run) co_return;
    if (Now() - start >= s->m_TimeOut) {
      s->m_IsTimedOut = true;
      const WebRequest::ErrorCallBack callback = s->m_ErrorCallback;
      engine::Log::Info("Request failed (" + TimeOutReason(*s) + ")");
      StopState(*s);
      if (callback) callback(WebRequest::kTimedOutText);
      co_return;
    }
  }
}

engine::Routine WebRequest::State::RunRequest(std::shared_ptr<State> s, std::uint64_t run) {
  const double start = Now();
  if (s->m_TimeOut > 0) s->m_TimeOutWatcher = meowt::TimeCenter::Instance().StartRoutine(s->WatchTimeOut(s, run, start));

  engine::HttpRequest request =
      s->m_WwwForm ? engine::HttpRequest::PostForm(s->m_Url, s->m_WwwForm->GetFields()) : engine::HttpRequest::Get(s->m_Url);
  if (s->m_TimeOut > 0) request.timeoutMs = static_cast<long>(s->m_TimeOut) * 1000;
  const std::shared_ptr<engine::HttpTransfer> transfer = engine::HttpClient::Shared().Send(std::move(request));
  s->webRequest = transfer;
  TransferGuard guard{transfer};
  // A named awaiter: g++ 12 destroys a temporary one with captures twice.
  const engine::WaitUntil finished{[transfer] { return transfer->IsDone(); }};
  co_await finished;
  if (run != s->m_Run) co_return;

  s->m_TimeOutWatcher.Stop();
  s->webRequest.reset();
  const engine::HttpResponse& response = transfer->GetResponse();
  const bool elapsed = s->m_TimeOut > 0 && Now() - start >= s->m_TimeOut;
  // The transfer's own time-out (measured on the wall clock) can end it a moment before the
  // watcher's frame comes; both mean the same thing to the caller.
  if (s->m_IsTimedOut || elapsed || response.timedOut) {
    engine::Log::Info("Request failed (" + (response.timedOut ? response.FailureReason() : TimeOutReason(*s)) + ")");
    if (s->m_ErrorCallback) s->m_ErrorCallback(WebRequest::kTimedOutText);
    co_return;
  }

  if (!response.IsSuccess()) {
    ++s->m_CurErrorNum;
    // The error texts below say little ("error" for an empty body); the log keeps why.
    if (s->m_CurErrorNum >= s->m_MaxErrorNum) {
      engine::Log::Info("Request failed (" + response.FailureReason() + ")");
      if (s->m_ErrorCallback) s->m_ErrorCallback(response.body.empty() ? std::string("error") : DecodeBodyText(response.body));
      const std::string_view name = engine::HttpResultName(response.result);
      engine::Log::Info(std::string("Request Error ") + (name.empty() ? "null" : std::string(name)));
      co_return;
    }
    engine::Log::Info("Request failed (" + response.FailureReason() + "), sending again: transfer " + std::to_string(s->m_CurErrorNum + 1) +
                      " of " + std::to_string(s->m_MaxErrorNum));
    Restart(s);
    co_return;
  }

  if (s->m_SuccessCallback) {
    const std::string text = DecodeBodyText(response.body);
    s->m_SuccessCallback(text);
    engine::Log::Info(text.empty() ? std::string("Request Success null") : "Request Success " + BodyForLog(text));
    co_return;
  }
  if (s->m_HeaderCallback) {
    s->m_HeaderCallback(response.headers);
    co_return;
  }
  engine::Log::Info("Request No headers");
}

namespace {

void Restart(const std::shared_ptr<State>& s) {
  StopState(*s);
  s->m_IsTimedOut = false;
  const std::uint64_t run = s->m_Run;
  s->m_RequestContinuer = meowt::TimeCenter::Instance().StartRoutine(s->RunRequest(s, run));
}

}  // namespace

WebRequest::WebRequest(std::string Url, std::optional<WwwForm> wwwForm, SuccessCallBack SuccessCallBack, ErrorCallBack ErrorCallBack,
                       HeaderCallback HeaderCallback)
    : m_State(std::make_shared<State>()) {
  m_State->m_Url = std::move(Url);
  m_State->m_WwwForm = std::move(wwwForm);
  m_State->m_SuccessCallback = std::move(SuccessCallBack);
  m_State->m_ErrorCallback = std::move(ErrorCallBack);
  m_State->m_HeaderCallback = std::move(HeaderCallback);
}

WebRequest::WebRequest(std::string Url, SuccessCallBack SuccessCallBack, ErrorCallBack ErrorCallBack, HeaderCallback HeaderCallback)
    : WebRequest(std::move(Url), std::nullopt, std::move(SuccessCallBack), std::move(ErrorCallBack), std::move(HeaderCallback)) {}

void WebRequest::SetErrorReSendNum(int Num) { m_State->m_MaxErrorNum = Num; }

void WebRequest::SetTimeOut(int timeOut) { m_State->m_TimeOut = timeOut; }

void WebRequest::Start() {
  m_State->m_CurErrorNum = 0;
  Restart(m_State);
}

void WebRequest::Stop() { StopState(*m_State); }

void WebRequest::SetTimeOutClock(const engine::IClock* clock) { g_TimeOutClock = clock; }

bool WebRequest::IsRunning() const { return m_State->m_RequestContinuer.IsRunning(); }

int WebRequest::GetCurErrorNum() const { return m_State->m_CurErrorNum; }

}  // namespace Framework
