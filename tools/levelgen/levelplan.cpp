// levelplan: plans a run through a level text with the real game scene,
// headless, in the manual control scheme; the designer's aid to levelgen.
//
//   levelplan MAP --location L [--style] [--checkpoints] [--script FILE]
//   levelplan --level N [--style] [--checkpoints] [--script FILE]
//
// --level N plans career level N (assets/Levels/LevelN.txt) in its own location.
//
// The search rolls on without input and, where the run fails (a slam, a
// token passed by), looks for one press before the failure that gets past
// it, coasting or pushing, widest window of frames first, and backs up when
// nothing does. A run must collect every level token. --style plays it the
// way a good player scores: every jump a flip trick, a grind trick picked in
// the air over a rail, hops along long grind lines. --checkpoints plans
// again from each checkpoint after a slam there. One JSON line per run goes
// to stdout: finished, tokens, the score before the finish bonus, and each
// press with its window; --script writes the first run as a --script file
// that the game replays to the same end.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Options.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"
#include "game/world/Tile.h"

namespace {

using namespace engine;
using namespace game;
using SC = SkaterControl;
using GS = GlobalSettings;

constexpr float kRightHalf = 0.75f, kLeftHalf = 0.25f;  // where a finger goes down, as a fraction of the width
constexpr float kSwipePixels = 20;                      // well past the 7 pixels a swipe needs
constexpr float kPushBelowSpeed = 47;                   // pushing stops short of the top speed

enum Press { PRESS_OLLIE, PRESS_PUSH_ON };

// Swipe angles (degrees counter-clockwise from the right) of the tricks the
// style cycles through, so that combos differ and are not paid less.
constexpr float kAirTricks[] = {225, 180, 135, 225};    // Nollie Tre Flip, Nollie 360, Nollieflip
constexpr float kHopTricks[] = {225, 180, 135};
constexpr float kGrindTricks[] = {135, 90, 315, 180, 0};  // Noseblunt, Darkslide, Krooks, Noseslide, Back Lip

bool IsGrindCode(int code) {
  static const int kCodes[] = {6, 7, 8, 9, 10, 11, 12, 13, 37, 38, 39, 52, 53, 54, 55, 57, 61, 62, 70, 71, 72, 73, 74};
  return std::find(std::begin(kCodes), std::end(kCodes), code) != std::end(kCodes);
}

// The game scene with its input, stepped one frame at a time; a snapshot
// holds the scene and the fingers in flight.
class Sim {
 public:
  Sim(const std::string& map, int location) {
    GS::ResetState();
    Tile::grindDepth = Tile::normalGrindDepth;
    DirectStart& r = DirectStartRequest();
    r = DirectStart{};
    r.mapFile = map;
    r.scheme = "manual";
    r.location = location;
    RegisterScenes(engine_, Options{});
    ApplyDirectStart(engine_);
  }

  struct Snap {
    std::unique_ptr<Engine::Snapshot> scene;
    int frame, upAt[3], moveAt, styleTurn, lastHop, lastFiller;
    Vec2 moveTo;
    bool pushing;
    size_t events;
  };

  Snap Take() const {
    return {engine_.TakeSnapshot(), frame_, {upAt_[0], upAt_[1], upAt_[2]}, moveAt_, styleTurn_, lastHop_,
            lastFiller_, moveTo_, pushing, events_.size()};
  }
  void Restore(const Snap& s) {
    engine_.RestoreSnapshot(*s.scene);
    frame_ = s.frame;
    std::copy(std::begin(s.upAt), std::end(s.upAt), upAt_);
    moveAt_ = s.moveAt;
    styleTurn_ = s.styleTurn;
    lastHop_ = s.lastHop;
    lastFiller_ = s.lastFiller;
    moveTo_ = s.moveTo;
    pushing = s.pushing;
    events_.resize(s.events);
  }

  SC& control() { return *engine_.FindBehaviour<SC>(); }
  LevelSetup& level() { return *engine_.FindBehaviour<LevelSetup>(); }
  float SkaterX() { return engine_.world().Position(control().View().scene.theSkater).x; }
  int frame() const { return frame_; }

  // An ollie: a tap on the right half, or with the style a flip trick.
  bool Ollie() {
    if (upAt_[1] >= 0) return false;
    if (style) Swipe(kAirTricks[styleTurn_++ % 4]);
    else Tap(1, kRightHalf);
    return true;
  }

