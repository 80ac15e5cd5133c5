// The settings file: whatever bytes it holds, the store opens (or sets the
// file aside), the game's loaders read it, and what the game then saves
// opens again holding exactly what was saved.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Store.h"
#include "game/state/GlobalSettings.h"

namespace {

std::string Folder() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/vandro-fuzz-settings-XXXXXX";
    return std::string(mkdtemp(tmpl));
  }();
  return dir;
}

void RemoveAll(const std::string& dir) { (void)std::system(("rm -f '" + dir + "'/settings.json*").c_str()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  using GS = game::GlobalSettings;
  const std::string dir = Folder();
  const std::string path = dir + "/settings.json";
  RemoveAll(dir);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::string saved;
  {
    engine::EngineConfig config;
    config.storePath = path;
    engine::Engine e(config, nullptr);
    GS::ResetState();
    // The menu's start order, then every record load and save.
    if (!GS::HaveMigratedPrefs()) GS::MigratePrefs();
    GS::LoadUserData();
    GS::LoadGameOfSkateData();
    GS::FirstLoadVersion1p3();
    GS::LoadAchievements();
    GS::LoadLevelSelectUserData();
    GS::GamesPlayed = GS::GamesPlayed + 1;
    (void)GS::GetTotalAchievementsPercentage();
    (void)GS::GetTotalScoreV142();
    (void)GS::GetPlayerLettersPadded(1);
    (void)GS::StepGameOfSkateRound();
    GS::SaveUserData();
    GS::SaveScore();
    GS::SaveLevelSelectScore();
    GS::SaveAchievements();
    GS::SaveGameOfSkateData();
    e.store().SetInt("FUZZ", 1);  // at least one change, so the file is written
    if (!e.store().Save()) __builtin_trap();
    saved = e.store().ToJson();
  }
  engine::Log::StartCapture();
  engine::Store again(path);
  for (const std::string& line : engine::Log::StopCapture())
    if (line.find("could not be read") != std::string::npos) __builtin_trap();
  if (again.ToJson() != saved) __builtin_trap();
  return 0;
}
