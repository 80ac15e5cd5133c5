// The editor scene run headless: painting with the fill below and the
// blanks around, the object pool, look mode, the keys and buttons, the dump.
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <cmath>

#include "EditorTestSupport.h"

namespace editor_test {
namespace {

// Codes 27 to 31 all count as fill, so the tests below hold whichever of them the editor puts into
// a cell.
bool IsFill(int code) { return code >= 27 && code <= 31; }

// Every cell that holds a tile object shows its code at its place.
void ExpectObjectsMatchCodes(EditorRun& run) {
  // The ASSERTs end this helper at the first bad cell, but the calling test goes on.
  LE& ed = run.ed();
  for (int r = 0; r < ed.maxTilesHigh; ++r)
    for (int c = 0; c < ed.maxTilesWide; ++c) {
      const int code = run.Code(c, r);
      const ObjectId o = run.Tile(c, r);
      // A cell with a negative code must not keep a live object, so a leftover from an earlier
      // paint fails here.
      if (code < 0) {
        ASSERT_FALSE(run.engine.world().Alive(o)) << c << "," << r;
        continue;
      }
      ASSERT_TRUE(run.engine.world().Alive(o)) << c << "," << r;
      ASSERT_EQ(run.TagOf(o), code) << c << "," << r;
      const Vec3 p = run.engine.world().Position(o);
      // Cells are 10 units apart and rows run downwards, so cell (3, 5) must sit at (30, -50).
      ASSERT_EQ(p.x, 10.0f * c);
      ASSERT_EQ(p.y, -10.0f * r);
    }
}

// Code 2 stands for ground, code 28 is itself a fill tile and code 0 is air. Each case starts from
// a fresh editor, so no cells carry over from one to the next.
TEST(LevelEditor, PaintingFillsBelowOnlyForGroundAndSurroundsWithBlanks) {
  struct Case {
    int code;
    bool fills;
  };
  for (const Case& k : {Case{2, true}, Case{28, false}, Case{0, false}}) {
    EditorRun run({0, true});
    LE& ed = run.ed();
    ed.SetTileAtPos(3, 5, 1);  // a paintable cell at row 5, whatever it held
    ed.selectedTileType = k.code;
    run.Tap(run.CellOnScreen(3, 5));
    EXPECT_EQ(run.Code(3, 5), k.code);
    for (int r = 6; r <= 9; ++r) {
      // A fill reaches four rows down, from 6 to 9. Without one, row 6 is the blank of the ring
      // around row 5 and rows 7 to 9 stay without a tile.
      if (k.fills) EXPECT_TRUE(IsFill(run.Code(3, r))) << "row " << r << " holds " << run.Code(3, r);
      else EXPECT_EQ(run.Code(3, r), r == 6 ? 0 : kNoTileCell) << "row " << r;
    }
    // One ring of paintable blanks around every painted cell, and no further.
    const int lastPainted = k.fills ? 9 : 5;
    // With a fill the ring spans rows 4 to 10, otherwise rows 4 to 6. Any code from 0 up passes,
    // as the block holds blanks and painted cells alike.
    for (int r = 4; r <= lastPainted + 1; ++r)
      for (int c = 2; c <= 4; ++c) EXPECT_GE(run.Code(c, r), 0) << c << "," << r;
    EXPECT_EQ(run.Code(3, lastPainted + 2), kNoTileCell);
    EXPECT_EQ(run.Code(5, 5), kNoTileCell);
    ExpectObjectsMatchCodes(run);
  }
}

TEST(LevelEditor, FillingPassesOverTilesAndStopsAtTheMapsEdge) {
  EditorRun run({0, true});
  LE& ed = run.ed();
  ed.SetTileAtPos(3, 5, 0);
  // This tile lies in the middle of the four rows to be filled. It must keep its code, yet rows 8
  // and 9 beyond it still get theirs.
  ed.SetTileAtPos(3, 7, 1);
  // The map has 30 rows, so below row 28 there is just row 29 left to fill, and the other three
  // rows would fall outside the map.
  ed.SetTileAtPos(10, 28, 0);
  ed.selectedTileType = 2;
  run.Tap(run.CellOnScreen(3, 5));
  EXPECT_EQ(run.Code(3, 7), 1);
  for (int r : {6, 8, 9}) EXPECT_TRUE(IsFill(run.Code(3, r))) << r;
  // Cell (10, 28) lies at (100, -280). A tap paints what the camera shows under it, so the camera
  // has to move down first.
  run.engine.world().SetPosition(ed.mainCamera, {100, -220, -160});  // the bottom rows in view
  run.Tap(run.CellOnScreen(10, 28));
  EXPECT_EQ(run.Code(10, 28), 2);
  EXPECT_TRUE(IsFill(run.Code(10, 29)));
  ExpectObjectsMatchCodes(run);
}

TEST(LevelEditor, RepaintingTheSameCodeCreatesNothing) {
  EditorRun run({0, true});
  LE& ed = run.ed();
  const size_t objects = run.engine.world().ObjectCount();
  const ObjectId ground = run.Tile(4, 1);
  ed.selectedTileType = 2;
  run.Tap(run.CellOnScreen(4, 1));  // already code 2
  // An equal count alone could hide one object swapped for another, so the next check compares the
  // object itself.
  EXPECT_EQ(run.engine.world().ObjectCount(), objects);
  EXPECT_EQ(run.Tile(4, 1), ground);
  EXPECT_EQ(run.Code(4, 2), 0);  // nothing filled below either
  EXPECT_TRUE(ed.tilePool.empty());
}

TEST(LevelEditor, ATileTakenOffTheMapIsReusedForItsCode) {
  EditorRun run({0, true});
  LE& ed = run.ed();
  auto pooled = [&](ObjectId o) { return std::find(ed.tilePool.begin(), ed.tilePool.end(), o) != ed.tilePool.end(); };
  // This blank goes into the pool first, when code 5 replaces it. The last step of the test
  // depends on that order.
  const ObjectId firstBlank = run.Tile(2, 0);
  ed.SetTileAtPos(2, 0, 5);
  const ObjectId checkpoint = run.Tile(2, 0);
  ed.SetTileAtPos(2, 0, 46);  // the checkpoint's object is parked
  EXPECT_TRUE(pooled(checkpoint));
  // The map lies at z = 0 and the camera looks at it from a negative z such as -160, so a parked
  // object at this depth is behind the camera.
  EXPECT_LT(run.engine.world().Position(checkpoint).z, -1000);
  // Counted after code 46 has its object. From here on each change can be served from the pool, so
  // the number must not grow.
  const size_t objects = run.engine.world().ObjectCount();
  const ObjectId blank = run.Tile(6, 0);
  ed.SetTileAtPos(6, 0, 5);  // the same code elsewhere takes it back
  EXPECT_EQ(run.Tile(6, 0), checkpoint);
  EXPECT_FALSE(pooled(checkpoint));
  EXPECT_TRUE(pooled(blank));  // the blank it replaced waits in turn
  EXPECT_EQ(run.engine.world().ObjectCount(), objects);
  // Column 6 times 10 units: the reused object was moved to its new cell, not just entered in the
  // table.
  EXPECT_EQ(run.engine.world().Position(checkpoint).x, 60);
  // The pool now holds two blanks, firstBlank and blank, and the one parked earlier is taken.
  ed.SetTileAtPos(6, 0, 0);  // air again: the first parked blank comes back
  EXPECT_EQ(run.Tile(6, 0), firstBlank);
  EXPECT_TRUE(pooled(checkpoint));
  EXPECT_EQ(run.engine.world().ObjectCount(), objects);
}

TEST(LevelEditor, ADoubleTapWithinThreeTenthsOfASecondEndsLookMode) {
  struct Case {
    int gapFrames;
    bool backToDraw;
  };
  // At 60 frames a second the limit of 0.3 s is 18 frames: 15 frames (0.25 s) are within it, 19
  // (about 0.32 s) are past it.
  for (const Case& k : {Case{15, true}, Case{19, false}}) {
    EditorRun run({0, true});
    run.Key(Key::M);
    ASSERT_EQ(run.ed().currentToolMode, LE::TOOL_LOOK);
    const Vec2 p{700, 300};
    run.Tap(p);  // the first tap, just after entering look mode, counts as one tap only
    EXPECT_EQ(run.ed().currentToolMode, LE::TOOL_LOOK);
    // The gap is meant from press to press, so the two frames of the tap itself come off the wait:
    // 13 steps for a gap of 15.
    run.Steps(k.gapFrames - 2);
    run.Tap(p);
    EXPECT_EQ(run.ed().currentToolMode, k.backToDraw ? LE::TOOL_DRAW : LE::TOOL_LOOK) << k.gapFrames << " frames";
  }
}

TEST(LevelEditor, ADoubleClickEndsLookModeToo) {
  for (int gapFrames : {5, 19}) {
    EditorRun run({0, true});
    Input& in = run.engine.input();
    in.MouseMove({700, 300});  // a mouse: the keyboard-and-mouse host
    run.Key(Key::M);
    ASSERT_EQ(run.ed().currentToolMode, LE::TOOL_LOOK);
    for (int click = 0; click < 2; ++click) {
      in.MouseButton(0, true);
      run.Steps(1);
      in.MouseButton(0, false);
      // The press already took one step, so the second press comes gapFrames after the first: 1 +
      // 4 for a gap of 5. After the second click one step is enough to handle the release.
      run.Steps(click == 0 ? gapFrames - 1 : 1);
    }
    EXPECT_EQ(run.ed().currentToolMode, gapFrames < 18 ? LE::TOOL_DRAW : LE::TOOL_LOOK) << gapFrames << " frames";
  }
}

// The point of the map's plane under a screen point.
Vec2 MapPointUnder(EditorRun& run, Vec2 p) {
  // Solves origin.z + t * direction.z = 0 for t, since the map's plane is z = 0. The camera must
  // face the map, or direction.z could be 0.
  const Ray ray = CameraMath::ScreenPointToRay(run.engine.world(), run.ed().mainCamera, run.engine.screen(), p);
  const float t = -ray.origin.z / ray.direction.z;
  return {ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t};
}

TEST(LevelEditor, ALookModeDragKeepsTheMapUnderTheFingerAtAnyZoom) {
  float moved[2] = {};
  int i = 0;
  // The far view comes first, so moved[0] belongs to 160 units of distance and moved[1] to 80. The
  // ratio checked at the end relies on this order.
  for (float z : {-160.0f, -80.0f}) {
    EditorRun run({3, false});
    World& w = run.engine.world();
    w.SetPosition(run.ed().mainCamera, {300, -120, z});
    run.Key(Key::M);
    const Vec2 from{500, 300}, to{620, 340};
    const Vec2 grabbed = MapPointUnder(run, from);
    const Vec3 before = w.Position(run.ed().mainCamera);
    run.engine.input().FingerDown(1, from);
    // The press gets a frame of its own, so that the move in the next one is a drag starting from
    // this point.
    run.Steps(1);
    run.engine.input().FingerMove(1, to);
    run.Steps(1);
    const Vec2 under = MapPointUnder(run, to);
    EXPECT_NEAR(under.x, grabbed.x, 0.01f);
    EXPECT_NEAR(under.y, grabbed.y, 0.01f);
    const Vec3 after = w.Position(run.ed().mainCamera);
    EXPECT_LT(after.x, before.x);  // the finger went right: the view goes left
    EXPECT_EQ(after.z, before.z);
    moved[i++] = before.x - after.x;
    run.engine.input().FingerUp(1, to);
    run.Steps(1);
  }
  EXPECT_NEAR(moved[0], 2 * moved[1], 0.01f);  // twice as far away, twice as far per pixel
}

TEST(LevelEditor, ZoomMovesTheMapViewAlongItsDepthWithinLimits) {
  EditorRun run({0, true});
  World& w = run.engine.world();
  const float z = w.Position(run.ed().mainCamera).z;
  run.Tap(run.PictureCentre(run.ed().guiZoomIn));
  // The camera's z is negative, so zooming in adds 10 and brings it nearer to the map. One step in
  // and two steps out then end at z - 10.
  EXPECT_EQ(w.Position(run.ed().mainCamera).z, z + 10);
  run.Tap(run.PictureCentre(run.ed().guiZoomOut));
  run.Tap(run.PictureCentre(run.ed().guiZoomOut));
  EXPECT_EQ(w.Position(run.ed().mainCamera).z, z - 10);
  // Far more steps than the range needs. The view must stop exactly on the limit, not one step
  // short of it or beyond.
  for (int i = 0; i < 100; ++i) run.ed().ZoomIn();
  EXPECT_EQ(w.Position(run.ed().mainCamera).z, LE::kNearestCameraZ);
  for (int i = 0; i < 100; ++i) run.ed().ZoomOut();
  EXPECT_EQ(w.Position(run.ed().mainCamera).z, LE::kFarthestCameraZ);
}

TEST(LevelEditor, ThePaletteOpensByKeyOrButtonAndClosesOnAPick) {
  EditorRun run({0, true});
  LE& ed = run.ed();
  World& w = run.engine.world();
  auto cameraOn = [&](ObjectId c) { return w.Get(c).camera->enabled; };

  // Num5 selects code 5 directly, while Num1 opens the palette. The 5 also serves as the value
  // that Escape must leave alone.
  run.Key(Key::Num5);
  EXPECT_EQ(ed.selectedTileType, 5);
  run.Key(Key::Num1);
  EXPECT_EQ(ed.currentToolMode, LE::TOOL_SELECT_TILE);
  run.Key(Key::Escape);  // back without picking
  EXPECT_EQ(ed.currentToolMode, LE::TOOL_DRAW);
  EXPECT_EQ(ed.selectedTileType, 5);

  run.Tap(run.PictureCentre(ed.guiButton1));
  ASSERT_EQ(ed.currentToolMode, LE::TOOL_SELECT_TILE);
  EXPECT_FALSE(cameraOn(ed.mainCamera));
  EXPECT_TRUE(cameraOn(ed.tileSelectCamera));
  EXPECT_FALSE(w.Get(ed.guiButton3).picture->enabled);
  const ObjectId token = w.Find("tileSelectTiles[3,9]");  // code 3 x 11 + 9
  // While the palette is open its own camera draws the picture, so the token's screen point has to
  // be worked out through that camera and not mainCamera.
  run.Tap(run.ScreenOf(ed.tileSelectCamera, w.Position(token)));
  EXPECT_EQ(ed.selectedTileType, 42);
  EXPECT_EQ(ed.currentToolMode, LE::TOOL_DRAW);
  EXPECT_TRUE(cameraOn(ed.mainCamera));
  EXPECT_FALSE(cameraOn(ed.tileSelectCamera));
  EXPECT_TRUE(w.Get(ed.guiButton3).picture->enabled);

  run.Tap(run.PictureCentre(ed.guiButton2));
  EXPECT_EQ(ed.currentToolMode, LE::TOOL_LOOK);
  run.Key(Key::D);
  EXPECT_EQ(ed.currentToolMode, LE::TOOL_DRAW);
}

TEST(LevelEditor, ATapOnTheKeysStripPaintsNothingUnderIt) {
  EditorRun run({0, true});
  LE& ed = run.ed();
  World& w = run.engine.world();
  const ScreenPicture strip = *w.Get(ed.guiButtonBackground).picture;
  const Vec2 p{strip.x + 3, strip.y + 3};  // inside the strip, left of the first key
  // Put cell (0, 0) right under that point.
  const ScreenSize s = run.engine.screen();
  // k is the number of map units per pixel: a 60 degree view from 160 units away is about 184.8
  // units high, which makes about 0.257 on a screen 720 pixels high.
  const float z = -160, k = 2 * 160 * std::tan(30 * 3.14159265f / 180) / static_cast<float>(s.height);
  // The camera is shifted against the point's offset from the screen centre, which puts the map's
  // origin, the centre of cell (0, 0), under the point.
  w.SetPosition(ed.mainCamera, {-(p.x - s.width / 2.0f) * k, -(p.y - s.height / 2.0f) * k, z});
  int column = -1, row = -1;
  // Without this check a tap that misses the map would also leave the cell blank, and the test
  // would pass for the wrong reason.
  ASSERT_TRUE(ed.CellAtScreenPoint(p, column, row));
  ASSERT_EQ(column, 0);
  ASSERT_EQ(row, 0);
  ed.selectedTileType = 1;
  run.Tap(p);
  EXPECT_EQ(run.Code(0, 0), 0);
}

TEST(LevelEditor, TheDumpOfTheStarterMapIsALevelMap) {
  // The folder becomes the working directory, so the relative name DUMP.TXT refers to a file
  // inside it. It must exist before the dump is made.
  TempFolder folder;
  EditorRun run({0, true});
  run.Tap(run.PictureCentre(run.ed().guiButton3));
  EXPECT_FALSE(run.ed().messageIsError());
  EXPECT_EQ(ReadFile("DUMP.TXT"), DumpText(StarterMap(30, 150)) + "\n");
}

// A link at DUMP.TXT (left by someone else, pointing at a file of theirs) is
// replaced by the dump; the file it points to is never written.
TEST(LevelEditor, TheDumpReplacesALinkInsteadOfWritingThroughIt) {
  TempFolder folder;
  const std::string target = folder.path() + "/someone-elses-file";
  { std::ofstream(target) << "keep me\n"; }
  ASSERT_EQ(symlink(target.c_str(), "DUMP.TXT"), 0);
  EditorRun run({0, true});
  ASSERT_TRUE(run.ed().DumpMap());
  EXPECT_EQ(ReadFile(target), "keep me\n");
  struct stat st {};
  // lstat describes the entry itself. stat would follow a link and report a regular file even if
  // the link were still there.
  ASSERT_EQ(lstat("DUMP.TXT", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFile("DUMP.TXT"), DumpText(StarterMap(30, 150)) + "\n");
}

TEST(LevelEditor, AStoredLevelDumpsBackUnchanged) {
  for (int level : {3, 25}) {
    TempFolder folder;
    EditorRun run({level, false});
    ASSERT_TRUE(run.ed().DumpMap());
    // Both texts are parsed before they are compared, so the codes count and not the layout of the
    // file.
    const std::optional<LevelMap> dumped = ParseLevelMap(ReadFile("DUMP.TXT"));
    const std::optional<LevelMap> stored =
        ParseLevelMap(ReadFile(std::string(VANDRO_ASSETS) + "/Levels/Level" + std::to_string(level) + ".txt"));
    ASSERT_TRUE(dumped && stored);
    // The sizes are asserted first, because the loops below index both maps by the stored one's
    // rows and columns.
    ASSERT_EQ(dumped->rows(), stored->rows());
    ASSERT_EQ(dumped->columns(), stored->columns());
    for (int r = 0; r < stored->rows(); ++r)
      for (int c = 0; c < stored->columns(); ++c) ASSERT_EQ(dumped->at(r, c), stored->at(r, c)) << level << ": " << c << "," << r;
  }
}

TEST(LevelEditor, AFailedDumpIsShownOnScreen) {
  TempFolder folder;
  ASSERT_EQ(mkdir("DUMP.TXT", 0755), 0);  // a folder where the file should go
  EditorRun run({0, true});
  // Control stays held while S is pressed, and the two together ask for the dump.
  run.engine.input().KeyEvent(Key::LeftControl, true);
  run.Key(Key::S);
  EXPECT_TRUE(run.ed().messageIsError());
  EXPECT_NE(run.ed().messageText().find("DUMP.TXT NOT WRITTEN"), std::string::npos) << run.ed().messageText();
  const ObjectId label = run.engine.world().Find("statusMessage");
  EXPECT_EQ(run.engine.world().Get(label).text->text, run.ed().messageText());
  struct stat st {};
  // The failed dump must also leave the folder in place instead of removing it to make room.
  ASSERT_EQ(stat("DUMP.TXT", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(LevelEditor, AMissingOrOddSizedLevelStillOpens) {
  TempFolder folder;
  ASSERT_EQ(mkdir("assets", 0755), 0);
  ASSERT_EQ(mkdir("assets/Levels", 0755), 0);
  // 20 rows of 160 columns, where the editor works on 30 by 150: ten columns must be cut off and
  // ten rows added. Row 1 holds code 2, so that a kept row can be told from padding.
  std::ofstream odd("assets/Levels/Level7.txt");
  for (int r = 0; r < 20; ++r) {
    for (int c = 0; c < 160; ++c) odd << (c ? "," : "") << (r == 1 ? 2 : 0);
    odd << "\n";
  }
  // Closing writes out what is still buffered, so the editor finds the whole level when it opens
  // the file.
  odd.close();
  const std::string assets = folder.path() + "/assets";
  {
    EditorRun run({7, false, assets});
    LE& ed = run.ed();
    ASSERT_EQ(ed.blankLevel.rows, 30);
    ASSERT_EQ(ed.blankLevel.columns, 150);
    // Column 149 is the last one kept, and its code shows that the surplus was cut on the right.
    EXPECT_EQ(run.Code(149, 1), 2);
    EXPECT_EQ(run.Code(149, 25), kNoTileCell);  // padded air with no tile beside it
    EXPECT_TRUE(ed.messageIsError());
    // The message gives the size found in the file, columns before rows.
    EXPECT_NE(ed.messageText().find("160 x 20"), std::string::npos) << ed.messageText();
  }
  {
    EditorRun run({9, false, assets});  // no level 9 there
    LE& ed = run.ed();
    // With no file to read, the editor falls back to the same starter map as for a new one, but
    // still reports the error.
    EXPECT_FALSE(ed.useSavedMap);
    EXPECT_EQ(ed.mapTitle(), "NEW MAP");
    EXPECT_EQ(DumpText(ed.blankLevel), DumpText(StarterMap(30, 150)));
    EXPECT_TRUE(ed.messageIsError());
  }
}

}  // namespace
}  // namespace editor_test