  void Step() {
    if (moveAt_ == frame_) {
      engine_.input().FingerMove(1, moveTo_);
      Record("move", 1, moveTo_);
      moveAt_ = -1;
    }
    const bool inScene = engine_.FindBehaviour<SC>() != nullptr;  // not before the scene's first frame
    if (style && inScene) Style();
    for (int finger = 1; finger < 3; ++finger)
      if (upAt_[finger] == frame_) {
        Vec2 at = finger == 1 && style ? moveTo_ : Point(finger == 1 ? kRightHalf : kLeftHalf);
        engine_.input().FingerUp(finger, at);
        Record("up", finger, at);
        upAt_[finger] = -1;
      }
    if (pushing && inScene) {
      SC& c = control();
      if (c.View().motion.currentMoveType == SC::MOVE_ROLLING && c.View().tricks.currentTrick != SC::TRICK_PUSH &&
          upAt_[2] < 0 && c.View().motion.moveVector.x < kPushBelowSpeed)
        Tap(2, kLeftHalf);
    }
    engine_.Step();
    ++frame_;
  }

  // The fingers of the run so far, as --script lines.
  std::string Script() const {
    std::string out;
    int at = 0;
    char line[96];
    for (const Event& e : events_) {
      if (e.frame > at) out += "wait " + std::to_string(e.frame - at) + "\n";
      at = e.frame;
      std::snprintf(line, sizeof line, "%s %d %.6f %.6f\n", e.what, e.finger, e.x, e.y);
      out += line;
    }
    return out;
  }

  bool pushing = false;  // push whenever rolling below the top speed
  bool style = false;

 private:
  struct Event {
    int frame;
    const char* what;
    int finger;
    float x, y;  // fractions of the screen
  };

  Vec2 Point(float fx) const {
    ScreenSize s = engine_.screen();
    return {fx * static_cast<float>(s.width), 0.5f * static_cast<float>(s.height)};
  }
  void Record(const char* what, int finger, Vec2 p) {
    ScreenSize s = engine_.screen();
    events_.push_back({frame_, what, finger, p.x / static_cast<float>(s.width), p.y / static_cast<float>(s.height)});
  }
  void Tap(int finger, float fx) {
    engine_.input().FingerDown(finger, Point(fx));
    Record("down", finger, Point(fx));
    upAt_[finger] = frame_ + 1;
  }
  void Swipe(float degrees) {
    Vec2 p = Point(kRightHalf);
    engine_.input().FingerDown(1, p);
    Record("down", 1, p);
    const float r = degrees * 3.14159265f / 180.0f;
    moveTo_ = {p.x + kSwipePixels * std::cos(r), p.y + kSwipePixels * std::sin(r)};
    moveAt_ = frame_ + 1;
    upAt_[1] = frame_ + 2;
  }

  // What a good player adds to the planned presses.
  void Style() {
    if (upAt_[1] >= 0) return;
    SC& c = control();
    const LevelMap& map = level().levelMap;
    Vec2 foot = c.GetCurrentTileIndex();
    const int col = static_cast<int>(foot.x), row = static_cast<int>(foot.y);
    auto grindAhead = [&](int cc) {
      for (int rr = row - 1; rr <= row + 1; ++rr)
        if (map.Contains(cc, rr) && IsGrindCode(map.at(rr, cc))) return true;
      return false;
    };
    auto railAbove = [&](int cc) { return map.Contains(cc, row - 1) && IsGrindCode(map.at(row - 1, cc)); };
    const bool hop = frame_ - lastHop_ > 30;
    // Along a grind line with three cells still ahead: hop with a trick.
    if (hop && c.View().motion.currentMoveType == SC::MOVE_GRINDING && grindAhead(col + 1) && grindAhead(col + 2) &&
        grindAhead(col + 3)) {
      Swipe(kHopTricks[styleTurn_++ % 3]);
      lastHop_ = frame_;
      return;
    }
    // A raised rail just ahead: get on it.
    if (hop && c.View().motion.currentMoveType == SC::MOVE_ROLLING && railAbove(col + 1) && railAbove(col + 3)) {
      Swipe(kHopTricks[styleTurn_++ % 3]);
      lastHop_ = frame_;
      return;
    }
    // Over a grind line after a flip's chain frame: pick the grind.
    const bool air =
        c.View().motion.currentMoveType == SC::MOVE_JUMPING || c.View().motion.currentMoveType == SC::MOVE_FALLING;
    const int t = c.View().tricks.currentTrick;
    const bool flip = t == SC::TRICK_KICKFLIP || t == SC::TRICK_NOLLIE_FLIP || t == SC::TRICK_360_OLLIE ||
                      t == SC::TRICK_360_KICKFLIP || t == SC::TRICK_NOLLIE_360_KICKFLIP ||
                      t == SC::TRICK_NOLLIE_360_OLLIE || t == SC::TRICK_POPSHUV || t == SC::TRICK_NOLLIE_POPSHUV;
    if (air && flip && c.View().tricks.currentFrame >= 9 && frame_ - lastFiller_ > 20 && c.IsInRangeOfGrindableTile()) {
      Swipe(kGrindTricks[styleTurn_++ % 5]);
      lastFiller_ = frame_;
    }
  }

