// How saved values are encoded in the key-value store; shared by the
// GlobalSettings files and MetaGameHelper, not by scenes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/state/GlobalSettings.h"

namespace engine {
class Store;
}

namespace game::saved {

// The running engine's store. Without an engine (a unit test of pure
// rules, say) a process-wide memory store stands in, so nothing crashes.
engine::Store& Prefs();

// A flag is stored as 0 or 1 and reads back as true only for 1.
bool GetBool(std::string_view key);
void SetBool(std::string_view key, bool value);

// A score held as a float is stored as an int, truncated towards zero
// (and held inside the int range).
int ToStoredInt(float score);
// The text a score is hashed as: the general 7-significant-digit format
// (plain digits for whole numbers below 10,000,000).
std::string ScoreText(float score);

// Md5Sum of the text followed by both salts.
std::string TamperHash(const std::string& valueText);

// List texts: the values in decimal joined by "_".
std::string JoinList(const LevelValues& values);
std::vector<std::string_view> SplitList(std::string_view text);
// A list entry: a decimal whole number (optional sign, digits only, within
// the int range); 0 for anything else.
int WholeNumberOrZero(std::string_view part);

std::string BoolText(bool value);

// A stored count (lives, plays, slams, tokens, continues, letters): held in
// 0 to kMaxStoredCount, so a damaged or edited save can never drive the
// game's own "+ 1" past the int range. Out-of-range values are logged.
constexpr int kMaxStoredCount = 1000000000;
int ClampedCount(std::string_view key, int value);
int ReadCount(std::string_view key);
// A stored level number: 0 (not set) or 1 to `last`; anything else has no
// level behind it, is logged and becomes 1.
int ReadLevelNumber(std::string_view key, int last);

}  // namespace game::saved
