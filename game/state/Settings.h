// Values that belong to a release rather than to the code: the salts of the
// saved-data tamper hashes, games-service ids, the promotional link and the
// ad network's ids and behaviour. Each
// can be replaced at configure time (see game/CMakeLists.txt), e.g.
//   cmake -DVANDRO_SETTING_HASH_SALT_1=abcdefgh ...
// Changing a salt invalidates every hash in existing saves: their guarded
// values (career score, lives, award and best-score lists) then load as 0.
#pragma once

#ifndef VANDRO_SETTING_HASH_SALT_1
// The #ifndef lets a definition given on the compiler's command line win over this default. A
// replacement must keep the length asserted at the end of this file, or the build stops.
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
#ifndef VANDRO_SETTING_ACHIEVE_PLAY10
// Adding an achievement takes three edits in this file: a macro here, a constant in game::settings
// and an entry in the IsGamesServiceId assertion. The assertion names each id by hand, so an id
// left out of it is compiled without its length being checked.
#define VANDRO_SETTING_ACHIEVE_PLAY10 "VNDAC0000000000001"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY25
#define VANDRO_SETTING_ACHIEVE_PLAY25 "VNDAC0000000000002"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY50
#define VANDRO_SETTING_ACHIEVE_PLAY50 "VNDAC0000000000003"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY100
#define VANDRO_SETTING_ACHIEVE_PLAY100 "VNDAC0000000000004"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_DOGTOWN
#define VANDRO_SETTING_ACHIEVE_VISIT_DOGTOWN "VNDAC0000000000005"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_CARLSBAD
#define VANDRO_SETTING_ACHIEVE_VISIT_CARLSBAD "VNDAC0000000000006"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_HOLLYWOOD
#define VANDRO_SETTING_ACHIEVE_VISIT_HOLLYWOOD "VNDAC0000000000007"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_WILSHIRE
#define VANDRO_SETTING_ACHIEVE_VISIT_WILSHIRE "VNDAC0000000000008"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_LOVEPARK
#define VANDRO_SETTING_ACHIEVE_VISIT_LOVEPARK "VNDAC0000000000009"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_VISIT_TAMPA
#define VANDRO_SETTING_ACHIEVE_VISIT_TAMPA "VNDAC0000000000010"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_COMPLETE_ALL_LEVELS
#define VANDRO_SETTING_ACHIEVE_COMPLETE_ALL_LEVELS "VNDAC0000000000011"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_100COMPLETE_ALL_LEVELS
#define VANDRO_SETTING_ACHIEVE_100COMPLETE_ALL_LEVELS "VNDAC0000000000012"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY_GOS
#define VANDRO_SETTING_ACHIEVE_PLAY_GOS "VNDAC0000000000013"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_PLAY_GOS5
#define VANDRO_SETTING_ACHIEVE_PLAY_GOS5 "VNDAC0000000000014"
#endif
#ifndef VANDRO_SETTING_ACHIEVE_CHANGE_SKATER
#define VANDRO_SETTING_ACHIEVE_CHANGE_SKATER "VNDAC0000000000015"
#endif

