// A burst of gift-code redemptions against meowt-server on the loopback, then a check of
// the database. Bounded in players and time; stops by itself.
//
//   burst --server BIN --pg-dir DIR [--players N] [--seconds S] [--processes N]
//         [--retry-percent P] [--kill-every S] [--restart-pg-at S] [--clients N]
//
// It makes a fresh database on the PostgreSQL cluster in DIR (server/pgcluster.sh; its port
// in DIR/port), a single-use and a multi-use code, a throw-away test CA, and starts BIN with
// N processes on one free port. Every player redeems both codes, the starts spread evenly
// over S seconds; P percent of the requests are sent a second time with the same body (the
// same nonce). A request that gets no answer or 503 is sent again, same body, until it is
// answered or the run's time is up. With --kill-every one service process is killed with
// SIGKILL every S seconds (the supervisor starts another); with --restart-pg-at the
// database is shut down at once (immediate mode) and started again S seconds in.
// Afterwards: the single-use code must have exactly one grant, and it must be the one
// player who was told so; every success answer must have its grant; no player has two;
// duplicates got the same answer as their original. Exit status 0 when all holds, 77 when
// PostgreSQL is not installed.

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "devserver/TestCertificates.h"
#include "server/GiftCodes.h"
#include "server/Migrations.h"
#include "server/Pg.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* ClientId = "meowtburst00000001";
constexpr const char* SingleCode = "BURST-SINGLE";
constexpr const char* MultiCode = "BURST-MULTI";

struct Options {
  std::string server, pgDir;
  int players = 20000, seconds = 60, processes = 8, retryPercent = 5, clients = 64;
  double killEvery = 0, restartPgAt = -1;
};

struct Job {
  int player;
  std::string code;
  std::string body;
  double startAt;     // seconds into the run
  int original = -1;  // for a duplicate: the job it repeats
};

struct Result {
  int status = 0;  // 0: never answered
  std::string body;
  int attempts = 0;
};

