/*
 * Runs the engine in rounds: poll the platform, stop there while suspended, ask how many steps are
 * due, run them, then sync sound and draw one frame. Steps and frames are counted apart, as one
 * frame may follow several steps. Ending goes through the shared running_ flag, which the steps
 * and the work after a frame can clear; the round then finishes before the loop ends, except that
 * a false from PollEvents leaves at once.
 */
#include "engine/platform/DesktopLoop.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "engine/core/FixedStepClock.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {
namespace {

class DesktopLoop {
 public:
  DesktopLoop(Engine& engine, Platform& platform, ScriptPlayer* player, const DesktopLoopSettings& settings)
      : settings_(settings), o_(settings.options), engine_(engine), platform_(platform), player_(player),
        clock_(settings.fixedStep, platform.Now()) {}

  void Run() {
    while (running_) {
      if (!platform_.PollEvents(engine_)) break;
      if (AwayThisRound()) continue;
      const int steps = StepsDue();
      // Going back to the top polls events again before the next step, so input that came during
      // the sleep is in time for it.
      if (steps == 0) continue;
      RunSteps(steps);
      engine_.audio().Sync();
      platform_.Render(engine_);
      ++frames_;
      AfterFrame();
    }
  }

 private:
  // Away like a backgrounded phone app: no steps, no frames, little CPU.
  bool AwayThisRound() {
    if (platform_.suspended()) {
      // A negative value means not suspended, so the log gets one line for each absence, not one
      // for each 50 ms nap.
      if (suspendedAt_ < 0) {
        suspendedAt_ = platform_.Now();
        Log::Info("suspended at step " + std::to_string(engine_.time().frameCount));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      // Restarting the clock after each nap keeps the time away from being owed as a burst of
      // steps on return.
      clock_.Reset(platform_.Now());
      return true;
    }
    if (suspendedAt_ >= 0) {
      char line[96];
      std::snprintf(line, sizeof line, "resumed at step %lld after %.1f s away",
                    static_cast<long long>(engine_.time().frameCount), platform_.Now() - suspendedAt_);
      Log::Info(line);
      suspendedAt_ = -1;
    }
    return false;
  }

  // The steps to run now; 0 after waiting for the next one.
  int StepsDue() {
    // Neither reads the clock nor sleeps, so such a run goes as fast as its steps and frames
    // allow.
    if (settings_.fixedStepping) return 1;
    int steps = clock_.Advance(platform_.Now()).steps;
    if (steps == 0 && frames_ == 0) steps = 1;  // the first frame is drawn at once, not after a wait
    // A sleep may last longer than asked, so only nine tenths of the gap is slept: with 10 ms
    // left, 9 ms now, and the next round deals with the remaining 1 ms.
    if (steps == 0)
      std::this_thread::sleep_for(std::chrono::microseconds(static_cast<int>(clock_.UntilNextStep() * 1e6 * 0.9)));
    return steps;
  }

  void RunSteps(int steps) {
    for (int s = 0; s < steps && running_; ++s) {
      if (player_) player_->Advance(engine_);
      engine_.Step();
      // Checked after each step, not each frame: a key counts as down for one step, and a later
      // step in the same batch would hide it.
      if (o_.dev && engine_.input().GetKeyDown(Key::F12)) devScreenshotWanted_ = true;
      if (engine_.quitRequested() || UntilReached()) running_ = false;
    }
  }

  bool UntilReached() {
    if (o_.until.empty()) return false;
    if (o_.until == "scene-change") {
      // The scene to compare with is the one active after the first step. A scene that is only
      // pending already counts as a change.
      if (firstScene_ < 0) firstScene_ = engine_.activeSceneIndex();
      return engine_.activeSceneIndex() != firstScene_ || engine_.pendingSceneIndex() >= 0;
    }
    return engine_.HasRaised(o_.until);
  }

  void AfterFrame() {
    // The icon waits for the first frame: decoding it is time the player would wait.
    if (frames_ == 1 && !settings_.iconFile.empty()) SetSdlWindowIcon(platform_, settings_.iconFile);
    UpdateFrameStats();
    if (devScreenshotWanted_) SaveDevScreenshot();
    // With 30, frames 30, 60, 90 and so on are saved. The test for above 0 also guards the
    // remainder against division by zero.
    if (o_.screenshotEvery > 0 && frames_ % o_.screenshotEvery == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "/frame%06lld.png", static_cast<long long>(frames_));
      platform_.SaveScreenshot(o_.screenshotDir + name);
    }
    if (o_.frames && frames_ >= *o_.frames) running_ = false;
    // A given frame count overrides the script's end, and with a window the loop stays open after
    // the script is done.
    if (!o_.frames && player_ && player_->finished() && o_.headless) running_ = false;
  }

  void UpdateFrameStats() {
    const double now = platform_.Now();
    Engine::FrameStats& stats = engine_.frameStats();
    if (lastPresent_ > 0) {
      stats.frameMs = (now - lastPresent_) * 1000;
      const double fps = stats.frameMs > 0 ? 1000 / stats.frameMs : 0;
      // A running average: at 60 fps, one frame of 100 ms (10 fps) brings it to 55. The first
      // value is taken as it is.
      stats.fps = stats.fps > 0 ? stats.fps * 0.9 + fps * 0.1 : fps;
    }
    stats.drawCalls = platform_.lastDrawCalls();
    lastPresent_ = now;
  }

  // Developers' screenshot key: a picture named by the time, in the save folder.
  void SaveDevScreenshot() {
    devScreenshotWanted_ = false;
    const std::time_t t = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&t));
    char name[64];
    // The counter keeps two pictures taken within the same second apart.
    std::snprintf(name, sizeof name, "screenshot-%s-%d.png", stamp, ++devScreenshots_);
    platform_.SaveScreenshot(settings_.saveDir + name);
  }

  const DesktopLoopSettings& settings_;
  const Options& o_;
  Engine& engine_;
  Platform& platform_;
  // May be null, when no script is played.
  ScriptPlayer* player_;
  FixedStepClock clock_;
  int64_t frames_ = 0;
  double lastPresent_ = 0;
  double suspendedAt_ = -1;
  int devScreenshots_ = 0;
  bool devScreenshotWanted_ = false;
  bool running_ = true;
  int firstScene_ = -1;
};

}  // namespace

// settings is kept by reference, so it and the options it refers to must live until this returns.
void RunDesktopLoop(Engine& engine, Platform& platform, ScriptPlayer* player, const DesktopLoopSettings& settings) {
  DesktopLoop(engine, platform, player, settings).Run();
}

}  // namespace engine
