#include "game/bot/BotSearch.h"

#include <algorithm>

#include "game/run/SkaterControl.h"
#include "game/world/LevelSetup.h"

namespace game::bot {

using SC = SkaterControl;

namespace {

// States seen, by key: open addressing, never shrinks.
class KeySet {
 public:
  KeySet() : slots_(1 << 16, 0) {}
  // True when the key was not there yet.
  bool Insert(uint64_t key) {
    if (key == 0) key = 1;
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    size_t mask = slots_.size() - 1;
    for (size_t i = key & mask;; i = (i + 1) & mask) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++size_;
        return true;
      }
    }
  }
  size_t size() const { return size_; }

 private:
  void Grow() {
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    size_ = 0;
    for (uint64_t k : old)
      if (k) Insert(k);
  }
  std::vector<uint64_t> slots_;
  size_t size_ = 0;
};

constexpr int kSnapEvery = 8;
// The robust pass: how long a press is followed to judge it, the frames of
// steady ground that make it safe, and the most frames of one band.
constexpr int kViableFrames = 240;
constexpr int kSteadyFrames = 10;
constexpr int kBandCap = 60;

struct FrameFacts {
  uint64_t key;
  bool canGround, canPush, nearGrind;
};

struct Segment {
  int start = 0;  // frame of facts[0]
  std::vector<BotRun::Snapshot> snaps;  // snaps[i]: the state at start + i * kSnapEvery
  std::vector<FrameFacts> facts;        // facts[i]: the state at start + i
  int end = 0;    // the frame where the roll without input failed or met a state seen before
  int next = 0;   // the frame whose presses are being tried
  std::vector<Press> presses;
  size_t nextPress = 0;
  bool hasPress = false;
  TimedPress press;  // the press that led here
  std::vector<uint16_t> done;  // robust pass: the presses already judged at each frame, by slot
};

int Slot(const Press& p) {
  return p.kind == Press::Kind::Tap ? 0 : p.kind == Press::Kind::Push ? 1 : 2 + (p.direction & 7);
}

std::vector<Press> PressesAt(const FrameFacts& f, const Goal& goal) {
  std::vector<Press> out;
  if (f.canGround) {
    out.push_back(Press::Tap());
    if (f.canPush) out.push_back(Press::Push());
    // Every ground trick jumps alike; they differ in score, which only a
    // search for the best score needs.
    if (goal.swipes && goal.collect)
      for (int d : {5, 3, 4, 0, 2, 7, 6, 1}) out.push_back(Press::Swipe(d));  // the richest first
  } else if (f.nearGrind) {
    if (!goal.swipes) {
      out.push_back(Press::Tap());  // a random grind
    } else {
      // One grind of each depth the grind set reaches, and the 5-0 whose pop is lower.
      for (int d : {7, 1, 6, 4, 5}) out.push_back(Press::Swipe(d));
      if (goal.collect)
        for (int d : {0, 2, 3}) out.push_back(Press::Swipe(d));
    }
  }
  return out;
}

Failure::Cause SlamCause(BotRun& run, const Observation& o, int* code) {
  LevelSetup* l = run.level();
  *code = 0;
  if (!l || l->levelMap.empty()) return Failure::Cause::Slam;
  const LevelMap& map = l->levelMap;
  if (o.row >= map.rows()) return Failure::Cause::OutOfMap;
  if (map.Contains(o.column, o.row)) {
    *code = map.at(o.row, o.column);
    if (IsHazardCell(*code)) return Failure::Cause::Hazard;
  }
  return Failure::Cause::Slam;
}

uint32_t CollectedPrefix(const Observation& o, uint32_t required) {
  uint32_t n = 0;
  for (int i = 0; i < 32; ++i) {
    if (!(required & (1u << i))) continue;
    if (!(o.tokenMask & (1u << i))) break;
    ++n;
  }
  return n;
}

}  // namespace

int DefaultFrameLimit(BotRun& run) {
  // The slowest rolling speed is 25 units a second; a run may take half as long again, plus the starts.
  return 60 * (12 + run.facts().columns * 10 / 25 * 3 / 2);
}

