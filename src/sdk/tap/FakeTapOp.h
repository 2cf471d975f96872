#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "sdk/tap/TapTask.h"

namespace sdk {

// One task-returning operation of FakeTapPlatform: records every call with its arguments
// and decides how each call ends. A scripted outcome (queued with WillSucceed / WillFail,
// else the standing one set with AlwaysSucceed / AlwaysFail) completes the call at once or,
// with a delay, when the fake's clock has advanced that far; with no outcome the call stays
// pending until the test completes it, in any order, with Succeed / Fail.
template <class T>
class FakeTapOp {
public:
  // One recorded call.
  struct Call {
    std::vector<std::string> args;
    TapPromise<T> promise;
  };

  // Ends the next unscripted call with `value`, `delay` fake seconds after it is made.
  void WillSucceed(T value, double delay = 0) { m_Queued.push_back({std::move(value), std::nullopt, delay}); }
  // Ends the next unscripted call with `error`, `delay` fake seconds after it is made.
  void WillFail(TapError error, double delay = 0) { m_Queued.push_back({std::nullopt, std::move(error), delay}); }
  // Ends every call that finds no queued outcome with `value`.
  void AlwaysSucceed(T value, double delay = 0) { m_Standing = Outcome{std::move(value), std::nullopt, delay}; }
  // Ends every call that finds no queued outcome with `error`.
  void AlwaysFail(TapError error, double delay = 0) { m_Standing = Outcome{std::nullopt, std::move(error), delay}; }
  // Leaves later calls pending (drops the standing outcome and the queue).
  void Hold() {
    m_Standing.reset();
    m_Queued.clear();
  }

  // Every call so far, oldest first.
  const std::vector<Call>& Calls() const { return m_Calls; }
  // Number of calls so far.
  std::size_t CallCount() const { return m_Calls.size(); }
  // The arguments of call `index`.
  const std::vector<std::string>& Args(std::size_t index) const { return m_Calls.at(index).args; }
  // Number of calls not completed yet.
  std::size_t PendingCount() const {
    std::size_t n = 0;
    for (const Call& c : m_Calls) n += c.promise.GetTask().IsCompleted() ? 0 : 1;
    return n;
  }
  // Completes call `index` with `value`; false when it had completed already.
  bool Succeed(std::size_t index, T value) { return m_Calls.at(index).promise.Resolve(std::move(value)); }
  // Fails call `index` with `error`; false when it had completed already.
  bool Fail(std::size_t index, TapError error) { return m_Calls.at(index).promise.Fail(std::move(error)); }

  // Records a call made at fake time `now` and applies its outcome (FakeTapPlatform only).
  TapTask<T> Invoke(std::vector<std::string> args, double now) {
    m_Calls.push_back({std::move(args), TapPromise<T>()});
    std::optional<Outcome> outcome;
    if (!m_Queued.empty()) {
      outcome = std::move(m_Queued.front());
      m_Queued.pop_front();
    } else if (m_Standing) {
      outcome = m_Standing;
    }
    const std::size_t index = m_Calls.size() - 1;
    if (outcome) {
      if (outcome->delay <= 0)
        Apply(index, *outcome);
      else
        m_Delayed.push_back({index, now + outcome->delay, std::move(*outcome)});
    }
    return m_Calls.back().promise.GetTask();
  }
  // Completes the delayed calls due by fake time `now`, earliest first (FakeTapPlatform only).
  void Advance(double now) {
    for (;;) {
      auto next = m_Delayed.end();
      for (auto it = m_Delayed.begin(); it != m_Delayed.end(); ++it) {
        if (it->due <= now && (next == m_Delayed.end() || it->due < next->due)) next = it;
      }
      if (next == m_Delayed.end()) return;
      const Delayed d = std::move(*next);
      m_Delayed.erase(next);
      Apply(d.index, d.outcome);
    }
  }

private:
  struct Outcome {
    std::optional<T> value;
    std::optional<TapError> error;
    double delay = 0;
  };
  struct Delayed {
    std::size_t index;
    double due;
    Outcome outcome;
  };

  void Apply(std::size_t index, const Outcome& outcome) {
    if (outcome.error)
      m_Calls[index].promise.Fail(*outcome.error);
    else
      m_Calls[index].promise.Resolve(*outcome.value);
  }

  std::vector<Call> m_Calls;
  std::deque<Outcome> m_Queued;
  std::optional<Outcome> m_Standing;
  std::vector<Delayed> m_Delayed;
};

}  // namespace sdk
