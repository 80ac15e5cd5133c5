// The developers' overlay (--dev in a window): frame rate, frame time and
// draw calls, the scene, and in a run the game state, move type, current
// trick and the cell under the skater's feet. It lives outside every scene,
// under a camera of its own parked far from anything a scene shows.
#include <cstdio>

#include "game/run/SkaterControl.h"
#include "game/scenes/Scenes.h"

namespace game {

using namespace engine;

namespace {

constexpr float kParkX = 50000;  // far from every scene's cameras
constexpr float kViewHalfHeight = 20;
constexpr float kLineHeight = 1.1f;

const char* GameStateName(int s) {
  switch (s) {
    case SkaterControl::GAME_STATE_READY: return "READY";
    case SkaterControl::GAME_STATE_PLAYING: return "PLAYING";
    case SkaterControl::GAME_STATE_LEVEL_FINISHED: return "LEVEL_FINISHED";
    case SkaterControl::GAME_STATE_GAME_OVER: return "GAME_OVER";
    default: return "?";
  }
}

const char* MoveTypeName(int m) {
  switch (m) {
    case SkaterControl::MOVE_NONE: return "NONE";
    case SkaterControl::MOVE_FALLING: return "FALLING";
    case SkaterControl::MOVE_JUMPING: return "JUMPING";
    case SkaterControl::MOVE_GRINDING: return "GRINDING";
    case SkaterControl::MOVE_SLAMMING: return "SLAMMING";
    case SkaterControl::MOVE_ROLLING: return "ROLLING";
    default: return "?";
  }
}

class DevOverlay : public BehaviourOf<DevOverlay> {
 public:
  ObjectId camera, label;

  // The frame rate stays live over a held scene (an ad's card).
  bool RunsWhileSceneHeld() const override { return true; }
  void Update() override {
    const ScreenSize screen = engine().screen();
    const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
    // Top middle, clear of the HUD's corners.
    world().SetPosition(label, {kParkX - kViewHalfHeight * aspect * 0.45f, kViewHalfHeight - 0.5f, 0});
    world().Get(label).text->text = Describe();
  }

 private:
  std::string Describe() {
    const Engine::FrameStats& f = engine().frameStats();
    char line[160];
    std::snprintf(line, sizeof line, "%.0f fps  %.1f ms  %d draw calls\n%s", f.fps, f.frameMs, f.drawCalls,
                  engine().activeSceneName().c_str());
    std::string text = line;
    if (SkaterControl* c = engine().FindBehaviour<SkaterControl>()) {
      const Vec2 cell = c->GetCurrentTileIndex();
      const bool trickKnown =
          c->View().tricks.currentTrick >= 0 && c->View().tricks.currentTrick < SkaterControl::numberOfTricks;
      std::snprintf(
          line, sizeof line, "\nstate %s  move %s\ntrick %s  foot cell %d,%d  speed %.1f",
          GameStateName(c->View().run.currentGameState), MoveTypeName(c->View().motion.currentMoveType),
          trickKnown && !c->View().tricks.trickDescriptions[static_cast<size_t>(c->View().tricks.currentTrick)].empty()
              ? c->View().tricks.trickDescriptions[static_cast<size_t>(c->View().tricks.currentTrick)].c_str()
              : "-",
          static_cast<int>(cell.x), static_cast<int>(cell.y), c->View().motion.moveVector.x);
      text += line;
    }
    if (engine().time().timeScale != 1) {
      std::snprintf(line, sizeof line, "\ntime scale %.1f (O slower, P faster)", engine().time().timeScale);
      text += line;
    }
    return text;
  }
};

}  // namespace

void AddDevOverlay(Engine& e) {
  World& w = e.world();
  ObjectId cam = w.Create("devOverlayCamera");
  w.Get(cam).localPosition = {kParkX, 0, -10};
  Camera c;
  c.orthographicSize = kViewHalfHeight;
  c.nearClip = 0.3f;
  c.farClip = 20;
  c.depth = 1000;  // over every scene camera
  c.clear = CameraClear::Nothing;
  w.Get(cam).camera = c;
  ObjectId label = w.Create("devOverlayText");
  TextLabel t;
  t.characterSize = kLineHeight;
  t.anchor = TextAnchor::UpperLeft;
  t.alignment = TextAlignment::Left;
  t.color = {1, 1, 0.6f, 1};
  t.outlineWidth = 0.12f;
  t.outlineColor = {0, 0, 0, 1};
  w.Get(label).text = t;
  e.DontDestroyOnLoad(cam);
  e.DontDestroyOnLoad(label);
  auto& overlay = e.AddBehaviour<DevOverlay>(label);
  overlay.camera = cam;
  overlay.label = label;
}

}  // namespace game
