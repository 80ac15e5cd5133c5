// The HUD: quads cut from the GUI atlas (their places come from the atlas's
// generated table), anchored to the screen's corners and parented to
// a root that follows the camera. Items are hidden
// by moving them far along z, out of the camera's depth range.
#include <algorithm>
#include "assets/GUI/ingame_gui_atlas.uv.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
// Builds the in-game HUD and gives the class its means to show, hide and relabel parts. Whether a
// part is shown is held in its z alone: ShowGUIPart and HideGUIPart shift it by kHideDepth after
// comparing it with kHiddenBelow, so repeated calls do not add up. CreateGeneratedSprites cuts
// each quad from the atlas, anchors it to a corner, parents it and stores its id in hud_; the
// control code works on those ids, so it must run first.
constexpr float kHideDepth = 9999999;
// Parts in use must stay above this z. One at -1 hides at -10000000, below the limit, and comes
// back to -1.
constexpr float kHiddenBelow = -999999;
namespace hud = atlas::ingame_gui_atlas;
// From x, y, width, height to left, top, right, bottom, the order CreateQuadMesh reads: (10, 20,
// 30, 40) becomes (10, 20, 40, 60).
std::array<float, 4> Corners(const AtlasRect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w), static_cast<float>(r.y + r.h)};
}
}  // namespace

void SkaterControl::ShowGUIPart(ObjectId t) {
  if (!world().Alive(t)) return;
  Vec3 p = world().Position(t);
  if (p.z < kHiddenBelow) world().SetPosition(t, {p.x, p.y, p.z + kHideDepth});
}

void SkaterControl::HideGUIPart(ObjectId t) {
  if (!world().Alive(t)) return;
  Vec3 p = world().Position(t);
  if (p.z > kHiddenBelow) world().SetPosition(t, {p.x, p.y, p.z - kHideDepth});
}

bool SkaterControl::IsGUIPartShown(ObjectId t) const {
  return world().Alive(t) && world().Position(t).z > kHiddenBelow;
}

void SkaterControl::SetLabelText(ObjectId label, const std::string& text) {
  if (SceneObject* o = world().TryGet(label); o && o->text) o->text->text = text;
}

std::string SkaterControl::LabelText(ObjectId label) const {
  const SceneObject* o = world().TryGet(label);
  return o && o->text ? o->text->text : std::string();
}

void SkaterControl::SetLabelColor(ObjectId label, Color color) {
  if (SceneObject* o = world().TryGet(label); o && o->text) o->text->color = color;
}

// Switches the text off instead of shifting z, so a menu can cover the line without losing whether
// it was shown.
void SkaterControl::SetMessageLineDrawn(bool drawn) {
  for (ObjectId o : {scene_.GUI_levelInfo, scene_.GUI_levelInfoShadow})
    if (SceneObject* so = world().TryGet(o); so && so->text) so->text->enabled = drawn;
}

void SkaterControl::SetGuiLevelInfoText(const std::string& theText) {
  SetLabelText(scene_.GUI_levelInfo, theText);
  SetLabelText(scene_.GUI_levelInfoShadow, theText);
  // The line hangs from just under the skater's feet; more lines make the
  // letters smaller, so the whole message stays above the control buttons.
  const auto lines = static_cast<float>(1 + std::count(theText.begin(), theText.end(), '\n'));
  // The band is shared by the lines: four lines get at most a quarter of it each. An empty text
  // still counts as one line, so nothing is divided by zero.
  const float size = std::min(kMessageLineSize, kMessageLineBand / lines);
  for (ObjectId o : {scene_.GUI_levelInfo, scene_.GUI_levelInfoShadow})
    if (SceneObject* so = world().TryGet(o); so && so->text) {
      so->text->characterSize = size;
      // A label with no outline keeps none; an outline that exists grows and shrinks with the
      // letters.
      so->text->outlineWidth = so->text->outlineWidth > 0 ? size * kMessageOutline : 0;
    }
}

void SkaterControl::HideLoadingScreen() { HideGUIPart(scene_.loadingIcon); }

