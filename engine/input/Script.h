// Scripted input for tests, replays and the level bot. One command per line:
//   wait N                     let N steps pass
//   down ID X Y | move ID X Y | up ID X Y
//                              a finger; X and Y are fractions of the screen,
//                              origin at the bottom-left
//   tap X Y                    finger 0 down now, up in the next step
//   swipe X Y ANGLE DIST FRAMES
//                              finger 0 down at (X, Y), then moving DIST pixels
//                              toward ANGLE (degrees counter-clockwise from the
//                              right) over FRAMES steps, up one step later
//   key NAME                   a key pressed now, released in the next step
//   tap-item NAME              tap the screen point over the named object's
//                              collider centre, as a player would
//   # ...                      a comment
//   # screen WxH ...           a comment that also says which screen the
//                              script was made on: a run at another aspect
//                              may not follow it, and the player says so
#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Engine;

struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Tap, Swipe, Key, TapItem } kind = Kind::Wait;
  int line = 0;
  int count = 0;  // wait steps, finger id, swipe steps
  float x = 0, y = 0;
  float angle = 0, distance = 0;
  Key key = Key::Unknown;
  std::string name;
};

struct Script {
  std::string file;
  std::vector<ScriptCommand> commands;
  // From a "# screen WxH" line; 0 x 0 when the script does not say.
  int madeForWidth = 0, madeForHeight = 0;
};

// The comment line that records the screen a script is made for.
std::string ScriptScreenLine(int width, int height);
// "" when a script made for its screen fits this one (the same aspect within
// a hundredth), else one line saying that the run may not follow it.
std::string ScriptScreenMismatch(const Script& script, int width, int height);

// False with "file:line: message" in error for the first bad line.
bool ParseScript(const std::string& text, const std::string& fileName, Script& out, std::string& error);
bool LoadScriptFile(const std::string& path, Script& out, std::string& error);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(Script script) : script_(std::move(script)) {}
  // Feeds this step's events; call before Engine::Step.
  void Advance(Engine& engine);
  bool finished() const { return next_ >= script_.commands.size() && wait_ == 0 && pending_.empty(); }
  // A command that could not run (an item that is not on screen).
  const std::string& error() const { return error_; }

 private:
  struct Pending {
    int64_t step;
    enum class What { Move, Up, KeyUp, Swipe } what;
    int finger;
    Vec2 position;
    Key key;
    // A swipe is one entry that makes its own move each step (a long swipe
    // must not queue an event per frame up front): from `position`, `distance`
    // along `direction` over `steps` steps, then up. `step` is when it began.
    Vec2 direction{};
    float distance = 0;
    int steps = 0;
  };
  Script script_;
  size_t next_ = 0;
  int wait_ = 0;
  int64_t step_ = 0;
  std::vector<Pending> pending_;
  std::string error_;
};

}  // namespace engine
