// The command line of the game's executable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<int64_t> frames;  // steps (or displayed frames in real time) before exiting
  std::optional<double> dt;       // fixed step length; also makes a window step once per frame
  uint64_t seed = 1;
  bool seedGiven = false;
  std::string scene;  // name or index
  std::string saveDir;
  std::string scriptFile;
  std::string dataDir;
  bool dev = false;
  int width = 0, height = 0;  // --size WxH
  bool sizeRemembered = false;  // width and height are the last run's window, not --size
  bool fullscreen = false;
  bool noMouseTouch = false;
  bool keepRunning = false;  // keep stepping while the window is away
  std::string screenshot;
  int screenshotEvery = 0;
  std::string screenshotDir;
  bool quiet = false;
  bool verbose = false;  // every log line on the terminal, not only warnings and errors
  std::string report;  // --report FILE: a JSON summary when the run ends
  std::string until;   // --until EVENT: end a run at a named game event
  // From the environment, not flags (see GameDefinition::environmentPrefix):
  bool drawWhole = false;  // every picture drawn whole and blended, for comparing frames
  bool noOpenUrl = false;  // links open nothing: tests and CI never leave the machine
};

// A flag the game adds (e.g. developer views). The handler returns false
// with a message for a bad value.
struct ExtraFlag {
  std::string name;  // "--map-preview"
  std::string valueName;  // "" for a flag without a value
  std::string help;
  std::function<bool(const std::string& value, std::string& error)> handle;
};

// False with one line in error for an unknown flag or a bad value.
bool ParseOptions(int argc, const char* const* argv, const std::vector<ExtraFlag>& extra, Options& out,
                  std::string& error);
std::string OptionsHelp(const std::string& program, const std::vector<ExtraFlag>& extra);

}  // namespace engine
