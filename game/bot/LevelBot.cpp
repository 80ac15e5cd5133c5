#include "game/bot/LevelBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"
#include "game/world/TileLookup.h"
#include "game/world/TileRegistry.h"

namespace game::bot {

using namespace engine;
using SC = SkaterControl;

namespace {

// Steps between stored snapshots. StateAt rolls forward at most 7 steps for a frame inside the
// record; a larger value saves snapshots but makes each of the many replays start further back.
constexpr int kBaseEvery = 8;

// VANDRO_BOT_TRACE=1: the time and work of each phase, on stderr.
bool Tracing() {
  // Read once, on the first call; changing the variable later in the process has no effect.
  static const bool on = std::getenv("VANDRO_BOT_TRACE") != nullptr;
  return on;
}

void Trace(const char* phase) {
  if (!Tracing()) return;
  // Starts the clock at the first traced call, so each line shows the time since the previous one.
  // SolveLevel traces "start" first to keep earlier time out of the "search" figure.
  static auto last = std::chrono::steady_clock::now();
  const auto now = std::chrono::steady_clock::now();
  const BotCounters& c = Counters();
  std::fprintf(stderr, "bot: %-12s %8.3f s  steps %llu  snapshots %llu  restores %llu\n", phase,
               std::chrono::duration<double>(now - last).count(), static_cast<unsigned long long>(c.steps),
               static_cast<unsigned long long>(c.snapshots), static_cast<unsigned long long>(c.restores));
  last = now;
}

// The flag Record passes to Observe. Moved looks up keys seen during Replay among the recorded
// ones, which can match only when both are taken in the same way.
bool KeyTokens(const Goal& g) { return g.requiredTokens != 0; }

// A run replayed once, kept for trimming it and for the windows.
struct BaseRun {
  // The frame of the start snapshot, not necessarily 0; snapshot indices count from here.
  int first = 0;
  std::vector<BotRun::Snapshot> snaps;  // snaps[i]: the state at first + i * kBaseEvery
  std::vector<TimedPress> inputs;
  // The frame at which Judge ended the run. Record fills this and `goal` for a failed run too, so
  // its return value must be checked before they are read as a success.
  int goalFrame = 0;
  Observation goal;
  // Every state between presses, with how many presses are behind it: a run
  // that meets one with as many presses behind it can go on as this one did.
  std::unordered_set<uint64_t> between;
};

// Mixes the press count into the state key, so the same state with 2 presses behind it and with 3
// gives different entries. Only the 64-bit result is stored and compared, not the state itself.
uint64_t Between(uint64_t key, size_t pressesBehind) {
  return (key ^ (pressesBehind * 0x9e3779b97f4a7c15ULL)) * 0xbf58476d1ce4e5b9ULL;
}

// Rolls the run from `start` until Judge returns nonzero, replacing whatever `base` held. Returns
// true only when the goal was reached.
bool Record(BotRun& run, const BotRun::Snapshot& start, const std::vector<TimedPress>& inputs, const Goal& goal,
            int limit, BaseRun& base) {
  run.Restore(start);
  base = BaseRun{};
  base.first = run.frame();
  base.inputs = inputs;
  base.snaps.push_back(run.Take());
  size_t next = 0;
  for (;;) {
    // A press with frame f begins just before step f. The test is for equality and `next` moves
    // only on a match, so presses must be in frame order and later than the start; one whose frame
    // has passed would hold back all those after it.
    if (next < inputs.size() && inputs[next].frame == run.frame() + 1) run.Begin(inputs[next++].press);
    run.Step();
    const Observation o = run.Observe(KeyTokens(goal));
    // A state in the middle of a press is left out, because the rest of that press still lies
    // ahead and a run joining there would have to share it.
    if (!run.pressing()) base.between.insert(Between(o.key, next));
    // Taken before the judgement, so the goal state itself is kept if it falls on a multiple of
    // kBaseEvery, and index i stays equal to (frame - first) / kBaseEvery.
    if ((run.frame() - base.first) % kBaseEvery == 0) base.snaps.push_back(run.Take());
    const int j = Judge(run, o, goal, limit, nullptr);
    if (j != 0) {
      base.goalFrame = run.frame();
      base.goal = o;
      return j > 0;
    }
  }
}

// The base run's state after `frame` steps.
void StateAt(BotRun& run, const BaseRun& base, int frame) {
  // A frame before the record gives its first state. A frame past the last snapshot starts from
  // that one and steps on. Example: with first = 1, frame 14 has offset 13, restores snaps[1]
  // (frame 9) and takes 5 steps.
  const int offset = std::max(0, frame - base.first);
  run.Restore(base.snaps[std::min(base.snaps.size() - 1, static_cast<size_t>(offset / kBaseEvery))]);
  // Presses at or before the snapshot's frame had begun when it was taken; starting them again
  // would play them twice.
  size_t next = 0;
  while (next < base.inputs.size() && base.inputs[next].frame <= run.frame()) ++next;
  while (run.frame() < frame) {
    if (next < base.inputs.size() && base.inputs[next].frame == run.frame() + 1) run.Begin(base.inputs[next++].press);
    run.Step();
  }
}

// True for a code above 0 that the registry has a tile for. The registry is built once and shared
// by later calls.
bool Solid(int code) {
  static const TileRegistry registry;
  return code > 0 && registry.TileForCode(code) != nullptr;
}

std::string Cell(int column, int row) { return "column " + std::to_string(column) + ", row " + std::to_string(row); }

// What a failing run met, in the map's terms (a noun phrase).
std::string Describe(BotRun& run, const Failure& f) {
  const LevelSetup* l = run.level();
  // Null when there is no level or its map is empty; the map-based descriptions below are then
  // skipped for a plain column number.
  const LevelMap* map = l && !l->levelMap.empty() ? &l->levelMap : nullptr;
  switch (f.cause) {
    case Failure::Cause::Broken: return "a level that cannot be built";
    case Failure::Cause::TimeLimit: return "the time limit (at column " + std::to_string(f.column) + ")";
    case Failure::Cause::TokenMissed: {
      // The sign is checked before the cast, since -1 as a size_t would be a huge index.
      if (f.token >= 0 && static_cast<size_t>(f.token) < run.facts().tokens.size()) {
        const Vec2 t = run.facts().tokens[static_cast<size_t>(f.token)];
        return "the token at " + Cell(static_cast<int>(t.x), static_cast<int>(t.y));
      }
      return "a token";
    }
    case Failure::Cause::None:
      return "a landing without a scoring combo at column " + std::to_string(f.column);
    // Slam, Hazard, OutOfMap and Fall go on to the map lookup below.
    default: break;
  }
  if (!map) return "a slam at column " + std::to_string(f.column);
  // A gap: columns open from the top down to where the skater ended.
  const int bottom = std::min(f.row, map->rows() - 1);
  // Tells whether column c has no solid tile from row 0 down to `bottom`. Columns outside the map
  // count as closed, which is what ends the two widening loops below.
  auto open = [&](int c) {
    if (c < 0 || c >= map->columns() || bottom < 0) return false;
    for (int r = 0; r <= bottom; ++r)
      if (Solid(map->at(r, c))) return false;
    return true;
  };
  // A failure past either edge is described by the nearest map column: column -3 is looked up as
  // 0.
  const int c0 = std::clamp(f.column, 0, map->columns() - 1);
  // An open column takes precedence over the recorded cause, so a slam or hazard in one is still
  // reported as a gap.
  if (open(c0)) {
    // Widens from the failing column to both sides. Failing at 12 with 11 to 13 open gives a = 11,
    // b = 13 and "the gap of 3 columns (columns 11-13)".
    int a = c0, b = c0;
    while (open(a - 1)) --a;
    while (open(b + 1)) ++b;
    return "the gap of " + std::to_string(b - a + 1) + " column" + (b > a ? "s" : "") + " (columns " +
           std::to_string(a) + "-" + std::to_string(b) + ")";
  }
  if (f.cause == Failure::Cause::OutOfMap || f.cause == Failure::Cause::Fall)
    return "a fall with nothing to land on at column " + std::to_string(f.column);
  if (f.cause == Failure::Cause::Hazard) return "the hazard at " + Cell(f.column, f.row);
  // The foot cell may lie outside the map; code 0 is reported then instead of reading out of
  // range.
  const int code = map->Contains(f.column, f.row) ? map->at(f.row, f.column) : 0;
  return "tile " + std::to_string(code) + " at " + Cell(f.column, f.row);
}

std::string Spelled(const Press& p) {
  switch (p.kind) {
    case Press::Kind::Push: return "push";
    case Press::Kind::Tap: return "tap";
    case Press::Kind::Swipe: return p.Name();
  }
  return "press";
}

// Drops every press the goal does not need, last first; `purpose` gets what
// the run meets without each press that stays.
std::vector<TimedPress> Minimize(BotRun& run, const BotRun::Snapshot& start, std::vector<TimedPress> inputs,
                                 const Goal& goal, int limit, std::vector<std::string>* purpose) {
  BaseRun base;
  // A run that does not reach the goal is returned untrimmed and `purpose` is left untouched, so a
  // caller cannot count on one entry per press.
  if (!Record(run, start, inputs, goal, limit, base)) return inputs;
  std::vector<std::string> why(inputs.size());
  // Going from the last press to the first leaves the presses before i as recorded, so one record
  // serves the whole loop even after later presses are dropped.
  for (size_t i = inputs.size(); i-- > 0;) {
    std::vector<TimedPress> without = inputs;
    without.erase(without.begin() + static_cast<long>(i));
    // The presses before i are those of the recorded run: its state just before i holds.
    StateAt(run, base, inputs[i].frame - 1);
    const ReplayOutcome out = Replay(run, without, goal, limit);
    if (out.reached) {
      inputs = std::move(without);
      why.erase(why.begin() + static_cast<long>(i));
    } else {
      // The reason is taken with the earlier presses still in place and the needless later ones
      // already gone.
      why[i] = Describe(run, out.failure);
    }
  }
  // Entries are erased together with their presses, so why[i] belongs to the returned inputs[i].
  if (purpose) *purpose = why;
  return inputs;
}

// What the window replays share. It holds references, so the run, record and goal must outlive it,
// and the record must be of a run that reached the goal. `cap` bounds how far Works moves the
// later presses.
struct WindowSearch {
  BotRun& run;
  const BaseRun& base;
  const Goal& goal;
  int limit;
  int cap;
};

// Replays the base run with press i at `at` and every later press moved by
// `shift`; true when it reaches the goal, or meets a state of the base run
// with as many presses behind it (the rest then goes as it went there).
bool Moved(WindowSearch& w, size_t i, int at, int shift) {
  const std::vector<TimedPress>& in = w.base.inputs;
  // The start snapshot is taken after one step, so a press cannot begin before step 2.
  if (at < 2) return false;
  std::vector<TimedPress> moved = in;
  moved[i].frame = at;
  for (size_t k = i + 1; k < moved.size(); ++k) moved[k].frame += shift;
  // Moving presses may push them into each other or out of order. Each must start at least one
  // footprint after the one before: after a press at 100 with footprint 6, the next may start at
  // 106 but not at 105.
  for (size_t k = 1; k < moved.size(); ++k)
    if (moved[k].frame < moved[k - 1].frame + moved[k - 1].press.Footprint()) return false;
  // Begins just before the earlier of the old and new frames, where both runs are still the same.
  // Moving a press from 100 to 104 starts at 99, moving it to 96 starts at 95.
  StateAt(w.run, w.base, std::min(at, in[i].frame) - 1);
  // Counts the presses begun so far, the same count Record stores as `next`; the two must agree
  // for a lookup to match.
  size_t behind = 0;
  const ReplayOutcome out = Replay(w.run, moved, w.goal, w.limit, [&](const Observation& o) {
    while (behind < moved.size() && moved[behind].frame <= w.run.frame()) ++behind;
    // Before the moved press has begun, the replay is still on the recorded path and would match
    // at once, proving nothing; hence `behind > i`. A match shows that the goal can be reached
    // from here, without replaying the rest of `moved`.
    return behind > i && w.base.between.count(Between(o.key, behind)) > 0;
  });
  return out.reached;
}

// Whether the run still reaches the goal with press i at frame `at`: the
// later presses where they were, or moved with it, or moved by up to the
// cap either way (a player times the next press to what this one did).
bool Works(WindowSearch& w, size_t i, int at) {
  // How far press i moves, negative for earlier. It is also the shift that keeps the later presses
  // at their old distance from it.
  const int delta = at - w.base.inputs[i].frame;
  if (Moved(w, i, at, 0)) return true;
  // With no later press, every shift would repeat the replay just made.
  if (i + 1 == w.base.inputs.size()) return false;
  if (delta != 0 && Moved(w, i, at, delta)) return true;
  // The shifts spread out around delta, not around 0. With delta 3 and cap 5 they are 2, 4, 1, 5,
  // 6, -1, 7, -2, 8; shift 0 was tried first and is skipped. A frame that fails costs up to 2 + 2
  // * cap replays.
  for (int d = 1; d <= w.cap; ++d)
    for (int shift : {delta - d, delta + d})
      if (shift != 0 && Moved(w, i, at, shift)) return true;
  return false;
}

InputReport Window(WindowSearch& w, size_t i, int cap, const std::string& purpose) {
  const TimedPress& p = w.base.inputs[i];
  InputReport r;
  r.input = p;
  r.purpose = purpose;
  // The column is the one the skater is in just before the press begins.
  StateAt(w.run, w.base, p.frame - 1);
  r.column = w.run.Observe(false).column;
  r.earliest = r.latest = p.frame;
  // Each side grows frame by frame and stops at the first failure, so a working frame beyond a
  // failing one is not counted. A press at 100 that works from 98 to 103 gets a window of 6; the
  // cap limits it to 2 * cap + 1.
  for (int d = 1; d <= cap && Works(w, i, p.frame - d); ++d) r.earliest = p.frame - d;
  for (int d = 1; d <= cap && Works(w, i, p.frame + d); ++d) r.latest = p.frame + d;
  r.window = r.latest - r.earliest + 1;
  return r;
}

// A higher score for a known run, greedily: in the manual scheme each ollie
// turned into the swipe trick worth most that still gets there, then a jump
// wherever the run rolls on level ground for a while. The best score reached.
double MoreTricks(BotRun& run, const BotRun::Snapshot& start, std::vector<TimedPress> inputs, const Goal& goal,
                  bool manual) {
  const int limit = DefaultFrameLimit(run);
  BaseRun base;
  // 0 cannot spoil the result, since the caller takes the larger of this and the score it already
  // has.
  if (!Record(run, start, inputs, goal, limit, base)) return 0;
  double best = base.goal.score;
  const uint32_t tokens = base.goal.tokenMask;
  // Shared by both passes below. A candidate refused for its spacing uses up a try as well.
  int tries = 300;
  auto spaced = [](const std::vector<TimedPress>& in) {
    for (size_t k = 1; k < in.size(); ++k)
      if (in[k].frame < in[k - 1].frame + in[k - 1].press.Footprint()) return false;
    return true;
  };
  // `from` must be the first frame where the candidate differs from `inputs`, because the replay
  // starts from the recorded state just before it. A candidate is kept only if it scores strictly
  // more and still holds every token of the first run. It then replaces `inputs` and is recorded
  // anew, so the next candidates build on it.
  auto attempt = [&](std::vector<TimedPress> candidate, int from) {
    if (tries-- <= 0 || !spaced(candidate)) return false;
    StateAt(run, base, from - 1);
    const ReplayOutcome out = Replay(run, candidate, goal, limit);
    if (!out.reached || out.score <= best || (out.tokenMask & tokens) != tokens) return false;
    best = out.score;
    inputs = std::move(candidate);
    Record(run, start, inputs, goal, limit, base);
    return true;
  };
  // Ground tricks by score: Nollie Tre Flip, Nollieflip, Nollie 360, 360 Ollie, Nollie Popshuv, Tre Flip, Popshuvit, Kickflip.
  const int richest[8] = {5, 3, 4, 0, 2, 7, 6, 1};
  // Each tap is tried with the directions in the order of `richest` and keeps the first one
  // accepted. Presses are replaced one for one, so the index stays valid.
  if (manual)
    for (size_t i = 0; i < inputs.size(); ++i)
      if (inputs[i].press.kind == Press::Kind::Tap)
        for (int d : richest) {
          std::vector<TimedPress> c = inputs;
          c[i].press = Press::Swipe(d);
          if (attempt(c, c[i].frame)) break;
        }
  const Press jump = manual ? Press::Swipe(richest[0]) : Press::Tap();
  // The extra round at i == inputs.size() covers the stretch from the last press to the goal. The
  // size is read again each round because accepted jumps lengthen the list.
  for (size_t i = 0; i <= inputs.size(); ++i) {
    // Leaves 90 frames after the start, or 45 after the previous press has ended, and 45 before
    // the next press or the goal. With a footprint of 6, presses at 200 and 400 give 251 to 355,
    // so the jump goes in at 303.
    const int from = i == 0 ? base.first + 90 : inputs[i - 1].frame + inputs[i - 1].press.Footprint() + 45;
    const int to = i == inputs.size() ? base.goalFrame - 45 : inputs[i].frame - 45;
    if (to - from < 60) continue;
    std::vector<TimedPress> c = inputs;
    c.insert(c.begin() + static_cast<long>(i), TimedPress{(from + to) / 2, jump});
    if (attempt(c, (from + to) / 2)) ++i;  // the new jump splits the stretch; go on after it
  }
  return best;
}

// A run of the goal: first one that leaves a player room, then any.
SearchResult Find(BotRun& run, const BotRun::Snapshot& start, Goal goal, const SolveRequest& request) {
  run.Restore(start);
  // `goal` is a copy, so setting `robust` for the first pass does not reach the caller.
  goal.robust = request.windowNeeded;
  Limits first = request.limits;
  first.maxStates = std::min<size_t>(first.maxStates, 300000);  // room is found early or not at all
  SearchResult robust = Search(run, {}, goal, first);
  if (Tracing())
    std::fprintf(stderr, "bot: robust pass %s, %zu states%s\n", robust.found ? "found" : "failed", robust.states,
                 robust.exhausted ? ", exhausted" : "");
  // Only a success of this pass counts. Its failure says nothing about whether a run exists, since
  // it refuses presses with too little room.
  if (robust.found) return robust;
  goal.robust = 0;
  run.Restore(start);
  SearchResult any = Search(run, {}, goal, request.limits);
  if (Tracing())
    std::fprintf(stderr, "bot: plain pass %s, %zu states%s\n", any.found ? "found" : "failed", any.states,
                 any.exhausted ? ", exhausted" : "");
  // Adds the work of both passes, while `exhausted` stays that of the plain pass, the one that can
  // show there is no run.
  any.states += robust.states;
  any.slams += robust.slams;
  return any;
}

// What SolveFrom hands back. `proved` is set only when nothing was found, and tells that every
// state was tried. `problem` is a noun phrase, made to follow "no run gets past".
struct Solved {
  bool found = false, proved = false;
  std::vector<TimedPress> inputs;
  std::vector<InputReport> reports;
  BaseRun base;
  Failure furthest;
  size_t states = 0, slams = 0;
  double score = 0;
  std::string problem;
};

// Finds, trims and measures a run of the goal from the run's present state.
void SolveFrom(BotRun& run, const BotRun::Snapshot& start, const Goal& goal, const SolveRequest& request,
               std::vector<TimedPress> known, Solved& out) {
  const int limit = DefaultFrameLimit(run);
  // An empty list stands for "no run known yet" and starts a search; otherwise the search is
  // skipped and the counters stay as they were.
  if (known.empty()) {
    SearchResult found = Find(run, start, goal, request);
    out.states += found.states;
    out.slams += found.slams;
    out.furthest = found.furthest;
    if (!found.found) {
      out.proved = found.exhausted;
      out.problem = Describe(run, found.furthest);
      return;
    }
    known = found.inputs;
  }
  out.found = true;
  std::vector<std::string> purpose;
  out.inputs = Minimize(run, start, known, goal, limit, &purpose);
  Trace("minimize");
  // Minimize recorded the run before trimming it, so the trimmed one needs its own record for the
  // windows to be measured against.
  Record(run, start, out.inputs, goal, limit, out.base);
  out.score = out.base.goal.score;
  WindowSearch w{run, out.base, goal, limit, request.windowCap};
  for (size_t i = 0; i < out.inputs.size(); ++i)
    out.reports.push_back(Window(w, i, request.windowCap, i < purpose.size() ? purpose[i] : ""));
}

// Returns 0 for a run without presses. Window gives at least 1, so m == 0 can mark that nothing
// has been seen yet.
int MinWindow(const std::vector<InputReport>& inputs) {
  int m = 0;
  for (const InputReport& r : inputs) m = m == 0 ? r.window : std::min(m, r.window);
  return m;
}

// Reads for example "the tap at column 12 (frame 340, for the gap of 3 columns (columns 13-15))
// has a window of 2 frames, fewer than 4".
std::string WindowProblem(const InputReport& r, int needed) {
  return "the " + Spelled(r.input.press) + " at column " + std::to_string(r.column) + " (frame " +
         std::to_string(r.input.frame) + (r.purpose.empty() ? "" : ", for " + r.purpose) + ") has a window of " +
         std::to_string(r.window) + " frame" + (r.window == 1 ? "" : "s") + ", fewer than " + std::to_string(needed);
}

// The script player's replay of a script, as `vandro --script` runs it.
struct ScriptCheck {
  bool reached = false;
  int frames = 0;
  engine::ScreenSize screen;  // the screen the run was played on
};
ScriptCheck PlayScript(const RunSetup& setup, const std::string& text, bool skate) {
  ScriptCheck c;
  Script script;
  std::string error;
  if (!ParseScript(text, "solution", script, error)) return c;
  BotRun run(setup);
  c.screen = run.engine().screen();
  ScriptPlayer player(script);
  const int limit = 60 * 60 * 10;
  bool goal = false;
  while (c.frames < limit) {
    player.Advance(run.engine());
    run.engine().Step();
    SC& s = run.control();
    if (s.View().run.currentGameState == SC::GAME_STATE_LEVEL_FINISHED) {
      const Observation o = run.Observe(false);
      goal = goal || !skate || o.score > 0;
    }
    if (s.View().motion.currentMoveType == SC::MOVE_SLAMMING && !goal) break;
    ++c.frames;
    if (s.View().run.finished || (player.finished() && c.frames > 1)) break;
  }
  c.reached = goal && run.control().View().run.finished;
  return c;
}

std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char ch : s) {
    // A quote or backslash gets a backslash in front, and a newline becomes the two characters \n,
    // which keeps the string on one line.
    if (ch == '"' || ch == '\\') out += '\\';
    if (ch == '\n') {
      out += "\\n";
      continue;
    }
    out += ch;
  }
  return out + "\"";
}

