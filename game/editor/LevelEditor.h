// The level editor's scene controller: opens a stored level (or the starter
// map), shows every paintable cell as a clickable tile, paints the picked
// code with the ground filled below it, pans and zooms the view, and writes
// the map out as DUMP.TXT in the level map format.
//
//   LevelEditor.cpp          start, the map and palette objects, map edits
//   LevelEditor_Input.cpp    the frame: buttons, keys, the three tool modes
//   LevelEditor_Display.cpp  toolbar layout, status line, cursor, messages
//   LevelEditor_Dump.cpp     the dump file and playing the map
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Components.h"
#include "game/editor/EditorMap.h"

namespace game {

// The file the editor writes, in the working folder. Never a path from input.
inline constexpr const char* kEditorDumpFile = "DUMP.TXT";

class LevelEditor : public engine::BehaviourOf<LevelEditor> {
 public:
  static constexpr int TOOL_DRAW = 0;
  static constexpr int TOOL_LOOK = 1;
  static constexpr int TOOL_SELECT_TILE = 2;

  static constexpr int kPaletteRows = 7;
  static constexpr int kPaletteColumns = 11;

  LevelEditor();

  // --- scene references ---
  engine::ObjectId tileGeneric;        // copied for map cells
  engine::ObjectId tileGenericSelect;  // copied for palette cells
  engine::ObjectId mainCamera;         // the map view (perspective: zoom moves it along z)
  engine::ObjectId tileSelectCamera;   // the palette view
  engine::ObjectId guiCamera;          // the status line, in screen pixels
  // Screen pictures. 1: palette, 2: draw/look toggle, 3: dump; 4-8 have no
  // action and are not placed.
  engine::ObjectId guiButton1, guiButton2, guiButton3, guiButton4, guiButton5, guiButton6, guiButton7, guiButton8;
  engine::ObjectId guiButtonBackground, guiZoomIn, guiZoomOut;
  engine::ObjectId guiButtonPlay;  // plays the map in the game scene
  // Status line: a strip, the picked tile's swatch, three labels.
  engine::ObjectId statusStrip, statusSwatch, statusText, statusHelp, statusMessage;
  // The cell under the pointer: the picked tile, faint, in a frame.
  engine::ObjectId cursorGhost, cursorFrame;
  engine::ObjectId paletteTitle, paletteSelectionFrame, paletteHoverFrame;
  engine::TextureId blankCellTexture;
  engine::TextureId modeDrawTexture, modeLookTexture;

  // --- the map ---
  EditorMapGrid blankLevel;                   // codes; -1: no tile object
  EditorGrid<engine::ObjectId> levelTiles;    // the tile object of each cell
  EditorGrid<int> tileSelectLevel;            // palette codes, 7 x 11
  EditorGrid<engine::ObjectId> tileSelectTiles;
  std::vector<engine::ObjectId> tilePool;     // parked tile objects, for reuse

  // --- tools ---
  int selectedTileType;
  int currentToolMode;
  int maxTilesWide;
  int maxTilesHigh;
  bool useSavedMap;
  int savedMapNumber;
  int numberOfTiles;
  std::array<int, 16> randFillTileWeights;
  float tileWidth;
  float tileHeight;
  bool keysEnabled;  // a mouse and keyboard host
  float doubleTapDelay;
  float timeSinceLastLookTap;
  float dragSpeedKeys;
  int lastFingerId;
  engine::Vec2 currentTouchStartPos;
  engine::Vec3 currentTouchCamPos;
  bool guiEnabled;
  int locationNumber;

  void Start() override;
  void Update() override;

  // --- building ---
  void LoadMap();
  void LoadTileSelect();
  // The grid of a stored level at the editable size; none when the level
  // has no text or it cannot be read (the reason is logged).
  std::optional<EditorMapGrid> GetLevel(int levelNumber);

  // --- map edits ---
  void SetTileAtPos(int xPos, int yPos, int tileType);
  void CreateSolidFillTilesBelow(int xPos, int yPos);
  void CreateSurroundingBlankTiles(int xPos, int yPos);
  int GetRandomFillTile();
  bool HasActualTileAdjacent(int xPos, int yPos) const;
  engine::Vec3 GetTileWorldPosFromMapPos(int mapX, int mapY) const;
  // The atlas frame of a code on a tile's material; air gets the blank cell.
  void SetTileFrame(int tileType, engine::MaterialId targetMaterial);
  static bool IsFillCode(int code) { return IsHazardCell(code); }

  // --- input ---
  void CheckTileHit(engine::Vec2 touchPos);
  void CheckSelectTileHit(engine::Vec2 touchPos);
  bool CheckHit(engine::ObjectId checkTex) const;
  void SetTileSelectEnabled(bool isEnable);
  void SetGUIEnabled(bool isEnable);
  void ZoomIn();
  void ZoomOut();
  void UpdateLookMode();
  void UpdateLookModeKeys();
  void SetToolMode(int mode);

  // --- output ---
  // Writes DUMP.TXT; false (shown on screen and logged) when it could not.
  bool DumpMap();
  // Dumps the map and rides it in the game scene; back here afterwards.
  bool PlayMap();

  // --- read by tests and the display ---
  int tileObjectCount() const { return tileObjectCount_; }
  const std::string& messageText() const { return message_; }
  bool messageIsError() const { return messageIsError_; }
  const std::string& mapTitle() const { return mapTitle_; }
  // The cell under a screen point on the map's plane; false outside the
  // editable area.
  bool CellAtScreenPoint(engine::Vec2 p, int& column, int& row) const;

  // Camera limits: how near and far the map view may be, in world units.
  static constexpr float kNearestCameraZ = -40;
  static constexpr float kFarthestCameraZ = -700;
  static constexpr float kZoomStep = 10;
  static constexpr float kCameraFieldOfView = 60;  // degrees, vertical
  // Where the status line's objects live, far from the map and the palette;
  // the status camera maps one unit to one pixel from here.
  static constexpr engine::Vec3 kGuiOrigin{0, 50000, 0};
  static constexpr int kGuiLayer = 1;

 private:
  engine::ObjectId MakeTileObject(engine::ObjectId original, engine::Vec3 position, int code);
  void ApplyTileLook(engine::ObjectId tile, int code);
  void BuildCellObject(int column, int row);
  bool PrimaryPress() const;
  bool PrimaryHeld() const;
  engine::Vec2 PointerPosition() const;
  bool HandleButtons();
  void HandleKeys();
  void UpdateDrawMode();
  void PanCamera(engine::Vec3 to);
  void PlaceCameraAtMapStart();
  float WorldUnitsPerPixel() const;
  void ShowMessage(const std::string& text, bool error);
  // LevelEditor_Display.cpp
  void LayOutScreen();
  void UpdateStatus();
  void UpdateCursor();
  void UpdatePaletteView();

  engine::TextureId atlasTexture_;
  int tileObjectCount_ = 0;
  float toolbarHeightPx_ = 0;
  float statusLineHeightPx_ = 0;
  std::string locationText_;
  std::string mapTitle_;
  std::string message_;
  bool messageIsError_ = false;
  float messageTime_ = 0;
  engine::Vec2 lastMousePosition_;
  bool mouseDragging_ = false;
  bool paintDragging_ = false;
  int lastPaintColumn_ = -1, lastPaintRow_ = -1;
  int hoverColumn_ = -1, hoverRow_ = -1;
  int hoverPaletteCode_ = -1;
};

}  // namespace game
