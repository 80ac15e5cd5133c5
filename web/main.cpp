// The web build's entry: the game's own definition, run on the browser's loop.
#include "engine/platform/web/WebRun.h"
#include "game/GameMain.h"

int main(int argc, char** argv) { return engine::RunWebGame(argc, argv, game::MakeGameDefinition()); }