ObjectId SkaterControl::CreateQuadMesh(const std::string& labelText, Vec3 pos, float w, float h, MaterialId objMaterial,
                                       const std::array<float, 4>& r, float W, float H) {
  ObjectId o = world().Create(labelText);
  if (objMaterial) {
    Material& m = world().GetMaterial(objMaterial);
    m.filter = TextureFilter::Bilinear;
  }
  MeshData mesh;
  // Top left corner of a quad centred on its own origin; the vertices run on clockwise from it.
  const Vec3 a{-w / 2, h / 2, 0};
  mesh.vertices = {a, a + Vec3{w, 0, 0}, a + Vec3{w, -h, 0}, a + Vec3{0, -h, 0}};
  // Same order as the vertices. Atlas pixels count down from the top and v counts up, hence 1 - y
  // / H: y = 256 in a 1024 high atlas gives v = 0.75.
  mesh.uv = {{r[0] / W, 1 - r[1] / H}, {r[2] / W, 1 - r[1] / H}, {r[2] / W, 1 - r[3] / H}, {r[0] / W, 1 - r[3] / H}};
  mesh.triangles = {0, 1, 2, 2, 3, 0};
  world().Get(o).renderer = MeshRenderer{true, world().CreateMesh(std::move(mesh)), objMaterial, 0};
  world().SetPosition(o, pos);
  return o;
}

