#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/http/HttpRequest.h"

namespace engine {

class HttpTransfer;

// The thread behind HttpClient: it owns one libcurl multi handle and runs every transfer
// on it, so TLS set-up, DNS and slow servers never cost the main thread a frame. Results
// go back through MainThreadDispatcher. Created and shut down by HttpClient.
class HttpWorker {
public:
  // What every transfer started with these settings uses.
  struct Settings {
    std::string caBundle;  // PEM file of trusted CAs; empty = the system bundle
    std::string userAgent;
  };

  // Starts the thread.
  HttpWorker();
  // Shuts down if that has not happened yet.
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  // One transfer's request, buffers and libcurl handle (the worker's own bookkeeping).
  struct Job;

  // Queues a transfer; any thread. Returns false once the worker is shutting down.
  bool Submit(std::shared_ptr<HttpTransfer> transfer, HttpRequest request, Settings settings);
  // Drops the transfer with this id (queued or running) without reporting it; any thread.
  void Cancel(std::uint64_t id);
  // Stops and joins the thread, dropping every transfer; returns the transfers that had not
  // reported yet so the caller can mark them aborted. Later calls return nothing.
  std::vector<std::shared_ptr<HttpTransfer>> Shutdown();

private:
  void Run();
  void StartJob(std::unique_ptr<Job> job);
  void FinishJob(Job& job, int curlCode);

  std::mutex m_Mutex;
  std::vector<std::unique_ptr<Job>> m_Incoming;    // guarded by m_Mutex
  std::vector<std::uint64_t> m_Cancels;            // guarded by m_Mutex
  bool m_Stopping = false;                         // guarded by m_Mutex
  bool m_Joined = false;                           // caller's thread only
  void* m_Multi = nullptr;                         // CURLM*, used by the worker (wakeup: any thread)
  std::map<void*, std::unique_ptr<Job>> m_Active;  // by CURL*, worker thread only
  std::thread m_Thread;
};

}  // namespace engine
