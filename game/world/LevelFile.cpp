/*
 * Reads a level text through the size-limited reader, then parses it; a failure at either step
 * returns nullopt and puts one line in error.
 */
#include "game/world/LevelFile.h"

#include "engine/core/Log.h"
#include "engine/store/Files.h"

namespace game {

std::optional<LevelMap> ReadLevelFile(const std::string& file, std::string& error) {
  std::string text, why;
  const engine::ReadResult read = engine::ReadFileLimited(file, engine::kLevelTextLimit, text, why);
  if (read != engine::ReadResult::Ok) {
    const bool unusable = read == engine::ReadResult::TooLarge || read == engine::ReadResult::NotAFile;
    error = "level " + engine::EscapedForLog(file) + (unusable ? ": cannot use the file: " : ": cannot open the file: ") +
            why + (unusable ? "; the level cannot be built" : "");
    return std::nullopt;
  }
  LevelParseError parseError;
  std::optional<LevelMap> map = ParseLevelMap(text, &parseError);
  // parseError is filled only when parsing fails. On success, error keeps whatever the caller
  // passed in.
  if (!map) error = DescribeLevelError(file, parseError);
  return map;
}

}  // namespace game
