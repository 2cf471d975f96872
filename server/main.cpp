// The game's own services (gift codes, campaign configuration) on PostgreSQL:
//   meowt-server [--host H] [--port N] [--processes N] [--threads N] [--db-connections N] [--migrate-only]
// Settings from the environment (never from the command line, so they stay out of process
// lists; never logged):
//   MEOWT_PG          libpq connection string, e.g. "host=127.0.0.1 port=5432 dbname=meowt
//                     user=meowt"; the password through PGPASSWORD or a PGPASSFILE
//   MEOWT_CLIENT_ID   the game's client id
//   MEOWT_TLS_CERT, MEOWT_TLS_KEY   PEM certificate chain and key for HTTPS
// It applies the schema's migrations, then serves. With --processes N (default 1) it runs N
// answering processes on the same port (SO_REUSEPORT) and starts a new one whenever one
// dies; SIGTERM or SIGINT stops them all. Each process answers on --threads threads (default
// 64); a kept-alive connection holds its thread while it stays open (up to 2 s idle), so
// the threads must outnumber the connections one process is given; --db-connections
// (default 8) bounds its connections to the database.

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/Migrations.h"
#include "server/Pg.h"
#include "server/Service.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

int Usage() {
  std::fprintf(stderr, "usage: meowt-server [--host H] [--port N] [--processes N] [--threads N] [--db-connections N] [--migrate-only]\n");
  return 2;
}

volatile sig_atomic_t g_Stop = 0;
void OnStop(int) { g_Stop = 1; }

int Serve(const std::string& host, int port, int threads, int dbConnections, const std::string& conninfo, const std::string& clientId,
          const std::string& cert, const std::string& key) {
  signal(SIGTERM, SIG_DFL);
  signal(SIGINT, SIG_DFL);
  meowt::server::PgPool pool(conninfo, static_cast<std::size_t>(dbConnections));
  meowt::server::Service service(clientId, pool);
  httplib::SSLServer server(cert.c_str(), key.c_str());
  if (!server.is_valid()) {
    std::fprintf(stderr, "meowt-server: cannot load MEOWT_TLS_CERT or MEOWT_TLS_KEY\n");
    return 1;
  }
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  server.set_socket_options([](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    setsockopt(sock, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
  });
  server.set_keep_alive_timeout(2);
  server.set_tcp_nodelay(true);
  service.Install(server);
  if (!server.listen(host, port)) {
    std::fprintf(stderr, "meowt-server[%d]: cannot listen on %s:%d\n", getpid(), host.c_str(), port);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string host = "127.0.0.1";
  int port = 8443, processes = 1, threads = 64, dbConnections = 8;
  bool migrateOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--migrate-only") {
      migrateOnly = true;
      continue;
    }
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    const bool isNumber = end != value.c_str() && *end == '\0';
    if (arg == "--host")
      host = value;
    else if (arg == "--port" && isNumber && number > 0 && number < 65536)
      port = static_cast<int>(number);
    else if (arg == "--processes" && isNumber && number > 0 && number <= 256)
      processes = static_cast<int>(number);
    else if (arg == "--threads" && isNumber && number > 0 && number <= 1024)
      threads = static_cast<int>(number);
    else if (arg == "--db-connections" && isNumber && number > 0 && number <= 256)
      dbConnections = static_cast<int>(number);
    else
      return Usage();
  }
  const std::string conninfo = Env("MEOWT_PG"), clientId = Env("MEOWT_CLIENT_ID");
  const std::string cert = Env("MEOWT_TLS_CERT"), key = Env("MEOWT_TLS_KEY");
  if (conninfo.empty()) {
    std::fprintf(stderr, "meowt-server: set MEOWT_PG to the database's connection string\n");
    return 2;
  }
  {
    meowt::server::PgConnection db(conninfo);
    std::string error;
    const int version = meowt::server::Migrate(db, &error);
    if (version < 0) {
      std::fprintf(stderr, "meowt-server: schema: %s\n", error.c_str());
      return 1;
    }
    std::printf("meowt-server: schema version %d\n", version);
  }
  if (migrateOnly) return 0;
  if (clientId.empty() || cert.empty() || key.empty()) {
    std::fprintf(stderr, "meowt-server: set MEOWT_CLIENT_ID, MEOWT_TLS_CERT and MEOWT_TLS_KEY\n");
    return 2;
  }
  std::printf("meowt-server: %d process(es) on https://%s:%d\n", processes, host.c_str(), port);
  std::fflush(stdout);

  // Without SA_RESTART, so that the wait below returns when a stop signal comes.
  struct sigaction stop {};
  stop.sa_handler = OnStop;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGINT, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::vector<pid_t> children;
  auto spawn = [&]() -> pid_t {
    const pid_t pid = fork();
    if (pid == 0) _exit(Serve(host, port, threads, dbConnections, conninfo, clientId, cert, key));
    return pid;
  };
  for (int i = 0; i < processes; ++i) children.push_back(spawn());
  while (!g_Stop) {
    int status = 0;
    const pid_t gone = waitpid(-1, &status, 0);
    if (gone < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (pid_t& child : children) {
      if (child != gone) continue;
      if (g_Stop) break;
      std::fprintf(stderr, "meowt-server: process %d ended (%s %d); starting another\n", gone, WIFSIGNALED(status) ? "signal" : "status",
                   WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status));
      usleep(200 * 1000);  // a process that cannot start must not spin
      child = spawn();
    }
  }
  for (pid_t child : children) kill(child, SIGTERM);
  for (pid_t child : children) waitpid(child, nullptr, 0);
  return 0;
}
