// What the editor shows besides the map: the keys along the top, the
// status line, the cell under the pointer, the palette's frames.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/editor/EditorTileNames.h"
#include "game/editor/LevelEditor.h"

namespace game {

using namespace engine;

namespace {
// UpdateStatus compares this with messageTime_, which ShowMessage sets to zero and Update advances
// in unscaled seconds.
constexpr float kMessageSeconds = 8;
constexpr float kErrorSeconds = 20;  // an error stays long enough to be read
// Distance between the centres of neighbouring palette cells. The frames and the pointer test
// below both use it with kPaletteY as the first row: column 2, row 1 is centred at x 17, y
// -10008.5.
constexpr float kPaletteSpacing = 8.5f;
constexpr float kPaletteY = -10000;

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Upper(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Sets a square picture in screen pixels. An id without an object or picture is skipped, so the
// layout also works when a key is not in the scene.
void Place(World& w, ObjectId id, float x, float y, float size) {
  SceneObject* o = w.TryGet(id);
  if (!o || !o->picture) return;
  o->picture->x = x;
  o->picture->y = y;
  o->picture->width = o->picture->height = size;
}
}  // namespace

// Replaces whatever message is up and restarts its clock. Nothing is drawn here: UpdateStatus
// writes the text and color later and decides when the time is over.
void LevelEditor::ShowMessage(const std::string& text, bool error) {
  message_ = text;
  messageIsError_ = error;
  messageTime_ = 0;
}

// Runs at the start of each Update, so a resized window is laid out again before HandleButtons
// tests the pointer against the pictures. It also leaves toolbarHeightPx_ and statusLineHeightPx_
// for PlaceCameraAtMapStart and UpdateCursor.
void LevelEditor::LayOutScreen() {
  World& w = world();
  const ScreenSize s = engine().screen();
  const float width = static_cast<float>(s.width), height = static_cast<float>(s.height);

  // The keys: a row along the top-left on their strip.
  const float key = std::clamp(height * 0.1f, 44.0f, 96.0f);
  // All sizes derive from the key. At a height of 720 the key is 72, the pad 12.96 and the gap
  // 8.64, which makes a strip of 501.12 by 97.92 pixels.
  const float pad = key * 0.18f, gap = key * 0.12f;
  // Order on screen from left to right. The 6 in the strip width and in the placing loop must
  // follow the length of this array.
  const ObjectId keys[] = {guiButton1, guiButton2, guiZoomIn, guiZoomOut, guiButton3, guiButtonPlay};
  const float stripW = 6 * key + 5 * gap + 2 * pad, stripH = key + 2 * pad;
  // Picture coordinates count upwards from the bottom, so the strip's lower edge is the height
  // less the margin and the strip: 720 - 8 - 97.92 = 614.08.
  const float stripX = 8, stripY = height - 8 - stripH;
  if (SceneObject* o = w.TryGet(guiButtonBackground); o && o->picture) {
    o->picture->x = stripX;
    o->picture->y = stripY;
    o->picture->width = stripW;
    o->picture->height = stripH;
  }
  for (int i = 0; i < 6; ++i) Place(w, keys[i], stripX + pad + static_cast<float>(i) * (key + gap), stripY + pad, key);
  toolbarHeightPx_ = stripH + 8;
  if (SceneObject* o = w.TryGet(guiButton2); o && o->picture)
    o->picture->texture = currentToolMode == TOOL_LOOK ? modeLookTexture : modeDrawTexture;

  // The status camera: one world unit per pixel, origin at the bottom-left.
  if (SceneObject* o = w.TryGet(guiCamera); o && o->camera) {
    // The orthographic size is half the visible height. With the camera centred at half the width
    // and height, kGuiOrigin falls on the bottom-left pixel, and the offsets below can be written
    // as pixels.
    o->camera->orthographicSize = height / 2;
    const Vec3 base = kGuiOrigin;
    w.SetPosition(guiCamera, {base.x + width / 2, base.y + height / 2, base.z - 10});
  }
  const float lineH = std::clamp(height * 0.075f, 40.0f, 64.0f);
  statusLineHeightPx_ = lineH;
  if (SceneObject* o = w.TryGet(statusStrip)) {
    // The camera looks along +z from -10, so 0.5 puts the strip behind the swatch and labels at 0.
    // Its y scale is its height in pixels, and HandleButtons relies on that to keep presses off
    // the map.
    o->localPosition = {kGuiOrigin.x + width / 2, kGuiOrigin.y + lineH / 2, 0.5f};
    o->localScale = {width, lineH, 1};
  }
  const float swatch = lineH * 0.78f;
  if (SceneObject* o = w.TryGet(statusSwatch)) {
    o->localPosition = {kGuiOrigin.x + 10 + swatch / 2, kGuiOrigin.y + lineH / 2, 0};
    o->localScale = {swatch, swatch, 1};
  }
  // The swatch starts 10 pixels in, and another 10 separate it from the text.
  const float textX = kGuiOrigin.x + 20 + swatch;
  if (SceneObject* o = w.TryGet(statusText); o && o->text) {
    o->localPosition = {textX, kGuiOrigin.y + lineH * 0.68f, 0};
    o->text->characterSize = lineH * 0.36f;
  }
  if (SceneObject* o = w.TryGet(statusHelp); o && o->text) {
    o->localPosition = {textX, kGuiOrigin.y + lineH * 0.26f, 0};
    o->text->characterSize = lineH * 0.27f;
  }
  if (SceneObject* o = w.TryGet(statusMessage); o && o->text) {
    // The message sits just above the strip, over the map, which is why this label gets an
    // outline.
    o->localPosition = {kGuiOrigin.x + 14, kGuiOrigin.y + lineH + lineH * 0.42f, 0};
    o->text->characterSize = lineH * 0.4f;
    o->text->outlineWidth = lineH * 0.05f;
  }
}

// Builds the labels from the hover fields, so it has to run after UpdateCursor and
// UpdatePaletteView in the same frame. Otherwise the line would name the cell or tile of the frame
// before.
void LevelEditor::UpdateStatus() {
  World& w = world();
  const std::string selected = "TILE " + std::to_string(selectedTileType) + " " + Upper(EditorTileName(selectedTileType));
  const std::string where = mapTitle_ + " - " + locationText_;
  std::string status, help;
  if (currentToolMode == TOOL_SELECT_TILE) {
    status = "PICK A TILE   |   " + selected;
    // A palette tile under the pointer takes the place of the picked one in the line; the swatch
    // still shows the picked code.
    if (hoverPaletteCode_ >= 0)
      status = "PICK A TILE   |   " + std::to_string(hoverPaletteCode_) + " " + Upper(EditorTileName(hoverPaletteCode_));
    help = keysEnabled ? "CLICK A TILE TO PAINT WITH IT     ESC: BACK WITHOUT CHANGING" : "TAP A TILE TO PAINT WITH IT";
  } else {
    std::string cell = "CELL -";
    if (hoverColumn_ >= 0) {
      // The grid is read row first, while the label prints column first. A negative code means
      // that the cell has no tile object yet, so there is no name to look up.
      const int code = blankLevel.at(hoverRow_, hoverColumn_);
      cell = "CELL " + std::to_string(hoverColumn_) + ", " + std::to_string(hoverRow_) + ": " +
             (code < 0 ? std::string("NOT PAINTABLE YET") : std::to_string(code) + " " + Upper(EditorTileName(code)));
    }
    status = selected + "   |   " + (currentToolMode == TOOL_LOOK ? "LOOK" : "DRAW") + "   |   " + cell + "   |   " + where;
    if (keysEnabled)
      help = currentToolMode == TOOL_LOOK
                 ? "DRAG TO PAN   DOUBLE-CLICK OR D: DRAW   ARROWS PAN   +/- ZOOM"
                 : "1 PALETTE   2-8 TILES   D DRAW   M LOOK   +/- ZOOM   ARROWS PAN   CTRL+S DUMP   P PLAY";
    else
      help = currentToolMode == TOOL_LOOK ? "DRAG TO PAN   DOUBLE TAP TO DRAW" : "TAP A CELL TO PAINT IT";
  }
  if (SceneObject* o = w.TryGet(statusText); o && o->text) o->text->text = status;
  if (SceneObject* o = w.TryGet(statusHelp); o && o->text) o->text->text = help;
  if (SceneObject* o = w.TryGet(statusSwatch); o && o->renderer) SetTileFrame(selectedTileType, o->renderer->material);
  if (SceneObject* o = w.TryGet(statusMessage); o && o->text) {
    // An expired message is only blanked on screen. message_ keeps its text, so messageText()
    // still returns the last one.
    const bool shown = !message_.empty() && messageTime_ < (messageIsError_ ? kErrorSeconds : kMessageSeconds);
    o->text->text = shown ? message_ : "";
    o->text->color = messageIsError_ ? Color{1, 0.42f, 0.36f, 1} : Color{0.55f, 1, 0.6f, 1};
  }
}

// Finds the cell under the pointer anew each frame and moves the frame and the ghost tile there.
// On a touch host the hover fields are filled only while a finger is down, for the status line;
// the two cursor objects stay hidden because they also need keysEnabled.
void LevelEditor::UpdateCursor() {
  World& w = world();
  hoverColumn_ = hoverRow_ = -1;
  int column = 0, row = 0;
  const bool pointer = keysEnabled ? true : input().touchCount() > 0;
  // The last condition rejects points over the status line, where HandleButtons lets no press
  // through to the map.
  if (currentToolMode != TOOL_SELECT_TILE && pointer && CellAtScreenPoint(PointerPosition(), column, row) &&
      PointerPosition().y > statusLineHeightPx_) {
    hoverColumn_ = column;
    hoverRow_ = row;
  }
  const bool shown = hoverColumn_ >= 0 && keysEnabled;
  const Vec3 at = GetTileWorldPosFromMapPos(hoverColumn_, hoverRow_);
  // The test of shown must come first: without a hovered cell the indices are -1 and must not
  // reach the grid.
  const bool paintable = shown && blankLevel.at(hoverRow_, hoverColumn_) >= 0;
  if (SceneObject* o = w.TryGet(cursorFrame)) {
    o->active = shown;
    if (shown) {
      // The map plane is at z 0 and the camera on its negative side, so -0.2 draws the frame over
      // the ghost at -0.1, and both over the tiles.
      o->localPosition = {at.x, at.y, -0.2f};
      // A faint frame marks a cell inside the editable area that has no tile object and so cannot
      // be painted.
      if (o->renderer) w.GetMaterial(o->renderer->material).color = paintable ? Color::White() : Color{1, 1, 1, 0.3f};
    }
  }
  if (SceneObject* o = w.TryGet(cursorGhost)) {
    // The ghost previews what a click would paint, hence only in draw mode and only on a paintable
    // cell.
    o->active = shown && paintable && currentToolMode == TOOL_DRAW;
    if (o->active && o->renderer) {
      o->localPosition = {at.x, at.y, -0.1f};
      SetTileFrame(selectedTileType, o->renderer->material);
      w.GetMaterial(o->renderer->material).color.a = 0.55f;
    }
  }
}

// Keeps the palette camera fitted and puts one frame on the picked code and one on the tile under
// the pointer. hoverPaletteCode_ falls back to -1 each frame, so a closed palette never leaves an
// old code for UpdateStatus.
void LevelEditor::UpdatePaletteView() {
  World& w = world();
  const bool open = currentToolMode == TOOL_SELECT_TILE;
  hoverPaletteCode_ = -1;
  if (SceneObject* o = w.TryGet(tileSelectCamera); o && o->camera) {
    // Fit the 11 x 7 palette and its title on any screen shape.
    const ScreenSize s = engine().screen();
    const float aspect = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 1.78f;
    // Half the visible width is this size times the aspect, so the second term secures 54 units to
    // each side. At 4:3 it gives 40.5 and the minimum of 42 wins; on a square screen it gives 54.
    o->camera->orthographicSize = std::max(42.0f, 54.0f / aspect);
  }
  // Finds the cell holding a code and leaves its row in i and column in j. When the code is not in
  // the palette, both end one past the last index, and the frame is switched off by the false
  // result.
  auto cellOf = [&](int code, int& i, int& j) {
    for (i = 0; i < kPaletteRows; ++i)
      for (j = 0; j < kPaletteColumns; ++j)
        if (tileSelectLevel.at(i, j) == code) return true;
    return false;
  };
  int i = 0, j = 0;
  if (SceneObject* o = w.TryGet(paletteSelectionFrame)) {
    o->active = open && cellOf(selectedTileType, i, j);
    o->localPosition = {kPaletteSpacing * static_cast<float>(j), kPaletteY - kPaletteSpacing * static_cast<float>(i), -0.2f};
  }
  bool hovering = false;
  if (open && keysEnabled && w.Alive(tileSelectCamera)) {
    const Vec3 p = CameraMath::ScreenToWorldPoint(w, tileSelectCamera, engine().screen(),
                                                  {input().mousePosition().x, input().mousePosition().y, 10});
    // Rounds to the nearest cell centre. The distance check below then drops the gaps: x 20 is 3
    // from column 2 at 17 and hits, while x 21.2 also rounds to column 2 but is 4.2 away and
    // misses.
    j = static_cast<int>(std::floor(p.x / kPaletteSpacing + 0.5f));
    i = static_cast<int>(std::floor((kPaletteY - p.y) / kPaletteSpacing + 0.5f));
    // Contains takes the column first, but at() takes the row first. Swapping them would go wrong
    // because the palette is 11 wide and only 7 high.
    if (tileSelectLevel.Contains(j, i) && std::fabs(p.x - kPaletteSpacing * static_cast<float>(j)) < 4 &&
        std::fabs(p.y - (kPaletteY - kPaletteSpacing * static_cast<float>(i))) < 4) {
      hovering = true;
      hoverPaletteCode_ = tileSelectLevel.at(i, j);
    }
  }
  if (SceneObject* o = w.TryGet(paletteHoverFrame)) {
    o->active = hovering;
    o->localPosition = {kPaletteSpacing * static_cast<float>(j), kPaletteY - kPaletteSpacing * static_cast<float>(i), -0.3f};
  }
}

}  // namespace game