std::string Number(double v) {
  char buf[32];
  // Up to ten significant digits without trailing zeros: 1500 prints as 1500 and 0.125 as 0.125.
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string InputsJson(const std::vector<InputReport>& inputs) {
  std::string out = "[";
  for (size_t i = 0; i < inputs.size(); ++i) {
    const InputReport& r = inputs[i];
    if (i) out += ",";
    out += "{\"frame\":" + std::to_string(r.input.frame) + ",\"press\":" + Quote(r.input.press.Name()) +
           ",\"column\":" + std::to_string(r.column) + ",\"window\":" + std::to_string(r.window) +
           ",\"earliest\":" + std::to_string(r.earliest) + ",\"latest\":" + std::to_string(r.latest);
    // "for" is left out when no purpose is known, so readers of the JSON must treat it as
    // optional.
    if (!r.purpose.empty()) out += ",\"for\":" + Quote(r.purpose);
    out += "}";
  }
  return out + "]";
}

double SecondsSince(std::chrono::steady_clock::time_point began) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void ReportNoRun(BotRun& run, const SearchResult& first, SolveReport& rep) {
  rep.proved = first.exhausted;
  rep.problems.push_back(std::string(rep.skate ? "no attempt lands a scoring combo" : "it does not finish") +
                         ": no run gets past " + Describe(run, first.furthest) +
                         (first.exhausted ? "" : " (the search gave up after " + std::to_string(first.states) +
                                                     " states)"));
}

// As many level tokens as one finishing run can hold: each search that
// fails gives up the first token, left to right, that no run reached with
// those before it. `best` becomes the run that holds the most; returns the
// tokens it holds that the goal requires.
uint32_t MostTokens(BotRun& run, const BotRun::Snapshot& start, const Goal& goal, const SolveRequest& request,
                    const LevelFacts& facts, const SearchResult& first, SolveReport& rep,
                    std::vector<TimedPress>& best) {
  uint32_t required = 0;
  if (!rep.skate)
    for (size_t i = 0; i < facts.tokens.size() && i < 32; ++i) required |= 1u << i;
  uint32_t held = first.tokenMask;
  bool tokenSearchGaveUp = false;
  while (!rep.skate && required && (held & required) != required) {
    Goal g = goal;
    g.requiredTokens = required;
    SearchResult s = Find(run, start, g, request);
    rep.states += s.states;
    rep.slamsSearched += s.slams;
    if (s.found) {
      best = s.inputs;
      held = s.tokenMask;
      rep.bestScore = std::max(rep.bestScore, s.score);
      break;
    }
    uint32_t n = 0;
    int blocked = -1;
    for (int i = 0; i < 32; ++i)
      if (required & (1u << i)) {
        if (n == s.bestTokenPrefix) {
          blocked = i;
          break;
        }
        ++n;
      }
    if (blocked < 0) break;
    required &= ~(1u << blocked);
    rep.unreachableTokens.push_back(blocked);
    if (!s.exhausted) tokenSearchGaveUp = true;
    // The run held so far may already have all that is left.
    if ((held & required) == required) break;
  }
  Trace("tokens");
  std::sort(rep.unreachableTokens.begin(), rep.unreachableTokens.end());
  rep.tokenSearchGaveUp = tokenSearchGaveUp;
  return rep.skate ? 0 : (held & required);
}

// A higher score: in the Game of SKATE every attempt the search can reach;
// in a level the run with more tricks in it.
void SeekHigherScore(BotRun& run, const BotRun::Snapshot& start, const Solved& main, const Goal& goal,
                     const SolveRequest& request, SolveReport& rep) {
  if (!request.bestScore) return;
  if (!rep.skate) {
    const bool manual = request.setup.start.scheme == "manual";
    rep.bestScore = std::max(rep.bestScore, MoreTricks(run, start, main.inputs, goal, manual));
    return;
  }
  Goal g = goal;
  g.collect = true;
  Limits l = request.limits;
  l.maxStates = std::min<size_t>(l.maxStates, 150000);
  run.Restore(start);
  const SearchResult s = Search(run, {}, g, l);
  rep.states += s.states;
  rep.bestScore = std::max(rep.bestScore, s.bestScore);
}

// The scene's own end after the goal: the victory, then the next scene.
// Returns the steps the script runs for.
int RideToSceneEnd(BotRun& run, const BaseRun& base) {
  StateAt(run, base, base.goalFrame);
  int frames = run.frame();
  while (!run.control().View().run.finished && frames < base.goalFrame + 60 * 10) {
    run.Step();
    frames = run.frame();
  }
  return frames;
}

// With a first run found: the most tokens, the run trimmed to the presses
// it needs and their windows, a higher score, the ride to the scene's end.
// `script` gets the presses of the run written.
void SolveTheRun(BotRun& run, const BotRun::Snapshot& start, const LevelFacts& facts, const SearchResult& first,
                 const SolveRequest& request, Goal& goal, SolveReport& rep, std::vector<TimedPress>& script) {
  rep.finished = true;
  rep.bestScore = first.score;
  std::vector<TimedPress> best = first.inputs;
  goal.requiredTokens = MostTokens(run, start, goal, request, facts, first, rep, best);
  Solved main;
  SolveFrom(run, start, goal, request, best, main);
  Trace("windows");
  script = main.inputs;
  rep.tokens = main.base.goal.tokens;
  rep.score = main.score;
  rep.bestScore = std::max(rep.bestScore, main.score);
  rep.goalFrame = main.base.goalFrame;
  rep.inputs = main.reports;
  rep.states += main.states;
  SeekHigherScore(run, start, main, goal, request, rep);
  rep.frames = RideToSceneEnd(run, main.base);
}

// From every checkpoint, as the game restarts there.
void SolveFromCheckpoints(const SolveRequest& request, const Goal& goal, const LevelFacts& facts, SolveReport& rep) {
  const TileLookup lookup;
  for (const Vec2& cp : facts.checkpoints) {
    CheckpointReport c;
    c.column = static_cast<int>(cp.x);
    c.row = static_cast<int>(cp.y);
    RunSetup s = request.setup;
    const Vec2 at = lookup.GetTilePositionFromXY(cp.x, cp.y);
    s.checkpointX = at.x;
    s.checkpointY = at.y;
    BotRun from(s);
    from.Step();
    const BotRun::Snapshot fromStart = from.Take();
    Goal g = goal;
    g.requiredTokens = 0;
    Solved sc;
    SolveFrom(from, fromStart, g, request, {}, sc);
    rep.states += sc.states;
    rep.slamsSearched += sc.slams;
    c.finished = sc.found;
    c.proved = sc.proved;
    c.frames = sc.found ? sc.base.goalFrame : 0;
    c.inputs = sc.reports;
    c.minWindow = MinWindow(sc.reports);
    c.problem = sc.problem;
    rep.checkpoints.push_back(c);
    Trace("checkpoint");
  }
}

// Every search of the level, in one headless run of it; false when the
// level cannot be built.
bool SearchTheLevel(const SolveRequest& request, Goal& goal, SolveReport& rep, std::vector<TimedPress>& script) {
  BotRun run(request.setup);
  run.Step();  // the scene starts and builds the map
  rep.skate = run.skateMode();
  goal.skate = rep.skate;
  if (run.control().View().run.levelBroken || !run.level() || run.level()->levelMap.empty()) {
    rep.problems.push_back("the level cannot be built");
    return false;
  }
  rep.built = true;
  const LevelFacts facts = run.facts();
  rep.tokenCells = facts.tokens;
  rep.tokensInLevel = static_cast<int>(facts.tokens.size());
  const BotRun::Snapshot start = run.Take();
  const SearchResult first = Find(run, start, goal, request);
  Trace("search");
  rep.states += first.states;
  rep.slamsSearched += first.slams;
  if (first.found) SolveTheRun(run, start, facts, first, request, goal, rep, script);
  else ReportNoRun(run, first, rep);
  if (!rep.skate && request.checkpoints) SolveFromCheckpoints(request, goal, facts, rep);
  return true;
}

std::string ReplayCommand(const SolveRequest& request) {
  const DirectStart& d = request.setup.start;
  std::string cmd = "vandro";
  if (!d.mapFile.empty()) cmd += " --map " + d.mapFile;
  else cmd += " --level " + std::to_string(d.level);
  if (d.mode != "levelselect") cmd += " --mode " + d.mode;
  if (d.scheme != "auto") cmd += " --scheme " + d.scheme;
  if (d.location) cmd += " --location " + std::to_string(d.location);
  cmd += " --seed " + std::to_string(request.setup.seed) + " --script FILE";
  return cmd;
}

// The script, replayed as `vandro --script` replays it.
void WriteAndCheckScript(const SolveRequest& request, const std::vector<TimedPress>& presses, SolveReport& rep) {
  const DirectStart& d = request.setup.start;
  rep.replayCommand = ReplayCommand(request);
  char header[256];
  std::snprintf(header, sizeof header, "level bot: %s, %s, %s scheme; %d presses, %d frames, %d tokens, score %.0f\n",
                request.name.c_str(), d.mode.c_str(), d.scheme.c_str(), static_cast<int>(presses.size()), rep.frames,
                rep.tokens, rep.score);
  rep.script = ScriptText(presses, rep.frames, std::string(header) + "replay: " + rep.replayCommand);
  const ScriptCheck check = PlayScript(request.setup, rep.script, rep.skate);
  rep.verified = check.reached;
  // The layout, and so the run, depends on the screen's shape (a wide one
  // starts the skater elsewhere): the script says which it was made on.
  rep.script = ScriptScreenLine(check.screen.width, check.screen.height) + rep.script;
  Trace("verify");
  if (d.scheme == "manual") return;
  // The automatic scheme's tricks come from the random numbers: does the run hold with others?
  for (uint64_t seed : {2u, 3u}) {
    RunSetup other = request.setup;
    other.seed = seed;
    rep.anySeed = rep.anySeed && PlayScript(other, rep.script, rep.skate).reached;
  }
}

// The verdict: every reason the level is not fair to a player.
void JudgeFairness(const SolveRequest& request, SolveReport& rep) {
  if (rep.finished && !rep.verified) rep.problems.push_back("the written script does not replay to the finish");
  if (rep.finished && !rep.skate) {
    if (rep.tokensInLevel != 5)
      rep.problems.push_back("the level has " + std::to_string(rep.tokensInLevel) + " level tokens, not 5");
    for (int t : rep.unreachableTokens) {
      const Vec2 c = rep.tokenCells[static_cast<size_t>(t)];
      rep.problems.push_back("the token at " + Cell(static_cast<int>(c.x), static_cast<int>(c.y)) +
                             " cannot be collected in a finishing run" +
                             (rep.tokenSearchGaveUp ? " (the search gave up)" : ""));
    }
  }
  for (const InputReport& r : rep.inputs)
    if (r.window < request.windowNeeded) rep.problems.push_back(WindowProblem(r, request.windowNeeded));
  for (const CheckpointReport& c : rep.checkpoints) {
    const std::string from = "from the checkpoint at column " + std::to_string(c.column) + ": ";
    if (!c.finished)
      rep.problems.push_back(from + "it does not finish: no run gets past " + c.problem +
                             (c.proved ? "" : " (the search gave up)"));
    for (const InputReport& r : c.inputs)
      if (r.window < request.windowNeeded) rep.problems.push_back(from + WindowProblem(r, request.windowNeeded));
  }
  rep.fair = rep.finished && rep.problems.empty();
}

}  // namespace

