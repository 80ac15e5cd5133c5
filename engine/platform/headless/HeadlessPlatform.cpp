/*
 * Reads a steady clock in seconds, so wall-clock changes cannot disturb frame timing.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <chrono>

namespace engine {

double HeadlessPlatform::Now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace engine
