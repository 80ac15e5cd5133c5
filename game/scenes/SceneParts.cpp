/*
 * Builds quads, pictures and labels as world objects, and fills the space beside a backdrop with
 * mirrored strips. Picture and the strips both rest on Quad. AddBackdropSides makes two hidden
 * strips and a BackdropSides behaviour, whose Update measures the gap between picture and view and
 * has Place size, show or hide each strip.
 */
#include "game/scenes/SceneParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"

namespace game {

using namespace engine;

namespace {

// Works in backdrop widths: the strips are the backdrop's children, so its scale multiplies theirs
// and local x 0.5 is the picture's right edge.
class BackdropSides : public BehaviourOf<BackdropSides> {
 public:
  ObjectId backdrop, camera, left, right;

  void Start() override { Update(); }
  void Update() override {
    World& w = world();
    if (!w.Alive(backdrop) || !w.Alive(camera) || !w.Get(backdrop).renderer || !w.Get(camera).camera) return;
    const ScreenSize screen = engine().screen();
    if (screen.width <= 0 || screen.height <= 0) return;
    const Camera& cam = *w.Get(camera).camera;
    // With size 12 on a 2400x1080 screen this is 26.67, so a centred backdrop 48 wide leaves gaps
    // of 3.17 with the margin, and k is about 0.066.
    const float viewHalf = cam.orthographicSize * static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const Vec3 centre = w.Position(backdrop), lens = w.Position(camera);
    // The local scale is taken as the world width, so the backdrop must not hang under a scaled
    // parent.
    const Vec3 scale = w.Get(backdrop).localScale;
    const float width = std::fabs(scale.x);
    if (width <= 0) return;
    const Material& face = w.GetMaterial(w.Get(backdrop).renderer->material);
    // A little past the view's edge, so no filtered edge pixel shows.
    const float leftGap = (centre.x - width / 2) - (lens.x - viewHalf) + 0.5f;
    const float rightGap = (lens.x + viewHalf) - (centre.x + width / 2) + 0.5f;
    Place(left, leftGap / width, -1, face);
    Place(right, rightGap / width, 1, face);
  }

 private:
  // A strip k backdrop widths wide on one side (-1 left, 1 right).
  void Place(ObjectId strip, float k, float side, const Material& face) {
    World& w = world();
    if (!w.Alive(strip) || !w.Get(strip).renderer) return;
    MeshRenderer& r = *w.Get(strip).renderer;
    // A negative k means the picture already reaches past the view on this side.
    r.enabled = k > 0.5f / 100;
    if (!r.enabled) return;
    // The strips and picture together span at most twice the backdrop's width.
    k = std::min(k, 0.5f);
    w.Get(strip).localPosition = {side * (0.5f + k / 2), 0, 0};
    w.Get(strip).localScale = {k, 1, 1};
    Material& m = w.GetMaterial(r.material);
    m.mainTexture = face.mainTexture;
    m.color = face.color;
    // The negative scale makes u fall from left to right. For a whole picture and k 0.1, the left
    // strip runs from 0.1 to 0 and the right one from 1 to 0.9.
    m.textureScale = {-k * face.textureScale.x, face.textureScale.y};
    // Mirrored about the picture's own edge: u runs back from the edge.
    const float edge = side < 0 ? face.textureOffset.x : face.textureOffset.x + face.textureScale.x;
    m.textureOffset = {side < 0 ? edge + k * face.textureScale.x : edge, face.textureOffset.y};
  }
};

}  // namespace

// The backdrop's renderer and material must be set before this call.
void AddBackdropSides(Engine& e, ObjectId backdrop, ObjectId camera) {
  World& w = e.world();
  const std::string name = w.Get(backdrop).name;
  Material face = w.GetMaterial(w.Get(backdrop).renderer->material);
  auto strip = [&](const char* side) {
    // Each strip needs its own material, since Place gives the two sides different offsets.
    Material m = face;
    m.name = name + side + "Material";
    ObjectId o = Quad(w, name + side, {0, 0, 0}, {0, 1}, w.CreateMaterial(m), backdrop);
    w.Get(o).localScale = {0, 1, 1};
    w.Get(o).renderer->enabled = false;
    return o;
  };
  auto& sides = e.AddBehaviour<BackdropSides>(w.Create(name + "Sides"));
  sides.backdrop = backdrop;
  sides.camera = camera;
  sides.left = strip("Left");
  sides.right = strip("Right");
}

ObjectId Quad(World& w, const std::string& name, Vec3 pos, Vec2 size, MaterialId material, ObjectId parent) {
  ObjectId o = w.Create(name, parent);
  w.Get(o).localPosition = pos;
  w.Get(o).localScale = {size.x, size.y, 1};
  w.Get(o).renderer = MeshRenderer{true, {}, material, 0};
  return o;
}

MaterialId TexturedMaterial(Engine& e, const std::string& name, const std::string& texture, Color color) {
  Material m;
  m.name = name;
  m.mainTexture = texture.empty() ? TextureId{} : e.resources().LoadTexture(texture);
  m.color = color;
  return e.world().CreateMaterial(m);
}

ObjectId Picture(Engine& e, const std::string& name, const std::string& texture, Vec3 pos, Vec2 size) {
  return Quad(e.world(), name, pos, size, TexturedMaterial(e, name + "Material", texture));
}

ObjectId Label(World& w, const std::string& name, Vec3 pos, float size, FontId font, TextAnchor anchor,
               TextAlignment align, ObjectId parent) {
  ObjectId o = w.Create(name, parent);
  w.Get(o).localPosition = pos;
  TextLabel t;
  t.font = font;
  t.characterSize = size;
  t.anchor = anchor;
  t.alignment = align;
  w.Get(o).text = t;
  return o;
}

}  // namespace game