void SkaterControl::CreateGeneratedSprites() {
  using C = GS::GUICorner;
  const float cx = centerX, cy = centerY;
  // One sprite: its quad, its atlas cut, the corner it hangs from with the offsets px and py, and
  // the hud_ field that receives its id.
  struct Row {
    const char* name;
    Vec3 pos;
    float w, h;
    AtlasRect rect;
    C corner;
    float px, py;
    ObjectId* field;
  };
  const bool lightPause = GS::levelSelectCurrentLocationNumber == 4;
  const Row rows[] = {
      {"GEN_PAUSE", {cx - 22.75f, cy + 16.3f, -1}, 5.6f, 5.6f,
       lightPause ? hud::pauseLight : hud::pause,
       C::CORNER_TOP_LEFT, 3.5f, 3.5f, &hud_.GUI_pauseTransform},
      {"GEN_SKULL", {cx - 19, cy + 18.25f, -1}, 2, 2, hud::skull, C::CORNER_TOP_LEFT, 6, 2, &hud_.GUI_skullTransform},
      {"GEN_TOKEN", {cx + 25, cy + 15.2f, -1}, 2, 2, hud::token, C::CORNER_TOP_RIGHT, 2, 4.2f, &hud_.GUI_tokenTransform},
      {"GEN_PUSH_UP", {cx - 18, cy - 14, -1}, 11.2f, 6.8f, hud::pushUp, C::CORNER_BOTTOM_LEFT, 9, 5,
       &hud_.GUI_buttonPushUpTransform},
      {"GEN_PUSH_DOWN", {cx - 18, cy - 14, -1}, 11.2f, 6.8f, hud::pushDown, C::CORNER_BOTTOM_LEFT, 9, 5,
       &hud_.GUI_buttonPushDownTransform},
      {"GEN_TRICK_UP", {cx + 18, cy - 14, -1}, 11.2f, 6.8f, hud::trickUp, C::CORNER_BOTTOM_RIGHT, 9, 5,
       &hud_.GUI_buttonTrickUpTransform},
      {"GEN_TRICK_DOWN", {cx + 18, cy - 14, -1}, 11.2f, 6.8f, hud::trickDown, C::CORNER_BOTTOM_RIGHT, 9, 5,
       &hud_.GUI_buttonTrickDownTransform},
      {"GEN_JOY_RING", {cx + 19, cy - 14, -1}, 12, 9.6f, hud::joyRing, C::CORNER_BOTTOM_RIGHT, 10, 7,
       &hud_.GUI_joystickRingTransform},
      {"GEN_JOY_KNOB", {cx + 18.95f, cy - 4.05f, -1.1f}, 7.6f, 6, hud::joyKnob, C::CORNER_BOTTOM_RIGHT, 10, 7.4f,
       &hud_.GUI_joystickKnobTransform},
  };
  for (const Row& row : rows) {
    ObjectId o = CreateQuadMesh(row.name, row.pos, row.w, row.h, scene_.inGameGuiAtlasMaterial, Corners(row.rect),
                                static_cast<float>(row.rect.atlasW), static_cast<float>(row.rect.atlasH));
    GS::SetTransformRelativeToCorner(row.corner, row.px, row.py, o, scene_.mainCamera);
    if (world().Alive(scene_.inGameGuiParent)) world().SetParent(o, scene_.inGameGuiParent, true);
    *row.field = o;
  }
  // The pause picture gets a box of the quad's own size, 5.6 by 5.6; change both together.
  world().Get(hud_.GUI_pauseTransform).collider = BoxCollider{true, {0, 0, 0}, {5.6f, 5.6f, 1}};
  // A local position, so it is read only after anchoring and parenting have settled it.
  // SetJoystickPosition and ResetJoystick place the knob from it.
  controls_.joystickKnobCenter = world().Get(hud_.GUI_joystickKnobTransform).localPosition;
  // All nine stars share one place, star k at index k - 1, so only one should be shown at a time.
  for (int k = 1; k <= 9; ++k) {
    const AtlasRect& star = hud::star[k - 1];
    ObjectId o = CreateQuadMesh("GEN_STAR_" + std::to_string(k), {cx + 25, cy + 18.4f, -1}, 2, 2, scene_.inGameGuiAtlasMaterial,
                                Corners(star), static_cast<float>(star.atlasW), static_cast<float>(star.atlasH));
    GS::SetTransformRelativeToCorner(C::CORNER_TOP_RIGHT, 2, 1.8f, o, scene_.mainCamera);
    if (world().Alive(scene_.inGameGuiParent)) world().SetParent(o, scene_.inGameGuiParent, true);
    hud_.GUI_stars[static_cast<size_t>(k - 1)] = o;
  }

  GS::SetTransformRelativeToCorner(C::CORNER_BOTTOM_RIGHT, 4, 4, scene_.loadingIcon, scene_.mainCamera);
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_LEFT, 8, 0.5f, scene_.GUI_lives3DText, scene_.mainCamera);
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_LEFT, 11, 0.5f, scene_.GUI_tricks3DText, scene_.mainCamera);
  // Trick names go two to a line; on a narrow screen their letters shrink
  // so that the longest pair still ends short of the score on the right.
  if (SceneObject* t = world().TryGet(scene_.GUI_tricks3DText); t && t->text && world().Alive(scene_.mainCamera) &&
                                                          world().Get(scene_.mainCamera).camera) {
    // Aspect() is the short side over the long one.
    const float viewWidth = 2 * world().Get(scene_.mainCamera).camera->orthographicSize / std::max(Aspect(), 0.1f);
    // Worked example: orthographicSize 20 and Aspect() 0.5 give a view 2 * 20 / 0.5 = 80 wide. The
    // quotient is then held between 1.9 and 2.6, so a result of 3 becomes 2.6.
    t->text->characterSize = std::clamp((viewWidth - kTrickLineRoom) / kTrickLinePerSize, 1.9f, 2.6f);
  }
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_RIGHT, GS::gameOfSkateMode ? 1.3f : 4, 0.5f, scene_.GUI_score3DText,
                                   scene_.mainCamera);
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_RIGHT, 4, 2.9f, scene_.GUI_tokens3DText, scene_.mainCamera);
  // These parts are made all the same and then hidden, so their ids in hud_ stay usable in a
  // two-player round.
  if (GS::gameOfSkateMode) {
    HideGUIPart(hud_.GUI_skullTransform);
    HideGUIPart(hud_.GUI_tokenTransform);
    for (ObjectId star : hud_.GUI_stars) HideGUIPart(star);
  }
  UpdateCurrentScore();  // shows the one star of the score
}

}  // namespace game
