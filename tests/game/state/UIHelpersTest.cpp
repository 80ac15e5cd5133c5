/*
 * Checks that objects anchored to a corner or side of an orthographic camera's view land where the
 * view's size, the padding and the offset put them. Each test sets the headless screen size or
 * camera it needs, calls the static helpers of UIHelpers or GlobalSettings, then reads the item's
 * position back from the engine's world. The last test covers the screen-shape getters, which need
 * only the screen size.
 */
#include <cmath>

#include "StateTestSupport.h"
#include "game/state/UIHelpers.h"

using game::GlobalSettings;
using game::UIHelpers;
using engine::ObjectId;
using engine::Vec3;

namespace {

constexpr float kSize = 20.8f;  // the game camera's orthographic size
const Vec3 kCameraAt{100, -50, -10};

// Both near-plane values give the same position and size, so two cameras made here differ only in
// nearClip.
ObjectId MakeCamera(engine::World& w, float nearClip = 0.3f) {
  ObjectId c = w.Create("cam");
  w.Get(c).localPosition = kCameraAt;
  engine::Camera cam;
  cam.orthographicSize = kSize;
  cam.nearClip = nearClip;
  w.Get(c).camera = cam;
  return c;
}

}  // namespace

TEST_F(StateTest, AnchorsDependOnlyOnTheCameraView) {
  engine().SetHeadlessScreen({1600, 900});
  engine::World& w = engine().world();
  ObjectId cam = MakeCamera(w);
  // The size is half the view's height, so half the width is 20.8 * 1600 / 900, about 36.98,
  // giving x edges near 63.02 and 136.98. Multiplying the float first keeps 1600 / 900 from being
  // an integer division.
  const float halfW = kSize * 1600 / 900, left = kCameraAt.x - halfW, right = kCameraAt.x + halfW;
  const float top = kCameraAt.y + kSize, bottom = kCameraAt.y - kSize;
  using C = UIHelpers::GUICorner;
  struct Case {
    C corner;
    // Padding points inward from the edge, while the offset is added to x on both sides: top right
    // expects about 136.98 + 0.5 - 2 = 135.48.
    float x, y;  // for paddings (2, 3) and offset 0.5; NAN y: the object's own y
  };
  const Case cases[] = {
      {C::CORNER_TOP_LEFT, left + 0.5f + 2, top - 3},
      {C::CORNER_TOP_RIGHT, right + 0.5f - 2, top - 3},
      {C::CORNER_BOTTOM_LEFT, left + 0.5f + 2, bottom + 3},
      {C::CORNER_BOTTOM_RIGHT, right + 0.5f - 2, bottom + 3},
      {C::SIDE_LEFT, left + 0.5f + 2, NAN},
      {C::SIDE_RIGHT, right + 0.5f - 2, NAN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.corner));
    // Two distant starting points show that the old position has no influence, except for z and,
    // on the sides, y.
    for (Vec3 start : {Vec3{5, 5, 3}, Vec3{-300, 999, -7}}) {
      ObjectId item = w.Create("item");
      w.SetPosition(item, start);
      UIHelpers::SetTransformRelativeToCorner(c.corner, 2, 3, item, cam, 0.5f);
      Vec3 p = w.Position(item);
      EXPECT_NEAR(p.x, c.x, 1e-3);
      // NAN compares unequal even to itself, so the marker has to be found with isnan.
      EXPECT_NEAR(p.y, std::isnan(c.y) ? start.y : c.y, 1e-3);
      EXPECT_EQ(p.z, start.z);

      // The five-argument form is the same with no offset.
      UIHelpers::SetTransformRelativeToCorner(c.corner, 2, 3, item, cam);
      EXPECT_NEAR(w.Position(item).x, c.x - 0.5f, 1e-3);

      // The GlobalSettings form has the four corners, no offset.
      if (static_cast<int>(c.corner) < 4) {
        // Back to the start, so the checks below can't pass on the position left by the calls
        // above.
        w.SetPosition(item, start);
        // The cast relies on both enums giving the four corners the same values, 0 to 3.
        GlobalSettings::SetTransformRelativeToCorner(static_cast<GlobalSettings::GUICorner>(c.corner), 2, 3, item, cam);
        EXPECT_NEAR(w.Position(item).x, c.x - 0.5f, 1e-3);
        EXPECT_NEAR(w.Position(item).y, c.y, 1e-3);
        EXPECT_EQ(w.Position(item).z, start.z);
      }
    }
  }
}

