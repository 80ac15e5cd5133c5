// The game as the engine runs it, whichever tool the program then picks:
// its name, version and save folder, its scenes and the state their
// snapshots carry, the events that end `--until`, and the figures of a
// run's report. The program adds its command line and tools
// (game/GameMain.cpp).
#pragma once

#include "engine/platform/Run.h"

namespace game {

engine::GameDefinition BaseGameDefinition();

// The figures of the run report: the skater's motion, the mode's score,
// lives, tokens and slams, what a finished level scored, the HUD's texts.
void ReportRun(engine::Engine& engine, engine::RunReport& report);

}  // namespace game