  Engine engine_{EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr};
  int frame_ = 0;
  int upAt_[3] = {-1, -1, -1};  // the frame each finger lifts, -1 when up
  int moveAt_ = -1;             // the frame finger 1 moves on in a swipe
  Vec2 moveTo_;
  int styleTurn_ = 0, lastHop_ = -100, lastFiller_ = -100;
  std::vector<Event> events_;
};

enum End { END_FINISH, END_SLAM, END_MISSED_TOKEN, END_TIMEOUT };
const char* EndName(End e) {
  switch (e) {
    case END_FINISH: return "finish";
    case END_SLAM: return "slam";
    case END_MISSED_TOKEN: return "missed-token";
    default: return "timeout";
  }
}

struct Outcome {
  End end = END_TIMEOUT;
  int frame = 0;
  float x = -1e9f;
  int tokens = 0;
  float score = 0;  // the highest level score of the run: before the finish adds its bonus
};

struct Step {
  int frame;
  Press press;
  int earliest, latest;  // the frames at which the same press also gets past
  End without;           // what the run meets without it, and where
  float withoutX;
};

class Planner {
 public:
  explicit Planner(Sim& sim) : sim_(sim) {
    const LevelMap& map = sim_.level().levelMap;
    for (int r = 0; r < map.rows(); ++r)
      for (int c = 0; c < map.columns(); ++c)
        if (map.at(r, c) == kCellTokenLife) tokens_.push_back({c, r});
    startSlams_ = GS::levelSelectLevelSlamCount;
  }

  bool requireTokens = true;

  bool Solve(const Sim::Snap& start) { return Search(start, 0); }
  const std::vector<Step>& plan() const { return found_ ? plan_ : best_; }
  const Outcome& outcome() const { return bestOutcome_; }
  long frames() const { return used_; }

 private:
  struct Cell {
    int col, row;
  };
  struct Option {
    bool push;
    int a, b;  // a run of snapshot indices at which an ollie gets past
  };

  bool Done(Outcome& o) {
    SC& c = sim_.control();
    const float x = sim_.SkaterX();
    o.frame = sim_.frame();
    o.x = x;
    o.score = std::max(o.score, GS::levelSelectCurrentScore);
    const LevelMap& map = sim_.level().levelMap;
    o.tokens = 0;
    for (const Cell& t : tokens_)
      if (map.at(t.row, t.col) != kCellTokenLife) ++o.tokens;
    if (c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED || c.View().run.finished) {
      o.end = requireTokens && o.tokens < static_cast<int>(tokens_.size()) ? END_MISSED_TOKEN : END_FINISH;
      return true;
    }
    if (c.View().motion.currentMoveType == SC::MOVE_SLAMMING || GS::levelSelectLevelSlamCount > startSlams_) {
      o.end = END_SLAM;
      return true;
    }
    if (requireTokens)
      for (const Cell& t : tokens_)
        // The skater's box has passed the token's cell without touching it.
        if (map.at(t.row, t.col) == kCellTokenLife && x - 5 > t.col * 10 + 5) {
          o.end = END_MISSED_TOKEN;
          return true;
        }
    if (sim_.frame() > kFrameLimit) {
      o.end = END_TIMEOUT;
      return true;
    }
    return false;
  }

  Outcome Roll(std::vector<Sim::Snap>* snaps) {
    Outcome o;
    for (;;) {
      if (snaps) snaps->push_back(sim_.Take());
      sim_.Step();
      ++used_;
      if (Done(o)) return o;
    }
  }

