// The six skate locations and which levels are ridden in each: the one table
// the career, level select, cut scene, map preview and Game of SKATE read.
#pragma once

namespace game {

struct Location {
  int number;            // as the art and the saved data number them
  const char* name;      // as the game shows it
  const char* visitKey;  // as the visit achievements are keyed
};

inline constexpr int kLocationCount = 6;
inline constexpr Location kLocations[kLocationCount] = {
    {1, "CARLSBAD", "CARLSBAD"},   {2, "HOLLYWOOD", "HOLLYWOOD"}, {3, "DOGTOWN", "DOGTOWN"},
    {4, "WILSHIRE", "WILSHIRE"},   {5, "LOVE PARK", "LOVEPARK"},  {6, "TAMPA", "TAMPA"},
};

// Career levels run through the locations in blocks of four, twice, then
// eight levels in the last one. Each block ends at its last level.
struct LocationBlock {
  int firstLevel;
  int lastLevel;
  int location;
};
inline constexpr LocationBlock kCareerBlocks[] = {
    {1, 4, 3},   {5, 8, 1},   {9, 12, 2},  {13, 16, 4}, {17, 20, 5}, {21, 24, 3},
    {25, 28, 1}, {29, 32, 2}, {33, 36, 4}, {37, 40, 5}, {41, 48, 6},
};
inline constexpr int kCareerLastLevel = kCareerBlocks[sizeof kCareerBlocks / sizeof kCareerBlocks[0] - 1].lastLevel;

// The Game of SKATE's nine rounds, each at its own spot.
inline constexpr int kSkateRoundCount = 9;
inline constexpr int kSkateRoundLocation[kSkateRoundCount] = {1, 5, 2, 4, 3, 5, 2, 1, 4};

// The location of a career level; levels below the first count as the
// first block's, 0 above the last level.
constexpr int LocationOfLevel(int level) {
  for (const LocationBlock& block : kCareerBlocks)
    if (level <= block.lastLevel) return block.location;
  return 0;
}

// The first career level of each block.
constexpr bool StartsLocationBlock(int level) {
  for (const LocationBlock& block : kCareerBlocks)
    if (level == block.firstLevel) return true;
  return false;
}

// "NOT_SET" for a number that names no location.
constexpr const char* LocationName(int location) {
  return location >= 1 && location <= kLocationCount ? kLocations[location - 1].name : "NOT_SET";
}

}  // namespace game
