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
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  long long n = std::strtoll(s.c_str(), &end, 10);
  if (end != s.c_str() + s.size() || errno == ERANGE) return false;
  v = n;
  return true;
}

bool ToUint64(const std::string& s, uint64_t& v) {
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
  return end == s.c_str() + s.size() && std::isfinite(v);
}

}  // namespace

bool ParseOptions(int argc, const char* const* argv, const std::vector<ExtraFlag>& extra, Options& o,
                  std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    std::string value;
    bool inlineValue = false;
    if (size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = a.substr(eq + 1);
      a = a.substr(0, eq);
      inlineValue = true;
    }
    auto take = [&](const char* what) {
      if (inlineValue) return true;
      if (i + 1 >= argc) {
        error = a + " needs " + what;
        return false;
      }
      value = argv[++i];
      return true;
    };
    auto bad = [&](const std::string& why) {
      error = "bad value for " + a + ": " + why;
      return false;
    };
    auto noValue = [&] {
      if (!inlineValue) return true;
      error = a + " takes no value";
      return false;
    };
    if (a == "--help" || a == "-h") {
      if (!noValue()) return false;
      o.help = true;
    } else if (a == "--version") {
      if (!noValue()) return false;
      o.version = true;
    } else if (a == "--headless") {
      if (!noValue()) return false;
      o.headless = true;
    } else if (a == "--dev") {
      if (!noValue()) return false;
      o.dev = true;
    } else if (a == "--fullscreen") {
      if (!noValue()) return false;
      o.fullscreen = true;
    } else if (a == "--no-mouse-touch") {
      if (!noValue()) return false;
      o.noMouseTouch = true;
    } else if (a == "--keep-running") {
      if (!noValue()) return false;
      o.keepRunning = true;
    } else if (a == "--quiet") {
      if (!noValue()) return false;
      o.quiet = true;
    } else if (a == "--verbose") {
      if (!noValue()) return false;
      o.verbose = true;
    } else if (a == "--frames") {
      int64_t n;
      if (!take("a number of frames")) return false;
      if (!ToInt64(value, n) || n < 0) return bad("\"" + value + "\" is not a whole number of frames");
      o.frames = n;
    } else if (a == "--dt") {
      double d;
      if (!take("a frame time in seconds")) return false;
      if (!ToDouble(value, d) || d <= 0 || d > 1) return bad("\"" + value + "\" is not a frame time in seconds (0 to 1]");
      o.dt = d;
    } else if (a == "--seed") {
      uint64_t n;
      if (!take("a number")) return false;
      if (!ToUint64(value, n))
        return bad("\"" + value + "\" is not a whole number from 0 to " + std::to_string(UINT64_MAX));
      o.seed = n;
      o.seedGiven = true;
    } else if (a == "--scene") {
      if (!take("a scene name or index")) return false;
      if (value.empty()) return bad("empty scene");
      o.scene = value;
    } else if (a == "--save-dir") {
      if (!take("a folder")) return false;
      if (value.empty()) return bad("empty folder");
      o.saveDir = value;
    } else if (a == "--data-dir") {
      if (!take("a folder")) return false;
      if (value.empty()) return bad("empty folder");
      o.dataDir = value;
    } else if (a == "--script") {
      if (!take("a file")) return false;
      if (value.empty()) return bad("empty file name");
      o.scriptFile = value;
    } else if (a == "--size") {
      if (!take("WIDTHxHEIGHT")) return false;
      size_t x = value.find('x');
      int64_t w, h;
      if (x == std::string::npos || !ToInt64(value.substr(0, x), w) || !ToInt64(value.substr(x + 1), h) || w < 64 ||
          h < 64 || w > 16384 || h > 16384)
        return bad("\"" + value + "\" is not WIDTHxHEIGHT (64 to 16384 pixels each)");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else if (a == "--screenshot") {
      if (!take("a PNG file")) return false;
      if (value.empty()) return bad("empty file name");
      o.screenshot = value;
    } else if (a == "--report") {
      if (!take("a file")) return false;
      if (value.empty()) return bad("empty file name");
      o.report = value;
    } else if (a == "--until") {
      if (!take("an event")) return false;
      if (value.empty()) return bad("empty event");
      o.until = value;
    } else if (a == "--screenshot-every") {
      int64_t n;
      if (!take("N DIR")) return false;
      if (!ToInt64(value, n) || n < 1 || n > INT32_MAX)
        return bad("\"" + value + "\" is not a whole number from 1 to " + std::to_string(INT32_MAX));
      if (i + 1 >= argc) {
        error = "--screenshot-every needs N and a folder";
        return false;
      }
      o.screenshotEvery = static_cast<int>(n);
      o.screenshotDir = argv[++i];
    } else {
      bool found = false;
      for (const ExtraFlag& f : extra) {
        if (f.name != a) continue;
        found = true;
        if (f.valueName.empty()) {
          if (!noValue()) return false;
          value.clear();
        } else if (!take(f.valueName.c_str())) {
          return false;
        }
        std::string why;
        if (!f.handle(value, why)) return bad(why);
      }
      if (!found) {
        error = "unknown option: " + std::string(argv[i]) + " (try --help)";
        return false;
      }
    }
  }
  return true;
}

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
    s << "  " << left << std::string(left.size() < 23 ? 23 - left.size() : 1, ' ') << f.help << "\n";
  }
  return s.str();
}

}  // namespace engine
