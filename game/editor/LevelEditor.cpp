/*
 * Opens the editor scene on a map, builds the tile objects for the map and the palette, and
 * carries out the edits that painting asks for. Two grids run in step: blankLevel holds the codes
 * and levelTiles the object showing each cell, and SetTileAtPos changes both together. Start sets
 * the level, then the atlas texture, then builds map and palette, because tiles take their frames
 * from that atlas. A session kept from a test run takes the place of the stored level, so unsaved
 * edits come back. Grids are read row first, at(row, column), while Contains and the edit methods
 * take the column first.
 */
#include "game/editor/LevelEditor.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/editor/EditorPlay.h"
#include "game/editor/EditorTile.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
// Where a tile taken off the map waits: behind every camera.
constexpr Vec3 kParked{-99999, -99999, -99999};
constexpr float kPaletteSpacing = 8.5f;
constexpr float kPaletteY = -10000;

// Row comes first, as in at(): row 3, column 12 of levelTiles is named "levelTiles[3,12]".
std::string CellName(const char* array, int row, int column) {
  return std::string(array) + "[" + std::to_string(row) + "," + std::to_string(column) + "]";
}
}  // namespace

LevelEditor::LevelEditor()
    : selectedTileType(2),
      currentToolMode(TOOL_DRAW),
      maxTilesWide(150),
      maxTilesHigh(30),
      useSavedMap(true),
      savedMapNumber(2),
      numberOfTiles(75),
      randFillTileWeights{27, 27, 28, 28, 29, 29, 30, 30, 30, 31, 31, 31, 31, 31, 31, 31},
      tileWidth(GS::tileWidth),
      tileHeight(GS::tileHeight),
      keysEnabled(false),
      doubleTapDelay(0.3f),
      timeSinceLastLookTap(0),
      dragSpeedKeys(100),
      lastFingerId(-1),
      guiEnabled(true),
      locationNumber(3) {
  tilePool.reserve(1000);
}

// --- start ---

void LevelEditor::Start() {
  keysEnabled = input().mousePresent();
  // The session can be taken once, so it is held here for the whole of Start; from now on it
  // decides between restoring and loading.
  std::optional<EditorSession> back = EditorPlay::TakeReturningSession();
  if (back) {
    savedMapNumber = back->savedMapNumber;
    useSavedMap = back->useSavedMap;
    selectedTileType = back->selectedTileType;
  } else {
    const EditorRequest& request = EditorStartRequest();
    // Level 0 means none was asked for, and the constructor's default of 2 stays.
    if (request.level > 0) savedMapNumber = request.level;
    useSavedMap = !request.newMap;
  }

  // The level number goes in before InitialiseLevel and the location is read after it. A returning
  // session keeps its own location number instead.
  GS::currentLevelNumber = savedMapNumber;
  GS::InitialiseLevel();
  locationNumber = back ? back->locationNumber : GS::currentLocationNumber;
  locationText_ = GS::currentLocationText;
  const TextureId atlas = resources().LoadTexture("location" + std::to_string(locationNumber) + "_tiles");
  for (ObjectId t : {tileGeneric, tileGenericSelect})
    if (world().Alive(t) && world().Get(t).renderer) world().GetMaterial(world().Get(t).renderer->material).mainTexture = atlas;
  // SetTileFrame hands this texture to each painted tile, so it must be set before any map or
  // palette tile is built.
  atlasTexture_ = atlas;

  if (back) {
    tileWidth = GS::tileWidth;
    tileHeight = GS::tileHeight;
    // The codes return with their -1 cells already marked, so LoadMap's check of the neighbours is
    // not needed again.
    blankLevel = back->map;
    mapTitle_ = back->mapTitle;
    levelTiles = EditorGrid<ObjectId>(blankLevel.rows, blankLevel.columns, ObjectId{});
    for (int r = 0; r < blankLevel.rows; ++r)
      for (int c = 0; c < blankLevel.columns; ++c)
        if (blankLevel.at(r, c) >= 0) BuildCellObject(c, r);
  } else {
    LoadMap();
  }
  LoadTileSelect();
  SetTileSelectEnabled(false);
  LayOutScreen();
  if (back) {
    if (world().Alive(mainCamera)) world().SetPosition(mainCamera, back->cameraPosition);
    ShowMessage(back->runSummary, false);
  } else {
    PlaceCameraAtMapStart();
  }
}

// --- building ---