TEST_F(StateTest, AnchoringIgnoresTheNearPlaneDepth) {
  engine().SetHeadlessScreen({2436, 1125});
  engine::World& w = engine().world();
  ObjectId nearCam = MakeCamera(w, 0.3f);
  ObjectId farCam = MakeCamera(w, 25);
  ObjectId a = w.Create("a"), b = w.Create("b");
  w.SetPosition(a, {0, 0, 40});
  w.SetPosition(b, {0, 0, 40});
  GlobalSettings::SetTransformRelativeToCorner(GlobalSettings::GUICorner::CORNER_BOTTOM_RIGHT, 3.5f, 3.5f, a, nearCam);
  GlobalSettings::SetTransformRelativeToCorner(GlobalSettings::GUICorner::CORNER_BOTTOM_RIGHT, 3.5f, 3.5f, b, farCam);
  EXPECT_NEAR(w.Position(a).x, w.Position(b).x, 1e-4);
  EXPECT_NEAR(w.Position(a).y, w.Position(b).y, 1e-4);
  // About 100 + 45.04 - 3.5 = 141.54.
  EXPECT_NEAR(w.Position(a).x, kCameraAt.x + kSize * 2436 / 1125 - 3.5f, 1e-3);
  EXPECT_EQ(w.Position(b).z, 40);
}

TEST_F(StateTest, AnchorsUseTheCamerasOwnViewport) {
  // A camera drawing only the right half of the screen anchors to that half.
  engine().SetHeadlessScreen({1600, 900});
  engine::World& w = engine().world();
  ObjectId cam = MakeCamera(w);
  w.Get(cam).camera->viewportX = 0.5f;
  w.Get(cam).camera->viewportW = 0.5f;
  ObjectId item = w.Create("item");
  UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::CORNER_TOP_LEFT, 1, 1, item, cam);
  // The viewport is 800 by 900 pixels, so half its width is about 18.49 units and the left edge
  // lies near 81.51, still centred on the camera.
  EXPECT_NEAR(w.Position(item).x, kCameraAt.x - kSize * 800 / 900 + 1, 1e-3);
  EXPECT_NEAR(w.Position(item).y, kCameraAt.y + kSize - 1, 1e-3);
}

TEST_F(StateTest, MissingObjectsAreNotAnchored) {
  engine::World& w = engine().world();
  ObjectId notACamera = w.Create("plain");
  ObjectId item = w.Create("item");
  w.SetPosition(item, {1, 2, 3});
  UIHelpers::SetTransformRelativeToCorner(UIHelpers::GUICorner::SIDE_LEFT, 1, 1, item, notACamera);
  // Here the item itself is a null id, so the call only has to return without failing.
  GlobalSettings::SetTransformRelativeToCorner(GlobalSettings::GUICorner::CORNER_TOP_LEFT, 1, 1, ObjectId{}, notACamera);
  EXPECT_EQ(w.Position(item), (Vec3{1, 2, 3}));
}

TEST_F(StateTest, ScreenShapeIsIndependentOfOrientation) {
  struct Case {
    int width, height;
    float aspect;
    bool extraWide;
    int landscapeWidth;
  };
  // The aspect is the shorter side over the longer, 720 / 1280 = 0.5625 either way round, and a 0
  // by 0 screen gives 1 instead of dividing by zero.
  const Case cases[] = {{1280, 720, 0.5625f, false, 1280}, {720, 1280, 0.5625f, false, 1280},
                        {2436, 1125, 1125.f / 2436, true, 2436}, {1125, 2436, 1125.f / 2436, true, 2436},
                        {1024, 768, 0.75f, false, 1024}, {0, 0, 1, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    engine().SetHeadlessScreen({c.width, c.height});
    EXPECT_FLOAT_EQ(GlobalSettings::GetAspectRatio(), c.aspect);
    EXPECT_EQ(GlobalSettings::IsIphoneXAspect(), c.extraWide);
    EXPECT_EQ(GlobalSettings::GetScreenWidth(), c.landscapeWidth);
  }
}
