/*
 * Turns the active level, or a grid handed in, into scene objects. LoadMap prepares the run state,
 * sets the location's pictures, gets the grid from GetLevel and passes it to PlaceLevel, which
 * copies token templates, stores the checkpoint and finish lists and ends in BuildMesh. PlaceLevel
 * also works without LoadMap, once the materials and token templates are set. The play mode and
 * level numbers live in GlobalSettings, so both modes share one path and differ in the numbers
 * they read.
 */
#include "game/world/LevelSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GlobalSettings.h"

namespace game {

std::string LocationTilesPath(int n) { return "location" + std::to_string(n) + "_tiles_HD"; }
std::string LocationBackgroundPath(int n) { return "location" + std::to_string(n) + "_background"; }
std::string LocationMidgroundPath(int n) { return "location" + std::to_string(n) + "_midground"; }
// For example, (true, 3) gives "Levels/SKATELevels/Skate3" and (false, 3) gives "Levels/Level3".
std::string LevelAssetPath(bool gameOfSkate, int levelNumber) {
  return (gameOfSkate ? "Levels/SKATELevels/Skate" : "Levels/Level") + std::to_string(levelNumber);
}

LevelSetup::LevelSetup() : tileWidth(GlobalSettings::tileWidth), tileHeight(GlobalSettings::tileHeight) {}

void LevelSetup::Initialise() {
  engine::World& w = world();
  // A repeated call replaces the old map object instead of leaving two in the scene.
  if (w.Alive(obj)) w.Destroy(obj);
  obj = w.Create("MapMesh");
  checkPoints.clear();
  finishPoints.clear();
}

bool LevelSetup::LoadMap() {
  const bool skate = GlobalSettings::gameOfSkateMode;
  RunRecord& run = GlobalSettings::CurrentRun();
  if (skate) {
    GlobalSettings::InitialiseGameOfSkateLevel();
  } else {
    GlobalSettings::InitialiseRunLevel(run);
  }
  // The pictures change before the grid is read, so they are set even when the level then fails to
  // load.
  SetLocationPictures(skate ? GlobalSettings::skateLocationNumber : run.locationNumber);
  checkPoints.clear();
  finishPoints.clear();
  tokenHash = {};
  // The constructor copied these sizes too; they are read again so that the layout follows the
  // current settings.
  tileWidth = GlobalSettings::tileWidth;
  tileHeight = GlobalSettings::tileHeight;

  // A copy: when GetLevel corrects 0 to 1 in the settings, this variable still holds 0.
  const int levelNumber = skate ? GlobalSettings::skateLevelNumber : run.levelNumber;
  std::optional<LevelMap> map = GetLevel(levelNumber);
  if (!map) {
    // Drops the previous level's grid, so no stale cells remain beside the lists emptied above.
    levelMap = LevelMap{};
    return false;
  }
  // GetLevel may have turned level 0 into 1.
  const int loaded = levelNumber == 0 ? 1 : levelNumber;
  PlaceLevel(std::move(*map), LevelAssetPath(skate, loaded));
  return true;
}

std::optional<LevelMap> LevelSetup::GetLevel(int levelNumber) {
  const bool skate = GlobalSettings::gameOfSkateMode;
  if (levelNumber == 0) {
    levelNumber = 1;
    // Each mode's own number: a Game of SKATE round must not move the career.
    if (skate) {
      GlobalSettings::skateLevelNumber = 1;
    } else {
      GlobalSettings::CurrentRun().levelNumber = 1;
    }
  }
  const std::string asset = LevelAssetPath(skate, levelNumber);
  std::optional<std::string> text = resources().LoadText(asset);
  if (!text) {
    engine::Log::Error("level " + asset + ": the level text is missing or unusable; the level cannot be built");
    return std::nullopt;
  }
  LevelParseError error;
  std::optional<LevelMap> map = ParseLevelMap(*text, &error);
  if (!map) engine::Log::Error(DescribeLevelError(asset, error));
  return map;
}

void LevelSetup::SetLocationPictures(int locationNumber) {
  engine::World& w = world();
  // A missing picture leaves the material plain; loading goes on.
  if (tileMaterial) w.GetMaterial(tileMaterial).mainTexture = resources().LoadTexture(LocationTilesPath(locationNumber));
  // Each material is optional. The map preview, for one, sets no midground material.
  if (backgroundMaterial)
    w.GetMaterial(backgroundMaterial).mainTexture = resources().LoadTexture(LocationBackgroundPath(locationNumber));
  if (midgroundMaterial)
    w.GetMaterial(midgroundMaterial).mainTexture = resources().LoadTexture(LocationMidgroundPath(locationNumber));
}

void LevelSetup::PlaceLevel(LevelMap map, const std::string& asset) {
  engine::World& w = world();
  LevelLayout layout = LayOutLevel(map, tileWidth, tileHeight);
  // One line for all of them, however many: a map full of them must not flood the log.
  if (!layout.outsideCells.empty()) {
    constexpr size_t kShown = 5;
    std::string where;
    for (size_t i = 0; i < layout.outsideCells.size() && i < kShown; ++i) {
      const CellRef& c = layout.outsideCells[i];
      where += (i ? ", (" : "(") + std::to_string(c.column) + ", " + std::to_string(c.row) + ") holds " +
               std::to_string(c.code);
    }
    // With seven such cells the line gives the count 7, lists the first five and ends in ", ...".
    if (layout.outsideCells.size() > kShown) where += ", ...";
    engine::Log::Warning("level " + engine::EscapedForLog(asset) + ": " + std::to_string(layout.outsideCells.size()) +
                         " cells hold codes above the highest tile code " + std::to_string(kHighestCellCode) +
                         " and are left empty: " + where);
  }

  bool reportedMissingTemplate = false;
  for (const TokenCell& t : layout.tokens) {
    // Any code other than the life token's takes the 3x template, so layout.tokens must hold only
    // these two kinds.
    const engine::ObjectId original = t.code == kCellTokenLife ? tokenLIFE : token3x;
    if (!w.Alive(original)) {
      // One flag serves both templates, so at most one warning appears per call. Skipped tokens
      // get no entry in tokenHash.
      if (!reportedMissingTemplate)
        engine::Log::Warning("level " + asset + ": the scene has no token template; tokens are not placed");
      reportedMissingTemplate = true;
      continue;
    }
    const engine::ObjectId token = engine().Instantiate(original, t.position, w.Rotation(original));
    w.Get(token).name = "tokenHash[" + t.key + "]";
    // The token in column 12, row 5 is stored under "12_5", so a grid cell is enough to find its
    // object.
    tokenHash[t.key] = token;
  }
  checkPoints = std::move(layout.checkPoints);
  finishPoints = std::move(layout.finishPoints);
  BuildMesh(std::move(layout.mesh));
  levelMap = std::move(map);
}

void LevelSetup::BuildMesh(engine::MeshData mesh) {
  engine::World& w = world();
  // Allows a call without Initialise. A living object is kept, and its renderer is replaced below.
  if (!w.Alive(obj)) obj = w.Create("MapMesh");
  if (tileMaterial) {
    engine::Material& m = w.GetMaterial(tileMaterial);
    // Empty parts of the atlas pictures show the background through them;
    // the atlas is sampled without mipmaps, so neighbours never bleed in.
    m.blend = engine::BlendMode::Alpha;
  }
  engine::MeshRenderer r;
  r.mesh = w.CreateMesh(std::move(mesh));
  r.material = tileMaterial;
  w.Get(obj).renderer = r;
}

}  // namespace game
