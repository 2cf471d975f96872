// Frame cost while the server clock makes its attempts against sources that never answer:
// the attempts must run beside the frames, never inside them.
//
//   silent:  six loopback ports that take the connection and never answer (each attempt
//            waits out its 1 s time-out on the worker thread)
//   refused: six loopback ports with nothing listening (an attempt ends, and the next starts,
//            about every frame; the cycle restarts when all 18 have failed)
//
// Each iteration is one frame (World::Tick); a 1 ms pause between frames stands in for the
// rest of a real frame. Counters: attempts made, and the slowest and 99th-percentile frame.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/http/HttpClient.h"
#include "engine/http/NetworkStatus.h"
#include "platform/config/AppConfig.h"
#include "platform/time/TimeCenter.h"

namespace {

// A loopback TCP port; with `listening` the kernel accepts connections that nobody serves.
class LoopbackPort {
public:
  explicit LoopbackPort(bool listening) {
    m_Socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_Socket, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    if (listening) {
      ::listen(m_Socket, 64);
    } else {
      ::close(m_Socket);
      m_Socket = -1;
    }
  }
  ~LoopbackPort() {
    if (m_Socket >= 0) ::close(m_Socket);
  }
  LoopbackPort(const LoopbackPort&) = delete;
  LoopbackPort& operator=(const LoopbackPort&) = delete;
  int Port() const { return m_Port; }

private:
  int m_Socket = -1;
  int m_Port = 0;
};

void BM_FrameWhileTimeAttemptsRun(benchmark::State& state, bool silent) {
  engine::Log::SetStderrEnabled(false);
  engine::World::Get().Reset();
  engine::Time::Reset();
  engine::SystemClock clock;
  engine::Time::SetClock(&clock);
  engine::NetworkStatus::SetProvider([] { return engine::NetworkReachability::ReachableViaLocalAreaNetwork; });

  std::vector<std::unique_ptr<LoopbackPort>> ports;
  meowt::AppConfig config;
  for (int i = 0; i < 6; ++i) {
    ports.push_back(std::make_unique<LoopbackPort>(silent));
    config.timeSources.push_back("https://127.0.0.1:" + std::to_string(ports.back()->Port()) + "/");
  }
  config.timeRequestTimeOutSeconds = 1;
  meowt::AppConfig::Set(config);

  meowt::TimeCenter& center = meowt::TimeCenter::Instance();
  const std::uint64_t sentBefore = engine::HttpClient::Shared().GetSentCount();
  center.Init();
  std::vector<double> frameMs;
  frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine::Time::BeginFrame();
    engine::World::Get().Tick();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    frameMs.push_back(seconds * 1000.0);
    if (!center.IsRequesting()) center.Init();  // all sources failed: keep the attempts going
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["attempts"] = static_cast<double>(engine::HttpClient::Shared().GetSentCount() - sentBefore);
  state.counters["p99_ms"] = frameMs.empty() ? 0 : frameMs[frameMs.size() * 99 / 100];
  state.counters["max_ms"] = frameMs.empty() ? 0 : frameMs.back();

  engine::World::Get().Reset();
  engine::HttpClient::Shared().Shutdown();
  engine::Time::SetClock(nullptr);
  engine::Time::Reset();
  engine::NetworkStatus::SetProvider(nullptr);
  meowt::AppConfig::Set(meowt::AppConfig{});
}

BENCHMARK_CAPTURE(BM_FrameWhileTimeAttemptsRun, silent, true)->UseManualTime()->Iterations(2500)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameWhileTimeAttemptsRun, refused, false)->UseManualTime()->Iterations(2500)->Unit(benchmark::kMicrosecond);

}  // namespace