// A port free now (bound and closed again at once: a socket left open, as a server object
// that never listened keeps it, would join the service's SO_REUSEPORT group and swallow
// connections).
std::string FreePort() {
  const int sock = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  int port = 0;
  if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(sock, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  close(sock);
  return std::to_string(port);
}

std::vector<pid_t> Children(pid_t parent) {
  std::vector<pid_t> out;
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  pid_t pid;
  while (in >> pid) out.push_back(pid);
  return out;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

int Usage() {
  std::fprintf(stderr,
               "usage: burst --server BIN --pg-dir DIR [--players N] [--seconds S] [--processes N] "
               "[--retry-percent P] [--kill-every S] [--restart-pg-at S] [--clients N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string key = argv[i], value = argv[i + 1];
    if (key == "--server")
      o.server = value;
    else if (key == "--pg-dir")
      o.pgDir = value;
    else if (key == "--players")
      o.players = std::clamp(std::atoi(value.c_str()), 1, 200000);
    else if (key == "--seconds")
      o.seconds = std::clamp(std::atoi(value.c_str()), 1, 600);
    else if (key == "--processes")
      o.processes = std::clamp(std::atoi(value.c_str()), 1, 64);
    else if (key == "--retry-percent")
      o.retryPercent = std::clamp(std::atoi(value.c_str()), 0, 100);
    else if (key == "--clients")
      o.clients = std::clamp(std::atoi(value.c_str()), 1, 512);
    else if (key == "--kill-every")
      o.killEvery = std::atof(value.c_str());
    else if (key == "--restart-pg-at")
      o.restartPgAt = std::atof(value.c_str());
    else
      return Usage();
  }
  if (o.server.empty() || o.pgDir.empty() || argc % 2 == 0) return Usage();
  // A killed service process leaves sockets that refuse writes: an error, not a signal.
  signal(SIGPIPE, SIG_IGN);
  const std::string script = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "server" / "pgcluster.sh";
  std::ifstream portFile(o.pgDir + "/port");
  std::string pgPort;
  if (!(portFile >> pgPort)) {
    std::error_code ec;
    bool installed = false;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec))
      installed |= std::filesystem::exists(entry.path() / "bin" / "initdb");
    if (!installed) {
      std::fprintf(stderr, "burst: skipped: PostgreSQL's server programs are not installed (package postgresql)\n");
      return 77;
    }
    std::fprintf(stderr, "burst: no cluster in %s (server/pgcluster.sh start %s auto)\n", o.pgDir.c_str(), o.pgDir.c_str());
    return 1;
  }

  // A fresh database with the two codes.
  const std::string dbName = "burst_" + std::to_string(getpid());
  const std::string base = "host=127.0.0.1 port=" + pgPort + " user=postgres connect_timeout=3 dbname=";
  const std::string conninfo = base + dbName;
  {
    meowt::server::PgConnection admin(base + "postgres");
    if (!admin.Ok() || !admin.ExecScript("CREATE DATABASE " + dbName).Ok()) {
      std::fprintf(stderr, "burst: cannot make the database: %s\n", admin.Error().c_str());
      return 1;
    }
    meowt::server::PgConnection db(conninfo);
    std::string error;
    if (meowt::server::Migrate(db, &error) < 0) {
      std::fprintf(stderr, "burst: %s\n", error.c_str());
      return 1;
    }
    db.Exec("INSERT INTO gift_codes (code, content, max_uses) VALUES ($1, $2::jsonb, 1), ($3, $4::jsonb, 0)",
            {SingleCode, R"([{"Name":"1_1001","Number":3}])", MultiCode, R"([{"Name":"1_1004","Number":1}])"});
  }

  char folder[] = "/tmp/meowt-burst-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::string error;
  const auto certs = meowt::devserver::MakeTestCertificates(folder, &error);
  if (!certs) {
    std::fprintf(stderr, "burst: %s\n", error.c_str());
    return 1;
  }
  const std::string port = FreePort();
  const pid_t supervisor = fork();
  if (supervisor == 0) {
    setenv("MEOWT_PG", conninfo.c_str(), 1);
    setenv("MEOWT_CLIENT_ID", ClientId, 1);
    setenv("MEOWT_TLS_CERT", certs->certFile.c_str(), 1);
    setenv("MEOWT_TLS_KEY", certs->keyFile.c_str(), 1);
    const std::string processes = std::to_string(o.processes);
    execl(o.server.c_str(), o.server.c_str(), "--port", port.c_str(), "--processes", processes.c_str(), "--threads", "96",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  auto stopServer = [&] {
    kill(supervisor, SIGTERM);
    waitpid(supervisor, nullptr, 0);
  };
  // Ready when every process answers; with SO_REUSEPORT any one may take a connection.
  bool ready = false;
  for (int i = 0; i < 300 && !ready; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    httplib::SSLClient probe("127.0.0.1", std::stoi(port));
    probe.set_ca_cert_path(certs->caFile.c_str());
    probe.enable_server_certificate_verification(true);
    auto res = probe.Get("/readyz");
    ready = res && res->status == 200 && static_cast<int>(Children(supervisor).size()) == o.processes;
  }
  if (!ready) {
    std::fprintf(stderr, "burst: the service did not become ready\n");
    stopServer();
    return 1;
  }

  // The jobs: both codes per player, start times spread over the run, some sent twice.
  std::mt19937 random(20270104);
  std::vector<Job> jobs;
  const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int p = 0; p < o.players; ++p) {
    const double at = static_cast<double>(p) * o.seconds * 0.8 / o.players;  // the last fifth is for stragglers
    for (const char* code : {SingleCode, MultiCode}) {
      std::string nonce;
      for (int k = 0; k < 5; ++k) nonce += alphabet[random() % 62];
      const std::int64_t ts = now + static_cast<std::int64_t>(at);
      const std::string sign = meowt::server::Sha1Hex(std::to_string(ts) + nonce + ClientId);
      const std::string body = nlohmann::json{{"client_id", ClientId}, {"gift_code", code}, {"character_id", "player" + std::to_string(p)},
                                              {"nonce_str", nonce},    {"timestamp", ts},   {"sign", sign}}
                                   .dump();
      jobs.push_back({p, code, body, at});
      if (static_cast<int>(random() % 100) < o.retryPercent)
        jobs.push_back({p, code, body, at + 0.05 * static_cast<double>(random() % 20), static_cast<int>(jobs.size()) - 1});
    }
  }
  std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.startAt < b.startAt; });
  // Sorting moved the originals: map them again by body.
  {
    std::map<std::string, int> firstByBody;
    for (int i = 0; i < static_cast<int>(jobs.size()); ++i) {
      auto [it, fresh] = firstByBody.emplace(jobs[i].body, i);
      jobs[i].original = fresh ? -1 : it->second;
    }
  }

  std::vector<Result> results(jobs.size());
  std::vector<std::vector<double>> latencies(static_cast<std::size_t>(o.clients));
  std::atomic<std::size_t> next{0};
  std::atomic<long> httpRequests{0}, connectionErrors{0}, unavailable{0};
  std::atomic<bool> done{false};
  const auto start = Clock::now();
  const auto deadline = start + std::chrono::seconds(o.seconds) + std::chrono::seconds(30);
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };

  std::vector<std::thread> clients;
  for (int c = 0; c < o.clients; ++c) {
    clients.emplace_back([&, c] {
      std::unique_ptr<httplib::SSLClient> client;
      for (std::size_t j = next++; j < jobs.size(); j = next++) {
        const Job& job = jobs[j];
        const double wait = job.startAt - elapsed();
        if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        Result& r = results[j];
        while (Clock::now() < deadline) {
          if (!client) {
            client = std::make_unique<httplib::SSLClient>("127.0.0.1", std::stoi(port));
            client->set_ca_cert_path(certs->caFile.c_str());
            client->enable_server_certificate_verification(true);
            client->set_keep_alive(true);
            client->set_tcp_nodelay(true);
            client->set_connection_timeout(2);
            client->set_read_timeout(5);
          }
          ++r.attempts;
          ++httpRequests;
          const auto sent = Clock::now();
          auto res = client->Post("/api/v1.0/cdk/game/submit-simple", job.body, "application/json");
          if (!res) {
            ++connectionErrors;
            client.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
          }
          latencies[static_cast<std::size_t>(c)].push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
          if (res->status == 503) {
            ++unavailable;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
          }
          r.status = res->status;
          r.body = res->body;
          break;
        }
      }
    });
  }
  std::thread chaos([&] {
    double nextKill = o.killEvery > 0 ? o.killEvery : 1e18;
    bool restarted = o.restartPgAt < 0;
    std::mt19937 pick(7);
    while (!done) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const double t = elapsed();
      if (t >= nextKill) {
        nextKill += o.killEvery;
        const auto children = Children(supervisor);
        if (!children.empty()) {
          const pid_t victim = children[pick() % children.size()];
          kill(victim, SIGKILL);
          std::fprintf(stderr, "burst: %.1f s: killed service process %d\n", t, victim);
        }
      }
      if (!restarted && t >= o.restartPgAt) {
        restarted = true;
        std::fprintf(stderr, "burst: %.1f s: restarting PostgreSQL (immediate shutdown)\n", t);
        const std::string command = script + " restart-immediate " + o.pgDir + " >/dev/null";
        if (std::system(command.c_str()) != 0) std::fprintf(stderr, "burst: the restart failed\n");
        std::fprintf(stderr, "burst: %.1f s: PostgreSQL is back\n", elapsed());
      }
    }
  });
  for (auto& t : clients) t.join();
  const double seconds = elapsed();
  done = true;
  chaos.join();
  stopServer();

  // The check, against the database.
  meowt::server::PgConnection db(conninfo);
  for (int i = 0; i < 50 && !db.Ok(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::map<std::string, std::set<std::string>> granted;  // code -> players with a row
  {
    meowt::server::PgResult rows = db.ExecScript("SELECT code, character_id FROM redemptions");
    for (int i = 0; i < rows.Rows(); ++i) granted[rows.Text(i, 0)].insert(rows.Text(i, 1));
  }
  const long long rowCount = db.ExecScript("SELECT count(*) FROM redemptions").Int(0, 0);
  std::map<std::string, std::set<std::string>> toldPaid;
  long unanswered = 0, duplicates = 0, duplicateMismatch = 0, lost = 0;
  std::map<int, long> statuses;
  for (std::size_t j = 0; j < jobs.size(); ++j) {
    const Result& r = results[j];
    statuses[r.status]++;
    if (r.status == 0) ++unanswered;
    const std::string player = "player" + std::to_string(jobs[j].player);
    if (r.status == 200) {
      toldPaid[jobs[j].code].insert(player);
      if (!granted[jobs[j].code].count(player)) ++lost;
    }
    if (jobs[j].original >= 0) {
      ++duplicates;
      const Result& first = results[static_cast<std::size_t>(jobs[j].original)];
      if (first.status != r.status || first.body != r.body) ++duplicateMismatch;
    }
  }
  std::vector<double> all;
  for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
  const std::size_t grantsSingle = granted[SingleCode].size();
  const bool singleOk = grantsSingle == 1 && toldPaid[SingleCode] == granted[SingleCode];
  const bool multiOk = toldPaid[MultiCode] == granted[MultiCode];
  const long doubled = static_cast<long>(rowCount) - static_cast<long>(granted[SingleCode].size() + granted[MultiCode].size());

  std::printf("players %d, processes %d, kill every %.1f s, PostgreSQL restart at %.1f s\n", o.players, o.processes, o.killEvery,
              o.restartPgAt);
  std::printf("requests %zu (%ld duplicates with the same nonce), HTTP exchanges %ld, in %.1f s: %.0f requests/s\n", jobs.size(),
              duplicates, httpRequests.load(), seconds, static_cast<double>(httpRequests.load()) / seconds);
  std::printf("latency ms: p50 %.1f, p99 %.1f, max %.1f\n", Percentile(all, 0.5), Percentile(all, 0.99), Percentile(all, 1.0));
  std::printf("connection errors %ld, 503 answers %ld (both sent again), unanswered %ld\n", connectionErrors.load(), unavailable.load(),
              unanswered);
  std::printf("answers:");
  for (const auto& [status, n] : statuses) std::printf(" %d x%ld", status, n);
  std::printf("\n");
  std::printf("single-use code: %zu grant(s), %zu player(s) told so  %s\n", grantsSingle, toldPaid[SingleCode].size(),
              singleOk ? "ok" : "WRONG");
  std::printf("multi-use code: %zu grants, %zu players told so  %s\n", granted[MultiCode].size(), toldPaid[MultiCode].size(),
              multiOk ? "ok" : "WRONG");
  std::printf("double grants %ld, grants lost after a success answer %ld, duplicates answered differently %ld\n", doubled, lost,
              duplicateMismatch);
  {
    meowt::server::PgConnection admin(base + "postgres");
    admin.ExecScript("DROP DATABASE IF EXISTS " + dbName + " WITH (FORCE)");
  }
  std::filesystem::remove_all(folder);
  const bool ok = singleOk && multiOk && doubled == 0 && lost == 0 && duplicateMismatch == 0 && unanswered == 0;
  std::printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
