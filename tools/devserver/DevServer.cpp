/*
 * Runs an HTTPS test server whose answers can be disturbed through query parameters. Routes
 * collect in m_Routes, and Start() registers them on a fresh httplib server, each wrapped in
 * Serve(), which counts the hit and applies delay, date, drop and status before the real handler
 * runs. GET paths that no route matches fall to a last catch-all reading m_Documents. Handlers run
 * on httplib's threads, so documents, counters and the stop flag share m_Mutex, which is not
 * recursive.
 */
#include "devserver/DevServer.h"

#include <httplib.h>

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "devserver/PngWriter.h"

namespace meowt::devserver {
namespace {

// Falls back when the parameter is absent, is not a number or overflows int, since std::stoi
// throws for the last two. Only the leading number is read, so "12abc" gives 12.
int IntParam(const httplib::Request& req, const char* key, int fallback) {
  if (!req.has_param(key)) return fallback;
  try {
    return std::stoi(req.get_param_value(key));
  } catch (const std::exception&) {
    return fallback;
  }
}

// HTTP dates need English names whatever the locale, hence the tables. Input 0 gives "Thu, 01 Jan
// 1970 00:00:00 GMT".
std::string HttpDate(std::int64_t unixSeconds) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday, kMonths[tm.tm_mon],
                tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buffer;
}

const char* kReserveConfig = R"({"app_id":"210987","reward_type":2,"reward_id":"1002","reward_count":1,"is_open":true})";

}  // namespace

DevServer::DevServer() {
  m_Documents["/AppConfig.json"] = {kReserveConfig, "application/json"};
  m_Documents["/null.json"] = {"null", "application/json"};
  m_Documents["/broken.json"] = {R"({"app_id":"2109)", "application/json"};
  AddDefaultRoutes();
}

DevServer::~DevServer() { Stop(); }

// Only stores the route; Start() registers it, so one added later waits for the next Start().
// httplib takes the first matching pattern, so the constructor's default routes come before a
// caller's.
void DevServer::Get(std::string pattern, Handler handler) { m_Routes.push_back({false, std::move(pattern), std::move(handler)}); }

void DevServer::Post(std::string pattern, Handler handler) { m_Routes.push_back({true, std::move(pattern), std::move(handler)}); }

void DevServer::SetDocument(std::string path, std::string body, std::string contentType) {
  std::lock_guard lock(m_Mutex);
  m_Documents[std::move(path)] = {std::move(body), std::move(contentType)};
}

void DevServer::AddDefaultRoutes() {
  Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("<html><body>time</body></html>", "text/html; charset=utf-8");
  });
  Get("/image.png", [](const httplib::Request& req, httplib::Response& res) {
    // The clamp turns w=0 into 1 and caps the pixel buffer at 4096 * 4096 * 4 bytes, which is 64
    // MiB.
    const int w = std::clamp(IntParam(req, "w", 16), 1, 4096);
    const int h = std::clamp(IntParam(req, "h", 16), 1, 4096);
    res.set_content(EncodePng(w, h, MakeTestPattern(w, h)), "image/png");
  });
  Get("/reserve/banner.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(EncodePng(720, 360, MakeCampaignPicture(720, 360)), "image/png");
  });
  Get("/reserve/icon.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(EncodePng(160, 160, MakeCampaignPicture(160, 160)), "image/png");
  });
  Get("/notimage.png", [](const httplib::Request&, httplib::Response& res) { res.set_content("this is not a picture", "image/png"); });
  Get("/flaky", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string key = req.get_param_value("key");
    const int fail = IntParam(req, "fail", 1);
    int seen = 0;
    {
      std::lock_guard lock(m_Mutex);
      // Takes the count before this request. With fail=2 the first two requests see 0 and 1 and
      // get 500, and the third sees 2 and succeeds.
      seen = m_FlakyCounts[key]++;
    }
    if (seen < fail) {
      res.status = 500;
      res.set_content("failure " + std::to_string(seen + 1) + " of " + std::to_string(fail), "text/plain");
    } else {
      res.set_content("success after " + std::to_string(fail) + " failures", "text/plain");
    }
  });
  auto echo = [](const httplib::Request& req, httplib::Response& res) {
    nlohmann::json headers = nlohmann::json::object();
    for (const auto& [name, value] : req.headers) headers[name] = value;
    const nlohmann::json out = {{"method", req.method},
                                {"path", req.path},
                                {"content_type", req.get_header_value("Content-Type")},
                                {"body", req.body},
                                {"headers", headers}};
    res.set_content(out.dump(), "application/json");
  };
  Get("/echo", echo);
  Post("/echo", echo);
  Get("/redirect", [](const httplib::Request& req, httplib::Response& res) { res.set_redirect(req.get_param_value("to")); });
}

