// Playing the map being edited: the editor dumps it, and the game scene
// rides DUMP.TXT the way `--map DUMP.TXT` does, then comes back to the
// editor when the run ends or Escape (Back) is pressed.
//
// A run from the editor must leave the player's progress alone: no unlock,
// best score, play count or achievement of it may reach the save file. For
// the run the engine's store is swapped for an in-memory copy and the
// global state is kept aside; both are put back on the way out. None of
// this is saved data.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/editor/EditorMap.h"

namespace engine {
class Engine;
}

namespace game {

// What `vandro --editor [--level N] [--new]` asked for.
struct EditorRequest {
  int level = 0;        // 0: the editor's own default level
  bool newMap = false;  // the starter map instead of a stored level
};
EditorRequest& EditorStartRequest();

// The editor as it was when a run started, so it reopens just so.
struct EditorSession {
  EditorMapGrid map;
  engine::Vec3 cameraPosition;
  int selectedTileType = 2;
  int savedMapNumber = 2;
  bool useSavedMap = true;
  int locationNumber = 3;
  std::string mapTitle;    // the status line's name of the map
  std::string runSummary;  // filled on the way back: how the run ended
};

// A run of the map being edited: the dump, ridden in level select as
// `--map` rides a file, with the target score and messages of a level.
struct EditorRun {
  int level = 1;
  std::string mapFile;
  int location = 0;  // 0: the level's own
};

// How the editor reaches the game, handed over when the editor scene is
// registered: `start` sets the run up and loads the game scene; `finish`
// forgets the run's request once the editor is back.
struct EditorGameLink {
  std::function<void(engine::Engine&, const EditorRun&)> start;
  std::function<void()> finish;
};

class EditorPlay {
 public:
  EditorPlay() = delete;

  // Returns the link it replaces.
  static EditorGameLink Connect(EditorGameLink link) { return std::exchange(link_, std::move(link)); }

  // A run from the editor is under way.
  static bool Active() { return active_; }
  // Keeps the session, swaps in the in-memory store and starts the game
  // scene on the dump file, as `--map` does. The dump must be written.
  // Without a connected game it logs an error and leaves everything as it was.
  static void Begin(engine::Engine& engine, EditorSession session, const std::string& dumpFile);
  // Puts the store and the global state back and loads the editor scene.
  static void End(engine::Engine& engine, const std::string& summary);
  // The session of a run that has just ended, once.
  static std::optional<EditorSession> TakeReturningSession();

 private:
  static inline bool active_ = false;
  static inline EditorGameLink link_;
};

// Watches the game scene during a run from the editor; added last to the
// scene so it sees what the controller did in the same step.
class EditorReturn : public engine::BehaviourOf<EditorReturn> {
 public:
  void Update() override;

 private:
  float gameOverTime_ = 0;
};

// The hook the game scene calls when it is built.
void AddEditorReturn(engine::Engine& engine);

}  // namespace game