int Judge(BotRun& run, const Observation& o, const Goal& goal, int frameLimit, Failure* failure) {
  auto fail = [&](Failure::Cause cause) {
    if (failure) {
      failure->cause = cause;
      failure->frame = run.frame();
      failure->x = o.x;
      failure->column = o.column;
      failure->row = o.row;
      if (cause == Failure::Cause::Slam) {
        failure->cause = SlamCause(run, o, &failure->code);
      }
    }
    return -1;
  };
  if (o.broken) return fail(Failure::Cause::Broken);
  if (o.moveType == SC::MOVE_SLAMMING || o.gameState == SC::GAME_STATE_GAME_OVER) return fail(Failure::Cause::Slam);
  if (o.gameState == SC::GAME_STATE_LEVEL_FINISHED) {
    if (goal.skate) return o.score > 0 ? 1 : fail(Failure::Cause::None);
    if ((o.tokenMask & goal.requiredTokens) == goal.requiredTokens) return 1;
    return fail(Failure::Cause::TokenMissed);
  }
  if (o.moveType == SC::MOVE_FALLING) {
    const LevelFacts& f = run.facts();
    const size_t c = static_cast<size_t>(std::clamp(o.column, 0, std::max(0, f.columns - 1)));
    if (c < f.deepestAhead.size() && o.row > f.deepestAhead[c]) return fail(Failure::Cause::Fall);
  }
  if (goal.requiredTokens) {
    const LevelFacts& f = run.facts();
    // The skater never moves left: a token wholly behind his left edge is lost.
    const int leftColumn = static_cast<int>((o.x - 5) / 10);
    for (size_t i = 0; i < f.tokens.size() && i < 32; ++i) {
      if (!(goal.requiredTokens & (1u << i)) || (o.tokenMask & (1u << i))) continue;
      if (o.x > 5 && leftColumn > static_cast<int>(f.tokens[i].x)) {
        int r = fail(Failure::Cause::TokenMissed);
        if (failure) failure->token = static_cast<int>(i);
        return r;
      }
    }
  }
  if (run.frame() > frameLimit) return fail(Failure::Cause::TimeLimit);
  return 0;
}

namespace {

// One search: the stack of segments (a roll without input after each press
// taken), the states seen, and the result as it grows.
class Searcher {
 public:
  Searcher(BotRun& run, const std::vector<TimedPress>& prefix, const Goal& goal, const Limits& limits)
      : run_(run),
        prefix_(prefix),
        goal_(goal),
        limits_(limits),
        frameLimit_(limits.frameLimit > 0 ? limits.frameLimit : DefaultFrameLimit(run)),
        keyTokens_(goal.requiredTokens != 0) {}

  SearchResult Run() {
    if (StartAtRoot()) return result_;
    bool over = false;
    while (!stack_.empty() && !over) {
      if (seen_.size() > limits_.maxStates) {
        result_.states = seen_.size();
        return result_;  // not exhausted
      }
      over = TryNext();
    }
    result_.states = seen_.size();
    result_.exhausted = stack_.empty();
    if (result_.found && !goal_.collect) result_.exhausted = false;
    return result_;
  }

 private:
  static FrameFacts FactsOf(const Observation& o) { return FrameFacts{o.key, o.canGround, o.canPush, o.nearGrind}; }

  void NoteFailure(const Failure& f) {
    if (f.cause == Failure::Cause::Slam || f.cause == Failure::Cause::Hazard || f.cause == Failure::Cause::OutOfMap ||
        f.cause == Failure::Cause::Fall)
      ++result_.slams;
    if (result_.furthest.cause == Failure::Cause::None || f.x > result_.furthest.x) {
      result_.furthest = f;
      result_.furthest.groundColumn = groundColumn_;
      result_.furthest.groundRow = groundRow_;
    }
  }

  std::vector<TimedPress> Path(const TimedPress* last) const {
    std::vector<TimedPress> out = prefix_;
    for (const Segment& s : stack_)
      if (s.hasPress) out.push_back(s.press);
    if (last) out.push_back(*last);
    return out;
  }

