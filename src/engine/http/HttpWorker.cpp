/*
 * Runs HTTP transfers on one thread through libcurl's multi interface. Submit and Cancel put work
 * into queues guarded by m_Mutex and wake the thread; Run swaps the queues out, applies cancels,
 * starts jobs and drives libcurl. StartJob turns a request into a curl handle, OnHeader and OnBody
 * fill the job's response, and FinishJob classifies the outcome and posts it to the main thread.
 * m_Active belongs to the worker thread until Shutdown has joined it, so it needs no lock.
 */
#include "engine/http/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/http/HttpResponse.h"
#include "engine/http/HttpTransfer.h"
#include "engine/http/PixelImage.h"

namespace engine {

// One transfer with everything libcurl points into while it runs. The handle holds raw pointers to
// the job, so a job stays at one heap address and only its unique_ptr moves. Its handle must leave
// the multi handle before the job is destroyed.
struct HttpWorker::Job {
  std::shared_ptr<HttpTransfer> transfer;
  std::uint64_t id = 0;
  HttpRequest request;
  Settings settings;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  // libcurl reads the POST bytes from here without copying them, so this must not change once the
  // handle is set up.
  std::string upload;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  HttpResponse response;
  bool tooLarge = false;

  ~Job() {
    // The handle goes first because it still refers to the header list; the error buffer and
    // upload outlive both, as members are destroyed after this body.
    if (easy != nullptr) curl_easy_cleanup(easy);
    if (headerList != nullptr) curl_slist_free_all(headerList);
  }
};

namespace {

CURLM* Multi(void* p) { return static_cast<CURLM*>(p); }

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpWorker::Job*>(user);
  const std::size_t n = size * count;
  // Checked before appending, so the body never exceeds the limit: with a limit of 12 and 10 bytes
  // held, 2 more are kept but 3 more stop the transfer. The flag lets FinishJob tell this stop
  // from other write errors.
  if (job->response.body.size() + n > job->request.maxBodyBytes) {
    job->tooLarge = true;
    return 0;  // any count other than n makes libcurl stop with a write error
  }
  job->response.body.append(data, n);
  return n;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// Called by libcurl once for each header line. Each path returns n, even for lines it skips, since
// another count would abort the transfer.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto* job = static_cast<HttpWorker::Job*>(user);
  const std::size_t n = size * count;
  const std::string_view line(data, n);
  // Each status line starts a new answer (a redirect or an interim 100): only the headers
  // of the last one describe the body.
  if (line.rfind("HTTP/", 0) == 0) {
    job->response.headers.clear();
    return n;
  }
  const std::size_t colon = line.find(':');
  // Skips lines that are not "name: value", such as the blank line ending the headers.
  if (colon == std::string_view::npos || colon == 0) return n;
  std::string name = Trim(line.substr(0, colon));
  std::string value = Trim(line.substr(colon + 1));
  if (name.empty()) return n;
  // A repeated name is appended: "a" followed by "b" is stored as "a, b". The map ignores letter
  // case, so "Date" and "date" share one entry.
  auto [it, inserted] = job->response.headers.try_emplace(std::move(name), value);
  if (!inserted) it->second += ", " + value;
  return n;
}

// Folds just the ASCII letters of `s`, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Also finds a NUL, which would cut the header short when it is passed on as a C string.
bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n", 0) != std::string_view::npos || s.find('\0') != std::string_view::npos;
}

// The kind of a failed transfer from libcurl's code; `redirected` when the last answer was a
// redirect (a redirect to a refused scheme ends as an unsupported protocol).
HttpFailure ClassifyFailure(CURLcode code, bool redirected) {
  switch (code) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH: return HttpFailure::UntrustedCertificate;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_USE_SSL_FAILED: return HttpFailure::TlsHandshake;
    case CURLE_TOO_MANY_REDIRECTS: return HttpFailure::RefusedRedirect;
    case CURLE_UNSUPPORTED_PROTOCOL: return redirected ? HttpFailure::RefusedRedirect : HttpFailure::Other;
    case CURLE_OPERATION_TIMEDOUT: return HttpFailure::TimedOut;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return HttpFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT: return HttpFailure::ConnectionRefused;
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM: return HttpFailure::CutOff;
    case CURLE_FILESIZE_EXCEEDED: return HttpFailure::SizeLimit;
    default: return HttpFailure::Other;
  }
}

// Posts the outcome instead of calling Complete here, because a transfer's state and callback
// belong to the main thread. The posted function shares ownership, so the transfer survives until
// delivery even if its owner has dropped it.
void Deliver(std::shared_ptr<HttpTransfer> transfer, HttpResponse response) {
  MainThreadDispatcher::Post(
      [transfer = std::move(transfer), response = std::move(response)]() mutable { transfer->Complete(std::move(response)); });
}

}  // namespace

