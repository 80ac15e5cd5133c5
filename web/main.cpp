// The web build's entry: the game's own definition, run on the browser's loop.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/web/WebRun.h"
#include "game/GameMain.h"
#include "game/frontend/MenuScript.h"
#include "game/state/GlobalSettings.h"

namespace {

using GS = game::GlobalSettings;

std::string SkaterSheet(int skater) { return "SkaterFrames/SkaterFrames_" + std::to_string(skater) + "_HD.png"; }

// The pictures of the location a level is in ("location3_": its background,
// midground and tiles); every location's for a level past the last.
std::string LocationFiles(int level) {
  const int location = GS::GetLocationNumber(std::max(level, 1));  // level 0 plays as 1 (LevelSetup)
  return location ? "location" + std::to_string(location) + "_" : "location";
}

// The first download holds what the start scene shows, the level texts and
// the game's interface; the menu's pictures, the sounds, the ghosts, the skater sheets,
// the locations', the editor's and the cut scene's pictures stay out of it
// (web/build.sh).
// A scene waits for the ones it loads, and the ones the player will
// probably want next come in the background.
engine::WebAssetPlan AssetPlan() {
  engine::WebAssetPlan plan;
  plan.sceneNeeds = [](engine::Engine& e, int scene) -> std::vector<std::string> {
    const std::string& name = e.SceneName(scene);
    // Every scene but the start scene plays sounds.
    if (name == "SceneStart") return {};
    // The level grid shows which levels have a ghost to watch.
    if (name == "SceneMenu") return {"Menu/", "MORE_GAMES_POSTER.png", "Sounds/", "Ghosts/"};
    if (name == "SceneGame") {
      // The chosen skater, or the first in a game of SKATE (SkaterControl).
      // A game of SKATE picks its round's location as the scene starts, so
      // it waits for them all. The pause menu's volume bar is the menu's.
      if (GS::gameOfSkateMode) return {"Menu/", "Sounds/", SkaterSheet(0), "location"};
      // Every location picture comes from the level's own location.
      return {"Menu/", "Sounds/", "Ghosts/", SkaterSheet(GS::currentSkaterNumber),
              LocationFiles(GS::levelSelectMode ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber)};
    }
    if (name == "SceneCutScene") return {"Menu/", "Sounds/", "CutScene/"};
    if (name == "SceneCredits") return {"Start/credits_background.png", "Sounds/"};
    if (name == "SceneEditor") return {"location", "Editor/", "Sounds/"};
    return {"Sounds/"};
  };
  plan.prefetch = [](engine::Engine& e) -> std::vector<std::string> {
    // The start scene (and the first frame, before any scene) comes before
    // the saved progress is read: the menu, then the first skater and level
    // 1's location.
    if (e.activeSceneIndex() < 0 || e.activeSceneName() == "SceneStart")
      return {"Menu/", "MORE_GAMES_POSTER.png", "Sounds/", "Ghosts/", SkaterSheet(0), LocationFiles(1)};
    // Then the chosen skater and the first one, whom a game of SKATE and
    // the house ads show; where the career stands and the furthest level
    // unlocked; the cut scene (a career opens with it).
    return {SkaterSheet(GS::currentSkaterNumber), SkaterSheet(0), LocationFiles(GS::currentLevelNumber),
            LocationFiles(GS::numberOfLevelsUnlocked), "CutScene/"};
  };
  return plan;
}

}  // namespace

int main(int argc, char** argv) {
  engine::GameDefinition game = game::MakeGameDefinition();
  // The page's report also names the menu's screen, which shows no text
  // label of its own, so the test can wait for each screen it taps through.
  game.report = [gameReport = game.report](engine::Engine& e, engine::RunReport& r) {
    if (gameReport) gameReport(e, r);
    if (const auto* menu = e.FindBehaviour<game::MenuScript>()) r.Add("menuMode", menu->CurrentMenuMode());
  };
  return engine::RunWebGame(argc, argv, game, AssetPlan());
}
