/*
 * Turns script text into a list of commands, then plays that list as raw finger and key events,
 * one engine step at a time. Parsing stops at the first bad line, so the player can rely on the
 * ranges checked there. The player shares one step counter between two sources of events: commands
 * that start now, and a pending list of moves and releases that earlier commands left for later
 * steps. Each step handles the pending list first, then any wait, then new commands up to the next
 * wait.
 */
#include "engine/input/Script.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace engine {
namespace {

// The whole text must be a number: "0.5x" fails because strtof stops at the x. Empty text needs
// its own test, since end would then equal the end of the string too. "inf", "nan" and an
// overflowing "1e99" fail as not finite. out is written even on failure.
bool ParseFloat(const std::string& s, float& out) {
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

// A number too big for long comes back from strtol as the nearest limit, which lies outside the
// billion bound, so errno is not needed. The bound also makes the cast to int lossless. out is
// left alone on failure.
bool ParseInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || end != s.c_str() + s.size() || v < -1000000000 || v > 1000000000) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// ParseScript reads the start of this line back, so "# screen WxH" must keep its form. 1280x720
// prints an aspect of 1.78; a height of 0 prints 0.00 instead of dividing by it.
std::string ScriptScreenLine(int width, int height) {
  char line[160];
  std::snprintf(line, sizeof line, "# screen %dx%d (aspect %.2f): a screen of another shape may lay the level out "
                "differently, and the run may not follow this script\n", width, height,
                height > 0 ? static_cast<double>(width) / height : 0.0);
  return line;
}

std::string ScriptScreenMismatch(const Script& script, int width, int height) {
  if (script.madeForWidth <= 0 || script.madeForHeight <= 0 || width <= 0 || height <= 0) return "";
  const double made = static_cast<double>(script.madeForWidth) / script.madeForHeight;
  const double here = static_cast<double>(width) / height;
  // Only the shape counts, not the size. Made at 1920x1080 the aspect is 1.778 and the tolerance
  // 0.018: 1366x768 (1.779) fits, 1920x1200 (1.6) does not.
  if (std::fabs(here - made) <= 0.01 * made) return "";
  char line[320];
  std::snprintf(line, sizeof line, "%s was made on a %dx%d screen (aspect %.2f); this one is %dx%d (aspect %.2f), so the "
                "run may not follow it (replay it with --size %dx%d)", script.file.c_str(), script.madeForWidth,
                script.madeForHeight, made, width, height, here, script.madeForWidth, script.madeForHeight);
  return line;
}

// out is reset first; after a failure it holds the commands that came before the bad line.
bool ParseScript(const std::string& text, const std::string& file, Script& out, std::string& error) {
  out.file = file;
  out.commands.clear();
  out.madeForWidth = out.madeForHeight = 0;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    size_t hash = raw.find('#');
    std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
    // The first valid screen note wins, since madeForWidth is above 0 from then on. A note may
    // also follow a command on the same line.
    if (hash != std::string::npos && out.madeForWidth == 0) {
      int w = 0, h = 0;
      char x = 0;
      std::istringstream note(raw.substr(hash + 1));
      std::string word;
      // For "screen 1280x720 (aspect 1.78)", reading w stops at the x, the char takes it, h gets
      // 720 and the rest is ignored. A comment that doesn't match is just a comment.
      if (note >> word && word == "screen" && note >> w >> x >> h && x == 'x' && w > 0 && h > 0) {
        out.madeForWidth = w;
        out.madeForHeight = h;
      }
    }
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    auto fail = [&](const std::string& msg) {
      error = file + ":" + std::to_string(lineNo) + ": " + msg;
      return false;
    };
    ScriptCommand c;
    c.line = lineNo;
    const std::string& op = w[0];
    // n counts the words after the command, so surplus words are refused as well as missing ones.
    auto need = [&](size_t n, const char* usage) { return w.size() == n + 1 ? true : fail(std::string("usage: ") + usage); };
    auto fraction = [&](const std::string& s, float& v, const char* what) {
      if (!ParseFloat(s, v)) return fail(std::string(what) + " is not a number: " + s);
      if (v < 0 || v > 1) return fail(std::string(what) + " must be a fraction of the screen (0 to 1): " + s);
      return true;
    };
    if (op == "wait") {
      c.kind = ScriptCommand::Kind::Wait;
      if (!need(1, "wait N")) return false;
      if (!ParseInt(w[1], c.count) || c.count < 0) return fail("wait needs a whole number of steps: " + w[1]);
    } else if (op == "down" || op == "move" || op == "up") {
      c.kind = op == "down" ? ScriptCommand::Kind::Down : op == "move" ? ScriptCommand::Kind::Move : ScriptCommand::Kind::Up;
      // The joined usage text is a temporary that lives to the end of this condition; need has
      // copied it into the message by then.
      if (!need(3, (op + " ID X Y").c_str())) return false;
      if (!ParseInt(w[1], c.count) || c.count < 0) return fail("finger id must be a whole number: " + w[1]);
      if (!fraction(w[2], c.x, "X") || !fraction(w[3], c.y, "Y")) return false;
    } else if (op == "tap") {
      c.kind = ScriptCommand::Kind::Tap;
      if (!need(2, "tap X Y")) return false;
      if (!fraction(w[1], c.x, "X") || !fraction(w[2], c.y, "Y")) return false;
    } else if (op == "swipe") {
      c.kind = ScriptCommand::Kind::Swipe;
      if (!need(5, "swipe X Y ANGLE_DEG DIST_PX FRAMES")) return false;
      if (!fraction(w[1], c.x, "X") || !fraction(w[2], c.y, "Y")) return false;
      if (!ParseFloat(w[3], c.angle)) return fail("angle is not a number: " + w[3]);
      if (!ParseFloat(w[4], c.distance) || c.distance < 0) return fail("distance must be a number of pixels: " + w[4]);
      // At least 1, because Advance divides by the number of steps.
      if (!ParseInt(w[5], c.count) || c.count < 1) return fail("frames must be a whole number above 0: " + w[5]);
    } else if (op == "key") {
      c.kind = ScriptCommand::Kind::Key;
      if (!need(1, "key NAME")) return false;
      c.key = KeyFromName(w[1]);
      if (c.key == Key::Unknown) return fail("unknown key: " + w[1]);
    } else if (op == "tap-item") {
      c.kind = ScriptCommand::Kind::TapItem;
      if (!need(1, "tap-item NAME")) return false;
      // The line was split at blanks, so the name is a single word. Whether such an object exists
      // is looked up only when the command is played.
      c.name = w[1];
    } else {
      return fail("unknown command: " + op);
    }
    out.commands.push_back(std::move(c));
  }
  return true;
}

