// HttpWorker in the browser: no thread, no libcurl. Each transfer is one emscripten_fetch
// (the browser's own HTTP stack, with its TLS checks); the browser calls back on the main
// thread between frames, and the outcome still goes through MainThreadDispatcher so that it
// lands in the frame's dispatch step exactly as on the desktop. Only https:// addresses are
// sent. The browser follows redirects itself and never lets an HTTPS page fetch plain HTTP.
#include "engine/http/HttpWorker.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/http/HttpResponse.h"
#include "engine/http/HttpTransfer.h"
#include "engine/http/PixelImage.h"

namespace engine {

struct HttpWorker::Job {
  HttpWorker* owner = nullptr;
  std::shared_ptr<HttpTransfer> transfer;
  std::uint64_t id = 0;
  HttpRequest request;
  std::string upload;
  std::vector<std::string> headerText;      // name, value, name, value...
  std::vector<const char*> headerPointers;  // the same, null-terminated, for the fetch
  emscripten_fetch_t* fetch = nullptr;

  // Both fetch callbacks: the fetch has ended (answered, failed, timed out or closed early).
  static void OnDone(emscripten_fetch_t* fetch);
  // Turns the ended fetch into the transfer's response.
  static HttpResponse Read(const HttpRequest& r, emscripten_fetch_t* fetch);
};

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n", 0) != std::string_view::npos || s.find('\0') != std::string_view::npos;
}

std::string FormEncode(std::string_view s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r' || s[b] == '\n')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
  return std::string(s.substr(b, e - b));
}

// The response headers the page may read (the server's CORS answer decides which: a
// server-time answer needs "Access-Control-Expose-Headers: Date").
HttpHeaders ReadHeaders(emscripten_fetch_t* fetch) {
  HttpHeaders headers;
  const std::size_t length = emscripten_fetch_get_response_headers_length(fetch);
  if (length == 0) return headers;
  std::string raw(length + 1, '\0');
  emscripten_fetch_get_response_headers(fetch, raw.data(), raw.size());
  std::string_view rest(raw.c_str());
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) continue;
    std::string name = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (name.empty()) continue;
    auto [it, inserted] = headers.try_emplace(std::move(name), value);
    if (!inserted) it->second += ", " + value;
  }
  return headers;
}

// Stops a fetch still in flight for good: the request behind it is detached from the fetch
// and aborted, so no late event of the browser's touches the fetch once it is closed.
// The body is JavaScript, which the C++ layout would break (`!==`).
// clang-format off
EM_JS(void, DetachAndAbort, (unsigned id), {
  var xhr = typeof Fetch !== 'undefined' && Fetch.xhrs ? Fetch.xhrs[id - 1] : null;
  if (!xhr) return;
  xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
  xhr.abort();
});
// clang-format on

void CloseEarly(emscripten_fetch_t* fetch) {
  fetch->userData = nullptr;  // closing calls the error callback: nothing is reported
  DetachAndAbort(fetch->id);
  emscripten_fetch_close(fetch);
}

void Deliver(std::shared_ptr<HttpTransfer> transfer, HttpResponse response) {
  MainThreadDispatcher::Post(
      [transfer = std::move(transfer), response = std::move(response)]() mutable { transfer->Complete(std::move(response)); });
}

}  // namespace

HttpWorker::HttpWorker() = default;

HttpWorker::~HttpWorker() { Shutdown(); }

void HttpWorker::Job::OnDone(emscripten_fetch_t* fetch) {
  auto* job = static_cast<HttpWorker::Job*>(fetch->userData);
  if (job == nullptr) return;  // cancelled or shut down: nothing is reported
  fetch->userData = nullptr;
  HttpWorker* owner = job->owner;
  std::unique_ptr<Job> owned;
  auto it = owner->m_Active.find(fetch);
  if (it != owner->m_Active.end()) {
    owned = std::move(it->second);
    owner->m_Active.erase(it);
  } else if (!owner->m_Incoming.empty() && owner->m_Incoming.back().get() == job) {
    // It ended inside emscripten_fetch itself, before Submit put it in the table.
    owned = std::move(owner->m_Incoming.back());
    owner->m_Incoming.pop_back();
  } else {
    return;
  }
  Deliver(owned->transfer, Read(owned->request, fetch));
  emscripten_fetch_close(fetch);
}

