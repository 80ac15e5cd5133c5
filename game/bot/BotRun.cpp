#include "game/bot/BotRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/run/SkaterControl.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"
#include "game/world/Tile.h"
#include "game/world/TileRegistry.h"

namespace game::bot {

using namespace engine;
using GS = GlobalSettings;
using SC = SkaterControl;

namespace {

// Where the presses touch: the middle of each half, clear of the pause
// button in the top-left corner.
constexpr float kPushX = 0.25f, kTrickX = 0.75f, kTouchY = 0.5f;
// A swipe travels this far in one step: far more than the 7 pixels that make it count.
constexpr float kSwipePixels = 40;
// Indexed by Press::direction, so the order must stay counter-clockwise from east in steps of 45
// degrees.
const char* const kDirections[8] = {"e", "ne", "n", "nw", "w", "sw", "s", "se"};

// Must describe the same touch as Press::ScriptLine, or a written script would play differently
// from the run it came from. A push differs from a tap only in touching the left half; a swipe
// with direction 3 starts in the right half at 135 degrees.
ScriptCommand CommandOf(const Press& p) {
  ScriptCommand c;
  c.kind = p.kind == Press::Kind::Swipe ? ScriptCommand::Kind::Swipe : ScriptCommand::Kind::Tap;
  c.x = p.kind == Press::Kind::Push ? kPushX : kTrickX;
  c.y = kTouchY;
  c.angle = static_cast<float>(p.direction * 45);
  c.distance = kSwipePixels;
  c.count = 1;
  return c;
}

// Folds one value into the running hash. The old hash takes part in the result, so the order of
// the calls matters, and negative values are fine because they wrap to unsigned.
uint64_t Mix(uint64_t h, int64_t v) {
  uint64_t z = h ^ (static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// Floor keeps the cells equally wide across zero: with perUnit 2, 0.3 gives 0 and -0.3 gives -1,
// where a plain cast would put both in cell 0.
int64_t Q(double v, double perUnit) { return static_cast<int64_t>(std::floor(v * perUnit)); }

}  // namespace

std::string Press::Name() const {
  switch (kind) {
    case Kind::Push: return "push";
    case Kind::Tap: return "tap";
    case Kind::Swipe: return std::string("swipe-") + kDirections[direction & 7];
  }
  return "?";
}

// Direction 3 gives "swipe 0.75 0.50 135 40 1" and a push gives "tap 0.25 0.50".
std::string Press::ScriptLine() const {
  char line[64];
  if (kind == Kind::Swipe)
    std::snprintf(line, sizeof line, "swipe %.2f %.2f %d %.0f 1", static_cast<double>(kTrickX),
                  static_cast<double>(kTouchY), direction * 45, static_cast<double>(kSwipePixels));
  else
    std::snprintf(line, sizeof line, "tap %.2f %.2f", static_cast<double>(kind == Kind::Push ? kPushX : kTrickX),
                  static_cast<double>(kTouchY));
  return line;
}

// Built on the first call and kept for the process. Each tile is probed with a skater body on a
// half-unit grid around the origin, and one hit is enough to mark its code.
const std::vector<bool>& GrindCodes() {
  static const std::vector<bool> codes = [] {
    std::vector<bool> out(numberOfTiles, false);
    TileRegistry registry;
    World world;
    ObjectId probe = world.Create("probe");
    for (int code = 1; code < numberOfTiles; ++code) {
      Tile* tile = registry.TileForCode(code);
      // Codes without a tile stay false, as does code 0, which the loop skips.
      if (!tile) continue;
      tile->tilePos = {0, 0, 0};
      for (float dx = -7; dx <= 7 && !out[static_cast<size_t>(code)]; dx += 0.5f)
        for (float dy = -12; dy <= 12; dy += 0.5f) {
          world.SetPosition(probe, {dx, dy, 0});
          if (tile->IsGrind(SkaterBody(world, probe))) {
            out[static_cast<size_t>(code)] = true;
            // Leaves only the dy loop; the dx loop then ends by its own test of the flag.
            break;
          }
        }
    }
    return out;
  }();
  return codes;
}

BotRun::BotRun(const RunSetup& setup) : setup_(setup) {
  GS::ResetState();
  Tile::grindDepth = Tile::normalGrindDepth;
  Direct();
  EngineConfig config;
  config.assetRoot = setup.assetRoot;
  config.storePath = "";  // a memory store: the player's saves are never touched
  config.seed = setup.seed;
  config.fixedStep = 1.0 / 60.0;
  config.decodeAssets = false;
  engine_ = std::make_unique<Engine>(config, nullptr);
  // The scenes and the state snapshots carry, as the game and its tests register them.
  RegisterScenes(*engine_, Options{});
  ApplyDirectStart(*engine_);
  if (setup.checkpointX != 0 && setup.start.mode != "skate") {
    // The run as the game resumes a saved run that stands at a checkpoint.
    GS::CurrentRun().checkpointXPos = setup.checkpointX;
    GS::CurrentRun().checkpointYPos = setup.checkpointY;
    if (GS::levelSelectMode) GS::SaveLevelSelectScore();
    else GS::SaveScore();
  }
}

BotRun::~BotRun() = default;

void BotRun::Direct() { DirectStartRequest() = setup_.start; }

// Needs a SkaterControl in the current scene, since the result is dereferenced at once. The level
// behind it may be null, which callers test for.
SkaterControl& BotRun::control() const { return *engine_->FindBehaviour<SC>(); }
LevelSetup* BotRun::level() const { return control().Level(); }
bool BotRun::skateMode() const { return GS::gameOfSkateMode; }

// Replaces a press still under way, so check pressing() first. Begun at frame 10, the finger goes
// down in step 11, which is the frame a TimedPress records.
void BotRun::Begin(const Press& press) {
  Script script;
  script.file = "bot";
  script.commands.push_back(CommandOf(press));
  player_.emplace(std::move(script));
}

BotCounters& Counters() {
  static BotCounters c;
  return c;
}

void BotRun::Step() {
  ++Counters().steps;
  // The scene reads the direct start (the map file) on its first frame.
  if (frame_ == 0) Direct();
  // The touch has to reach the engine before it steps, or the press would act one step late. A
  // finished player is dropped afterwards, so later snapshots carry none.
  if (player_) player_->Advance(*engine_);
  engine_->Step();
  ++frame_;
  if (player_ && player_->finished()) player_.reset();
}

BotRun::Snapshot BotRun::Take() const {
  ++Counters().snapshots;
  Snapshot s;
  s.engine = engine_->TakeSnapshot();
  s.frame = frame_;
  // The player is copied too, so a snapshot taken in the middle of a press resumes that press at
  // the right point.
  s.player = player_;
  return s;
}

// The snapshot is only read, so it can be restored repeatedly. The cached map facts stay as they
// are, because they describe the level and not the moment.
void BotRun::Restore(const Snapshot& s) {
  ++Counters().restores;
  engine_->RestoreSnapshot(*s.engine);
  frame_ = s.frame;
  player_ = s.player;
}

// The first call fixes the answer for the life of the run. It must come after the map is built and
// before a token is collected, because a collected cell no longer holds the token code and would
// be left out of the list.
const LevelFacts& BotRun::facts() {
  if (facts_) return *facts_;
  LevelFacts f;
  if (LevelSetup* l = level()) {
    const LevelMap& map = l->levelMap;
    f.columns = map.columns();
    f.rows = map.rows();
    f.grindColumn.assign(static_cast<size_t>(f.columns), false);
    f.grindCell.assign(static_cast<size_t>(f.columns) * static_cast<size_t>(f.rows), 0);
    const std::vector<bool>& grind = GrindCodes();
    // Going column by column lists the tokens from left to right, and their position in the list
    // is their bit in Observation::tokenMask.
    for (int c = 0; c < f.columns; ++c)
      for (int r = 0; r < f.rows; ++r) {
        const int code = map.at(r, c);
        if (code == kCellTokenLife) f.tokens.push_back({static_cast<float>(c), static_cast<float>(r)});
        if (code > 0 && code < static_cast<int>(grind.size()) && grind[static_cast<size_t>(code)]) {
          f.grindCell[static_cast<size_t>(r) * static_cast<size_t>(f.columns) + static_cast<size_t>(c)] = 1;
          f.grindColumn[static_cast<size_t>(c)] = true;
        }
      }
    static const TileRegistry registry;
    // The extra last entry of -1 gives the rightmost column something to start from.
    f.deepestAhead.assign(static_cast<size_t>(f.columns) + 1, -1);
    for (int c = f.columns - 1; c >= 0; --c) {
      int deepest = f.deepestAhead[static_cast<size_t>(c) + 1];
      // Rows at or above the depth already known cannot change the result, so the scan from the
      // bottom stops there. If the lowest tiles of three columns are in rows 5, 8 and 6, the
      // entries become 8, 8, 6 and the closing -1.
      for (int r = f.rows - 1; r > deepest; --r) {
        const int code = map.at(r, c);
        if (code > 0 && registry.TileForCode(code)) {
          deepest = r;
          break;
        }
      }
      f.deepestAhead[static_cast<size_t>(c)] = deepest;
    }
    f.checkpoints = l->checkPoints;
    f.finishes = l->finishPoints;
  }
  facts_ = f;
  return *facts_;
}

namespace {

// The foot cell as the collision sees it: without the slope lift that the
// frame puts back on for the picture.
void ReadFootCell(const SC& c, Vec3 p, Observation& o) {
  const float across = p.x + GS::skaterWidth / 2.0f;
  const float feet = p.y - c.View().motion.skaterSlopeYOffset - GS::skaterHeight / 2.0f;
  const float below = feet - GS::tileHeight / 2.0f;
  o.column = static_cast<int>(std::trunc(across / c.View().tileLookup.tileWidth));
  o.row = static_cast<int>(-std::trunc(below / c.View().tileLookup.tileHeight));
}

// The mode's token counter and score. At the finish the run's score has
// been banked: the level's score is the score before the bonus plus the
// token bonus.
void ReadModeFigures(const SC& c, Observation& o) {
  const RunRecord& run = GS::CurrentRun();
  const bool done = c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED;
  o.tokens = done ? run.lastTokenCount : run.tokensCollectedLevel;
  o.score = GS::gameOfSkateMode ? (GS::isBlueSkater ? GS::currentScoreSkatePlayer1 : GS::currentScoreSkatePlayer2)
            : done              ? GS::lastLevelOnlyScore + run.lastTokenBonus
                                : static_cast<double>(run.score);
}

// The tokens taken (their cells hold their code less kTakenTokenOffset once
// collected) and whether a grind surface is in range of the feet.
void ReadMapAround(const LevelMap& map, const LevelFacts& f, Observation& o) {
  for (size_t i = 0; i < f.tokens.size() && i < 32; ++i) {
    const int col = static_cast<int>(f.tokens[i].x), row = static_cast<int>(f.tokens[i].y);
    if (map.at(row, col) != kCellTokenLife) o.tokenMask |= 1u << i;
  }
  // The ten grind-range cells lie at and below the feet, up to three columns ahead.
  for (int dc = 0; dc <= 3 && !o.nearGrind; ++dc)
    for (int dr = 0; dr <= 3; ++dr) {
      const int col = o.column + dc, row = o.row + dr;
      if (col < 0 || row < 0 || col >= f.columns || row >= f.rows) continue;
      if (f.grindCell[static_cast<size_t>(row) * static_cast<size_t>(f.columns) + static_cast<size_t>(col)]) {
        o.nearGrind = true;
        break;
      }
    }
}

// The time of the next step, and whether a trick then still falls in the
// buffer after running off an edge.
struct NextStep {
  double time = 0;
  bool inBuffer = false;
};

NextStep NextStepOf(const SC& c, const Time& t) {
  NextStep n;
  n.time = t.time + t.fixedStep * t.timeScale;
  n.inBuffer = c.View().motion.currentMoveType == SC::MOVE_FALLING && c.View().motion.trickBufferAllowed &&
               n.time - c.View().tricks.lastFallTime < static_cast<double>(c.trickTimeBuffer) + 0.02;
  return n;
}

// Whether the controls would take a ground trick in the next step; the
// same rules as CanDoFirstLevelTrick without using up the trick buffer.
void ReadControls(const SC& c, const NextStep& next, Observation& o) {
  const bool playing = c.View().run.currentGameState == SC::GAME_STATE_PLAYING && !c.View().motion.standingStill &&
                       c.View().motion.currentMoveType != SC::MOVE_SLAMMING && !c.View().run.levelBroken && !c.View().run.showMenu;
  bool ground = false;
  if (!c.IsTricking()) {
    switch (c.View().motion.currentMoveType) {
      case SC::MOVE_ROLLING:
      case SC::MOVE_GRINDING: ground = true; break;
      case SC::MOVE_FALLING: ground = next.inBuffer; break;
      case SC::MOVE_JUMPING: ground = false; break;
      default:
        ground = c.View().tricks.currentTrick == SC::TRICK_LAND_SOFT || c.View().tricks.currentTrick == SC::TRICK_LAND_HARD ||
                 c.View().tricks.currentTrick == SC::TRICK_PUSH;
    }
  }
  o.canGround = playing && ground;
  o.canPush = o.canGround && c.View().motion.currentMoveType != SC::MOVE_GRINDING && c.View().tricks.currentTrick != SC::TRICK_PUSH;
  o.nearGrind = playing && (o.nearGrind || c.View().motion.currentMoveType == SC::MOVE_GRINDING);
}

// Everything the rest of the run depends on, to a grain finer than any
// player's timing (half a unit of position and of speed).
uint64_t StateKey(const SC& c, const World& w, Vec3 p, const NextStep& next) {
  uint64_t h = 0x51ed270b9c1f3a5dULL;
  h = Mix(h, c.View().run.currentGameState);
  h = Mix(h, c.View().motion.currentMoveType);
  h = Mix(h, c.View().motion.standingStill);
  h = Mix(h, c.View().tricks.currentTrick);
  h = Mix(h, std::min(c.View().tricks.currentFrame, 63));
  h = Mix(h, c.View().tricks.prevTrick == SC::TRICK_MANUAL);
  h = Mix(h, (c.View().motion.downSlopeLock ? 1 : 0) | (c.View().motion.upSlopeLock ? 2 : 0) | (c.View().motion.prevDownSlopeLock ? 4 : 0) |
                 (c.View().motion.prevUpSlopeLock ? 8 : 0) | (c.View().motion.forwardBoost ? 16 : 0) | (c.View().motion.boosting ? 32 : 0) |
                 (c.View().motion.trickBufferAllowed ? 64 : 0));
  h = Mix(h, next.inBuffer ? Q(next.time - c.View().tricks.lastFallTime, 60) : -1);
  h = Mix(h, Q(c.View().tricks.frameTimer, 600));
  h = Mix(h, Q(p.x, 2));
  h = Mix(h, Q(p.y, 4));
  h = Mix(h, Q(c.View().motion.moveVector.x, 2));
  h = Mix(h, Q(c.View().motion.moveVector.y, 2));
  h = Mix(h, c.View().motion.forwardBoost ? Q(c.View().motion.forwardBoostAmount, 2) : 0);
  h = Mix(h, Q(w.Get(c.View().scene.theSkater).localRotation.EulerAngles().z, 1));
  h = Mix(h, Q(Tile::grindDepth, 20));
  h = Mix(h, c.View().controls.startedSwipe ? Q(c.View().controls.timeSinceSwipeStart, 60) : -1);
  h = Mix(h, c.View().run.currentGameState == SC::GAME_STATE_READY ? std::lround(c.View().run.readyTimer * 60) : 0);
  return h;
}

}  // namespace

Observation BotRun::Observe(bool withTokens) {
  const SC& c = control();
  Observation o;
  const World& w = engine_->world();
  const Vec3 p = w.Position(c.View().scene.theSkater);
  o.gameState = c.View().run.currentGameState;
  o.moveType = c.View().motion.currentMoveType;
  o.trick = c.View().tricks.currentTrick;
  o.standing = c.View().motion.standingStill;
  o.broken = c.View().run.levelBroken;
  o.finished = c.View().run.finished;
  o.x = p.x;
  o.y = p.y;
  ReadFootCell(c, p, o);
  ReadModeFigures(c, o);
  if (LevelSetup* l = level(); l && !l->levelMap.empty()) ReadMapAround(l->levelMap, facts(), o);
  const NextStep next = NextStepOf(c, engine_->time());
  ReadControls(c, next, o);
  o.key = StateKey(c, w, p, next);
  if (withTokens) o.key = Mix(o.key, o.tokenMask);
  return o;
}

// The inputs must be in ascending frame order, since each wait is the distance from the press
// before. Presses at 10 and 25 with an end at 100 give waits of 9, 15 and 75.
std::string ScriptText(const std::vector<TimedPress>& inputs, int endFrame, const std::string& header) {
  std::string out;
  size_t start = 0;
  while (start <= header.size()) {
    size_t end = header.find('\n', start);
    if (end == std::string::npos) end = header.size();
    // Every header line becomes a comment line of the script; empty ones are dropped.
    if (end > start) out += "# " + header.substr(start, end - start) + "\n";
    start = end + 1;
  }
  // A first command waits one step less: the first step already counts.
  int at = 1;
  for (const TimedPress& p : inputs) {
    out += "wait " + std::to_string(p.frame - at) + "\n" + p.press.ScriptLine() + "   # " + p.press.Name() + "\n";
    at = p.frame;
  }
  // An end before the last press gives a wait of 0 and not a negative one.
  out += "wait " + std::to_string(std::max(0, endFrame - at)) + "\n";
  return out;
}

}  // namespace game::bot
