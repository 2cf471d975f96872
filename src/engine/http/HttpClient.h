#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/http/HttpRequest.h"
#include "engine/http/HttpTransfer.h"

namespace engine {

class HttpWorker;

// The engine's HTTP client: libcurl's multi interface on one worker thread, results handed
// to the main thread through MainThreadDispatcher (so they arrive during the frame's
// dispatch step and nothing ever blocks a frame). TLS peer and host verification are always
// on; the trusted CA file is a setting so tests can trust a local test CA.
//
// Shared() is the process's client; the app calls Shutdown() at exit and tests call it in
// their tear-down. A later Send() starts a fresh worker.
class HttpClient {
public:
  HttpClient();
  // Shuts down: joins the worker and drops every transfer.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The process-wide client.
  static HttpClient& Shared();

  // Starts `request` on the worker (starting the worker if needed) and returns its
  // transfer; `onComplete` runs on the main thread when it finishes (never after Abort).
  // Main thread.
  std::shared_ptr<HttpTransfer> Send(HttpRequest request, HttpTransfer::Callback onComplete = {});

  // Uses the PEM file `path` as the only trusted CAs for transfers started later; an empty
  // path goes back to the system's bundle.
  void SetCaBundle(std::string path);
  // The CA file in use ("" for the system's bundle).
  std::string GetCaBundle() const;
  // The User-Agent header of transfers started later.
  void SetUserAgent(std::string userAgent);

  // Stops the worker: cancels every transfer (they read as Aborted and report nothing) and
  // joins the thread. Main thread.
  void Shutdown();

  // Transfers started since the client was made (tests check that nothing went out).
  std::uint64_t GetSentCount() const { return m_Sent.load(); }

private:
  mutable std::mutex m_Mutex;
  std::shared_ptr<HttpWorker> m_Worker;  // guarded by m_Mutex
  std::string m_CaBundle;                // guarded by m_Mutex
  std::string m_UserAgent;               // guarded by m_Mutex
  std::atomic<std::uint64_t> m_Sent{0};
};

}  // namespace engine
