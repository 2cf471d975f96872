#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/TestCertificates.h"
#include "engine/http/HttpClient.h"
#include "support/EngineTest.h"

namespace meowt::test {

// An EngineTest with a local HTTPS dev server whose fresh test CA the shared HTTP client
// trusts. Frames are pumped against the wall clock, since the answers come from real sockets.
class HttpTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    m_Folder = std::filesystem::path(::testing::TempDir()) /
               ("meowt-http-" + std::to_string(::getpid()) + "-" + std::to_string(std::hash<std::string>{}(name)));
    std::string error;
    auto certs = devserver::MakeTestCertificates(m_Folder / "trusted", &error);
    ASSERT_TRUE(certs) << error;
    m_Certs = *certs;
    engine::HttpClient::Shared().SetCaBundle(m_Certs.caFile);
    ASSERT_TRUE(m_Server.Start(m_Certs.certFile, m_Certs.keyFile, 0, "127.0.0.1", &error)) << error;
  }

  void TearDown() override {
    EngineTest::TearDown();
    // Clients first: closing their connections lets the server stop without waiting.
    engine::HttpClient::Shared().Shutdown();
    engine::HttpClient::Shared().SetCaBundle("");
    m_Server.Stop();
    std::error_code ec;
    std::filesystem::remove_all(m_Folder, ec);
  }

  // Runs frames until `done` holds or `wallSeconds` of real time pass; returns whether it
  // held. Each frame moves the engine clock by `engineStep` seconds, or by the real time
  // that passed when `engineStep` is negative.
  bool PumpUntil(const std::function<bool()>& done, double wallSeconds = 5.0, double engineStep = -1.0) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (!done()) {
      if (std::chrono::duration<double>(Clock::now() - start).count() > wallSeconds) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      const auto now = Clock::now();
      Step(1, engineStep >= 0 ? engineStep : std::chrono::duration<double>(now - last).count());
      last = now;
    }
    return true;
  }
  // Runs frames for `wallSeconds` of real time.
  void PumpFor(double wallSeconds, double engineStep = -1.0) {
    PumpUntil([] { return false; }, wallSeconds, engineStep);
  }

  std::filesystem::path m_Folder;
  devserver::TestCertificates m_Certs;
  devserver::DevServer m_Server;
};

}  // namespace meowt::test