std::optional<EditorMapGrid> LevelEditor::GetLevel(int levelNumber) {
  if (levelNumber == 0) levelNumber = 1;
  const std::string asset = LevelAssetPath(false, levelNumber);
  std::optional<std::string> text = resources().LoadText(asset);
  if (!text) {
    Log::Warning("editor: level " + std::to_string(levelNumber) + " has no level text (" + asset + ")");
    return std::nullopt;
  }
  LevelParseError error;
  std::optional<LevelMap> level = ParseLevelMap(*text, &error);
  if (!level) {
    Log::Error(DescribeLevelError(asset, error));
    return std::nullopt;
  }
  Log::Info("FOUND DIMENSIONS:" + std::to_string(level->columns()) + " - " + std::to_string(level->rows()));
  std::string note;
  // The edit methods check positions against maxTilesHigh and maxTilesWide and then index the
  // grid, so the level has to have exactly that size. A note that is not empty tells how it was
  // changed.
  EditorMapGrid map = FitLevelToSize(*level, maxTilesHigh, maxTilesWide, note);
  if (!note.empty()) {
    Log::Warning("editor: level " + std::to_string(levelNumber) + " is " + note + " to fit the editor's " +
                 std::to_string(maxTilesWide) + " x " + std::to_string(maxTilesHigh) + " grid");
    ShowMessage("LEVEL " + std::to_string(levelNumber) + " IS " + note, true);
  }
  return map;
}

void LevelEditor::LoadMap() {
  std::optional<EditorMapGrid> stored;
  if (useSavedMap) {
    stored = GetLevel(savedMapNumber);
    if (!stored) {
      Log::Warning("editor: no level " + std::to_string(savedMapNumber) + " to open; opening the starter map");
      ShowMessage("NO LEVEL " + std::to_string(savedMapNumber) + " - OPENED THE STARTER MAP", true);
      // PlayMap copies this flag into the session, so after the fallback it must say that the map
      // on screen is not a stored level.
      useSavedMap = false;
    }
  }
  const bool starter = !stored;
  blankLevel = starter ? StarterMap(maxTilesHigh, maxTilesWide) : std::move(*stored);
  mapTitle_ = starter ? "NEW MAP" : "LEVEL " + std::to_string(savedMapNumber);
  tileWidth = GS::tileWidth;
  tileHeight = GS::tileHeight;
  levelTiles = EditorGrid<ObjectId>(blankLevel.rows, blankLevel.columns, ObjectId{});

  for (int r = 0; r < blankLevel.rows; ++r) {
    for (int c = 0; c < blankLevel.columns; ++c) {
      const int code = blankLevel.at(r, c);
      if (code < 0) continue;
      if (code > kHighestCellCode)
        Log::Warning("editor: cell (" + std::to_string(c) + ", " + std::to_string(r) + ") holds code " +
                     std::to_string(code) + ", outside the tile set; it is kept as it is");
      // Air in a stored level gets an object where it touches a tile, which keeps the object count
      // down; elsewhere it becomes kNoTileCell. Changing codes during the scan does not sway later
      // cells, because HasActualTileAdjacent counts codes above 0 and the cells changed were 0.
      if (starter || code != kCellAir || HasActualTileAdjacent(c, r)) BuildCellObject(c, r);
      else blankLevel.at(r, c) = kNoTileCell;
    }
    Log::Info("EDITOR INSTCOUNT: " + std::to_string(tileObjectCount_));
  }
}

void LevelEditor::LoadTileSelect() {
  tileSelectLevel = EditorGrid<int>(kPaletteRows, kPaletteColumns, 0);
  tileSelectTiles = EditorGrid<ObjectId>(kPaletteRows, kPaletteColumns, ObjectId{});
  for (int i = 0; i < kPaletteRows; ++i)
    for (int j = 0; j < kPaletteColumns; ++j) {
      // The palette has 7 x 11 = 77 places for 75 codes, so the last two, which would be 75 and
      // 76, show code 0.
      const int code = i * kPaletteColumns + j < numberOfTiles ? i * kPaletteColumns + j : 0;
      tileSelectLevel.at(i, j) = code;
      if (!world().Alive(tileGenericSelect)) continue;
      ObjectId o = MakeTileObject(tileGenericSelect, {kPaletteSpacing * j, kPaletteY - kPaletteSpacing * i, 0}, code);
      world().Get(o).name = CellName("tileSelectTiles", i, j);
      tileSelectTiles.at(i, j) = o;
    }
}

bool LevelEditor::HasActualTileAdjacent(int xPos, int yPos) const {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (!dx && !dy) continue;
      const int x = xPos + dx, y = yPos + dy;
      if (x < 0 || y < 0 || x >= maxTilesWide || y >= maxTilesHigh || !blankLevel.Contains(x, y)) continue;
      if (blankLevel.at(y, x) > 0) return true;
    }
  return false;
}

Vec3 LevelEditor::GetTileWorldPosFromMapPos(int mapX, int mapY) const {
  // Row 0 is the top of the map and y falls with each row: with tiles 8 units high, row 3 would
  // lie at y = -24.
  return {tileWidth * static_cast<float>(mapX), -tileHeight * static_cast<float>(mapY), 0};
}

ObjectId LevelEditor::MakeTileObject(ObjectId original, Vec3 position, int code) {
  ObjectId o = engine().Instantiate(original, position, world().Rotation(original));
  SceneObject& so = world().Get(o);
  so.active = true;
  // The frame is stored in the material, so each copy needs its own; with a shared one, painting
  // one tile would change the others.
  if (so.renderer) so.renderer->material = world().CloneMaterial(so.renderer->material);
  ApplyTileLook(o, code);
  if (EditorTile* tag = engine().GetBehaviour<EditorTile>(o)) tag->SetTileID(code);
  return o;
}

