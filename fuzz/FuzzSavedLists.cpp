// The award and best-score list texts, with a valid hash or a broken one:
// loading never fails, the totals stay in range, and a list saved and
// loaded again holds the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/Settings.h"
#include "game/state/GlobalSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  using GS = game::GlobalSettings;
  if (size < 1) return 0;
  // First byte: which checks apply. The rest: the award text, a newline,
  // the best-score text.
  const uint8_t mode = data[0];
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t nl = rest.find('\n');
  std::string awards = rest.substr(0, nl);
  std::string scores = nl == std::string::npos ? "" : rest.substr(nl + 1);
  auto hash = [](const std::string& t) { return GS::Md5Sum(t + game::settings::kHashSalt1 + game::settings::kHashSalt2); };

  engine::Engine e(engine::EngineConfig{}, nullptr);
  GS::ResetState();
  engine::Store& s = e.store();
  s.SetString("ACHIEVEMENTS", awards);
  s.SetString("V142_SCORES", scores);
  s.SetString("ACHIEVEMENTS_HASH", mode & 1 ? hash(awards) : "x");
  s.SetString("V142_SCORES_HASH", mode & 2 ? hash(scores) : "x");
  if (mode & 4) s.SetInt("ACHV15", 1);
  if (mode & 8) s.SetInt("LLSV142", 1);
  GS::LoadAchievements();
  GS::LoadLevelScoresV142();

  const int percent = GS::GetTotalAchievementsPercentage();
  const int held = GS::GetTotalNumberOfAchievements();
  if (percent < 0 || percent > 100 || held < 0 || held > 144) __builtin_trap();
  (void)GS::GetTotalScoreV142();
  for (int level = 0; level <= 49; ++level) (void)GS::HasAchievement(level, GS::ACHIEVE_TYPE_TOKENS);

  // Saved and loaded again, the lists are what they were.
  const game::LevelValues awardValues = GS::achievementValues;
  const game::LevelValues scoreValues = GS::levelScores;
  GS::SaveAchievements();
  GS::SaveLevelScoresV142();
  GS::achievementValues = {};
  GS::levelScores = {};
  GS::LoadAchievements();
  GS::LoadLevelScoresV142();
  if (GS::achievementValues != awardValues || GS::levelScores != scoreValues) __builtin_trap();
  return 0;
}