  bool Search(const Sim::Snap& start, int depth) {
    if (used_ > kBudget || depth > kMaxDepth) return false;
    std::vector<Sim::Snap> snaps[2];
    Outcome fail[2];
    std::vector<Option> options;
    for (int mode = 0; mode < 2; ++mode) {
      sim_.Restore(start);
      if (mode == 1) {
        if (sim_.pushing) break;
        sim_.pushing = true;
      }
      const Outcome o = Roll(&snaps[mode]);
      fail[mode] = o;
      if (o.end == END_FINISH) {
        if (mode == 1) plan_.push_back({start.frame, PRESS_PUSH_ON, start.frame, start.frame, END_FINISH, 0});
        bestOutcome_ = o;
        found_ = true;
        return true;
      }
      if (o.x > bestOutcome_.x) {
        bestOutcome_ = o;
        best_ = plan_;
      }
      if (o.end == END_TIMEOUT) continue;
      // An ollie at each of the last frames before the failure: which get past it?
      const int n = static_cast<int>(snaps[mode].size());
      const int lo = std::max(0, n - kLookBack);
      std::vector<char> pass(static_cast<size_t>(n), 0);
      for (int i = lo; i < n; ++i) {
        sim_.Restore(snaps[mode][static_cast<size_t>(i)]);
        if (!sim_.Ollie()) continue;
        const Outcome r = Roll(nullptr);
        pass[static_cast<size_t>(i)] = r.end == END_FINISH || (r.end != END_TIMEOUT && r.x > o.x + kProgress);
      }
      for (int i = lo; i < n;) {
        if (!pass[static_cast<size_t>(i)]) {
          ++i;
          continue;
        }
        int j = i;
        while (j + 1 < n && pass[static_cast<size_t>(j + 1)]) ++j;
        options.push_back({mode == 1, i, j});
        i = j + 1;
      }
    }
    std::stable_sort(options.begin(), options.end(),
                     [](const Option& p, const Option& q) { return p.b - p.a > q.b - q.a; });
    if (options.size() > kOptions) options.resize(kOptions);
    for (const Option& w : options) {
      const std::vector<Sim::Snap>& sn = snaps[w.push ? 1 : 0];
      const Outcome& f = fail[w.push ? 1 : 0];
      const int mid = (w.a + w.b) / 2;
      const int picks[3] = {mid, w.a + (w.b - w.a) / 4, w.a + 3 * (w.b - w.a) / 4};
      for (int k = 0; k < 3; ++k) {
        if (k > 0 && (picks[k] == mid || w.b - w.a < 4)) continue;
        const size_t mark = plan_.size();
        if (w.push) plan_.push_back({start.frame, PRESS_PUSH_ON, start.frame, start.frame, END_FINISH, 0});
        sim_.Restore(sn[static_cast<size_t>(picks[k])]);
        const int at = sim_.frame();
        sim_.Ollie();
        const Sim::Snap next = sim_.Take();
        plan_.push_back({at, PRESS_OLLIE, sn[static_cast<size_t>(w.a)].frame, sn[static_cast<size_t>(w.b)].frame, f.end,
                         f.x});
        if (Search(next, depth + 1)) return true;
        plan_.resize(mark);
        if (used_ > kBudget) return false;
      }
    }
    return false;
  }

  static constexpr int kFrameLimit = 15000;
  static constexpr long kBudget = 4000000;  // frames simulated per plan
  static constexpr int kMaxDepth = 80;
  static constexpr int kLookBack = 110;     // frames before a failure tried for an ollie
  static constexpr float kProgress = 6;     // units past the failure that count as getting past it
  static constexpr size_t kOptions = 4;