HttpWorker::HttpWorker() {
  // Must exist before the thread starts, because Run reads m_Multi as its first step.
  m_Multi = curl_multi_init();
  m_Thread = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() { Shutdown(); }

bool HttpWorker::Submit(std::shared_ptr<HttpTransfer> transfer, HttpRequest request, Settings settings) {
  auto job = std::make_unique<Job>();
  job->id = transfer->GetId();
  job->transfer = std::move(transfer);
  job->request = std::move(request);
  job->settings = std::move(settings);
  {
    std::lock_guard lock(m_Mutex);
    // Tested under the same lock that Shutdown uses to set the flag, so a job is either refused
    // here or queued where Shutdown will find it.
    if (m_Stopping) return false;
    m_Incoming.push_back(std::move(job));
  }
  // A wake-up sent while the worker is not polling is remembered by libcurl and ends its next poll
  // at once, so the new job does not wait out the sleep.
  curl_multi_wakeup(Multi(m_Multi));
  return true;
}

void HttpWorker::Cancel(std::uint64_t id) {
  {
    std::lock_guard lock(m_Mutex);
    // Once stopping, there is nothing to cancel: Shutdown itself drops the remaining jobs.
    if (m_Stopping) return;
    m_Cancels.push_back(id);
  }
  curl_multi_wakeup(Multi(m_Multi));
}

// Stops the thread and returns the transfers that never finished, leaving it to the caller to mark
// them. A repeated call returns an empty list.
std::vector<std::shared_ptr<HttpTransfer>> HttpWorker::Shutdown() {
  std::vector<std::shared_ptr<HttpTransfer>> unfinished;
  if (m_Joined) return unfinished;
  {
    std::lock_guard lock(m_Mutex);
    m_Stopping = true;
  }
  if (m_Multi != nullptr) curl_multi_wakeup(Multi(m_Multi));
  // After the join no other thread touches m_Active, which makes the unlocked clean-up below
  // possible.
  if (m_Thread.joinable()) m_Thread.join();
  m_Joined = true;
  for (auto& [easy, job] : m_Active) {
    // Handles are detached first, then freed by clearing m_Active, and the multi handle goes last,
    // the order libcurl asks for.
    curl_multi_remove_handle(Multi(m_Multi), static_cast<CURL*>(easy));
    unfinished.push_back(job->transfer);
  }
  m_Active.clear();
  for (auto& job : m_Incoming) unfinished.push_back(job->transfer);
  m_Incoming.clear();
  if (m_Multi != nullptr) curl_multi_cleanup(Multi(m_Multi));
  m_Multi = nullptr;
  return unfinished;
}

// Runs on the worker thread. Ends either with the job in m_Active or with a failure delivered, in
// which case the job and any handle it owns are freed on return.
void HttpWorker::StartJob(std::unique_ptr<Job> job) {
  const HttpRequest& r = job->request;
  // Reports a request that never started as a ConnectionError with status 0, through the same path
  // as a finished transfer.
  auto refuse = [&](std::string why) {
    job->response.result = HttpResult::ConnectionError;
    job->response.failure = HttpFailure::Other;
    job->response.error = std::move(why);
    Deliver(job->transfer, std::move(job->response));
  };
  for (const auto& [name, value] : r.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return refuse("invalid request header '" + name + "'");

  CURL* easy = curl_easy_init();
  if (easy == nullptr) return refuse("cannot create a transfer");
  job->easy = easy;

  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, job.get());
  // Keeps libcurl from using signals for time-outs, which do not work well in a program with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect may not turn an HTTPS request into a plain one.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, StartsWithNoCase(r.url, "https://") ? "https" : "http,https");
  // With no redirects allowed, a 3xx answer is itself the final one; being below 400, it passes
  // FinishJob's status test.
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, r.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, r.maxRedirects)));
  // Peer and host verification stay on for every transfer; only the set of trusted CAs is
  // configurable.
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!job->settings.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, job->settings.caBundle.c_str());
  if (!job->settings.userAgent.empty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, job->settings.userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  // Refuses a declared length over the limit early; OnBody still counts the bytes, since a length
  // may be absent and a compressed body grows when decoded.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
  if (r.timeoutMs > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs);
  if (r.connectTimeoutMs > 0) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, r.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, job.get());
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, job.get());

  if (r.method == HttpMethod::Post) {
    if (!r.formFields.empty()) {
      for (const auto& [name, value] : r.formFields) {
        // Escaping keeps separators inside names and values apart from the real ones: the fields a
        // = "1 2" and b = "&" become "a=1%202&b=%26". The strings from libcurl must go back
        // through curl_free.
        char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
        if (!job->upload.empty()) job->upload += '&';
        job->upload += n != nullptr ? n : "";
        job->upload += '=';
        job->upload += v != nullptr ? v : "";
        curl_free(n);
        curl_free(v);
      }
    } else {
      job->upload = r.body;
    }
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, job->upload.data());
    // The explicit size lets the body contain NUL bytes, which would otherwise end it.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job->upload.size()));
    // Without this libcurl waits up to a second for "100 Continue" before larger bodies.
    job->headerList = curl_slist_append(job->headerList, "Expect:");
  }
  // curl_slist_append copies the text, so the temporary string may go away after the call.
  for (const auto& [name, value] : r.headers) job->headerList = curl_slist_append(job->headerList, (name + ": " + value).c_str());
  if (job->headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job->headerList);

  // The job enters m_Active after libcurl accepts the handle, so each entry there is attached and
  // can be removed the same way.
  if (curl_multi_add_handle(Multi(m_Multi), easy) != CURLM_OK) return refuse("cannot start the transfer");
  m_Active.emplace(easy, std::move(job));
}