  // True when the search is over (the goal reached outside collect mode).
  bool Reached(const Observation& o, const TimedPress* last) {
    const bool better = !result_.found || o.score > result_.bestScore;
    result_.found = true;
    if (better) {
      result_.bestScore = std::max(result_.bestScore, o.score);
      result_.inputs = Path(last);
      result_.finishFrame = run_.frame();
      result_.score = o.score;
      result_.tokens = o.tokens;
      result_.tokenMask = o.tokenMask;
    }
    return !goal_.collect;
  }

  void Watch(const Observation& o) {
    result_.bestTokenPrefix = std::max(result_.bestTokenPrefix, CollectedPrefix(o, goal_.requiredTokens));
    if (o.moveType == SC::MOVE_ROLLING || o.moveType == SC::MOVE_GRINDING) {
      groundColumn_ = o.column;
      groundRow_ = o.row;
    }
  }

  // The root segment from the run's present state; true when the search is
  // over before any press (the goal reached, a failure, or the goal on the
  // first roll).
  bool StartAtRoot() {
    const Observation o = run_.Observe(keyTokens_);
    Watch(o);
    Failure f;
    const int j = Judge(run_, o, goal_, frameLimit_, &f);
    if (j > 0) {
      Reached(o, nullptr);
      result_.exhausted = !goal_.collect;
      return true;
    }
    if (j < 0) {
      NoteFailure(f);
      result_.exhausted = true;
      return true;
    }
    seen_.Insert(o.key);
    Segment root;
    root.start = run_.frame();
    root.snaps.push_back(run_.Take());
    root.facts.push_back(FactsOf(o));
    stack_.push_back(std::move(root));
    if (!Rollout(stack_.back())) return false;
    result_.states = seen_.size();
    return true;
  }

  // Rolls on without input from the top segment's state; true when the search is over.
  bool Rollout(Segment& s) {
    for (;;) {
      run_.Step();
      const Observation o = run_.Observe(keyTokens_);
      Watch(o);
      Failure f;
      const int j = Judge(run_, o, goal_, frameLimit_, &f);
      if (j > 0 && Reached(o, nullptr)) return true;
      if (j != 0) {
        if (j < 0) NoteFailure(f);
        break;
      }
      // A step that stays in the same cell of the key is no meeting with another run.
      if (o.key != s.facts.back().key && !seen_.Insert(o.key)) break;
      s.facts.push_back(FactsOf(o));
      if ((run_.frame() - s.start) % kSnapEvery == 0) s.snaps.push_back(run_.Take());
    }
    s.end = run_.frame();
    s.next = s.end;  // the first frame tried is the one before
    if (goal_.robust > 0) s.done.assign(s.facts.size(), 0);
    return false;
  }

  void RestoreAt(const Segment& s, int frame) {
    const int offset = frame - s.start;
    run_.Restore(s.snaps[static_cast<size_t>(offset / kSnapEvery)]);
    for (int k = 0; k < offset % kSnapEvery; ++k) run_.Step();
  }

  // Does the press at this frame get the skater safely on to steady ground (or the goal)?
  bool Viable(const Segment& s, int frame, const Press& press) {
    RestoreAt(s, frame);
    run_.Begin(press);
    int steady = 0;
    for (int k = 0; k < kViableFrames; ++k) {
      run_.Step();
      const Observation o = run_.Observe(keyTokens_);
      const int j = Judge(run_, o, goal_, frameLimit_, nullptr);
      if (j != 0) return j > 0;
      if (run_.pressing()) continue;
      steady = o.canGround ? steady + 1 : 0;
      if (steady >= kSteadyFrames) return true;
    }
    return true;
  }

  // Presses at `frame` of the top segment; true when the search is over.
  bool TryPress(int frame, const Press& press) {
    Segment& s = stack_.back();
    const TimedPress timed{frame + 1, press};
    RestoreAt(s, frame);
    run_.Begin(press);
    Observation o;
    for (int k = 0; k < press.Footprint(); ++k) {
      run_.Step();
      o = run_.Observe(keyTokens_);
      Watch(o);
      Failure f;
      const int j = Judge(run_, o, goal_, frameLimit_, &f);
      if (j > 0) return Reached(o, &timed);
      if (j < 0) {
        NoteFailure(f);
        return false;
      }
    }
    if (!seen_.Insert(o.key)) return false;  // the press changed nothing, or led where the search has been
    Segment child;
    child.start = run_.frame();
    child.snaps.push_back(run_.Take());
    child.facts.push_back(FactsOf(o));
    child.hasPress = true;
    child.press = timed;
    stack_.push_back(std::move(child));
    return Rollout(stack_.back());
  }

