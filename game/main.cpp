/*
 * Starts the game by handing its definition to the engine.
 */
#include "game/GameMain.h"

int main(int argc, char** argv) { return engine::RunGame(argc, argv, game::MakeGameDefinition()); }