HttpResponse HttpWorker::Job::Read(const HttpRequest& r, emscripten_fetch_t* fetch) {
  HttpResponse out;
  out.status = fetch->status;
  if (fetch->status == 0 || fetch->status == static_cast<unsigned short>(-1)) {
    out.status = 0;
    out.result = HttpResult::ConnectionError;
    const std::string text = fetch->statusText;
    out.timedOut = text.find("timeout") != std::string::npos || text.find("Timeout") != std::string::npos;
    out.failure = out.timedOut ? HttpFailure::TimedOut : HttpFailure::ConnectionRefused;
    out.error = text.empty() ? std::string("the browser could not reach the server") : text;
    return out;
  }
  out.headers = ReadHeaders(fetch);
  if (static_cast<std::size_t>(fetch->numBytes) > r.maxBodyBytes) {
    out.result = HttpResult::DataProcessingError;
    out.failure = HttpFailure::SizeLimit;
    out.error = "response body larger than " + std::to_string(r.maxBodyBytes) + " bytes";
    return out;
  }
  out.body.assign(fetch->data != nullptr ? fetch->data : "", static_cast<std::size_t>(fetch->numBytes));
  if (out.status >= 400) {
    out.result = HttpResult::ProtocolError;
    out.failure = HttpFailure::ErrorStatus;
    out.error = "HTTP/1.1 " + std::to_string(out.status);
  } else if (r.decodeImage) {
    std::string why;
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
  return out;
}

bool HttpWorker::Submit(std::shared_ptr<HttpTransfer> transfer, HttpRequest request, Settings settings) {
  if (m_Stopping) return false;
  (void)settings;  // the browser keeps its own trusted CAs and User-Agent
  auto job = std::make_unique<Job>();
  job->owner = this;
  job->id = transfer->GetId();
  job->transfer = std::move(transfer);
  job->request = std::move(request);
  const HttpRequest& r = job->request;
  auto refuse = [&](std::string why) {
    HttpResponse response;
    response.result = HttpResult::ConnectionError;
    response.failure = HttpFailure::Other;
    response.error = std::move(why);
    Deliver(job->transfer, std::move(response));
    return true;
  };
  if (!StartsWithNoCase(r.url, "https://")) return refuse("only https:// addresses are fetched in the browser");
  for (const auto& [name, value] : r.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return refuse("invalid request header '" + name + "'");

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, r.method == HttpMethod::Post ? "POST" : "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Job::OnDone;
  attr.onerror = &Job::OnDone;
  attr.timeoutMSecs = r.timeoutMs > 0 ? static_cast<unsigned long>(r.timeoutMs) : 0;
  bool hasContentType = false;
  for (const auto& [name, value] : r.headers) {
    if (StartsWithNoCase(name, "content-type") && name.size() == 12) hasContentType = true;
    job->headerText.push_back(name);
    job->headerText.push_back(value);
  }
  if (r.method == HttpMethod::Post) {
    if (!r.formFields.empty()) {
      for (const auto& [name, value] : r.formFields) {
        if (!job->upload.empty()) job->upload += '&';
        job->upload += FormEncode(name) + "=" + FormEncode(value);
      }
      if (!hasContentType) {
        job->headerText.push_back("Content-Type");
        job->headerText.push_back("application/x-www-form-urlencoded");
      }
    } else {
      job->upload = r.body;
    }
    attr.requestData = job->upload.data();
    attr.requestDataSize = job->upload.size();
  }
  for (const std::string& text : job->headerText) job->headerPointers.push_back(text.c_str());
  job->headerPointers.push_back(nullptr);
  attr.requestHeaders = job->headerPointers.data();
  attr.userData = job.get();
  Job* raw = job.get();
  // The fetch may fail at once (and call back inside emscripten_fetch): the job is in the
  // table before it starts.
  m_Incoming.push_back(std::move(job));
  emscripten_fetch_t* fetch = emscripten_fetch(&attr, r.url.c_str());
  if (!m_Incoming.empty() && m_Incoming.back().get() == raw) {
    raw->fetch = fetch;
    m_Active.emplace(fetch, std::move(m_Incoming.back()));
    m_Incoming.pop_back();
  }
  return true;
}

void HttpWorker::Cancel(std::uint64_t id) {
  for (auto it = m_Active.begin(); it != m_Active.end(); ++it) {
    if (it->second->id != id) continue;
    auto* fetch = static_cast<emscripten_fetch_t*>(it->first);
    m_Active.erase(it);
    CloseEarly(fetch);
    return;
  }
}

std::vector<std::shared_ptr<HttpTransfer>> HttpWorker::Shutdown() {
  std::vector<std::shared_ptr<HttpTransfer>> unfinished;
  if (m_Joined) return unfinished;
  m_Stopping = true;
  m_Joined = true;
  auto active = std::move(m_Active);
  m_Active.clear();
  for (auto& [handle, job] : active) {
    CloseEarly(static_cast<emscripten_fetch_t*>(handle));
    unfinished.push_back(job->transfer);
  }
  return unfinished;
}

}  // namespace engine
