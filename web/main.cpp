// The web build's entry: the game's own definition, run on the browser's loop.
#include <string>
#include <vector>

#include "engine/platform/web/WebRun.h"
#include "game/GameMain.h"
#include "game/frontend/MenuScript.h"
#include "game/state/GlobalSettings.h"

namespace {

using GS = game::GlobalSettings;

std::string SkaterSheet(int skater) { return "SkaterFrames/SkaterFrames_" + std::to_string(skater) + "_HD.png"; }

// The first download leaves out the skater sheets and the cut scene's
// pictures (web/build.sh): a scene waits for the ones it loads, and the
// ones the player will probably want next come in the background.
engine::WebAssetPlan AssetPlan() {
  engine::WebAssetPlan plan;
  plan.sceneNeeds = [](engine::Engine& e, int scene) -> std::vector<std::string> {
    const std::string& name = e.SceneName(scene);
    // The game scene rides the chosen skater, or the first in a game of SKATE (SkaterControl).
    if (name == "SceneGame") return {SkaterSheet(GS::gameOfSkateMode ? 0 : GS::currentSkaterNumber)};
    if (name == "SceneCutScene") return {"CutScene/"};
    return {};
  };
  plan.prefetch = [](engine::Engine& e) -> std::vector<std::string> {
    // The chosen skater, and the first one, whom a game of SKATE and the
    // house ads show; the cut scene once the menu is up (a career opens with it).
    // The start scene (and the first frame, before any scene) comes before
    // the saved choice is read.
    if (e.activeSceneIndex() < 0 || e.activeSceneName() == "SceneStart") return {SkaterSheet(0)};
    return {SkaterSheet(GS::currentSkaterNumber), SkaterSheet(0), "CutScene/"};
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
