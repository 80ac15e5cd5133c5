/*
 * Checks the matrix and quaternion maths, the camera's conversions and picking, and the object
 * tree they rest on. Each camera or tree test builds its own World, so no state passes between
 * tests. The two helpers fill it with cameras and colliders, and the tests then compare results
 * with values worked out by hand. Order matters inside a test, since later checks build on objects
 * moved, reparented or destroyed earlier.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/CameraMath.h"

using namespace engine;

namespace {

// The camera is left unrotated and looks along +z, so from z = -10 the plane z = 0 lies at depth
// 10.
ObjectId MakeCamera(World& w, Vec3 pos, float size) {
  ObjectId c = w.Create("cam");
  w.Get(c).localPosition = pos;
  Camera cam;
  cam.orthographicSize = size;
  cam.nearClip = 0.3f;
  cam.farClip = 100;
  w.Get(c).camera = cam;
  return c;
}

ObjectId MakeBox(World& w, const char* name, Vec3 pos, Vec3 scale = {2, 2, 1}) {
  ObjectId b = w.Create(name);
  w.Get(b).localPosition = pos;
  w.Get(b).localScale = scale;
  w.Get(b).collider = BoxCollider{};
  return b;
}

}  // namespace

TEST(Math, InverseAndEulerRoundTrip) {
  Mat4 m = Mat4::TRS({3, -4, 5}, Quat::Euler(10, 20, 30), {2, 3, 4});
  Mat4 id = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1 : 0, 1e-5) << r << "," << c;
  // Angles well short of 90 degrees keep the Euler form unique, so the same three numbers can be
  // expected back.
  Vec3 e = Quat::Euler(10, 20, 30).EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3);
  EXPECT_NEAR(e.y, 20, 1e-3);
  EXPECT_NEAR(e.z, 30, 1e-3);
  Vec3 p = Quat::Euler(0, 0, 90).Rotate({1, 0, 0});
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 1, 1e-6);
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  World w;
  ObjectId cam = MakeCamera(w, {100, -50, -10}, 20.8f);
  ScreenSize s{1600, 900};
  // The screen centre is the camera's x and y; the top edge is size units up.
  Vec3 centre = CameraMath::ScreenToWorldPoint(w, cam, s, {800, 450, 10});
  EXPECT_NEAR(centre.x, 100, 1e-4);
  EXPECT_NEAR(centre.y, -50, 1e-4);
  EXPECT_NEAR(centre.z, 0, 1e-4);
  Vec3 topRight = CameraMath::ScreenToWorldPoint(w, cam, s, {1600, 900, 10});
  EXPECT_NEAR(topRight.y, -50 + 20.8f, 1e-4);
  // Half the width is size times aspect: 20.8 * 1600 / 900 is about 36.98, which puts the right
  // edge near x = 136.98.
  EXPECT_NEAR(topRight.x, 100 + 20.8f * 1600 / 900, 1e-3);
  Vec3 back = CameraMath::WorldToScreenPoint(w, cam, s, {90, -45, 3});
  Vec3 again = CameraMath::ScreenToWorldPoint(w, cam, s, back);
  EXPECT_NEAR(again.x, 90, 1e-3);
  EXPECT_NEAR(again.y, -45, 1e-3);
  // Screen z is the distance from the camera: 3 - (-10) = 13. The way back needs it to recover the
  // point.
  EXPECT_NEAR(back.z, 13, 1e-4);
}

TEST(Camera, RayHitsTheFrontMostColliderWithinDepth) {
  World w;
  ObjectId cam = MakeCamera(w, {0, 0, -10}, 10);
  ScreenSize s{1000, 1000};
  ObjectId back = MakeBox(w, "back", {0, 0, 5});
  ObjectId front = MakeBox(w, "front", {0, 0, -2});
  // Nearest in depth (5, against 8 and 15) but off to the side, so depth alone must not decide the
  // hit.
  MakeBox(w, "aside", {6, 0, -5});
  RayHit hit;
  ASSERT_TRUE(CameraMath::Raycast(w, cam, s, {500, 500}, hit));
  EXPECT_EQ(hit.object, front);

  // Moving an item far along z (the game's way of hiding it) takes it out of reach.
  w.Get(front).localPosition.z -= 9999999;
  ASSERT_TRUE(CameraMath::Raycast(w, cam, s, {500, 500}, hit));
  EXPECT_EQ(hit.object, back);
  w.Get(back).localPosition.z += 9999999;
  EXPECT_FALSE(CameraMath::Raycast(w, cam, s, {500, 500}, hit));

  // A point off every box misses; an inactive parent hides its child's collider.
  EXPECT_FALSE(CameraMath::Raycast(w, cam, s, {100, 100}, hit));
  ObjectId parent = w.Create("parent");
  ObjectId child = MakeBox(w, "child", {0, 0, 0});
  w.SetParent(child, parent);
  ASSERT_TRUE(CameraMath::Raycast(w, cam, s, {500, 500}, hit));
  EXPECT_EQ(hit.object, child);
  w.Get(parent).active = false;
  EXPECT_FALSE(CameraMath::Raycast(w, cam, s, {500, 500}, hit));
}

TEST(World, ParentsChildrenAndCopies) {
  World w;
  ObjectId parent = w.Create("hud");
  w.Get(parent).localPosition = {10, 20, 0};
  w.Get(parent).localScale = {2, 2, 1};
  ObjectId child = w.Create("icon", parent);
  w.Get(child).localPosition = {1, 1, 0};
  EXPECT_EQ(w.Position(child), (Vec3{12, 22, 0}));
  w.SetPosition(child, {0, 0, 0});
  EXPECT_EQ(w.Get(child).localPosition, (Vec3{-5, -10, 0}));
  w.SetParent(child, ObjectId{});  // keeps its world place
  EXPECT_EQ(w.Position(child), (Vec3{0, 0, 0}));
  // Back to local (-5, -10), which the copy below relies on.
  w.SetParent(child, parent);

  // The given position replaces the root's own, while its scale of 2 stays: 100 + 2 * -5 = 90 and
  // 0 + 2 * -10 = -20 for the child.
  ObjectId copy = w.Instantiate(parent, {100, 0, 0}, Quat::Identity());
  ASSERT_TRUE(copy);
  EXPECT_EQ(w.Get(copy).children.size(), 1u);
  EXPECT_EQ(w.Position(w.Get(copy).children[0]), (Vec3{90, -20, 0}));  // local (-5, -10) at scale 2
  w.Destroy(parent);
  EXPECT_FALSE(w.Alive(child));
  EXPECT_TRUE(w.Alive(copy));
  // A handle to a destroyed object never names its successor in the slot.
  ObjectId reuse = w.Create("new");
  EXPECT_FALSE(w.Alive(child));
  EXPECT_TRUE(w.Alive(reuse));
}
