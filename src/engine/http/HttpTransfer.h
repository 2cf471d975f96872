#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/http/HttpResponse.h"

namespace engine {

class HttpWorker;

// One request in flight, made by HttpClient::Send. Its outcome lands on the main thread:
// IsDone() turns true and the completion callback (if any) runs during the frame's
// dispatch step. Owners keep the shared pointer as long as they care; dropping it does not
// stop the transfer, Abort() does. Main thread only.
class HttpTransfer {
public:
  using Callback = std::function<void(const HttpResponse&)>;

  HttpTransfer(std::uint64_t id, std::weak_ptr<HttpWorker> worker, Callback onComplete);
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Whether the transfer has ended: finished, failed, aborted or cut off by shutdown.
  bool IsDone() const { return m_Done; }
  // The outcome; result is InProgress until IsDone().
  const HttpResponse& GetResponse() const { return m_Response; }
  // The client's number for this transfer (unique in the process).
  std::uint64_t GetId() const { return m_Id; }
  // Ends the transfer now: the connection is dropped on the worker, a late answer is
  // discarded, and the completion callback never runs. Does nothing once done.
  void Abort();

  // Delivers the worker's outcome (main thread, from the dispatcher).
  void Complete(HttpResponse response);
  // Marks the transfer as ended without an answer (the client is shutting down).
  void MarkAborted(std::string reason);

private:
  std::uint64_t m_Id;
  std::weak_ptr<HttpWorker> m_Worker;
  Callback m_OnComplete;
  HttpResponse m_Response;
  bool m_Done = false;
};

}  // namespace engine
