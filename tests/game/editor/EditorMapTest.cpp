// The editor's map as data: the starter map, fitting a stored level to the
// editable size, the dump text.
#include <gtest/gtest.h>

#include "game/editor/EditorMap.h"
#include "game/world/LevelMap.h"

namespace {

using namespace game;

TEST(EditorMap, StarterMapDumpsThirtyLinesOfAirWithTheStartGround) {
  const std::string text = DumpText(StarterMap(30, 150));
  std::optional<LevelMap> back = ParseLevelMap(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->rows(), 30);
  ASSERT_EQ(back->columns(), 150);
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 150; ++c) EXPECT_EQ(back->at(r, c), r == 1 && c < 8 ? 2 : 0) << c << "," << r;
  EXPECT_EQ(text.substr(0, 2), "0,");
  // The text after the first newline is row 1, whose first eight cells are the ground.
  EXPECT_EQ(text.substr(text.find('\n') + 1, 16), "2,2,2,2,2,2,2,2,");
  EXPECT_EQ(text.back(), '\n');
}

// The grid starts with no tile anywhere, so both an untouched cell and a cell set to 0 must come
// out as 0.
TEST(EditorMap, CellsWithoutATileAreWrittenAsAir) {
  EditorMapGrid map(2, 3, kNoTileCell);
  map.at(0, 1) = 46;
  map.at(1, 2) = 0;
  EXPECT_EQ(DumpText(map), "0,46,0\n0,0,0\n");
}

TEST(EditorMap, AStoredLevelOfAnotherSizeIsPaddedOrCut) {
  struct Case {
    int rows, columns;
    bool noted;
  };
  for (const Case& k : {Case{30, 150, false}, Case{20, 100, true}, Case{35, 160, true}, Case{30, 149, true}}) {
    LevelMap level(k.rows, k.columns);
    // The codes run from 1 to 70 and are never 0, so a copied cell cannot pass for padding. Row 2,
    // column 3 gets 1 + 17 = 18.
    for (int r = 0; r < k.rows; ++r)
      for (int c = 0; c < k.columns; ++c) level.at(r, c) = 1 + (r * 7 + c) % 70;
    std::string note;
    EditorMapGrid map = FitLevelToSize(level, 30, 150, note);
    ASSERT_EQ(map.rows, 30);
    ASSERT_EQ(map.columns, 150);
    EXPECT_EQ(!note.empty(), k.noted) << note;
    for (int r = 0; r < 30; ++r)
      for (int c = 0; c < 150; ++c) {
        // Cells keep their row and column, so padding and cutting happen only at the high end of
        // each.
        const int want = r < k.rows && c < k.columns ? level.at(r, c) : 0;
        ASSERT_EQ(map.at(r, c), want) << k.rows << "x" << k.columns << " at " << c << "," << r;
      }
  }
  std::string note;
  // The constructor takes rows first, but the note gives columns first: 20 rows by 160 columns
  // reads "160 x 20".
  FitLevelToSize(LevelMap(20, 160), 30, 150, note);
  EXPECT_EQ(note, "160 x 20 cells, padded with air to 30 rows and cut to 150 columns");
}

}  // namespace
