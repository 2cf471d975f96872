/*
 * Connects callers to a single worker that is created on the first Send and replaced after a
 * Shutdown. Send copies the current settings and the worker pointer under m_Mutex, then submits
 * outside the lock, so later setting changes do not touch transfers already submitted.
 */
#include "engine/http/HttpClient.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>  // the browser build fetches without libcurl (engine/http/browser/)
#endif

#include "engine/core/Application.h"
#include "engine/http/HttpWorker.h"

namespace engine {
namespace {

// Shared by every client, so ids stay unique across clients and restarted workers.
std::atomic<std::uint64_t> g_NextId{1};

}  // namespace

HttpClient::HttpClient() {
  // libcurl's global set-up is not thread-safe; it runs once, before any worker exists.
#ifndef __EMSCRIPTEN__
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
#endif
  m_UserAgent = "Meowt/" + Application::Version();
}

HttpClient::~HttpClient() { Shutdown(); }

HttpClient& HttpClient::Shared() {
  static HttpClient client;
  return client;
}

std::shared_ptr<HttpTransfer> HttpClient::Send(HttpRequest request, HttpTransfer::Callback onComplete) {
  std::shared_ptr<HttpWorker> worker;
  HttpWorker::Settings settings;
  {
    std::lock_guard lock(m_Mutex);
    if (!m_Worker) m_Worker = std::make_shared<HttpWorker>();
    worker = m_Worker;
    settings.caBundle = m_CaBundle;
    settings.userAgent = m_UserAgent;
  }
  auto transfer = std::make_shared<HttpTransfer>(g_NextId.fetch_add(1), worker, std::move(onComplete));
  ++m_Sent;
  // A worker that is already stopping refuses the job; the transfer then comes back done and its
  // callback never runs.
  if (!worker->Submit(transfer, std::move(request), std::move(settings))) transfer->MarkAborted("HTTP client shut down");
  return transfer;
}

void HttpClient::SetCaBundle(std::string path) {
  std::lock_guard lock(m_Mutex);
  m_CaBundle = std::move(path);
}

std::string HttpClient::GetCaBundle() const {
  std::lock_guard lock(m_Mutex);
  return m_CaBundle;
}

void HttpClient::SetUserAgent(std::string userAgent) {
  std::lock_guard lock(m_Mutex);
  m_UserAgent = std::move(userAgent);
}

void HttpClient::Shutdown() {
  std::shared_ptr<HttpWorker> worker;
  {
    std::lock_guard lock(m_Mutex);
    // Emptying m_Worker under the lock lets a later Send build a new worker, while the join below
    // runs without holding the mutex. A second Shutdown finds null and returns.
    worker.swap(m_Worker);
  }
  if (!worker) return;
  for (const auto& transfer : worker->Shutdown()) transfer->MarkAborted("HTTP client shut down");
}

}  // namespace engine