bool DevServer::Sleep(int ms) {
  // The wait releases the mutex, so other requests proceed meanwhile. It returns the predicate's
  // value, true once stopping, which is negated here.
  std::unique_lock lock(m_Mutex);
  return !m_StopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_Stopping; });
}

void DevServer::Serve(const httplib::Request& req, httplib::Response& res, const Handler& handler) {
  {
    // The lock must end before Sleep() and the handler, because Sleep() and some handlers lock
    // m_Mutex themselves and would deadlock.
    std::lock_guard lock(m_Mutex);
    ++m_Hits[req.path];
  }
  const int delay = IntParam(req, "delay_ms", 0);
  if (delay > 0 && !Sleep(delay)) {
    res.status = 503;
    return;
  }
  const std::string date = req.get_param_value("date");
  const std::int64_t now = std::time(nullptr);
  if (date == "garbage") {
    res.set_header("Date", "not a date at all");
  } else if (date != "none") {
    // The factor is 64-bit because 30000 days already make 2,592,000,000 seconds, more than a
    // 32-bit int holds.
    res.set_header("Date", HttpDate(now + std::int64_t{IntParam(req, "date_offset_days", 0)} * 86400));
  }
  if (req.get_param_value("drop") == "1") {
    // Promise a body and never send it: the client sees the headers, then a cut connection.
    res.set_content_provider(1024, "text/plain", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
    return;
  }
  // The handler is skipped, so a forced status on /flaky uses up none of its failures, though the
  // hit was counted.
  if (req.has_param("status")) {
    res.status = IntParam(req, "status", 500);
    res.set_content("fault status " + std::to_string(res.status), "text/plain");
    return;
  }
  handler(req, res);
}

bool DevServer::Start(const std::string& certFile, const std::string& keyFile, int port, const std::string& host, std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = std::move(why);
    m_Server.reset();
    return false;
  };
  Stop();
  {
    std::lock_guard lock(m_Mutex);
    // Left set by an earlier Stop(), this flag would end each delay at once with a 503.
    m_Stopping = false;
    m_Hits.clear();
  }
  m_Server = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
  if (!m_Server->is_valid()) return fail("cannot load the certificate " + certFile + " or key " + keyFile);
  // Idle connections would otherwise hold Stop() for the default 5 s.
  m_Server->set_keep_alive_timeout(1);
  for (const Route& r : m_Routes) {
    // The lambda owns a copy of the handler, so later growth of m_Routes cannot leave it with a
    // dangling reference.
    Handler h = r.handler;
    auto wrapped = [this, h](const httplib::Request& req, httplib::Response& res) { Serve(req, res, h); };
    if (r.post)
      m_Server->Post(r.pattern, wrapped);
    else
      m_Server->Get(r.pattern, wrapped);
  }
  // Documents answer every path no route took; registered last so that routes win.
  Handler documents = [this](const httplib::Request& req, httplib::Response& res) {
    // Held until the body has been copied into the response, so SetDocument() cannot replace the
    // strings halfway.
    std::lock_guard lock(m_Mutex);
    auto it = m_Documents.find(req.path);
    if (it == m_Documents.end()) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    res.set_content(it->second.first, it->second.second);
  };
  m_Server->Get(".*", [this, documents](const httplib::Request& req, httplib::Response& res) { Serve(req, res, documents); });
  m_Host = host;
  if (port == 0) {
    m_Port = m_Server->bind_to_any_port(host);
    if (m_Port <= 0) return fail("cannot bind " + host);
  } else {
    if (!m_Server->bind_to_port(host, port)) return fail("cannot bind " + host + ":" + std::to_string(port));
    m_Port = port;
  }
  // Binding came first, so a bind error reaches the caller and m_Port is known before the thread
  // starts.
  m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
  // stop() only reaches a server whose loop runs; a Stop() right after Start() would
  // otherwise leave the loop blocked in accept() for good.
  for (int i = 0; i < 2000 && !m_Server->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void DevServer::Stop() {
  if (!m_Server) return;
  {
    std::lock_guard lock(m_Mutex);
    // Set under the mutex so that a Sleep() between testing the flag and starting to wait cannot
    // miss the notification.
    m_Stopping = true;
  }
  m_StopSignal.notify_all();
  m_Server->stop();
  // The thread runs inside m_Server, so it must end before the server is destroyed.
  if (m_Thread.joinable()) m_Thread.join();
  m_Server.reset();
}

std::string DevServer::Url(std::string_view pathAndQuery) const {
  return "https://" + m_Host + ":" + std::to_string(m_Port) + std::string(pathAndQuery);
}

int DevServer::HitCount(const std::string& path) const {
  std::lock_guard lock(m_Mutex);
  auto it = m_Hits.find(path);
  return it == m_Hits.end() ? 0 : it->second;
}

}  // namespace meowt::devserver