  Sim& sim_;
  std::vector<Cell> tokens_;
  int startSlams_ = 0;
  std::vector<Step> plan_, best_;
  Outcome bestOutcome_;
  bool found_ = false;
  long used_ = 0;
};

// Steps the plan's presses from `start` until the level is finished.
void Replay(Sim& sim, const Sim::Snap& start, const std::vector<Step>& plan) {
  sim.Restore(start);
  size_t next = 0;
  for (int guard = 0; guard < 20000; ++guard) {
    for (; next < plan.size() && plan[next].frame == sim.frame(); ++next) {
      if (plan[next].press == PRESS_PUSH_ON) sim.pushing = true;
      else sim.Ollie();
    }
    sim.Step();
    SC& c = sim.control();
    if (c.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED || c.View().run.finished) return;
  }
}

void Report(const char* run, bool finished, const Outcome& o, const std::vector<Step>& plan) {
  std::printf("{\"run\": \"%s\", \"finished\": %s, \"end\": \"%s\", \"column\": %d, \"tokens\": %d, \"score\": %.0f, "
              "\"inputs\": [",
              run, finished ? "true" : "false", EndName(o.end), static_cast<int>((o.x + 5) / 10), o.tokens, o.score);
  int least = 0;
  bool first = true;
  for (const Step& s : plan) {
    if (s.press != PRESS_OLLIE) continue;
    const int window = s.latest - s.earliest + 1;
    least = first ? window : std::min(least, window);
    std::printf("%s{\"frame\": %d, \"window\": %d, \"for\": \"%s\", \"column\": %d}", first ? "" : ", ",
                s.frame, window, EndName(s.without), static_cast<int>((s.withoutX + 5) / 10));
    first = false;
  }
  std::printf("], \"minWindow\": %d}\n", least);
}

int Usage() {
  std::fprintf(stderr,
               "usage: levelplan MAP --location L [--style] [--checkpoints] [--script FILE]\n"
               "       levelplan --level N [--style] [--checkpoints] [--script FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string map = argv[1], scriptFile;
  int location = 0;
  bool style = false, checkpoints = false;
  int first = 2;
  if (map == "--level") {
    char* end = nullptr;
    const long level = argc > 2 ? std::strtol(argv[2], &end, 10) : 0;
    if (argc < 3 || *end || level < 1 || level > GS::numberOfLevels) return Usage();
    map = std::string(VANDRO_ASSETS) + "/Levels/Level" + std::to_string(level) + ".txt";
    location = GS::GetLocationNumber(static_cast<int>(level));
    first = 3;
  }
  for (int i = first; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--location" && i + 1 < argc) location = std::atoi(argv[++i]);
    else if (a == "--script" && i + 1 < argc) scriptFile = argv[++i];
    else if (a == "--style") style = true;
    else if (a == "--checkpoints") checkpoints = true;
    else return Usage();
  }
  if (location < 1 || location > 6) return Usage();
  Log::SetQuiet(true);
  Sim sim(map, location);
  sim.style = style;
  // The first frames load the map.
  for (int i = 0; i < 3; ++i) sim.Step();
  if (sim.level().levelMap.empty()) {
    std::fprintf(stderr, "levelplan: %s cannot be played\n", map.c_str());
    return 2;
  }
  const Sim::Snap begin = sim.Take();
  const size_t checkpointCount = sim.level().checkPoints.size();

  Planner planner(sim);
  const bool ok = planner.Solve(begin);
  Report("start", ok, planner.outcome(), planner.plan());
  if (ok && !scriptFile.empty()) {
    Replay(sim, begin, planner.plan());
    FILE* f = std::fopen(scriptFile.c_str(), "w");
    const std::string text = sim.Script();
    if (!f || std::fputs(text.c_str(), f) < 0) {
      std::fprintf(stderr, "levelplan: could not write %s\n", scriptFile.c_str());
      return 1;
    }
    std::fclose(f);
  }

  bool all = ok;
  for (size_t k = 0; ok && checkpoints && k < checkpointCount; ++k) {
    // The planned run up to checkpoint k + 1, then a slam there: the respawn.
    sim.Restore(begin);
    size_t next = 0;
    const std::vector<Step>& plan = planner.plan();
    bool reached = false;
    for (int guard = 0; guard < 20000 && !reached; ++guard) {
      for (; next < plan.size() && plan[next].frame == sim.frame(); ++next) {
        if (plan[next].press == PRESS_PUSH_ON) sim.pushing = true;
        else sim.Ollie();
      }
      sim.Step();
      reached = sim.level().checkPoints.size() + k + 1 <= checkpointCount;
    }
    char name[32];
    std::snprintf(name, sizeof name, "checkpoint%zu", k + 1);
    if (!reached) {
      std::printf("{\"run\": \"%s\", \"finished\": false, \"end\": \"not-reached\"}\n", name);
      all = false;
      continue;
    }
    sim.control().OnSlamStart();
    sim.pushing = false;
    for (int guard = 0; guard < 400 && sim.control().View().motion.currentMoveType == SC::MOVE_SLAMMING; ++guard)
      sim.Step();
    Planner again(sim);
    again.requireTokens = false;
    const bool done = again.Solve(sim.Take());
    Report(name, done, again.outcome(), again.plan());
    all = all && done;
  }
  return all ? 0 : 1;
}
