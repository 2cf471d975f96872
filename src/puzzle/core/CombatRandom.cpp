/*
 * Spreads one seed over four state words and draws bits and ranges from them; each Next call
 * advances the state, so results depend on call order.
 */
#include "puzzle/core/CombatRandom.h"

namespace meowt {

namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// SplitMix advances the local seed on each call and maps distinct inputs to distinct outputs, so
// the state is never all zero, where xoshiro would stick.
CombatRandom::CombatRandom(uint64_t seed) {
  for (uint64_t& s : m_State) s = SplitMix(seed);
}

uint64_t CombatRandom::Next() {
  const uint64_t result = Rotl(m_State[1] * 5, 7) * 9;
  const uint64_t t = m_State[1] << 17;
  m_State[2] ^= m_State[0];
  m_State[3] ^= m_State[1];
  m_State[1] ^= m_State[2];
  m_State[0] ^= m_State[3];
  m_State[2] ^= t;
  m_State[3] = Rotl(m_State[3], 45);
  return result;
}

int CombatRandom::Range(int lo, int hi) {
  // An empty range leaves the stream where it was.
  if (hi <= lo) return lo;
  const uint64_t span = static_cast<uint64_t>(int64_t{hi} - lo);
  // Rejection keeps every value equally likely (no modulo bias).
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v = Next();
  while (v >= limit) v = Next();
  return static_cast<int>(int64_t{lo} + static_cast<int64_t>(v % span));
}

}  // namespace meowt
