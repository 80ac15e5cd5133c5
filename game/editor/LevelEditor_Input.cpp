// The editor's frame: on-screen buttons, then keys, then the tool mode.
#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/editor/EditorTile.h"
#include "game/editor/LevelEditor.h"

namespace game {

using namespace engine;

namespace {
// "12" for whole numbers, "12.5" otherwise.
std::string Number(float v) {
  // The size limit keeps the cast within the range of long long.
  if (v == std::floor(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
  // std::to_string writes six decimals, 12.500000, so the trailing zeros are cut off.
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}
constexpr float kMapMargin = 60;  // how far past the editable area the view may pan
}  // namespace

// Layout comes first so that the buttons are tested where they are drawn. A press taken by a
// button ends the input for this frame, so it cannot also paint the cell behind it. The cursor,
// palette and status follow the input and show its result at once.
void LevelEditor::Update() {
  // A mouse that has moved once makes this a mouse and keyboard host.
  keysEnabled = keysEnabled || input().mousePresent();
  messageTime_ += static_cast<float>(time().unscaledDeltaTime);
  LayOutScreen();

  if (!HandleButtons()) {
    HandleKeys();
    // The mode is read after HandleKeys, so a key that changes the tool already applies in this
    // frame.
    if (currentToolMode == TOOL_DRAW) {
      UpdateDrawMode();
    } else if (currentToolMode == TOOL_LOOK) {
      if (keysEnabled) UpdateLookModeKeys();
      else UpdateLookMode();
    } else if (currentToolMode == TOOL_SELECT_TILE && PrimaryPress()) {
      CheckSelectTileHit(PointerPosition());
    }
  }

  UpdateCursor();
  UpdatePaletteView();
  UpdateStatus();
  // Stored last, because UpdateLookModeKeys pans by the difference from the previous frame's
  // position.
  lastMousePosition_ = input().mousePosition();
}

// --- pointer ---

bool LevelEditor::PrimaryPress() const {
  // Once keysEnabled is set, the pointer helpers listen to the mouse alone and touches no longer
  // count as presses.
  if (keysEnabled) return input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

bool LevelEditor::PrimaryHeld() const {
  // The hold follows the first touch only; a touch that has ended or been canceled may still be
  // listed but no longer counts.
  if (keysEnabled) return input().GetMouseButton(0);
  return input().touchCount() > 0 && input().GetTouch(0).phase != TouchPhase::Ended &&
         input().GetTouch(0).phase != TouchPhase::Canceled;
}

Vec2 LevelEditor::PointerPosition() const {
  if (keysEnabled || input().touchCount() == 0) return input().mousePosition();
  return input().GetTouch(0).position;
}

// A picture that is disabled or inactive in the hierarchy cannot be hit. Unlike PointerPosition,
// this gives false on a touch host without a touch instead of falling back to the mouse position.
bool LevelEditor::CheckHit(ObjectId checkTex) const {
  const SceneObject* o = world().TryGet(checkTex);
  if (!o || !o->picture || !o->picture->enabled || !world().ActiveInHierarchy(checkTex)) return false;
  Vec2 p;
  if (keysEnabled) p = input().mousePosition();
  else if (input().touchCount() > 0) p = input().GetTouch(0).position;
  else return false;
  return o->picture->Contains(p);
}

// --- 1. buttons ---

bool LevelEditor::HandleButtons() {
  // With the palette open the press belongs to CheckSelectTileHit, so it is passed on untouched.
  if (!PrimaryPress() || currentToolMode == TOOL_SELECT_TILE) return false;
  // The background strip has to be tested after the keys lying on it; tested first, it would
  // swallow their presses.
  if (CheckHit(guiZoomIn)) {
    ZoomIn();
  } else if (CheckHit(guiZoomOut)) {
    ZoomOut();
  } else if (CheckHit(guiButton1)) {
    SetTileSelectEnabled(true);
  } else if (CheckHit(guiButton2)) {
    SetToolMode(currentToolMode == TOOL_LOOK ? TOOL_DRAW : TOOL_LOOK);
  } else if (CheckHit(guiButton3)) {
    DumpMap();
  } else if (CheckHit(guiButtonPlay)) {
    PlayMap();
  } else if (CheckHit(guiButtonBackground)) {
    // Between the keys: nothing under the strip is painted.
  } else {
    const SceneObject* strip = world().TryGet(statusStrip);
    // The strip's y scale is its height in pixels as set by LayOutScreen, so it compares directly
    // with the pointer's height above the bottom edge.
    const bool onStrip = strip && strip->active && PointerPosition().y < strip->localScale.y;
    return onStrip;  // nor under the status line
  }
  return true;
}

// --- 2. keys ---

void LevelEditor::HandleKeys() {
  const Input& in = input();
  if (currentToolMode == TOOL_SELECT_TILE) {
    // Leaving the palette without picking keeps the code picked before.
    if (in.GetKeyDown(Key::Escape)) SetTileSelectEnabled(false);
    // The map shortcuts stay off while the palette is open.
    return;
  }
  static constexpr Key kDigits[] = {Key::Num2, Key::Num3, Key::Num4, Key::Num5, Key::Num6, Key::Num7, Key::Num8};
  bool matched = false;
  if (in.GetKeyDown(Key::Num1)) {
    SetTileSelectEnabled(true);
    return;
  }
  for (int i = 0; i < 7 && !matched; ++i)
    if (in.GetKeyDown(kDigits[i])) {
      // The array starts at the key for 2, so index 0 gives code 2 and index 6 gives code 8.
      selectedTileType = 2 + i;
      matched = true;
    }
  // A digit in the same frame wins over M and D, but zoom, dump, play and panning below still run.
  if (!matched && in.GetKeyDown(Key::M)) {
    SetToolMode(TOOL_LOOK);
  } else if (!matched && in.GetKeyDown(Key::D)) {
    SetToolMode(TOOL_DRAW);
  }

  // Zoom, dump, play and arrow-key panning for the keyboard.
  if (in.GetKeyDown(Key::Equals)) ZoomIn();
  if (in.GetKeyDown(Key::Minus)) ZoomOut();
  const bool control = in.GetKey(Key::LeftControl) || in.GetKey(Key::RightControl);
  if (control && in.GetKeyDown(Key::S)) DumpMap();
  else if (in.GetKeyDown(Key::P)) PlayMap();
  Vec2 pan{0, 0};
  if (in.GetKey(Key::Left)) pan.x -= 1;
  if (in.GetKey(Key::Right)) pan.x += 1;
  if (in.GetKey(Key::Up)) pan.y += 1;
  if (in.GetKey(Key::Down)) pan.y -= 1;
  if ((pan.x != 0 || pan.y != 0) && world().Alive(mainCamera)) {
    // dragSpeedKeys percent of the view's distance per second: the same
    // screen speed at any zoom.
    const Vec3 cam = world().Position(mainCamera);
    // With dragSpeedKeys at 50 and the camera at z -160, the view moves 80 units a second; at -320
    // it moves 160. Unscaled time keeps panning independent of the game's time scale.
    const float step = std::fabs(cam.z) * dragSpeedKeys / 100 * static_cast<float>(time().unscaledDeltaTime);
    PanCamera({cam.x + pan.x * step, cam.y + pan.y * step, cam.z});
  }
}

// --- 3. tool modes ---

void LevelEditor::UpdateDrawMode() {
  // A press forgets the last painted cell and paints at once. Dragging continues only from a press
  // that began here: the press that picks a palette tile leaves paintDragging_ false, so holding
  // it as the map returns paints nothing.
  if (PrimaryPress()) {
    paintDragging_ = true;
    lastPaintColumn_ = lastPaintRow_ = -1;
    CheckTileHit(PointerPosition());
    return;
  }
  if (!PrimaryHeld()) {
    paintDragging_ = false;
    return;
  }
  // Held down and moved on: each new cell is painted as a tap would paint it.
  int column = 0, row = 0;
  if (paintDragging_ && CellAtScreenPoint(PointerPosition(), column, row) &&
      (column != lastPaintColumn_ || row != lastPaintRow_))
    CheckTileHit(PointerPosition());
}

// Paints through the tile object that the ray hits, not through the point itself, so a cell
// without an object cannot be painted. The cell is derived from the object's position.
void LevelEditor::CheckTileHit(Vec2 touchPos) {
  RayHit hit;
  if (!world().Alive(mainCamera) || !CameraMath::Raycast(world(), mainCamera, engine().screen(), touchPos, hit)) return;
  const Vec3 p = world().Position(hit.object);
  // Rows run downwards in the world, hence the negative height: a tile at x 3 * tileWidth and y -2
  // * tileHeight is column 3, row 2.
  const float fx = p.x / tileWidth, fy = p.y / -tileHeight;
  const int column = static_cast<int>(fx), row = static_cast<int>(fy);
  Log::Info("HIT TILE: (" + Number(fx) + "," + Number(fy) + ")");
  if (!blankLevel.Contains(column, row)) return;
  // Recorded before the comparison below, so a held pointer resting on a cell that already has the
  // code does not cast a ray again each frame.
  lastPaintColumn_ = column;
  lastPaintRow_ = row;
  // The code already there: nothing changes, not even below or around it.
  if (blankLevel.at(row, column) == selectedTileType) return;
  SetTileAtPos(column, row, selectedTileType);
  // Code 0 and the fill codes 27 to 31 are placed alone; other codes also get the cells below them
  // filled.
  if (selectedTileType != 0 && !IsFillCode(selectedTileType)) CreateSolidFillTilesBelow(column, row);
  CreateSurroundingBlankTiles(column, row);
}

void LevelEditor::CheckSelectTileHit(Vec2 touchPos) {
  RayHit hit;
  const EditorTile* tag = nullptr;
  if (world().Alive(tileSelectCamera) &&
      CameraMath::Raycast(world(), tileSelectCamera, engine().screen(), touchPos, hit))
    tag = engine().GetBehaviour<EditorTile>(hit.object);
  // A miss leaves the palette open and the picked code unchanged, so the user can simply try
  // again.
  if (!tag) {
    Log::Info("FAILED SELECT HIT");
    return;
  }
  selectedTileType = tag->GetTileID();
  Log::Info("SELECT TILE:" + std::to_string(selectedTileType));
  SetTileSelectEnabled(false);
}

// Swaps the two cameras and turns the on-screen keys off while the palette is shown. Closing it
// ends in draw mode in any case, even when it was opened from look mode.
void LevelEditor::SetTileSelectEnabled(bool isEnable) {
  currentToolMode = isEnable ? TOOL_SELECT_TILE : TOOL_DRAW;
  paintDragging_ = false;
  if (SceneObject* o = world().TryGet(mainCamera); o && o->camera) o->camera->enabled = !isEnable;
  if (SceneObject* o = world().TryGet(tileSelectCamera); o && o->camera) o->camera->enabled = isEnable;
  SetGUIEnabled(!isEnable);
}

void LevelEditor::SetGUIEnabled(bool isEnable) {
  // Buttons 4 to 8 are not placed; their ids find no object and are skipped.
  for (ObjectId b : {guiButton1, guiButton2, guiButton3, guiButton4, guiButton5, guiButton6, guiButton7, guiButton8,
                     guiButtonBackground, guiZoomIn, guiZoomOut, guiButtonPlay})
    if (SceneObject* o = world().TryGet(b); o && o->picture) o->picture->enabled = isEnable;
  guiEnabled = isEnable;
}

void LevelEditor::SetToolMode(int mode) {
  // A tap just after entering look mode must not count as the second of a
  // double tap.
  if (mode == TOOL_LOOK && currentToolMode != TOOL_LOOK) timeSinceLastLookTap = doubleTapDelay;
  currentToolMode = mode;
  // Drag state is dropped on a mode change, so that the next drag starts from a fresh anchor and
  // does not jump.
  lastFingerId = -1;
  mouseDragging_ = false;
  paintDragging_ = false;
}

// --- view ---

void LevelEditor::ZoomIn() {
  if (!world().Alive(mainCamera)) return;
  Vec3 p = world().Position(mainCamera);
  // The camera sits at negative z and comes nearer as z rises. From -45 a step would give -35, and
  // min holds it at -40.
  p.z = std::min(p.z + kZoomStep, kNearestCameraZ);
  world().SetPosition(mainCamera, p);
}

void LevelEditor::ZoomOut() {
  if (!world().Alive(mainCamera)) return;
  Vec3 p = world().Position(mainCamera);
  // The far limit is the smaller number, so max applies it: -695 less 10 gives -705, held at -700.
  p.z = std::max(p.z - kZoomStep, kFarthestCameraZ);
  world().SetPosition(mainCamera, p);
}

// The height of the map plane z = 0 that the view covers, divided by the screen's pixels. At 60
// degrees, z -160 and 720 pixels it is 2 * 160 * 0.577 / 720, about 0.257 units. mainCamera must
// be alive; callers check that first.
float LevelEditor::WorldUnitsPerPixel() const {
  const Vec3 cam = world().Position(mainCamera);
  const float fov = world().Get(mainCamera).camera ? world().Get(mainCamera).camera->fieldOfView : kCameraFieldOfView;
  const float height = static_cast<float>(std::max(1, engine().screen().height));
  return 2 * std::fabs(cam.z) * std::tan(fov * 0.5f * 3.14159265f / 180) / height;
}

// Limits x and y only; z is taken as given. The y range lies mostly below zero because rows go
// down from the top of the map.
void LevelEditor::PanCamera(Vec3 to) {
  to.x = std::clamp(to.x, -kMapMargin, tileWidth * static_cast<float>(maxTilesWide) + kMapMargin);
  to.y = std::clamp(to.y, -tileHeight * static_cast<float>(maxTilesHigh) - kMapMargin, kMapMargin);
  world().SetPosition(mainCamera, to);
}

void LevelEditor::PlaceCameraAtMapStart() {
  if (!world().Alive(mainCamera)) return;
  const ScreenSize s = engine().screen();
  const float z = -160;
  // The distance has to be set first, since WorldUnitsPerPixel reads the camera's z.
  world().SetPosition(mainCamera, {0, 0, z});
  const float k = WorldUnitsPerPixel();
  const float halfH = k * static_cast<float>(s.height) / 2, halfW = k * static_cast<float>(s.width) / 2;
  // The map's top-left corner just inside the view, below the keys.
  const float topInset = toolbarHeightPx_ + 28, leftInset = 40;
  // Cell centres lie on multiples of the tile size, so the map's left edge is at -tileWidth / 2.
  // Adding halfW to the camera puts the view's left edge 40 pixels outside it; the top works the
  // same way with the key strip's height.
  world().SetPosition(mainCamera, {-tileWidth / 2 - leftInset * k + halfW,
                                   tileHeight / 2 + topInset * k - halfH, z});
}

// Touch: a drag pans the map with the finger, so it moves further per pixel
// the further away the view is; a double tap goes back to drawing.
void LevelEditor::UpdateLookMode() {
  timeSinceLastLookTap += static_cast<float>(time().unscaledDeltaTime);
  if (PrimaryPress()) {
    if (timeSinceLastLookTap < doubleTapDelay) {
      SetToolMode(TOOL_DRAW);
      timeSinceLastLookTap = 0;
      return;
    }
    timeSinceLastLookTap = 0;
  }
  if (input().touchCount() == 0 || !world().Alive(mainCamera)) {
    lastFingerId = -1;
    return;
  }
  // One finger drags; a second one is ignored rather than fighting it.
  const Touch& t = input().GetTouch(0);
  // A new or different finger only sets the anchor. Measuring it against the previous finger's
  // start would make the view jump.
  if (lastFingerId == -1 || t.fingerId != lastFingerId) {
    lastFingerId = t.fingerId;
    currentTouchStartPos = t.position;
    currentTouchCamPos = world().Position(mainCamera);
    return;
  }
  const float k = WorldUnitsPerPixel();
  const Vec2 d{t.position.x - currentTouchStartPos.x, t.position.y - currentTouchStartPos.y};
  // The offset is taken from where the drag began, so rounding does not add up. The camera moves
  // against the finger: at 0.25 units per pixel, 100 pixels to the right move it 25 units left,
  // and the map follows the finger.
  PanCamera({currentTouchCamPos.x - d.x * k, currentTouchCamPos.y - d.y * k, currentTouchCamPos.z});
}

// Mouse: the same double-click rule; dragging with the button held pans.
void LevelEditor::UpdateLookModeKeys() {
  timeSinceLastLookTap += static_cast<float>(time().unscaledDeltaTime);
  if (PrimaryPress()) {
    if (timeSinceLastLookTap < doubleTapDelay) {
      SetToolMode(TOOL_DRAW);
      timeSinceLastLookTap = 0;
      return;
    }
    timeSinceLastLookTap = 0;
  }
  if (!input().GetMouseButton(0) || !world().Alive(mainCamera)) {
    mouseDragging_ = false;
    return;
  }
  const Vec3 cam = world().Position(mainCamera);
  // The first held frame only arms the drag. Panning starts with the next one, when
  // lastMousePosition_ belongs to this drag.
  if (!mouseDragging_) {
    mouseDragging_ = true;
    Log::Info("Zoom level:" + Number(cam.z));
    return;
  }
  const float k = WorldUnitsPerPixel();
  const Vec2 m = input().mousePosition();
  // Unlike the touch version, this adds up frame-to-frame steps from the current camera position,
  // so zooming or arrow keys during a drag are kept.
  PanCamera({cam.x - (m.x - lastMousePosition_.x) * k, cam.y - (m.y - lastMousePosition_.y) * k, cam.z});
}

// Cuts the pointer's ray with the plane z = 0, so it also finds cells that have no tile object,
// which CheckTileHit cannot.
bool LevelEditor::CellAtScreenPoint(Vec2 p, int& column, int& row) const {
  if (!world().Alive(mainCamera) || !world().Get(mainCamera).camera) return false;
  const Ray ray = CameraMath::ScreenPointToRay(world(), mainCamera, engine().screen(), p);
  // A ray parallel to the plane never meets it, and the division below would blow up.
  if (std::fabs(ray.direction.z) < 1e-6f) return false;
  const float t = -ray.origin.z / ray.direction.z;
  // The plane is behind the camera.
  if (t <= 0) return false;
  const float x = ray.origin.x + ray.direction.x * t, y = ray.origin.y + ray.direction.y * t;
  // Rounds to the nearest cell centre: 0.4 tile widths is column 0 and 0.6 is column 1, while -0.6
  // becomes -1 and is refused below. Both outputs are written even when the result is false, so
  // callers must check it.
  column = static_cast<int>(std::floor(x / tileWidth + 0.5f));
  row = static_cast<int>(std::floor(-y / tileHeight + 0.5f));
  return column >= 0 && row >= 0 && column < maxTilesWide && row < maxTilesHigh;
}

}  // namespace game