void LevelEditor::BuildCellObject(int column, int row) {
  if (!world().Alive(tileGeneric)) return;
  ObjectId o = MakeTileObject(tileGeneric, GetTileWorldPosFromMapPos(column, row), blankLevel.at(row, column));
  world().Get(o).name = CellName("levelTiles", row, column);
  levelTiles.at(row, column) = o;
  ++tileObjectCount_;
}

void LevelEditor::ApplyTileLook(ObjectId tile, int code) {
  SceneObject& o = world().Get(tile);
  if (!o.renderer) return;
  SetTileFrame(code, o.renderer->material);
  // Blank cells draw first, so the tiles over them stay one batch.
  o.renderer->sortingOrder = code >= 1 && code <= kHighestCellCode ? 0 : -1;
}

void LevelEditor::SetTileFrame(int tileType, MaterialId targetMatrial) {
  if (!targetMatrial) return;
  Material& m = world().GetMaterial(targetMatrial);
  if (tileType >= 1 && tileType <= kHighestCellCode) {
    m.mainTexture = atlasTexture_;
    // The atlas is 16 x 16 frames, each 1/16 = 0.0625 wide, with row 0 at the top while v is
    // counted from the bottom. Code 18 is column 2, row 1: offset (0.125, 0.875).
    m.textureOffset = {static_cast<float>(tileType % 16) * 0.0625f, 0.9375f - static_cast<float>(tileType / 16) * 0.0625f};
    m.textureScale = {0.0625f, 0.0625f};
    m.color = Color::White();
  } else {
    // Air is a faint square; a code outside the tile set shows red.
    m.mainTexture = blankCellTexture;
    m.textureOffset = {0, 0};
    m.textureScale = {1, 1};
    m.color = tileType == 0 ? Color::White() : Color{1, 0.25f, 0.2f, 1};
  }
}

// --- map edits ---

void LevelEditor::SetTileAtPos(int xPos, int yPos, int tileType) {
  if (!blankLevel.Contains(xPos, yPos) || blankLevel.at(yPos, xPos) == tileType) return;
  ObjectId& cell = levelTiles.at(yPos, xPos);
  if (world().Alive(cell)) {
    world().SetPosition(cell, kParked);
    world().Get(cell).name = "tilePool";
    tilePool.push_back(cell);
    cell = {};
  }
  blankLevel.at(yPos, xPos) = tileType;
  // A parked object is reused if its tag has the wanted code, because its material then shows the
  // right frame already and moving it is enough.
  for (auto it = tilePool.begin(); it != tilePool.end(); ++it) {
    const EditorTile* tag = engine().GetBehaviour<EditorTile>(*it);
    if (!tag || tag->GetTileID() != tileType) continue;
    cell = *it;
    tilePool.erase(it);
    world().SetPosition(cell, GetTileWorldPosFromMapPos(xPos, yPos));
    world().Get(cell).name = CellName("levelTiles", yPos, xPos);
    return;
  }
  if (!world().Alive(tileGeneric)) return;
  cell = MakeTileObject(tileGeneric, GetTileWorldPosFromMapPos(xPos, yPos), tileType);
  world().Get(cell).name = CellName("levelTiles", yPos, xPos);
  // Counts objects made, not cells filled: a reuse from the pool returns before this line.
  ++tileObjectCount_;
}

// Fills up to four cells under a painted one. With 30 rows, painting at row 28 fills row 29 and
// skips 30 to 32.
void LevelEditor::CreateSolidFillTilesBelow(int xPos, int yPos) {
  for (int y = yPos + 1; y <= yPos + 4; ++y) {
    // Drawn before the checks, so a call uses four random picks whatever the cells below hold.
    const int code = GetRandomFillTile();
    if (xPos < 0 || xPos >= maxTilesWide || y < 0 || y >= maxTilesHigh) continue;
    if (blankLevel.at(y, xPos) >= 1) continue;  // a tile stays; the filling goes on below it
    SetTileAtPos(xPos, y, code);
    CreateSurroundingBlankTiles(xPos, y);
  }
}

int LevelEditor::GetRandomFillTile() {
  // A code's chance is the number of times it is listed: of the 16 entries 31 has seven, 30 has
  // three, and 27, 28 and 29 have two each.
  return randFillTileWeights[static_cast<size_t>(random().Range(0, static_cast<int>(randFillTileWeights.size())))];
}

// Widens the paintable area around a new tile: neighbours without an object become air cells that
// can be clicked. Cells that already have a code are left alone.
void LevelEditor::CreateSurroundingBlankTiles(int xPos, int yPos) {
  const int around[8][2] = {{1, 1}, {0, 1}, {1, 0}, {-1, 0}, {0, -1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (const auto& d : around) {
    const int x = xPos + d[0], y = yPos + d[1];
    if (x < 0 || x >= maxTilesWide || y < 0 || y >= maxTilesHigh) continue;
    if (blankLevel.at(y, x) == kNoTileCell) SetTileAtPos(x, y, 0);
  }
}

}  // namespace game
