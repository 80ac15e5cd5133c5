// Seedable uniform random numbers. Our own generator (PCG32) so that a seed
// gives the same run on every platform and library.
#pragma once

#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform in [0, 1], both ends included.
  float Value();
  // Uniform in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform integer in [minInclusive, maxExclusive); min when the range is empty.
  int Range(int minInclusive, int maxExclusive);

  bool operator==(const Random& o) const { return state_ == o.state_ && inc_ == o.inc_; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace engine
