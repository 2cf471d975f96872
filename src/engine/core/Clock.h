#pragma once

#include <chrono>

namespace engine {

// A source of the current time in seconds since an arbitrary start. The frame loop reads
// it once per frame; tests and headless runs inject a ManualClock so runs are deterministic.
class IClock {
public:
  virtual ~IClock() = default;
  // Seconds since the clock's start.
  virtual double Now() const = 0;
};

// The real monotonic clock.
class SystemClock final : public IClock {
public:
  SystemClock() : m_Start(std::chrono::steady_clock::now()) {}
  double Now() const override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count(); }

private:
  std::chrono::steady_clock::time_point m_Start;
};

// A clock that moves only when told to (fixed steps in tests and --headless).
class ManualClock final : public IClock {
public:
  double Now() const override { return m_Now; }
  // Moves the clock forward by `seconds`.
  void Advance(double seconds) { m_Now += seconds; }

private:
  double m_Now = 0;
};

}  // namespace engine
