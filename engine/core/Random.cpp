/*
 * Produces repeatable random numbers from 64 bits of state and a fixed increment. Seed sets both,
 * and the float and integer draws each advance the state through NextU32, so the order of calls
 * decides the results.
 */
#include "engine/core/Random.h"

namespace engine {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::Value() {
  // 24 bits give every float in [0, 1] on an even grid, 1 included.
  return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps the integers exactly uniform.
  uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // For span 10 the limit is 4294967290, a multiple of 10; the few draws above it are retried.
  uint32_t r;
  do {
    r = NextU32();
  } while (r >= limit);
  return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

}  // namespace engine