// Sorts a finished transfer into its result, then delivers it. The response is moved out, so the
// job is good for nothing but destruction afterwards.
void HttpWorker::FinishJob(Job& job, int curlCode) {
  HttpResponse& out = job.response;
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  // Stays 0 when no answer arrived, and is kept on failures too, so an answer cut off midway still
  // shows its status.
  curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
  out.status = status;
  if (code == CURLE_OK) {
    if (status >= 400) {
      out.result = HttpResult::ProtocolError;
      out.failure = HttpFailure::ErrorStatus;
      out.error = "HTTP/1.1 " + std::to_string(status);
    } else if (job.request.decodeImage) {
      std::string why;
      // Decoding here keeps the work off the main thread. The received bytes stay in the body
      // beside the picture, or beside the reason it failed.
      if (auto image = PixelImage::Decode(out.body, &why)) {
        out.image = std::make_shared<const PixelImage>(std::move(*image));
        out.result = HttpResult::Success;
      } else {
        out.result = HttpResult::DataProcessingError;
        out.failure = HttpFailure::NotAPicture;
        out.error = why;
      }
    } else {
      out.result = HttpResult::Success;
    }
  } else if (job.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    // Handled ahead of the general failures because a stop by OnBody surfaces as a write error,
    // which would otherwise be reported as a ConnectionError.
    out.result = HttpResult::DataProcessingError;
    out.failure = HttpFailure::SizeLimit;
    out.error = "response body larger than " + std::to_string(job.request.maxBodyBytes) + " bytes";
    // Drops the partial body so that it cannot be taken for a complete one.
    out.body.clear();
  } else {
    long redirects = 0;
    curl_easy_getinfo(job.easy, CURLINFO_REDIRECT_COUNT, &redirects);
    out.result = HttpResult::ConnectionError;
    out.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    // Either a followed redirect or a 3xx status marks the transfer as redirected, which turns an
    // unsupported protocol into RefusedRedirect.
    out.failure = ClassifyFailure(code, redirects > 0 || (status >= 300 && status < 400));
    // The buffer holds the more specific text when libcurl wrote one; otherwise the code's general
    // description is used.
    out.error = job.errorBuffer[0] != '\0' ? std::string(job.errorBuffer) : std::string(curl_easy_strerror(code));
  }
  Deliver(job.transfer, std::move(out));
}

void HttpWorker::Run() {
  CURLM* multi = Multi(m_Multi);
  // Releases the decoder's per-thread state when Run returns, on the thread where FinishJob
  // decoded the pictures.
  struct ThreadExit {
    ~ThreadExit() { PixelImage::ReleaseThreadState(); }
  } threadExit;
  for (;;) {
    std::vector<std::unique_ptr<Job>> incoming;
    std::vector<std::uint64_t> cancels;
    {
      std::lock_guard lock(m_Mutex);
      // Leaves active and queued jobs in place; Shutdown collects them after the join.
      if (m_Stopping) return;
      incoming.swap(m_Incoming);
      cancels.swap(m_Cancels);
    }
    // Cancels come before starts, so a job submitted and cancelled within one round never opens a
    // connection. An id that already finished matches nothing and is ignored.
    for (std::uint64_t id : cancels) {
      auto queued = std::find_if(incoming.begin(), incoming.end(), [id](const auto& j) { return j->id == id; });
      if (queued != incoming.end()) {
        incoming.erase(queued);
        continue;
      }
      for (auto it = m_Active.begin(); it != m_Active.end(); ++it) {
        if (it->second->id != id) continue;
        // Detached before the erase, which destroys the job and with it the handle.
        curl_multi_remove_handle(multi, static_cast<CURL*>(it->first));
        m_Active.erase(it);
        break;
      }
    }
    for (auto& job : incoming) StartJob(std::move(job));

    int running = 0;
    // Moves every active transfer as far as it can go without blocking; OnBody and OnHeader run
    // inside this call.
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Copied out because removing the handle below invalidates the message.
      CURL* easy = msg->easy_handle;
      const CURLcode code = msg->data.result;
      auto it = m_Active.find(easy);
      curl_multi_remove_handle(multi, easy);
      if (it == m_Active.end()) continue;
      // Taken out of the map so that the job, and its handle, are freed at the end of this pass,
      // after FinishJob has read the status from it.
      std::unique_ptr<Job> job = std::move(it->second);
      m_Active.erase(it);
      FinishJob(*job, code);
    }
    // Sleeps until a socket is ready, a libcurl timer is due or Submit/Cancel/Shutdown
    // wakes it.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
}

}  // namespace engine