// When the file can't be read, out stays untouched and only error is set.
bool LoadScriptFile(const std::string& path, Script& out, std::string& error) {
  std::string text, why;
  switch (ReadFileLimited(path, kScriptLimit, text, why)) {
    case ReadResult::Ok: return ParseScript(text, path, out, error);
    case ReadResult::TooLarge:
    case ReadResult::NotAFile: error = EscapedForLog(path) + ": cannot use the script: " + why; return false;
    default: error = EscapedForLog(path) + ": cannot open the script: " + why; return false;
  }
}

void ScriptPlayer::Advance(Engine& engine) {
  Input& in = engine.input();
  ScreenSize s = engine.screen();
  // Fractions become pixels of the screen as it is in this step, so a resize affects later
  // commands but not positions already pending.
  auto px = [&](float fx, float fy) { return Vec2{fx * static_cast<float>(s.width), fy * static_cast<float>(s.height)}; };
  ++step_;

  // Events scheduled by earlier taps, swipes and keys, in order. The ones
  // still to come are moved up in one pass: a script of a million taps costs
  // a million steps of work, not a million squared.
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    bool done = false;
    if (p.what == Pending::What::Swipe) {
      // A swipe of 4 steps begun in step 10 gives k = 1 to 4 in steps 11 to 14, moving by 1/4 to
      // 4/4 of the distance, and lifts at k = 5 in step 15. Each position is computed from the
      // start, so rounding doesn't add up.
      const int64_t k = step_ - p.step;
      if (k >= 1 && k <= p.steps) {
        const int moved = static_cast<int>(k);
        in.FingerMove(p.finger, p.position + p.direction * (p.distance * moved / p.steps));
      } else if (k > p.steps) {
        in.FingerUp(p.finger, p.position + p.direction * p.distance);
        done = true;
      }
    } else if (p.step <= step_) {
      if (p.what == Pending::What::Move) in.FingerMove(p.finger, p.position);
      else if (p.what == Pending::What::Up) in.FingerUp(p.finger, p.position);
      else in.KeyEvent(p.key, false);
      done = true;
    }
    if (done) continue;
    if (kept != i) pending_[kept] = pending_[i];
    ++kept;
  }
  pending_.resize(kept);

  // Pending events above go on while the script waits. After "wait 1" in step 5, step 6 counts
  // down to 0 and runs on into the next command; "wait 3" would resume in step 8.
  if (wait_ > 0) {
    --wait_;
    if (wait_ > 0) return;
  }
  // Commands with no wait between them all start in the same step. A "wait 0" doesn't end the
  // step.
  while (next_ < script_.commands.size()) {
    const ScriptCommand& c = script_.commands[next_++];
    switch (c.kind) {
      case ScriptCommand::Kind::Wait:
        wait_ = c.count;
        if (wait_ > 0) return;
        break;
      case ScriptCommand::Kind::Down: in.FingerDown(c.count, px(c.x, c.y)); break;
      case ScriptCommand::Kind::Move: in.FingerMove(c.count, px(c.x, c.y)); break;
      case ScriptCommand::Kind::Up: in.FingerUp(c.count, px(c.x, c.y)); break;
      case ScriptCommand::Kind::Tap: {
        Vec2 p = px(c.x, c.y);
        in.FingerDown(0, p);
        pending_.push_back({step_ + 1, Pending::What::Up, 0, p, Key::Unknown});
        break;
      }
      case ScriptCommand::Kind::Swipe: {
        Vec2 start = px(c.x, c.y);
        // The origin is bottom-left, so 90 degrees points up: distance 100 over 4 frames moves 25
        // pixels up each step.
        Vec2 dir{std::cos(c.angle * kDeg2Rad), std::sin(c.angle * kDeg2Rad)};
        in.FingerDown(0, start);
        // Holds the current step, not the next: this step's pass over the pending list is already
        // done, so the entry is first seen with k = 1.
        pending_.push_back({step_, Pending::What::Swipe, 0, start, Key::Unknown, dir, c.distance, c.count});
        break;
      }
      case ScriptCommand::Kind::Key:
        in.KeyEvent(c.key, true);
        pending_.push_back({step_ + 1, Pending::What::KeyUp, 0, {}, c.key});
        break;
      case ScriptCommand::Kind::TapItem: {
        ObjectId id = engine.world().Find(c.name);
        Vec2 p;
        // A failed tap doesn't stop the script. Each one is logged, but error_ keeps only the
        // first, which is usually the one that explains the rest.
        if (!id || !engine.world().ActiveInHierarchy(id) || !engine.ScreenPointOfObject(id, p)) {
          std::string msg = script_.file + ":" + std::to_string(c.line) + ": no object named \"" + c.name +
                            "\" is on screen to tap";
          Log::Error(msg);
          if (error_.empty()) error_ = msg;
          break;
        }
        in.FingerDown(0, p);
        pending_.push_back({step_ + 1, Pending::What::Up, 0, p, Key::Unknown});
        break;
      }
    }
  }
}

}  // namespace engine
