// Corner anchoring for both classes and the screen-shape tests.
#include "game/state/UIHelpers.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GlobalSettings.h"

namespace game {
namespace {

using Anchor = UIHelpers::GUICorner;

// Finds the anchor as a pixel of the camera's own rectangle, turns that pixel into a world point,
// then moves the object the padding inwards from it. When a check fails it logs a warning and
// leaves the object where it was.
void PlaceAtAnchor(Anchor anchor, float xPadding, float yPadding, engine::ObjectId object, engine::ObjectId camera,
                   float xOffset) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) {
    engine::Log::Warning("layout: no engine is running; nothing anchored");
    return;
  }
  engine::World& world = engine->world();
  // The order matters: the camera component is looked up only once the camera object is known to
  // be alive.
  if (!world.Alive(object) || !world.Alive(camera) || !world.Get(camera).camera) {
    engine::Log::Warning("layout: anchoring needs a live object and a live camera");
    return;
  }
  const engine::Camera& cam = *world.Get(camera).camera;
  engine::ScreenSize screen = engine->screen();

  // The corners of the camera's own pixel rectangle; for a full-screen
  // camera that is (0, 0) to (pixel width, pixel height).
  float rectX, rectY, rectW, rectH;
  engine::CameraMath::PixelRect(cam, screen, rectX, rectY, rectW, rectH);
  // SIDE_LEFT and SIDE_RIGHT both count as not top, so they are measured from a bottom corner.
  // That does no harm, because their y is never used below.
  bool right = anchor == Anchor::CORNER_TOP_RIGHT || anchor == Anchor::CORNER_BOTTOM_RIGHT || anchor == Anchor::SIDE_RIGHT;
  bool top = anchor == Anchor::CORNER_TOP_LEFT || anchor == Anchor::CORNER_TOP_RIGHT;
  float screenX = right ? rectX + rectW : rectX;
  float screenY = top ? rectY + rectH : rectY;
  engine::Vec3 corner = engine::CameraMath::ScreenToWorldPoint(world, camera, screen, {screenX, screenY, cam.nearClip});

  engine::Vec3 old = world.Position(object);
  // Padding changes sign with the side but xOffset does not, so a positive offset moves the object
  // towards greater x at either side. With a right edge at x = 10, padding 2 and offset 1 the
  // object lands at 9; with a left edge at -10 it lands at -7.
  float x = corner.x + xOffset + (right ? -xPadding : xPadding);
  float y = old.y;
  if (anchor != Anchor::SIDE_LEFT && anchor != Anchor::SIDE_RIGHT) y = top ? corner.y - yPadding : corner.y + yPadding;
  world.SetPosition(object, {x, y, old.z});
}

}  // namespace

void UIHelpers::SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingScreenPixels, float yPaddingScreenPixels,
                                             engine::ObjectId theTransform, engine::ObjectId theCamera) {
  SetTransformRelativeToCorner(theCorner, xPaddingScreenPixels, yPaddingScreenPixels, theTransform, theCamera, 0);
}

void UIHelpers::SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingUnits, float yPaddingUnits,
                                             engine::ObjectId theTransform, engine::ObjectId theCamera,
                                             float positionXOffSet) {
  PlaceAtAnchor(theCorner, xPaddingUnits, yPaddingUnits, theTransform, theCamera, positionXOffSet);
}

// Goes through the same placement as the six-anchor form, with no horizontal offset.
void GlobalSettings::SetTransformRelativeToCorner(GUICorner theCorner, float xPaddingScreenPixels,
                                                  float yPaddingScreenPixels, engine::ObjectId theTransform,
                                                  engine::ObjectId theCamera) {
  // The four corners carry the same numbers in both enumerations.
  PlaceAtAnchor(static_cast<Anchor>(static_cast<int>(theCorner)), xPaddingScreenPixels, yPaddingScreenPixels,
                theTransform, theCamera, 0);
}

// Shorter side over longer side, so turning the device does not change the result and it never
// exceeds 1. A 1920 x 1080 screen gives 0.5625.
float GlobalSettings::GetAspectRatio() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return 1;
  engine::ScreenSize s = engine->screen();
  float longSide = static_cast<float>(std::max(s.width, s.height));
  float shortSide = static_cast<float>(std::min(s.width, s.height));
  // A window with no size yet reads as square rather than dividing by zero.
  return longSide > 0 ? shortSide / longSide : 1;
}

// The limit lies just under 16:9 (0.5625), so 2436 x 1125, about 0.46, passes. With no engine the
// ratio is 1 and the answer is false.
bool GlobalSettings::IsIphoneXAspect() { return GetAspectRatio() < 0.55f; }

// The longer side in pixels, which is the height when the window is upright; 0 when no engine is
// running.
int GlobalSettings::GetScreenWidth() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return 0;
  engine::ScreenSize s = engine->screen();
  return std::max(s.width, s.height);
}

}  // namespace game
