#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace meowt::devserver {

// A small HTTPS server on the loopback for tests and development (never part of the game).
// It serves a time page, JSON documents, a PNG, an echo of what it received and a few
// failure helpers; every route also takes the fault parameters below, so any answer can be
// made slow, broken or dateless:
//
//   delay_ms=N          wait N ms before answering
//   status=N            answer with status N instead of the route's answer
//   drop=1              send the status line and headers, then close without a body
//   date=none           send no "Date" header; date=garbage sends one that is not a date
//   date_offset_days=D  send a "Date" D days (may be negative) away from now
//
// Routes:  GET /time              a small page (what time sources are asked for)
//          GET /image.png?w=&h=   the test pattern of PngWriter (default 16 x 16)
//          GET /notimage.png      bytes that are not a picture
//          GET /flaky?key=K&fail=N  status 500 for the first N requests with key K, then 200
//          GET|POST /echo         JSON: method, path, content type, body and request headers
//          GET /redirect?to=URL   302 to URL
//          anything else          the document set with SetDocument at that path, else 404
// Built-in documents: /AppConfig.json (a reservation campaign), /null.json ("null"),
// /broken.json (cut-off JSON); the campaign's pictures at /reserve/banner.png and
// /reserve/icon.png.
//
// Add a route with Get/Post before Start(). Start() returns once the port is bound; the
// answers come from the server's own threads.
class DevServer {
public:
  using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

  DevServer();
  // Stops the server.
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // Adds a GET route (an ECMAScript regular expression matched against the whole path).
  void Get(std::string pattern, Handler handler);
  // Adds a POST route.
  void Post(std::string pattern, Handler handler);
  // Serves `body` at `path` from now on (any time, any thread).
  void SetDocument(std::string path, std::string body, std::string contentType = "application/json");

  // Serves HTTPS with the PEM certificate and key on host:port (0 picks a free port).
  // Returns false and sets `error` when the files do not load or the port cannot be bound.
  bool Start(const std::string& certFile, const std::string& keyFile, int port = 0, const std::string& host = "127.0.0.1",
             std::string* error = nullptr);
  // Stops serving and joins the server thread; waiting answers (delay_ms) end at once.
  void Stop();

  // The bound port (0 before Start).
  int Port() const { return m_Port; }
  // "https://127.0.0.1:<port>" followed by `pathAndQuery`.
  std::string Url(std::string_view pathAndQuery) const;
  // Requests received for `path` (without the query) since Start.
  int HitCount(const std::string& path) const;

private:
  struct Route {
    bool post;
    std::string pattern;
    Handler handler;
  };
  void AddDefaultRoutes();
  void Serve(const httplib::Request& req, httplib::Response& res, const Handler& handler);
  // Waits up to `ms`, or less when the server stops; returns false when it stopped.
  bool Sleep(int ms);

  std::vector<Route> m_Routes;
  std::unique_ptr<httplib::SSLServer> m_Server;
  std::thread m_Thread;
  std::string m_Host = "127.0.0.1";
  int m_Port = 0;

  mutable std::mutex m_Mutex;
  std::condition_variable m_StopSignal;
  bool m_Stopping = false;                                                 // guarded by m_Mutex
  std::map<std::string, std::pair<std::string, std::string>> m_Documents;  // guarded by m_Mutex
  std::map<std::string, int> m_Hits;                                       // guarded by m_Mutex
  std::map<std::string, int> m_FlakyCounts;                                // guarded by m_Mutex
};

}  // namespace meowt::devserver
