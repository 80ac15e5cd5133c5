// LevelSetup: turns the level being played into everything static the game
// scene needs — one mesh that draws every tile cell from the location's
// atlas, the token objects, and the checkpoint and finish cells — and keeps
// the grid (levelMap) for collision and token pick-up.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Components.h"
#include "game/world/LevelMap.h"

namespace game {

class LevelSetup : public engine::BehaviourOf<LevelSetup> {
 public:
  LevelSetup();

  // --- scene references ---
  engine::ObjectId tokenLIFE;  // copied for every code-42 cell
  engine::ObjectId token3x;    // copied for every code-43 cell
  engine::ObjectId token2x;    // in the scene, not used by the loader
  engine::ObjectId token5x;
  engine::MaterialId tileMaterial;        // gets the location's tile atlas
  engine::MaterialId backgroundMaterial;  // gets the location's background
  engine::MaterialId midgroundMaterial;   // gets the location's midground

  // --- built by LoadMap ---
  LevelMap levelMap;  // empty when the level could not be built
  engine::ObjectId obj;  // "MapMesh", carries the map mesh
  std::vector<engine::Vec2> checkPoints;   // (column, row), scan order
  std::vector<engine::Vec2> finishPoints;  // (column, row), scan order
  float tileWidth;
  float tileHeight;
  std::unordered_map<std::string, engine::ObjectId> tokenHash;  // "column_row" -> token object

  void Start() override { Initialise(); }

  // A fresh, empty "MapMesh" object and empty lists.
  void Initialise();
  // Builds the level of the active play mode. False, with one log line
  // saying why, when the level text is missing or cannot be read; then
  // nothing is built and levelMap stays empty.
  bool LoadMap();
  // The grid of a level of the active mode ("Levels/Level" + n, or the
  // Game of SKATE's "Levels/SKATELevels/Skate" + n); level 0 means level 1.
  std::optional<LevelMap> GetLevel(int levelNumber);

  // The location's atlas on tileMaterial and background on backgroundMaterial.
  void SetLocationPictures(int locationNumber);
  // Places a grid: tokens, checkpoints, finish cells and the map mesh.
  void PlaceLevel(LevelMap map, const std::string& asset);
  // The map mesh on obj, drawn with tileMaterial.
  void BuildMesh(engine::MeshData mesh);
};

// Resource paths of a location's pictures and of a level text.
std::string LocationTilesPath(int locationNumber);
std::string LocationBackgroundPath(int locationNumber);
std::string LocationMidgroundPath(int locationNumber);
std::string LevelAssetPath(bool gameOfSkate, int levelNumber);

}  // namespace game