  // The next press of the top segment, or its next earlier frame, or the
  // segment dropped once every frame is tried; true when the search is over.
  bool TryNext() {
    Segment& s = stack_.back();
    if (s.nextPress >= s.presses.size()) {
      --s.next;
      if (s.next < s.start) {
        stack_.pop_back();
        return false;
      }
      // Later frames are done: their snapshots are no longer needed.
      const size_t keep = static_cast<size_t>((s.next - s.start) / kSnapEvery) + 1;
      if (s.snaps.size() > keep) s.snaps.resize(keep);
      s.presses = PressesAt(s.facts[static_cast<size_t>(s.next - s.start)], goal_);
      s.nextPress = 0;
      return false;
    }
    const Press press = s.presses[s.nextPress++];
    if (goal_.robust <= 0) return TryPress(s.next, press);
    return TryRobustly(press);
  }

  // The robust pass: the frames in a row where this press works, latest
  // first from here, and one try from their middle.
  bool TryRobustly(const Press& press) {
    Segment& s = stack_.back();
    const uint16_t bit = static_cast<uint16_t>(1u << Slot(press));
    const int t = s.next;
    if (s.done[static_cast<size_t>(t - s.start)] & bit) return false;
    int first = t;
    if (Viable(s, t, press)) {
      while (first - 1 >= s.start && t - first + 1 < kBandCap) {
        const size_t i = static_cast<size_t>(first - 1 - s.start);
        if (s.done[i] & bit) break;
        const std::vector<Press> there = PressesAt(s.facts[i], goal_);
        if (std::find(there.begin(), there.end(), press) == there.end() || !Viable(s, first - 1, press)) break;
        --first;
      }
    }
    for (int u = first; u <= t; ++u) s.done[static_cast<size_t>(u - s.start)] |= bit;
    return t - first + 1 >= goal_.robust && TryPress((first + t) / 2, press);
  }

  BotRun& run_;
  const std::vector<TimedPress>& prefix_;
  const Goal& goal_;
  const Limits& limits_;
  const int frameLimit_;
  const bool keyTokens_;
  SearchResult result_;
  KeySet seen_;
  std::vector<Segment> stack_;
  int groundColumn_ = -1, groundRow_ = 0;
};

}  // namespace

SearchResult Search(BotRun& run, const std::vector<TimedPress>& prefix, const Goal& goal, const Limits& limits) {
  return Searcher(run, prefix, goal, limits).Run();
}

ReplayOutcome Replay(BotRun& run, const std::vector<TimedPress>& inputs, const Goal& goal, int frameLimit,
                     const std::function<bool(const Observation&)>& stop) {
  ReplayOutcome out;
  const bool keyTokens = goal.requiredTokens != 0;
  size_t next = 0;
  while (next < inputs.size() && inputs[next].frame <= run.frame()) ++next;
  for (;;) {
    if (next < inputs.size() && inputs[next].frame == run.frame() + 1) {
      if (run.pressing()) {  // two presses on one finger at once: no player does that
        out.failure.cause = Failure::Cause::None;
        out.frame = run.frame();
        return out;
      }
      run.Begin(inputs[next++].press);
    }
    run.Step();
    const Observation o = run.Observe(keyTokens);
    const int j = Judge(run, o, goal, frameLimit, &out.failure);
    out.frame = run.frame();
    out.score = o.score;
    out.tokens = o.tokens;
    out.tokenMask = o.tokenMask;
    if (j != 0) {
      out.reached = j > 0;
      return out;
    }
    if (stop && !run.pressing() && stop(o)) {
      out.reached = true;
      return out;
    }
  }
}

}  // namespace game::bot