SolveReport SolveLevel(const SolveRequest& request) {
  const auto began = std::chrono::steady_clock::now();
  Trace("start");
  SolveReport rep;
  rep.name = request.name;
  rep.mode = request.setup.start.mode;
  rep.scheme = request.setup.start.scheme;
  Goal goal;
  goal.swipes = request.setup.start.scheme == "manual";
  std::vector<TimedPress> script;
  // The searches' run ends before the script is played in runs of its own.
  if (SearchTheLevel(request, goal, rep, script)) {
    if (rep.finished) WriteAndCheckScript(request, script, rep);
    JudgeFairness(request, rep);
  }
  rep.seconds = SecondsSince(began);
  return rep;
}

std::string ReportJson(const SolveReport& r) {
  std::string j = "{\"level\":" + Quote(r.name) + ",\"mode\":" + Quote(r.mode) + ",\"scheme\":" + Quote(r.scheme);
  j += ",\"finished\":" + std::string(r.finished ? "true" : "false");
  // Written only for a level without a finishing run. The token and checkpoint fields below are
  // likewise missing in the Game of SKATE.
  if (!r.finished) j += ",\"proved\":" + std::string(r.proved ? "true" : "false");
  j += ",\"fair\":" + std::string(r.fair ? "true" : "false");
  j += ",\"frames\":" + std::to_string(r.frames) + ",\"goalFrame\":" + std::to_string(r.goalFrame);
  j += ",\"inputs\":" + InputsJson(r.inputs);
  j += ",\"minWindow\":" + std::to_string(MinWindow(r.inputs));
  j += ",\"slams\":" + std::to_string(r.slams) + ",\"slamsSearched\":" + std::to_string(r.slamsSearched);
  if (!r.skate) {
    j += ",\"tokens\":" + std::to_string(r.tokens) + ",\"tokensInLevel\":" + std::to_string(r.tokensInLevel);
    j += ",\"unreachableTokens\":[";
    for (size_t i = 0; i < r.unreachableTokens.size(); ++i) {
      // The list holds token indices; the JSON gives their map cells instead.
      const Vec2 c = r.tokenCells[static_cast<size_t>(r.unreachableTokens[i])];
      j += std::string(i ? "," : "") + "{\"column\":" + std::to_string(static_cast<int>(c.x)) +
           ",\"row\":" + std::to_string(static_cast<int>(c.y)) + "}";
    }
    j += "]";
  }
  j += ",\"score\":" + Number(r.score) + ",\"bestScore\":" + Number(r.bestScore);
  if (!r.skate) {
    j += ",\"checkpoints\":[";
    for (size_t i = 0; i < r.checkpoints.size(); ++i) {
      const CheckpointReport& c = r.checkpoints[i];
      j += std::string(i ? "," : "") + "{\"column\":" + std::to_string(c.column) + ",\"row\":" + std::to_string(c.row) +
           ",\"finished\":" + (c.finished ? "true" : "false") + ",\"frames\":" + std::to_string(c.frames) +
           ",\"minWindow\":" + std::to_string(c.minWindow) + ",\"inputs\":" + InputsJson(c.inputs) + "}";
    }
    j += "]";
  }
  j += ",\"verified\":" + std::string(r.verified ? "true" : "false");
  j += ",\"anySeed\":" + std::string(r.anySeed ? "true" : "false");
  j += ",\"problems\":[";
  for (size_t i = 0; i < r.problems.size(); ++i) j += (i ? "," : "") + Quote(r.problems[i]);
  j += "],\"replay\":" + Quote(r.replayCommand);
  // Seconds are rounded to thousandths: 1.23456 is written as 1.235.
  j += ",\"states\":" + std::to_string(r.states) + ",\"seconds\":" + Number(std::round(r.seconds * 1000) / 1000);
  return j + "}";
}

}  // namespace game::bot
