/*
 * Gives the short text shown for a cell code. The table is read by position, so the code of an
 * entry is its index: inserting or removing one in the middle would shift the names of all codes
 * after it, and the trailing numbers are only there for the reader. EditorTileName checks the
 * range before it reads. Several codes share the same text, so a name cannot be turned back into a
 * code.
 */
#include "game/editor/EditorTileNames.h"

#include <array>

namespace game {

namespace {
// By code, from what each tile does to the skater.
constexpr std::array<const char*, 75> kNames = {
    "air",                                  // 0
    "full-height block",                    // 1
    "half-height ground",                   // 2
    "stairs, slams low",                    // 3
    "stairs, slams below the top",          // 4
    "checkpoint",                           // 5
    "flat rail",                            // 6
    "ground, rail on the right",            // 7
    "rail",                                 // 8
    "rail on the left, ground",             // 9
    "rail falling from the top",            // 10
    "rail falling from the middle",         // 11
    "rail falling from the top",            // 12
    "flat rail",                            // 13
    "air (scenery)",                        // 14
    "half-height ground",                   // 15
    "wall, slams in its left half",         // 16
    "wall, slams in its right half",        // 17
    "half-height block, right half",        // 18
    "half-height block, left half",         // 19
    "full-height block, left half",         // 20
    "full-height block, right half",        // 21
    "half-height ground",                   // 22
    "ramp up",                              // 23
    "ramp down",                            // 24
    "step down",                            // 25
    "step up",                              // 26
    "hazard fill",                          // 27
    "hazard fill",                          // 28
    "hazard fill",                          // 29
    "hazard fill",                          // 30
    "hazard fill",                          // 31
    "ramp up, lower half",                  // 32
    "ramp down, lower half",                // 33
    "always touching",                      // 34
    "full-height block, downhill",          // 35
    "barrier (jump it)",                    // 36
    "ground, ledge on the right",           // 37
    "ledge",                                // 38
    "ledge on the left, ground",            // 39
    "step down",                            // 40
    "half-height left, slams on the right", // 41
    "level token",                          // 42
    "3x token",                             // 43
    "booster",                              // 44
    "half-height ground",                   // 45
    "finish",                               // 46
    "ground, slams in its right half",      // 47
    "ground, slams on contact",             // 48
    "ground, slams in its left half",       // 49
    "ramp up",                              // 50
    "ramp down",                            // 51
    "sloped ledge from the top",            // 52
    "sloped ledge from the top",            // 53
    "sloped ledge from the middle",         // 54
    "flat ledge",                           // 55
    "full-height block, ledge",             // 56
    "flat ledge",                           // 57
    "air (scenery)",                        // 58
    "ground left of the cell only",         // 59
    "stairs, slams low",                    // 60
    "sloped rail with a post",              // 61
    "sloped ledge with a post",             // 62
    "air (scenery)",                        // 63
    "air (scenery)",                        // 64
    "air (scenery)",                        // 65
    "air (scenery)",                        // 66
    "car body (slams)",                     // 67
    "car body (slams)",                     // 68
    "car body (slams)",                     // 69
    "car roof",                             // 70
    "car roof, slams low",                  // 71
    "car roof",                             // 72
    "car roof",                             // 73
    "car roof, low",                        // 74
};
}  // namespace

// Looks the code up by position: 2 reads the third entry and gives "half-height ground". The -1 of
// a cell without a tile object and codes from 75 upwards get the fallback text, so a caller can
// pass a cell's value as it is, without checking it first.
std::string EditorTileName(int code) {
  // The sign is tested before the cast below, which would turn -1 into a huge index. The upper
  // limit comes from the table, so it follows the declared length. That length must match the
  // entries: with too few, the rest would be null pointers that pass this test, and a std::string
  // must not be built from null.
  if (code < 0 || code >= static_cast<int>(kNames.size())) return "outside the tile set";
  // The index operator makes no range check of its own, so this read relies on the test above. The
  // text is copied into the returned string.
  return kNames[static_cast<size_t>(code)];
}

}  // namespace game
