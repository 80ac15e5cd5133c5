// vandro --solve N / --solve-map FILE: the level bot from the command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/bot/LevelBot.h"
#include "game/scenes/DirectStart.h"

namespace game::bot {

namespace {

// What the flags asked for, filled while the command line is parsed and read by RunLevelBot. A
// non-empty map takes precedence over level, which stays 0 when only a map was given.
struct ToolRequest {
  bool requested = false;
  int level = 0;
  std::string map;
  std::string scriptFile;
  std::string outFile;
};

// One instance for the whole process, so the flag handlers can keep a reference to it after
// AddLevelBotFlags has returned.
ToolRequest& Tool() {
  static ToolRequest r;
  return r;
}

}  // namespace

void AddLevelBotFlags(std::vector<engine::ExtraFlag>& flags) {
  ToolRequest& t = Tool();
  flags.push_back({"--solve", "N",
                   "prove level N can be finished (with --mode, --scheme): one JSON line; exits 1 when it is not fair",
                   [&t](const std::string& v, std::string& error) {
                     char* end = nullptr;
                     long n = std::strtol(v.c_str(), &end, 10);
                     // strtol stops at the first character it cannot use, so "12x" leaves end on
                     // the x and is refused. Empty text needs its own test, because end then sits
                     // on the terminator just as after a full number.
                     if (v.empty() || *end || n < 1 || n > 48) {
                       error = "\"" + v + "\" is not a level 1 to 48";
                       return false;
                     }
                     t.requested = true;
                     t.level = static_cast<int>(n);
                     return true;
                   }});
  flags.push_back({"--solve-map", "FILE", "the same for a level text file (with --location)",
                   [&t](const std::string& v, std::string&) {
                     t.requested = true;
                     t.map = v;
                     return true;
                   }});
  flags.push_back({"--solve-script", "FILE", "with --solve or --solve-map: write the finishing run as a --script file",
                   [&t](const std::string& v, std::string&) {
                     t.scriptFile = v;
                     return true;
                   }});
  flags.push_back({"--solve-out", "FILE", "with --solve or --solve-map: also write the JSON line to FILE",
                   [&t](const std::string& v, std::string&) {
                     t.outFile = v;
                     return true;
                   }});
}

bool LevelBotRequested() { return Tool().requested; }

int RunLevelBot(engine::Engine& engine) {
  const ToolRequest& t = Tool();
  SolveRequest request;
  request.setup.assetRoot = engine.resources().root();
  // A copy of what the ordinary start flags left; only its map and level are overwritten below, so
  // mode and scheme carry through.
  request.setup.start = DirectStartRequest();
  DirectStart& start = request.setup.start;
  if (!t.map.empty()) {
    start.mapFile = t.map;
    start.level = 0;
    request.name = t.map;
  } else {
    // The flag handler accepts up to 48 without knowing the mode, so the smaller range is checked
    // here: --solve 10 parses, but returns 2 in skate mode.
    if (start.mode == "skate" && t.level > 9) {
      std::fprintf(stderr, "vandro: the Game of SKATE has levels 1 to 9, not %d\n", t.level);
      return 2;
    }
    start.mapFile.clear();
    start.level = t.level;
    request.name = (start.mode == "skate" ? "skate " : "level ") + std::to_string(t.level);
  }
  // The game's own log lines would bury the verdict; none go to the player's folder.
  engine::Log::CloseFile();
  engine::Log::SetQuiet(true);
  const SolveReport report = SolveLevel(request);
  engine::Log::SetQuiet(false);

  const std::string json = ReportJson(report);
  std::printf("%s\n", json.c_str());
  std::fflush(stdout);
  // Fair gives 0, loaded but not fair gives 1, not loaded gives 2. A failed write below turns a 0
  // into 1 and leaves a 1 or 2 as it was.
  int code = report.fair ? 0 : report.built ? 1 : 2;
  if (!t.outFile.empty()) {
    std::ofstream out(t.outFile);
    out << json << "\n";
    // A failed open shows here too, since writing to such a stream leaves it in the failed state.
    if (!out) {
      std::fprintf(stderr, "vandro: could not write %s\n", t.outFile.c_str());
      code = code ? code : 1;
    }
  }
  // Any finished run is written, fair or not. Binary mode keeps the line ends just as the script
  // has them.
  if (!t.scriptFile.empty() && report.finished) {
    std::ofstream out(t.scriptFile, std::ios::binary);
    out << report.script;
    if (!out) {
      std::fprintf(stderr, "vandro: could not write %s\n", t.scriptFile.c_str());
      code = code ? code : 1;
    }
  }
  if (!report.fair)
    for (const std::string& p : report.problems)
      std::fprintf(stderr, "vandro: %s is not fair: %s\n", report.name.c_str(), p.c_str());
  return code;
}

}  // namespace game::bot
