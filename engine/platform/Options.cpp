/*
 * Turns the command line into Options, one flag at a time, and writes the help text. A cursor
 * holds the current flag and its value and moves on when a flag takes the next argument, so
 * parsers don't index argv on their own, apart from the one flag with two values. Flags are looked
 * up in tables by the kind of value they take, then among the game's flags. The first problem ends
 * the parse with one message.
 */
#include "engine/platform/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace engine {
namespace {

// A whole number in the int64 range; one past it is an error, never the
// nearest value that fits.
bool ToInt64(const std::string& s, int64_t& v) {
  // On empty text strtoll leaves end at the start, which is also the end of the string, so the
  // test below would pass it as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but doesn't clear it on success; a leftover ERANGE would refuse
  // a good number.
  errno = 0;
  long long n = std::strtoll(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  v = n;
  return true;
}

bool ToUint64(const std::string& s, uint64_t& v) {
  // The first character must be a digit, which also refuses "+5" and a leading blank.
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;  // strtoull would take "-1" as 2^64 - 1
  char* end = nullptr;
  errno = 0;
  unsigned long long n = std::strtoull(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  v = n;
  return true;
}

bool ToDouble(const std::string& s, double& v) {
  if (s.empty()) return false;
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  // Refuses trailing text as well as "inf", "nan" and an overflowing "1e999". v may have been
  // overwritten even then.
  return end == s.c_str() + s.size() && std::isfinite(v);
}

// The argument being read: its flag, a value given after '=', and where it
// stands in argv (a value given apart is the next argument).
struct ArgCursor {
  int argc;
  const char* const* argv;
  std::string& error;
  // Starts at 1 to skip the program's name.
  int i = 1;
  std::string flag, value;
  // Tells "--scene=", an empty value, from "--scene", whose value is the next argument.
  bool inlineValue = false;

  void Read() {
    flag = argv[i];
    value.clear();
    inlineValue = false;
    // "--size=1280x720" becomes flag "--size" and value "1280x720". Only the first '=' splits, so
    // "--script=a=b" keeps "a=b". Arguments that don't start with "--" stay whole.
    if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
      inlineValue = true;
    }
  }
  // Without an inline value this moves i onto the next argument and takes it whatever it looks
  // like, so a value may start with a dash.
  bool Take(const char* what) {
    if (inlineValue) return true;
    if (i + 1 >= argc) {
      error = flag + " needs " + what;
      return false;
    }
    value = argv[++i];
    return true;
  }
  // Makes "--dev=0" an error; ignoring the value would turn the switch on.
  bool NoValue() {
    if (!inlineValue) return true;
    error = flag + " takes no value";
    return false;
  }
  // Returns false so that a caller can report and fail in one statement.
  bool Bad(const std::string& why) {
    error = "bad value for " + flag + ": " + why;
    return false;
  }
};

// Flags without a value.
const struct {
  const char* name;
  // A pointer to the member to set: a new switch needs a row here, a bool in Options and a line in
  // OptionsHelp. Two rows may share a field, as "--help" and "-h" do.
  bool Options::*field;
} kSwitches[] = {
    {"--help", &Options::help},           {"-h", &Options::help},
    {"--version", &Options::version},     {"--headless", &Options::headless},
    {"--dev", &Options::dev},             {"--fullscreen", &Options::fullscreen},
    {"--no-mouse-touch", &Options::noMouseTouch}, {"--keep-running", &Options::keepRunning},
    {"--quiet", &Options::quiet},         {"--verbose", &Options::verbose},
};

// Flags that take a text that must not be empty.
const struct {
  const char* name;
  const char* what;  // "--scene needs ..."
  const char* empty;  // "bad value for --scene: ..."
  std::string Options::*field;
} kTexts[] = {
    {"--scene", "a scene name or index", "empty scene", &Options::scene},
    {"--save-dir", "a folder", "empty folder", &Options::saveDir},
    {"--data-dir", "a folder", "empty folder", &Options::dataDir},
    {"--script", "a file", "empty file name", &Options::scriptFile},
    {"--screenshot", "a PNG file", "empty file name", &Options::screenshot},
    {"--report", "a file", "empty file name", &Options::report},
    {"--until", "an event", "empty event", &Options::until},
};

bool ParseFrames(const std::string& v, Options& o, std::string& why) {
  int64_t n;
  // 0 is accepted and counts as given, which differs from no --frames at all.
  if (!ToInt64(v, n) || n < 0) {
    why = "\"" + v + "\" is not a whole number of frames";
    return false;
  }
  o.frames = n;
  return true;
}

bool ParseDt(const std::string& v, Options& o, std::string& why) {
  double d;
  // Over 0 and up to 1. The value must be a decimal such as 0.02; "1/60" fails because reading
  // stops at the slash.
  if (!ToDouble(v, d) || d <= 0 || d > 1) {
    why = "\"" + v + "\" is not a frame time in seconds (0 to 1]";
    return false;
  }
  o.dt = d;
  return true;
}

bool ParseSeed(const std::string& v, Options& o, std::string& why) {
  uint64_t n;
  if (!ToUint64(v, n)) {
    why = "\"" + v + "\" is not a whole number from 0 to " + std::to_string(UINT64_MAX);
    return false;
  }
  o.seed = n;
  // A separate flag, because every number, 0 included, is a valid seed and none is left to mean
  // "not given".
  o.seedGiven = true;
  return true;
}

bool ParseSize(const std::string& v, Options& o, std::string& why) {
  size_t x = v.find('x');
  int64_t w, h;
  // Splits at the first x, so "1280x720x2" fails on "720x2". The order matters: w and h have no
  // value until both conversions succeed, and || stops before the range tests if one fails. The
  // range also makes the casts to int lossless.
  if (x == std::string::npos || !ToInt64(v.substr(0, x), w) || !ToInt64(v.substr(x + 1), h) || w < 64 || h < 64 ||
      w > 16384 || h > 16384) {
    why = "\"" + v + "\" is not WIDTHxHEIGHT (64 to 16384 pixels each)";
    return false;
  }
  o.width = static_cast<int>(w);
  o.height = static_cast<int>(h);
  return true;
}

// Flags whose value is parsed; the parser says why a value is bad.
const struct {
  const char* name;
  const char* what;
  // On failure the parser fills why with the reason alone; ParseOneFlag puts the flag's name in
  // front.
  bool (*parse)(const std::string& value, Options& o, std::string& why);
} kParsed[] = {
    {"--frames", "a number of frames", ParseFrames},
    {"--dt", "a frame time in seconds", ParseDt},
    {"--seed", "a number", ParseSeed},
    {"--size", "WIDTHxHEIGHT", ParseSize},
};

// --screenshot-every N DIR: the only flag with two values.
bool ParseScreenshotEvery(ArgCursor& c, Options& o) {
  int64_t n;
  if (!c.Take("N DIR")) return false;
  // The upper limit is there because N is stored as an int.
  if (!ToInt64(c.value, n) || n < 1 || n > INT32_MAX)
    return c.Bad("\"" + c.value + "\" is not a whole number from 1 to " + std::to_string(INT32_MAX));
  // i now stands on N, or on the flag itself for "--screenshot-every=30 shots"; either way the
  // folder is the next argument.
  if (c.i + 1 >= c.argc) {
    c.error = "--screenshot-every needs N and a folder";
    return false;
  }
  o.screenshotEvery = static_cast<int>(n);
  o.screenshotDir = c.argv[++c.i];
  return true;
}

// The game's own flags; every one of that name gets the value.
bool ParseExtraFlag(ArgCursor& c, const std::vector<ExtraFlag>& extra) {
  bool found = false;
  for (const ExtraFlag& f : extra) {
    if (f.name != c.flag) continue;
    found = true;
    // An empty valueName marks a game flag as a switch; its handler is called with an empty text.
    if (f.valueName.empty()) {
      if (!c.NoValue()) return false;
      c.value.clear();
    } else if (!c.Take(f.valueName.c_str())) {
      return false;
    }
    std::string why;
    if (!f.handle(c.value, why)) return c.Bad(why);
  }
  // Quotes the argument as typed, with any "=value" part, since flag holds only the name.
  if (!found) c.error = "unknown option: " + std::string(c.argv[c.i]) + " (try --help)";
  return found;
}

// The engine's flags first, then the game's.
bool ParseOneFlag(ArgCursor& c, const std::vector<ExtraFlag>& extra, Options& o) {
  // Each table returns on its first match, so a game flag with the name of an engine flag is never
  // reached.
  for (const auto& s : kSwitches) {
    if (c.flag != s.name) continue;
    if (!c.NoValue()) return false;
    o.*s.field = true;
    return true;
  }
  for (const auto& t : kTexts) {
    if (c.flag != t.name) continue;
    if (!c.Take(t.what)) return false;
    if (c.value.empty()) return c.Bad(t.empty);
    o.*t.field = c.value;
    return true;
  }
  for (const auto& p : kParsed) {
    if (c.flag != p.name) continue;
    if (!c.Take(p.what)) return false;
    std::string why;
    // Bad runs only when the parser fails, and its false becomes the result.
    return p.parse(c.value, o, why) || c.Bad(why);
  }
  if (c.flag == "--screenshot-every") return ParseScreenshotEvery(c, o);
  return ParseExtraFlag(c, extra);
}

}  // namespace

// On failure o keeps what the earlier flags set. When an engine flag is repeated, the last value
// stands. With no arguments nothing changes and the result is true.
bool ParseOptions(int argc, const char* const* argv, const std::vector<ExtraFlag>& extra, Options& o,
                  std::string& error) {
  ArgCursor c{argc, argv, error};
  // The step goes on from wherever the flag left i: in "--seed 7 --dev", Take moves it from 1 to 2
  // and the loop to 3.
  for (; c.i < argc; ++c.i) {
    c.Read();
    if (!ParseOneFlag(c, extra, o)) return false;
  }
  return true;
}

// This text is written by hand apart from the tables above, so a change to a flag must be made in
// both.
std::string OptionsHelp(const std::string& program, const std::vector<ExtraFlag>& extra) {
  std::ostringstream s;
  s << "Usage: " << program << " [options]\n\n"
    << "  --help                 this text\n"
    << "  --version              the version\n"
    << "  --headless             no window, no GPU, no sound\n"
    << "  --frames N             run N frames, then exit\n"
    << "  --dt S                 fixed frame time in seconds (default 1/60)\n"
    << "  --seed N               seed of the random numbers\n"
    << "  --scene NAME|INDEX     the first scene\n"
    << "  --save-dir DIR         where saved games and the log go\n"
    << "  --data-dir DIR         where the game's assets are\n"
    << "  --script FILE          play scripted input\n"
    << "  --dev                  developer aids: their keys, an overlay of frame figures and\n"
    << "                         the run's state, F12 saves a screenshot to the save folder\n"
    << "  --size WxH             window size in pixels\n"
    << "  --fullscreen           start in fullscreen\n"
    << "  --no-mouse-touch       the mouse does not act as a finger\n"
    << "  --keep-running         keep playing while the window is minimised or away\n"
    << "  --screenshot FILE      write the last frame to FILE (PNG) at exit\n"
    << "  --screenshot-every N DIR  write every Nth frame to DIR\n"
    << "  --quiet                log to the log file only\n"
    << "  --verbose              every log line on the terminal too (else warnings and errors)\n"
    << "  --report FILE          write a JSON summary of the run to FILE at exit\n"
    << "  --until EVENT          end the run at an event (scene-change, or one of the game's)\n";
  for (const ExtraFlag& f : extra) {
    std::string left = f.name + (f.valueName.empty() ? "" : " " + f.valueName);
    // Pads the game's flags to the column of the engine's: "--lives N" has 9 characters and gets
    // 14 spaces. One of 23 or more gets a single space, and its help starts further right.
    s << "  " << left << std::string(left.size() < 23 ? 23 - left.size() : 1, ' ') << f.help << "\n";
  }
  return s.str();
}

}  // namespace engine
