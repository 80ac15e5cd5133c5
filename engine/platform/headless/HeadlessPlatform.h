// No window, no GPU, no sound: for tests, the level bot and benchmarks.
#pragma once

#include <vector>

#include "engine/core/Platform.h"

namespace engine {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(ScreenSize screen = {1280, 720}) : screen_(screen) {}
  bool PollEvents(Engine&) override { return true; }
  ScreenSize screen() const override { return screen_; }
  void SetScreen(ScreenSize s) { screen_ = s; }
  double Now() const override;
  // Links are never opened from a headless run; the engine has logged them.
  bool OpenUrl(const std::string&) override { return true; }

 private:
  ScreenSize screen_;
};

}  // namespace engine
