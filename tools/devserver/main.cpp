// The development HTTPS server:
//   devserver [--port N] [--cert FILE --key FILE] [--host H] [--gift-client-id ID [--gift-db FILE]]
// With --gift-client-id it also serves the gift-code endpoint for that client id, with the
// sample codes, keeping redemptions in --gift-db (default: in memory, forgotten at exit).
// Without --cert/--key it makes a throw-away test CA and certificate in a temporary folder
// and prints the CA file's path, which the game's "http.ca_bundle" setting can point at.
// Runs until SIGINT or SIGTERM.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "devserver/DevServer.h"
#include "devserver/GiftCodeService.h"
#include "devserver/TestCertificates.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: devserver [--port N] [--cert FILE --key FILE] [--host ADDRESS] "
               "[--gift-client-id ID [--gift-db FILE]]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 8443;
  std::string cert, key, host = "127.0.0.1", giftClientId, giftDb = ":memory:";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return Usage();
    const std::string value = argv[++i];
    if (arg == "--port") {
      char* end = nullptr;
      const long p = std::strtol(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0' || p < 0 || p > 65535) return Usage();
      port = static_cast<int>(p);
    } else if (arg == "--cert") {
      cert = value;
    } else if (arg == "--key") {
      key = value;
    } else if (arg == "--host") {
      host = value;
    } else if (arg == "--gift-client-id") {
      giftClientId = value;
    } else if (arg == "--gift-db") {
      giftDb = value;
    } else {
      return Usage();
    }
  }
  if (cert.empty() != key.empty()) return Usage();
  if (cert.empty()) {
    char folder[] = "/tmp/meowt-devserver-XXXXXX";
    if (mkdtemp(folder) == nullptr) {
      std::perror("mkdtemp");
      return 1;
    }
    std::string error;
    auto made = meowt::devserver::MakeTestCertificates(folder, &error);
    if (!made) {
      std::fprintf(stderr, "devserver: %s\n", error.c_str());
      return 1;
    }
    cert = made->certFile;
    key = made->keyFile;
    std::printf("test CA: %s\n", made->caFile.c_str());
  }

  // Block the stop signals in every thread; the main thread waits for them below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  meowt::devserver::DevServer server;
  std::string error;
  meowt::devserver::GiftCodeService gifts(giftClientId, giftDb);
  if (!giftClientId.empty()) {
    if (!gifts.Open(&error) || !gifts.AddSampleCodes()) {
      std::fprintf(stderr, "devserver: gift codes: %s\n", error.c_str());
      return 1;
    }
    gifts.Install(server);
  }
  if (!server.Start(cert, key, port, host, &error)) {
    std::fprintf(stderr, "devserver: %s\n", error.c_str());
    return 1;
  }
  std::printf("listening on https://%s:%d\n", host.c_str(), server.Port());
  if (!giftClientId.empty())
    std::printf("gift codes at https://%s:%d%s\n", host.c_str(), server.Port(), meowt::devserver::GiftCodeService::Path);
  std::fflush(stdout);
  int received = 0;
  sigwait(&stopSignals, &received);
  server.Stop();
  return 0;
}
