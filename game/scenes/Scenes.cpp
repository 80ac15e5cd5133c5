/*
 * Keeps the start options and sets an engine up for the game: snapshot state first, then the
 * scenes by name, then the stored volume.
 */
#include "game/scenes/Scenes.h"

#include <algorithm>

#include "game/services/AdsManager.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

namespace game {

namespace {
// A copy, holding defaults until RegisterScenes runs.
engine::Options gOptions;
}

const engine::Options& GameOptions() { return gOptions; }

void RegisterScenes(engine::Engine& engine, const engine::Options& options) {
  gOptions = options;
  // Snapshots of a run carry the process-wide state it reads and writes.
  GlobalSettings::RegisterSnapshotState(engine);
  AdsManager::RegisterSnapshotState(engine);
  Tile::RegisterSnapshotState(engine);
  engine.RegisterScene("SceneStart", BuildStartScene);
  engine.RegisterScene("SceneMenu", BuildMenuScene);
  engine.RegisterScene("SceneGame", BuildGameScene);
  engine.RegisterScene("SceneCutScene", BuildCutScene);
  engine.RegisterScene("SceneDemo", BuildDemoScene);
  engine.RegisterScene("SceneCredits", BuildCreditsScene);
  RegisterEditorScene(engine);
  if (options.dev && !options.headless) AddDevOverlay(engine);
  // With nothing stored the volume is full; a stored value outside 0 to 1 is pulled in, so 1.7
  // becomes 1.
  engine.audio().SetMasterVolume(std::clamp(engine.store().GetFloat(kMasterVolumeKey, 1), 0.0f, 1.0f));
}

}  // namespace game
