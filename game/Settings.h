// Values that belong to a release rather than to the code: the salts of the
// saved-data tamper hashes, games-service ids and the promotional link. Each
// can be replaced at configure time (see game/CMakeLists.txt), e.g.
//   cmake -DVANDRO_SETTING_HASH_SALT_1=abcdefgh ...
// Changing a salt invalidates every hash in existing saves: their guarded
// values (career score, lives, award and best-score lists) then load as 0.
#pragma once

#ifndef VANDRO_SETTING_HASH_SALT_1
#define VANDRO_SETTING_HASH_SALT_1 "q7Rv2LmX"
#endif
#ifndef VANDRO_SETTING_HASH_SALT_2
#define VANDRO_SETTING_HASH_SALT_2 "Zt4kW9pNe3"
#endif

// Store page opened by the main menu's poster button.
#ifndef VANDRO_SETTING_PROMO_POSTER_URL
#define VANDRO_SETTING_PROMO_POSTER_URL "https://vandro.example/more-games"
#endif

// Games-service ids (18 characters each).
#ifndef VANDRO_SETTING_LEADERBOARD_ID
#define VANDRO_SETTING_LEADERBOARD_ID "VNDLB0000000000001"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY_GOS
#define VANDRO_SETTING_ACHIEVE_PLAY_GOS "VNDAC0000000000013"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY_GOS5
#define VANDRO_SETTING_ACHIEVE_PLAY_GOS5 "VNDAC0000000000014"
#endif

namespace game::settings {

inline constexpr char kHashSalt1[] = VANDRO_SETTING_HASH_SALT_1;
inline constexpr char kHashSalt2[] = VANDRO_SETTING_HASH_SALT_2;
inline constexpr char kPromoPosterUrl[] = VANDRO_SETTING_PROMO_POSTER_URL;
inline constexpr char kLeaderboardId[] = VANDRO_SETTING_LEADERBOARD_ID;
inline constexpr char kAchievePlayGos[] = VANDRO_SETTING_ACHIEVE_PLAY_GOS;
inline constexpr char kAchievePlayGos5[] = VANDRO_SETTING_ACHIEVE_PLAY_GOS5;

// Accepts bytes 0x20 to 0x7e. The cast makes a byte such as 0xC3 compare as 195 whether or not
// char is signed. Empty text passes, so callers that need content must check the length too.
constexpr bool IsAsciiText(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) < 0x20 || static_cast<unsigned char>(*s) > 0x7e) return false;
  return true;
}

// The hash format fixes the salt lengths: 8 and 10 printable ASCII characters.
static_assert(sizeof kHashSalt1 - 1 == 8, "VANDRO_SETTING_HASH_SALT_1 must be 8 characters");
// One is taken off for the terminator: an array of 11 holds 10 characters.
static_assert(sizeof kHashSalt2 - 1 == 10, "VANDRO_SETTING_HASH_SALT_2 must be 10 characters");
// Length alone would let control or non-ASCII bytes through, so the contents are checked
// separately.
static_assert(IsAsciiText(kHashSalt1) && IsAsciiText(kHashSalt2), "hash salts must be printable ASCII");

}  // namespace game::settings
