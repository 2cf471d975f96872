/*
 * Holds one transfer's outcome and lets the first ending win: Complete and MarkAborted both set
 * m_Done and do nothing once it is set.
 */
#include "engine/http/HttpTransfer.h"

#include "engine/http/HttpWorker.h"

namespace engine {

HttpTransfer::HttpTransfer(std::uint64_t id, std::weak_ptr<HttpWorker> worker, Callback onComplete)
    : m_Id(id), m_Worker(std::move(worker)), m_OnComplete(std::move(onComplete)) {}

void HttpTransfer::Abort() {
  if (m_Done) return;
  // Marked before the worker is told, so an answer already posted to the main thread is dropped by
  // Complete. The worker may be gone by then, hence the weak pointer.
  MarkAborted("Request aborted");
  if (auto worker = m_Worker.lock()) worker->Cancel(m_Id);
}

void HttpTransfer::Complete(HttpResponse response) {
  if (m_Done) return;  // aborted while the answer was on its way to the main thread
  m_Done = true;
  m_Response = std::move(response);
  if (m_OnComplete) {
    // Held in a local so that whatever the callback captured, perhaps this transfer itself, is
    // released when the call returns.
    Callback callback = std::move(m_OnComplete);
    m_OnComplete = nullptr;
    callback(m_Response);
  }
}

void HttpTransfer::MarkAborted(std::string reason) {
  if (m_Done) return;
  m_Done = true;
  m_OnComplete = nullptr;
  m_Response = HttpResponse{};
  m_Response.result = HttpResult::Aborted;
  m_Response.failure = HttpFailure::Aborted;
  m_Response.error = std::move(reason);
}

}  // namespace engine
