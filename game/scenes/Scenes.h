// The authored scenes, registered in the order the game loads them by index
// (game/frontend/SceneIndices.h); then scenes no other scene loads.
#pragma once

#include "engine/core/Engine.h"
#include "engine/platform/Options.h"
#include "game/frontend/SceneIndices.h"

namespace game {

// The player's master volume (0-1), set under the pause menu; a key of our
// own beside the saved data's.
constexpr const char* kMasterVolumeKey = "vandro.audio.masterVolume";

// Registers the scenes and the state their snapshots carry, and applies the
// stored master volume: what the game, its tests and the level bot all
// start from.
void RegisterScenes(engine::Engine& engine, const engine::Options& options);
// The command line the game was started with.
const engine::Options& GameOptions();

// The menu: main screen, level grid, skater chooser, options and help.
void BuildMenuScene(engine::Engine& engine);
void BuildGameScene(engine::Engine& engine);
void BuildCutScene(engine::Engine& engine);
// The start scene: splash, studio logo and its skater, then the menu.
void BuildStartScene(engine::Engine& engine);
// The credits, opened by the menu's about button.
void BuildCreditsScene(engine::Engine& engine);
// The developers' overlay (--dev): frame figures and the run's state, over every scene.
void AddDevOverlay(engine::Engine& engine);
// The level editor (`--editor`); no other scene loads it. Registering it
// also gives the editor the way to play its map in the game scene.
void RegisterEditorScene(engine::Engine& engine);
void BuildEditorScene(engine::Engine& engine);
// The engine showcase.
void BuildDemoScene(engine::Engine& engine);

}  // namespace game