// The house-ad network (game/services/HouseAdNetwork.h). "on" or "off": off
// means no ad ever loads, so the continue menu never offers a video.
#ifndef VANDRO_SETTING_ADS_ENABLED
#define VANDRO_SETTING_ADS_ENABLED "on"
#endif
// Share of ad requests that are filled, 0 to 1.
#ifndef VANDRO_SETTING_AD_FILL_RATE
#define VANDRO_SETTING_AD_FILL_RATE "1"
#endif
// Seconds between an ad request and its answer.
#ifndef VANDRO_SETTING_AD_LOAD_DELAY
#define VANDRO_SETTING_AD_LOAD_DELAY "1.5"
#endif
// "off", "load" (every request fails) or "show" (every show fails).
#ifndef VANDRO_SETTING_AD_FORCED_FAILURE
#define VANDRO_SETTING_AD_FORCED_FAILURE "off"
#endif
// Ad-network ids: the application and the two ad units (38 characters
// each) and two test devices added to every request (32 hex digits each).
#ifndef VANDRO_SETTING_AD_APP_ID
#define VANDRO_SETTING_AD_APP_ID "vnd-house-app~000000000000000000000001"
#endif
#ifndef VANDRO_SETTING_AD_INTERSTITIAL_UNIT_ID
#define VANDRO_SETTING_AD_INTERSTITIAL_UNIT_ID "vnd-house-unit/00000000000000000000011"
#endif
#ifndef VANDRO_SETTING_AD_REWARDED_UNIT_ID
#define VANDRO_SETTING_AD_REWARDED_UNIT_ID "vnd-house-unit/00000000000000000000012"
#endif
#ifndef VANDRO_SETTING_AD_TEST_DEVICE_1
#define VANDRO_SETTING_AD_TEST_DEVICE_1 "5fcc03b3d10f474670b509d73c1ad801"
#endif
#ifndef VANDRO_SETTING_AD_TEST_DEVICE_2
#define VANDRO_SETTING_AD_TEST_DEVICE_2 "a96a341e32e9c4bfcd5e1155ca9bf068"
#endif

