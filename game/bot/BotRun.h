// The level bot's view of one headless run of the real game scene: the
// engine at its fixed step, presses fed exactly as a script feeds them, and
// what the search reads back from the scene after every step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Script.h"
#include "game/scenes/DirectStart.h"

namespace game {
class SkaterControl;
class LevelSetup;
}  // namespace game

namespace game::bot {

// What a player's finger does. Every press is a single finger (id 0), so the
// script of a run needs nothing but tap and swipe lines.
struct Press {
  enum class Kind : uint8_t { Push, Tap, Swipe };
  Kind kind = Kind::Tap;
  int direction = 0;  // swipes: 0 east, counter-clockwise in steps of 45 degrees

  static Press Push() { return {Kind::Push, 0}; }
  static Press Tap() { return {Kind::Tap, 0}; }
  static Press Swipe(int direction) { return {Kind::Swipe, direction}; }
  // Steps the finger is busy: down, (move,) up. The next press starts after.
  int Footprint() const { return kind == Kind::Swipe ? 3 : 2; }
  std::string Name() const;        // "push", "tap", "swipe-ne", ...
  std::string ScriptLine() const;  // the line of the script format
  bool operator==(const Press& o) const { return kind == o.kind && direction == o.direction; }
};

// A press and the step (1 = the first step of the run) in which its finger goes down.
struct TimedPress {
  int frame = 0;
  Press press;
};

// How a run starts: a level of a mode or a map file, with a control
// scheme, as a direct start sets it up; optionally at a stored checkpoint,
// as the game resumes a saved run.
struct RunSetup {
  std::string assetRoot;
  DirectStart start;  // level or mapFile, mode, scheme, location
  float checkpointX = 0, checkpointY = 0;  // 0: the level start
  uint64_t seed = 1;
};

// The cells of a level that matter to the bot, read once the map is built.
struct LevelFacts {
  int columns = 0, rows = 0;
  std::vector<engine::Vec2> tokens;       // level tokens (code 42), column and row, left to right
  std::vector<engine::Vec2> checkpoints;  // as the loader lists them
  std::vector<engine::Vec2> finishes;
  std::vector<bool> grindColumn;          // a grind surface somewhere in the column
  std::vector<uint8_t> grindCell;         // row-major: the cell's tile can be ground on
  // For each column, the deepest row with a tile in it or any column to its
  // right: a skater in the air below it has nothing left to land on.
  std::vector<int> deepestAhead;
};

// What the search needs of one state of the run.
struct Observation {
  uint64_t key = 0;  // the state as far as the future of the run depends on it
  int gameState = 0;
  int moveType = 0;
  int trick = 0;
  bool standing = false;
  bool broken = false;      // the level could not be built
  bool canGround = false;   // a ground trick or push would be taken now
  bool canPush = false;
  bool nearGrind = false;   // a grind trick could be in range
  float x = 0, y = 0;
  int column = 0, row = 0;  // the foot cell
  uint32_t tokenMask = 0;   // level tokens collected, bit i for LevelFacts::tokens[i]
  int tokens = 0;           // the mode's level token counter
  double score = 0;         // the mode's score (the round score in the Game of SKATE)
  bool finished = false;    // the scene asked for the next scene
};

class BotRun {
 public:
  explicit BotRun(const RunSetup& setup);
  ~BotRun();
  BotRun(const BotRun&) = delete;
  BotRun& operator=(const BotRun&) = delete;

  engine::Engine& engine() { return *engine_; }
  SkaterControl& control() const;
  LevelSetup* level() const;
  const RunSetup& setup() const { return setup_; }
  bool skateMode() const;
  // Steps taken so far.
  int frame() const { return frame_; }

  // Starts a press: its finger goes down in the next step.
  void Begin(const Press& press);
  bool pressing() const { return player_.has_value() && !player_->finished(); }
  void Step();

  struct Snapshot {
    std::unique_ptr<engine::Engine::Snapshot> engine;
    int frame = 0;
    std::optional<engine::ScriptPlayer> player;
  };
  Snapshot Take() const;
  void Restore(const Snapshot& s);

  // Reads the map facts; valid once the first step has built the map.
  const LevelFacts& facts();
  // The state after the last step. withTokens puts the collected tokens into the key.
  Observation Observe(bool withTokens);

 private:
  void Direct();

  RunSetup setup_;
  std::unique_ptr<engine::Engine> engine_;
  int frame_ = 0;
  std::optional<engine::ScriptPlayer> player_;
  std::optional<LevelFacts> facts_;
};

// Work done by every run of this process, for the figures of a report.
struct BotCounters {
  uint64_t steps = 0, snapshots = 0, restores = 0;
};
BotCounters& Counters();

// Cell codes whose tile is a grind surface somewhere in its cell, found by
// asking the tile catalogue itself.
const std::vector<bool>& GrindCodes();

// The script of a run: the presses at their frames, then a wait to `endFrame`.
std::string ScriptText(const std::vector<TimedPress>& inputs, int endFrame, const std::string& header);

}  // namespace game::bot
