/*
 * Lets the command line skip the menus and ride a level at once. The flag handlers check their
 * values and write them into one shared request, which ApplyDirectStart later turns into game
 * settings before loading the game scene. The flags must therefore be parsed before
 * ApplyDirectStart is called. The map path is not used up there but stays readable through
 * DirectStartMapFile.
 */
#include "game/scenes/DirectStart.h"

#include <cstdlib>

#include "game/scenes/Scenes.h"
#include "game/services/AdsManager.h"
#include "game/state/GlobalSettings.h"

namespace game {

using GS = GlobalSettings;

DirectStart& DirectStartRequest() {
  // Lives until the program ends, so the handlers below can keep a reference to it.
  static DirectStart request;
  return request;
}

const std::string& DirectStartMapFile() { return DirectStartRequest().mapFile; }

void AddDirectStartFlags(std::vector<engine::ExtraFlag>& flags) {
  DirectStart& r = DirectStartRequest();
  flags.push_back({"--level", "N", "ride level N at once (1-48; 1-9 with --mode skate)",
                   [&r](const std::string& v, std::string& error) {
                     char* end = nullptr;
                     long n = std::strtol(v.c_str(), &end, 10);
                     // The end pointer catches trailing text such as "12x". A number too large for
                     // long comes back as the largest long and fails the upper limit.
                     if (v.empty() || *end || n < 1 || n > 48) {
                       error = "\"" + v + "\" is not a level 1 to 48";
                       return false;
                     }
                     r.level = static_cast<int>(n);
                     return true;
                   }});
  flags.push_back({"--mode", "MODE", "with --level or --map: career, levelselect (default) or skate",
                   [&r](const std::string& v, std::string& error) {
                     if (v != "career" && v != "levelselect" && v != "skate") {
                       error = "\"" + v + "\" is not career, levelselect or skate";
                       return false;
                     }
                     r.mode = v;
                     return true;
                   }});
  flags.push_back({"--scheme", "SCHEME", "with --level or --map: auto (default) or manual controls",
                   [&r](const std::string& v, std::string& error) {
                     if (v != "auto" && v != "manual") {
                       error = "\"" + v + "\" is not auto or manual";
                       return false;
                     }
                     r.scheme = v;
                     return true;
                   }});
  flags.push_back({"--map", "FILE", "ride a level text file from disk", [&r](const std::string& v, std::string&) {
                     r.mapFile = v;
                     return true;
                   }});
}

bool ApplyDirectStart(engine::Engine& engine) {
  DirectStart& r = DirectStartRequest();
  // A mode or scheme alone starts nothing.
  if (r.level == 0 && r.mapFile.empty()) return false;
  // Limited here, not in the flag handler, because --mode may come after --level: level 20 in
  // skate mode becomes 9.
  if (r.mode == "skate" && r.level > 9) r.level = 9;
  const int level = r.level == 0 ? 1 : r.level;
  const bool autoScheme = r.scheme == "auto";
  // Loaded first, so that it cannot overwrite the choices made below.
  GS::LoadSavedDataAtMenuStart();  // as the menu would have
  if (r.mode == "levelselect") {
    GS::levelSelectMode = true;
    GS::gameOfSkateMode = false;
    GS::levelSelectAutoMode = autoScheme;
    GS::resetStartLevel = level;
    GS::ResetLevelSelectGame();
  } else if (r.mode == "career") {
    GS::levelSelectMode = false;
    GS::gameOfSkateMode = false;
    GS::autoMode = autoScheme;
    GS::resetStartLevel = level;
    GS::ResetGame();
  } else {
    GS::levelSelectMode = false;
    // The reset comes first here, so the mode, level and count written after it stand.
    GS::ResetGameOfSkate();
    GS::gameOfSkateMode = true;
    GS::gameOfSkateAutoMode = autoScheme;
    GS::skateLevelNumber = level;
    GS::locationSkateCount = 1;
  }
  // The ad scheduler the start scene would have placed.
  if (!AdsManager::Find()) AdsManager::AddTo(engine, engine.world().Create("AdsManager"));
  engine.LoadScene(kSceneGame);
  return true;
}

}  // namespace game
