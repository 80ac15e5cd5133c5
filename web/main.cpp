// The web build's entry: the game's own definition, run on the browser's loop.
#include "engine/platform/web/WebRun.h"
#include "game/GameMain.h"
#include "game/frontend/MenuScript.h"

int main(int argc, char** argv) {
  engine::GameDefinition game = game::MakeGameDefinition();
  // The page's report also names the menu's screen, which shows no text
  // label of its own, so the test can wait for each screen it taps through.
  game.report = [gameReport = game.report](engine::Engine& e, engine::RunReport& r) {
    if (gameReport) gameReport(e, r);
    if (const auto* menu = e.FindBehaviour<game::MenuScript>()) r.Add("menuMode", menu->CurrentMenuMode());
  };
  return engine::RunWebGame(argc, argv, game);
}
