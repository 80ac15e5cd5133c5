// The search of player input: from a state of a run, roll on without input
// until the run fails (a slam, a token passed by, the time limit), then go
// back and try each press at every earlier frame where it could matter,
// latest first, depth first, never twice from a state already seen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/bot/BotRun.h"

namespace game::bot {

struct Goal {
  // Level tokens (indices into LevelFacts::tokens) a finishing run must collect.
  uint32_t requiredTokens = 0;
  // The Game of SKATE: success is an attempt that lands a scoring combo.
  bool skate = false;
  // Do not stop at the first success: keep searching for a higher score.
  bool collect = false;
  // Swipes in the search (manual scheme).
  bool swipes = false;
  // Above 0: a first pass that takes a press only where it works at this many
  // frames in a row (judged up to the next steady ground), tried from the
  // middle of those frames, so the run found leaves a player room.
  int robust = 0;
};

struct Limits {
  size_t maxStates = 1000000;  // distinct states before the search gives up
  int frameLimit = 0;          // a run longer than this fails; 0: from the map width
};

// Why and where the furthest failing run ended.
struct Failure {
  enum class Cause { None, Slam, Hazard, OutOfMap, Fall, TokenMissed, TimeLimit, Broken } cause = Cause::None;
  int frame = 0;
  float x = 0;
  int column = 0, row = 0;         // the foot cell when it failed
  int code = 0;                    // the map code there
  int groundColumn = -1, groundRow = 0;  // the last cell stood or ground on before it
  int token = -1;                  // the token missed
};

struct SearchResult {
  bool found = false;
  bool exhausted = false;  // every state was tried: no run of the goal exists from here
  std::vector<TimedPress> inputs;  // the whole run from the level start
  int finishFrame = 0;     // the step that reached the goal
  double score = 0;
  int tokens = 0;
  uint32_t tokenMask = 0;
  size_t states = 0;
  size_t slams = 0;        // failing runs that ended in a slam
  Failure furthest;
  uint32_t bestTokenPrefix = 0;  // the most required tokens, in column order, any run collected
  // collect: the best run found.
  double bestScore = -1;
};

// Searches from the run's present state; `prefix` holds the presses that led
// there (kept in the result). The run's state afterwards is undefined.
SearchResult Search(BotRun& run, const std::vector<TimedPress>& prefix, const Goal& goal, const Limits& limits);

// Replays presses from the run's present state (whose presses are all done)
// until the goal is reached or fails; `stop` may end the replay early with
// success (a state known to lead on to the goal).
struct ReplayOutcome {
  bool reached = false;
  int frame = 0;
  double score = 0;
  int tokens = 0;
  uint32_t tokenMask = 0;
  Failure failure;
};
ReplayOutcome Replay(BotRun& run, const std::vector<TimedPress>& inputs, const Goal& goal, int frameLimit,
                     const std::function<bool(const Observation&)>& stop = {});

// How a state ends a run for the goal: 1 reached, -1 failed, 0 goes on.
int Judge(BotRun& run, const Observation& o, const Goal& goal, int frameLimit, Failure* failure);

int DefaultFrameLimit(BotRun& run);

}  // namespace game::bot
