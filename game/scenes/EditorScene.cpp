// The level editor's scene as authored: the map view (a perspective camera
// so that zoom moves it along z), the palette view far below the map, the
// status line's camera, the two tile templates, the keys along the top and
// the status line. Registering it connects the editor's runs to the game.
#include "game/editor/EditorPlay.h"
#include "game/editor/EditorTile.h"
#include "game/editor/LevelEditor.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"

namespace game {

using namespace engine;

namespace {

// Behind both the map camera (z -160) and the palette camera (z -20), which look towards +z, so an
// object left here stays out of view even if it is made active.
constexpr Vec3 kParked{-99999, -99999, -99999};

// An empty texture id leaves the colour to stand alone, as the editable area and the status strip
// use it. Each caller asks for a material of its own, so retinting one quad need not touch
// another.
MaterialId PlainMaterial(World& w, const std::string& name, TextureId texture, Color color = Color::White()) {
  Material m;
  m.name = name;
  m.mainTexture = texture;
  m.color = color;
  return w.CreateMaterial(m);
}

// The size goes into the object's scale, which lets TileTemplate keep one 1 by 1 by 1 collider for
// squares of 10 and of 8.
ObjectId Quad(World& w, const std::string& name, Vec3 pos, Vec2 size, MaterialId material, int layer = 0) {
  ObjectId o = w.Create(name);
  SceneObject& so = w.Get(o);
  so.localPosition = pos;
  so.localScale = {size.x, size.y, 1};
  so.renderer = MeshRenderer{true, {}, material, 0};
  so.layer = layer;
  return o;
}

// The text itself stays empty here; callers that have fixed words write them through the returned
// id.
ObjectId Label(World& w, const std::string& name, Vec3 pos, float size, FontId font, TextAnchor anchor,
               TextAlignment align, Color color, int layer = 0) {
  ObjectId o = w.Create(name);
  SceneObject& so = w.Get(o);
  so.localPosition = pos;
  so.layer = layer;
  TextLabel t;
  t.font = font;
  t.characterSize = size;
  t.anchor = anchor;
  t.alignment = align;
  t.color = color;
  so.text = t;
  return o;
}

// Only texture and depth are set, not place or size. A higher depth lies in front: the toolbar's
// strip takes 0 and its keys 1.
ObjectId Picture(World& w, const std::string& name, TextureId texture, int depth) {
  ObjectId o = w.Create(name);
  ScreenPicture p;
  p.texture = texture;
  p.depth = depth;
  w.Get(o).picture = p;
  return o;
}

// Size matters only to an orthographic camera and field of view only to a perspective one, so the
// 5 passed for the map camera has no effect on its view.
Camera MakeCamera(bool orthographic, float size, float nearClip, float farClip, float depth, Color background,
                  uint32_t mask) {
  Camera c;
  c.orthographic = orthographic;
  c.orthographicSize = size;
  c.fieldOfView = LevelEditor::kCameraFieldOfView;
  c.nearClip = nearClip;
  c.farClip = farClip;
  c.depth = depth;
  c.backgroundColor = background;
  c.cullingMask = mask;
  return c;
}

// A tile square: a collider so rays hit it and the tag with its code.
// Templates wait inactive; the editor activates each copy.
ObjectId TileTemplate(Engine& e, const std::string& name, float size) {
  World& w = e.world();
  ObjectId o = Quad(w, name, kParked, {size, size}, PlainMaterial(w, name + "Material", {}));
  w.Get(o).collider = BoxCollider{true, {0, 0, 0}, {1, 1, 1}};
  w.Get(o).active = false;
  e.AddBehaviour<EditorTile>(o);
  return o;
}

// The player's control scheme outlives a run from the editor; nothing
// else of the run's request does.
void ClearDirectStartButScheme() {
  DirectStart& r = DirectStartRequest();
  // This must be a copy, not a reference: the reset on the next line puts scheme back to "auto"
  // along with the other fields.
  const std::string scheme = r.scheme;
  r = DirectStart{};
  r.scheme = scheme;
}

// The request is wiped first so that nothing from an earlier run leaks in, and ApplyDirectStart
// comes last because it acts on the filled request. BuildGameScene reads the map file and location
// from it again, so it has to stay filled until that scene is built.
void StartEditorRun(Engine& e, const EditorRun& run) {
  ClearDirectStartButScheme();
  DirectStart& r = DirectStartRequest();
  r.mode = "levelselect";
  r.level = run.level;
  r.mapFile = run.mapFile;
  r.location = run.location;
  ApplyDirectStart(e);
}

}  // namespace

void RegisterEditorScene(Engine& e) {
  e.RegisterScene("SceneEditor", BuildEditorScene);
  EditorPlay::Connect({StartEditorRun, ClearDirectStartButScheme});
}

void BuildEditorScene(Engine& e) {
  World& w = e.world();
  Resources& r = e.resources();
  // One bit for the status layer. The map and palette cameras take its complement and the status
  // camera takes the bit alone, so no object is drawn by both sides.
  const uint32_t gui = 1u << LevelEditor::kGuiLayer;
  // Cell centres lie at x = 10 * column and y = -10 * row, so rows count downwards. The area of
  // 150 by 30 cells therefore runs from x -5 to 1495 and from y 5 to -295, half a cell beyond the
  // outer centres.
  const float tile = 10;
  const int wide = 150, high = 30;

  ObjectId mapCamera = w.Create("MainCamera");
  // Above column 20, row 10, and 160 units back from the cells' plane.
  w.Get(mapCamera).localPosition = {200, -100, -160};
  w.Get(mapCamera).camera = MakeCamera(false, 5, 1, 2000, 0, {0.1f, 0.12f, 0.19f, 1}, ~gui);

  ObjectId paletteCamera = w.Create("tileSelectCamera");
  // With a half height of 40 the view spans y -10064 to -9984, far below the map's last row at
  // -290. The title at -9989 thus sits 5 units under the top edge.
  w.Get(paletteCamera).localPosition = {42.5f, -10024, -20};
  w.Get(paletteCamera).camera = MakeCamera(true, 40, 0.3f, 100, 1, {0.09f, 0.1f, 0.17f, 1}, ~gui);
  // Its depth of 1 would draw it over the map, so it starts switched off and the scene opens on
  // the map.
  w.Get(paletteCamera).camera->enabled = false;

  ObjectId statusCamera = w.Create("guiCamera");
  // Half of 1280 by 720, with a half height of 360: at that shape kGuiOrigin is the lower left
  // corner of the view and one unit is one pixel.
  w.Get(statusCamera).localPosition = LevelEditor::kGuiOrigin + Vec3{640, 360, -10};
  w.Get(statusCamera).camera = MakeCamera(true, 360, 0.3f, 100, 5, {0, 0, 0, 0}, gui);
  // Drawn last, at depth 5, this camera must keep the picture beneath it; clearing would wipe out
  // the map or palette.
  w.Get(statusCamera).camera->clear = CameraClear::Nothing;

  // The editable area behind the cells, and its column and row numbers.
  Quad(w, "editableArea", {tile * (wide - 1) / 2, -tile * (high - 1) / 2, 0.5f}, {tile * wide, tile * high},
       PlainMaterial(w, "editableAreaMaterial", {}, {0.19f, 0.23f, 0.33f, 1}));
  const Color ruler{0.75f, 0.8f, 0.92f, 0.75f};
  // Labels 0, 10 and so on up to 140, their centres 4.5 units above the area's top edge at y 5.
  for (int c = 0; c < wide; c += 10)
    w.Get(Label(w, "columnNumber" + std::to_string(c), {tile * c, 9.5f, 0}, 4, FontId::UI, TextAnchor::MiddleCenter,
                TextAlignment::Center, ruler))
        .text->text = std::to_string(c);
  // Labels 0 to 25 in fives. Anchored on the right at x -9, longer numbers grow away from the
  // area, whose edge is at -5.
  for (int row = 0; row < high; row += 5)
    w.Get(Label(w, "rowNumber" + std::to_string(row), {-9, -tile * row, 0}, 4, FontId::UI, TextAnchor::MiddleRight,
                TextAlignment::Right, ruler))
        .text->text = std::to_string(row);

  auto& editor = e.AddBehaviour<LevelEditor>(w.Create("LevelEditor"));
  editor.mainCamera = mapCamera;
  editor.tileSelectCamera = paletteCamera;
  editor.guiCamera = statusCamera;
  editor.tileGeneric = TileTemplate(e, "tileGeneric", tile);
  // Palette squares are 8 wide, so the 9.4 selection frame and the 9 hover frame below stand out
  // by 0.7 and 0.5 on each side.
  editor.tileGenericSelect = TileTemplate(e, "tileGenericSelect", 8);
  editor.blankCellTexture = r.LoadTexture("Editor/cell_blank");
  editor.modeDrawTexture = r.LoadTexture("Editor/button_mode_draw");
  editor.modeLookTexture = r.LoadTexture("Editor/button_mode_look");

  // The cell under the pointer and the palette's frames.
  const TextureId cursor = r.LoadTexture("Editor/cell_cursor");
  editor.cursorGhost = Quad(w, "cursorGhost", kParked, {tile, tile}, PlainMaterial(w, "cursorGhostMaterial", {}));
  // 10.8 wide, so the frame shows 0.4 beyond the cell on each side.
  editor.cursorFrame = Quad(w, "cursorFrame", kParked, {tile * 1.08f, tile * 1.08f}, PlainMaterial(w, "cursorMaterial", cursor));
  editor.paletteSelectionFrame =
      Quad(w, "paletteSelectionFrame", kParked, {9.4f, 9.4f}, PlainMaterial(w, "paletteSelectionMaterial", cursor));
  editor.paletteHoverFrame = Quad(w, "paletteHoverFrame", kParked, {9, 9},
                                  PlainMaterial(w, "paletteHoverMaterial", cursor, {0.7f, 0.9f, 1, 0.7f}));
  for (ObjectId o : {editor.cursorGhost, editor.cursorFrame, editor.paletteSelectionFrame, editor.paletteHoverFrame})
    w.Get(o).active = false;
  editor.paletteTitle = Label(w, "paletteTitle", {42.5f, -9989, 0}, 6.5f, FontId::Heading, TextAnchor::MiddleCenter,
                              TextAlignment::Center, {1, 0.86f, 0.35f, 1});
  w.Get(editor.paletteTitle).text->text = "PICK A TILE";
  w.Get(editor.paletteTitle).text->outlineWidth = 0.35f;
  w.Get(editor.paletteTitle).text->outlineColor = {0.07f, 0.05f, 0.12f, 1};

  // The keys along the top, on their strip.
  editor.guiButtonBackground = Picture(w, "guiButtonBackground", r.LoadTexture("Editor/toolbar_backdrop"), 0);
  editor.guiButton1 = Picture(w, "guiButton1", r.LoadTexture("Editor/button_palette"), 1);
  // Starts with the draw mode's picture, taken from the editor's field, so that texture has to be
  // loaded before this line.
  editor.guiButton2 = Picture(w, "guiButton2", editor.modeDrawTexture, 1);
  editor.guiButton3 = Picture(w, "guiButton3", r.LoadTexture("Editor/button_dump"), 1);
  editor.guiZoomIn = Picture(w, "guiZoomIn", r.LoadTexture("Editor/button_zoom_in"), 1);
  editor.guiZoomOut = Picture(w, "guiZoomOut", r.LoadTexture("Editor/button_zoom_out"), 1);
  editor.guiButtonPlay = Picture(w, "guiButtonPlay", r.LoadTexture("Editor/button_play"), 1);

  // The status line, seen by the status camera only.
  const int layer = LevelEditor::kGuiLayer;
  // The layer argument is essential for all the status objects: on the default layer 0 the status
  // camera would miss them and the map camera would take them in. The strip's alpha of 0.82 lets
  // the map show faintly through.
  editor.statusStrip = Quad(w, "statusStrip", LevelEditor::kGuiOrigin, {1, 1},
                            PlainMaterial(w, "statusStripMaterial", {}, {0.05f, 0.06f, 0.11f, 0.82f}), layer);
  editor.statusSwatch = Quad(w, "statusSwatch", LevelEditor::kGuiOrigin, {1, 1}, PlainMaterial(w, "statusSwatchMaterial", {}),
                             layer);
  editor.statusText = Label(w, "statusText", LevelEditor::kGuiOrigin, 20, FontId::UI, TextAnchor::MiddleLeft,
                            TextAlignment::Left, {0.96f, 0.97f, 1, 1}, layer);
  editor.statusHelp = Label(w, "statusHelp", LevelEditor::kGuiOrigin, 15, FontId::UI, TextAnchor::MiddleLeft,
                            TextAlignment::Left, {0.62f, 0.68f, 0.8f, 1}, layer);
  editor.statusMessage = Label(w, "statusMessage", LevelEditor::kGuiOrigin, 22, FontId::UI, TextAnchor::MiddleLeft,
                               TextAlignment::Left, {0.55f, 1, 0.6f, 1}, layer);
  w.Get(editor.statusMessage).text->outlineColor = {0.04f, 0.04f, 0.08f, 1};
}

}  // namespace game
