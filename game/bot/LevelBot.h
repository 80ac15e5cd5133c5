// The level bot: proves that a level can be finished by searching player
// input through the real game scene, headless, and judges whether a player
// can do it: from the start and from every checkpoint, all five tokens in
// one run, and every press needed with room of at least eight frames.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Options.h"
#include "game/bot/BotRun.h"
#include "game/bot/BotSearch.h"

namespace engine {
class Engine;
}

namespace game::bot {

struct SolveRequest {
  RunSetup setup;
  std::string name;        // "level 12", the map file, ...
  int windowNeeded = 8;    // frames a needed press must have to be fair
  int windowCap = 30;      // frames counted on each side of a press
  Limits limits;
  bool checkpoints = true;  // also solve from every checkpoint
  bool bestScore = true;    // look for a higher score once a run is known
};

struct InputReport {
  TimedPress input;
  int column = 0;       // the foot column when the finger goes down
  int window = 0;       // consecutive frames, this one among them, at which the press works
  int earliest = 0, latest = 0;  // the frames of that window
  std::string purpose;  // what the run meets without it
};

struct CheckpointReport {
  int column = 0, row = 0;
  bool finished = false;
  bool proved = false;  // with finished false: no run exists
  int frames = 0;
  int minWindow = 0;
  std::vector<InputReport> inputs;
  std::string problem;
};

struct SolveReport {
  std::string name, mode, scheme;
  bool built = false;     // the level could be loaded
  bool skate = false;
  bool finished = false;  // a run reaches the finish (Game of SKATE: lands a scoring combo)
  bool proved = false;    // with finished false: the search tried every state
  int frames = 0;         // steps of the written script, to the scene's finish
  int goalFrame = 0;      // the step that reached the finish or the landing
  std::vector<InputReport> inputs;
  int slams = 0;          // slams in the run written
  size_t slamsSearched = 0;
  int tokens = 0, tokensInLevel = 0;
  std::vector<int> unreachableTokens;  // indices into tokenCells
  std::vector<engine::Vec2> tokenCells;
  bool tokenSearchGaveUp = false;  // a token search ran out of states rather than runs
  double score = 0, bestScore = 0;
  std::vector<CheckpointReport> checkpoints;
  bool verified = false;  // the script replayed through the script player reaches the goal
  bool anySeed = true;    // the automatic scheme's random tricks do not matter to the run
  bool fair = false;
  std::vector<std::string> problems;  // why it is not fair
  size_t states = 0;
  double seconds = 0;
  std::string script;
  std::string replayCommand;
};

SolveReport SolveLevel(const SolveRequest& request);
// One line of JSON.
std::string ReportJson(const SolveReport& report);

// The command-line face: --solve N, --solve-map FILE, --solve-scheme,
// --solve-script FILE, --solve-out FILE.
void AddLevelBotFlags(std::vector<engine::ExtraFlag>& flags);
bool LevelBotRequested();
// Solves what the flags ask for; returns the exit code (0 fair, 1 unfair or unfinished, 2 bad request).
int RunLevelBot(engine::Engine& engine);

}  // namespace game::bot
