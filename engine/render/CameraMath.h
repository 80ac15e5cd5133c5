// Screen/world conversion and ray hits for the cameras of a scene. Screen
// points are pixels with the origin at the bottom-left; z of a screen point
// is the distance in front of the camera.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
};

struct RayHit {
  ObjectId object;
  float distance = 0;  // along the ray from its origin
  Vec3 point;
};

// WorldToScreenPoint for many points through one camera: the camera's pose
// and view rectangle are looked up once. Same arithmetic, same results.
class ScreenProjector {
 public:
  ScreenProjector(const World& w, ObjectId camera, ScreenSize screen);
  Vec3 operator()(Vec3 worldPoint) const;

 private:
  const World& w_;
  ObjectId camera_;
  ScreenSize screen_;
  const Camera& c_;
  Vec3 position_;
  Quat inverseRotation_;
  Vec2 orthoHalf_;
  float px_, py_, pw_, ph_;
};

class CameraMath {
 public:
  // The camera component of `camera` must exist.
  static Vec3 ScreenToWorldPoint(const World& w, ObjectId camera, ScreenSize screen, Vec3 screenPoint);
  static Vec3 WorldToScreenPoint(const World& w, ObjectId camera, ScreenSize screen, Vec3 worldPoint);
  static Ray ScreenPointToRay(const World& w, ObjectId camera, ScreenSize screen, Vec2 screenPoint);
  // View space: x right, y up, z forward (distance in front of the camera).
  static Vec3 WorldToView(const World& w, ObjectId camera, Vec3 worldPoint);
  // True when the point lies between the near and far planes.
  static bool InDepthRange(const World& w, ObjectId camera, Vec3 worldPoint);
  // Half extents of the view at unit distance (perspective) or absolute (ortho).
  static Vec2 HalfExtents(const World& w, ObjectId camera, ScreenSize screen, float depth);
  // The view rectangle of the camera in screen pixels.
  static void PixelRect(const Camera& c, ScreenSize screen, float& x, float& y, float& width, float& height);
  static Mat4 ViewProjection(const World& w, ObjectId camera, ScreenSize screen);

  // The front-most enabled collider of an active object hit by a ray from
  // the camera through the screen point, within the camera's depth range.
  static bool Raycast(const World& w, ObjectId camera, ScreenSize screen, Vec2 screenPoint, RayHit& hit);
  // The same against an arbitrary ray, with hits limited to [minDist, maxDist].
  static bool Raycast(const World& w, const Ray& ray, float minDist, float maxDist, RayHit& hit);

  // Live, enabled cameras of active objects, in render order (increasing depth).
  static std::vector<ObjectId> CamerasInOrder(const World& w);
};

}  // namespace engine