namespace game::settings {

// An array rather than a pointer, so that sizeof gives the text's length at compile time; the salt
// assertions below depend on that. The macro must therefore expand to a string literal.
inline constexpr char kHashSalt1[] = VANDRO_SETTING_HASH_SALT_1;
inline constexpr char kHashSalt2[] = VANDRO_SETTING_HASH_SALT_2;
inline constexpr char kPromoPosterUrl[] = VANDRO_SETTING_PROMO_POSTER_URL;
inline constexpr char kLeaderboardId[] = VANDRO_SETTING_LEADERBOARD_ID;
inline constexpr char kAchievePlay10[] = VANDRO_SETTING_ACHIEVE_PLAY10;
inline constexpr char kAchievePlay25[] = VANDRO_SETTING_ACHIEVE_PLAY25;
inline constexpr char kAchievePlay50[] = VANDRO_SETTING_ACHIEVE_PLAY50;
inline constexpr char kAchievePlay100[] = VANDRO_SETTING_ACHIEVE_PLAY100;
inline constexpr char kAchieveVisitDogtown[] = VANDRO_SETTING_ACHIEVE_VISIT_DOGTOWN;
inline constexpr char kAchieveVisitCarlsbad[] = VANDRO_SETTING_ACHIEVE_VISIT_CARLSBAD;
inline constexpr char kAchieveVisitHollywood[] = VANDRO_SETTING_ACHIEVE_VISIT_HOLLYWOOD;
inline constexpr char kAchieveVisitWilshire[] = VANDRO_SETTING_ACHIEVE_VISIT_WILSHIRE;
inline constexpr char kAchieveVisitLovePark[] = VANDRO_SETTING_ACHIEVE_VISIT_LOVEPARK;
inline constexpr char kAchieveVisitTampa[] = VANDRO_SETTING_ACHIEVE_VISIT_TAMPA;
inline constexpr char kAchieveCompleteAllLevels[] = VANDRO_SETTING_ACHIEVE_COMPLETE_ALL_LEVELS;
inline constexpr char kAchieve100CompleteAllLevels[] = VANDRO_SETTING_ACHIEVE_100COMPLETE_ALL_LEVELS;
inline constexpr char kAchievePlayGos[] = VANDRO_SETTING_ACHIEVE_PLAY_GOS;
inline constexpr char kAchievePlayGos5[] = VANDRO_SETTING_ACHIEVE_PLAY_GOS5;
inline constexpr char kAchieveChangeSkater[] = VANDRO_SETTING_ACHIEVE_CHANGE_SKATER;

// The ad values stay text here, whatever they mean. The switch, rate and delay get typed
// counterparts further down, while the forced failure has only this text form.
inline constexpr char kAdsEnabled[] = VANDRO_SETTING_ADS_ENABLED;
inline constexpr char kAdFillRate[] = VANDRO_SETTING_AD_FILL_RATE;
inline constexpr char kAdLoadDelay[] = VANDRO_SETTING_AD_LOAD_DELAY;
inline constexpr char kAdForcedFailure[] = VANDRO_SETTING_AD_FORCED_FAILURE;
inline constexpr char kAdAppId[] = VANDRO_SETTING_AD_APP_ID;
inline constexpr char kAdInterstitialUnitId[] = VANDRO_SETTING_AD_INTERSTITIAL_UNIT_ID;
inline constexpr char kAdRewardedUnitId[] = VANDRO_SETTING_AD_REWARDED_UNIT_ID;
inline constexpr char kAdTestDevice1[] = VANDRO_SETTING_AD_TEST_DEVICE_1;
inline constexpr char kAdTestDevice2[] = VANDRO_SETTING_AD_TEST_DEVICE_2;

// True when each character lies between 0x20 (space) and 0x7e (tilde), which shuts out control
// characters, DEL and the bytes of accented letters. Empty text passes, so callers pair this with
// a length check.
constexpr bool IsAsciiText(const char* s) {
  for (; *s; ++s)
    if (static_cast<unsigned char>(*s) < 0x20 || static_cast<unsigned char>(*s) > 0x7e) return false;
  return true;
}

// Counts bytes up to the terminating zero, in a form that static_assert can evaluate. A character
// encoded in several bytes counts several times, which is why the length rules go together with an
// ASCII or hex check.
constexpr int TextLength(const char* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

// Compares contents, since == on two pointers would compare addresses. The match is exact and
// case-sensitive, so "On" is not "on".
constexpr bool SameText(const char* a, const char* b) {
  for (; *a && *a == *b; ++a, ++b) {
  }
  // The loop stops at the first difference or at the end of a, so equality here means that both
  // texts ended together. For "on" against "one" it compares the terminating zero with 'e' and
  // gives false.
  return *a == *b;
}

// Accepts both letter cases, and empty text too; the digit count is checked separately where this
// is used.
constexpr bool IsHexText(const char* s) {
  for (; *s; ++s)
    if (!((*s >= '0' && *s <= '9') || (*s >= 'a' && *s <= 'f') || (*s >= 'A' && *s <= 'F'))) return false;
  return true;
}

// A plain decimal: digits with at most one point, at least one digit.
constexpr bool IsDecimalText(const char* s) {
  // Signs, exponents and spaces all fail, so an accepted text can never be negative. "1.5" has two
  // digits and one point and passes, as do "5." and ".5"; "." fails for want of a digit and
  // "1.2.3" for its second point.
  int digits = 0, points = 0;
  for (; *s; ++s) {
    if (*s >= '0' && *s <= '9')
      ++digits;
    else if (*s == '.')
      ++points;
    else
      return false;
  }
  return digits > 0 && points <= 1;
}

// Expects text that IsDecimalText accepts, because anything other than a point is taken as a digit
// without a check.
constexpr double DecimalValue(const char* s) {
  // v gathers all the digits as one whole number, and scale becomes the power of ten to divide by.
  // Scale stays 0 until a point is met, because 0 * 10 is still 0. For "1.5", v is 1, the point
  // sets scale to 1, then the 5 makes v 15 and scale 10, giving 15 / 10 = 1.5.
  double v = 0, scale = 0;
  for (; *s; ++s) {
    if (*s == '.') {
      scale = 1;
      continue;
    }
    v = v * 10 + (*s - '0');
    scale *= 10;
  }
  // A scale of 0 means there was no point, so v is already the value; dividing would be a division
  // by zero.
  return scale > 0 ? v / scale : v;
}

// Any text but "on" gives false here; the assertion below leaves "off" as the only other text that
// builds.
inline constexpr bool kAdsEnabledByDefault = SameText(kAdsEnabled, "on");
inline constexpr float kAdFillRateDefault = static_cast<float>(DecimalValue(kAdFillRate));
inline constexpr float kAdLoadDelayDefault = static_cast<float>(DecimalValue(kAdLoadDelay));

static_assert(SameText(kAdsEnabled, "on") || SameText(kAdsEnabled, "off"), "VANDRO_SETTING_ADS_ENABLED must be on or off");
// The format test comes first, and && skips DecimalValue when it fails. No lower bound is needed,
// since a minus sign has already been refused.
static_assert(IsDecimalText(kAdFillRate) && DecimalValue(kAdFillRate) <= 1,
              "VANDRO_SETTING_AD_FILL_RATE must be a decimal from 0 to 1");
static_assert(IsDecimalText(kAdLoadDelay) && DecimalValue(kAdLoadDelay) <= 600,
              "VANDRO_SETTING_AD_LOAD_DELAY must be a decimal number of seconds up to 600");
// A new forced-failure mode has to be added to this list before a build can select it.
static_assert(SameText(kAdForcedFailure, "off") || SameText(kAdForcedFailure, "load") ||
                  SameText(kAdForcedFailure, "show"),
              "VANDRO_SETTING_AD_FORCED_FAILURE must be off, load or show");
static_assert(TextLength(kAdAppId) == 38 && TextLength(kAdInterstitialUnitId) == 38 &&
                  TextLength(kAdRewardedUnitId) == 38,
              "ad-network application and unit ids are 38 characters");
// With only single-byte characters allowed, the 38 bytes counted above really are 38 characters.
static_assert(IsAsciiText(kAdAppId) && IsAsciiText(kAdInterstitialUnitId) && IsAsciiText(kAdRewardedUnitId),
              "ad-network ids must be printable ASCII");
// Both tests are needed: the length alone would let other letters through, and the hex test alone
// would accept a shorter id or an empty one.
static_assert(TextLength(kAdTestDevice1) == 32 && TextLength(kAdTestDevice2) == 32 && IsHexText(kAdTestDevice1) &&
                  IsHexText(kAdTestDevice2),
              "test-device ids are 32 hexadecimal digits");

// The one rule for leaderboard and achievement ids alike, so a change of id format is made here.
constexpr bool IsGamesServiceId(const char* s) { return TextLength(s) == 18 && IsAsciiText(s); }
static_assert(IsGamesServiceId(kLeaderboardId) && IsGamesServiceId(kAchievePlay10) &&
                  IsGamesServiceId(kAchievePlay25) && IsGamesServiceId(kAchievePlay50) &&
                  IsGamesServiceId(kAchievePlay100) && IsGamesServiceId(kAchieveVisitDogtown) &&
                  IsGamesServiceId(kAchieveVisitCarlsbad) && IsGamesServiceId(kAchieveVisitHollywood) &&
                  IsGamesServiceId(kAchieveVisitWilshire) && IsGamesServiceId(kAchieveVisitLovePark) &&
                  IsGamesServiceId(kAchieveVisitTampa) && IsGamesServiceId(kAchieveCompleteAllLevels) &&
                  IsGamesServiceId(kAchieve100CompleteAllLevels) && IsGamesServiceId(kAchievePlayGos) &&
                  IsGamesServiceId(kAchievePlayGos5) && IsGamesServiceId(kAchieveChangeSkater),
              "games-service ids are 18 printable ASCII characters");

// The hash format fixes the salt lengths: 8 and 10 printable ASCII characters.
static_assert(sizeof kHashSalt1 - 1 == 8, "VANDRO_SETTING_HASH_SALT_1 must be 8 characters");
// sizeof counts the terminating zero as well, hence the - 1: a salt of 10 characters fills an
// array of 11.
static_assert(sizeof kHashSalt2 - 1 == 10, "VANDRO_SETTING_HASH_SALT_2 must be 10 characters");
static_assert(IsAsciiText(kHashSalt1) && IsAsciiText(kHashSalt2), "hash salts must be printable ASCII");

}  // namespace game::settings
