/*
 * Converts points between world space, a camera's view and screen pixels, and finds the collider
 * under a screen point. The conversions share one chain: the viewport in pixels, then the view's
 * half extents at a depth, with a point expressed as a -1..1 fraction of those extents. A screen
 * point becomes a world ray through the same chain, and that ray is tested against the colliders
 * in each object's local space. A ScreenProjector copies the camera's pose when built, so it must
 * be made again once the camera moves.
 */
#include "engine/render/CameraMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

void CameraMath::PixelRect(const Camera& c, ScreenSize s, float& x, float& y, float& w, float& h) {
  x = c.viewportX * s.width;
  y = c.viewportY * s.height;
  w = c.viewportW * s.width;
  h = c.viewportH * s.height;
}

Vec2 CameraMath::HalfExtents(const World& w, ObjectId camera, ScreenSize s, float depth) {
  const Camera& c = *w.Get(camera).camera;
  float px, py, pw, ph;
  PixelRect(c, s, px, py, pw, ph);
  // A viewport without height counts as square, which avoids dividing by zero.
  float aspect = ph > 0 ? pw / ph : 1.0f;
  if (c.orthographic) return {c.orthographicSize * aspect, c.orthographicSize};
  // The field of view is the full vertical angle in degrees: 90 at depth 2 gives tan(45°) * 2 = 2.
  // Width follows from the aspect.
  float halfH = std::tan(c.fieldOfView * kDeg2Rad * 0.5f) * depth;
  return {halfH * aspect, halfH};
}

Vec3 CameraMath::WorldToView(const World& w, ObjectId camera, Vec3 p) {
  Vec3 rel = p - w.Position(camera);
  return w.Rotation(camera).Inverse().Rotate(rel);
}

bool CameraMath::InDepthRange(const World& w, ObjectId camera, Vec3 p) {
  const Camera& c = *w.Get(camera).camera;
  float d = WorldToView(w, camera, p).z;
  return d >= c.nearClip && d <= c.farClip;
}

Vec3 CameraMath::ScreenToWorldPoint(const World& w, ObjectId camera, ScreenSize s, Vec3 sp) {
  const Camera& c = *w.Get(camera).camera;
  float px, py, pw, ph;
  PixelRect(c, s, px, py, pw, ph);
  // Pixel to -1..1 across the viewport: with px = 100 and pw = 200, x = 250 gives 0.75 * 2 - 1 =
  // 0.5. An empty viewport maps to its centre.
  float nx = pw > 0 ? ((sp.x - px) / pw) * 2 - 1 : 0;
  float ny = ph > 0 ? ((sp.y - py) / ph) * 2 - 1 : 0;
  Vec2 half = HalfExtents(w, camera, s, sp.z);
  Vec3 view{nx * half.x, ny * half.y, sp.z};
  return w.Position(camera) + w.Rotation(camera).Rotate(view);
}

// Holds references to the world and the camera component, so it must not outlive either.
ScreenProjector::ScreenProjector(const World& w, ObjectId camera, ScreenSize s)
    : w_(w),
      camera_(camera),
      screen_(s),
      c_(*w.Get(camera).camera),
      position_(w.Position(camera)),
      inverseRotation_(w.Rotation(camera).Inverse()) {
  // Orthographic extents are the same at every depth, so one lookup serves all points; perspective
  // ones are worked out per point.
  if (c_.orthographic) orthoHalf_ = CameraMath::HalfExtents(w, camera, s, 1.0f);
  CameraMath::PixelRect(c_, s, px_, py_, pw_, ph_);
}

Vec3 ScreenProjector::operator()(Vec3 p) const {
  Vec3 v = inverseRotation_.Rotate(p - position_);
  // Behind a perspective camera v.z is negative and so are the extents, which mirrors the point
  // through the centre; callers tell this by the negative z returned.
  Vec2 half = c_.orthographic ? orthoHalf_ : CameraMath::HalfExtents(w_, camera_, screen_, v.z);
  float nx = half.x != 0 ? v.x / half.x : 0;
  float ny = half.y != 0 ? v.y / half.y : 0;
  return {px_ + (nx + 1) * 0.5f * pw_, py_ + (ny + 1) * 0.5f * ph_, v.z};
}

Vec3 CameraMath::WorldToScreenPoint(const World& w, ObjectId camera, ScreenSize s, Vec3 p) {
  return ScreenProjector(w, camera, s)(p);
}

Ray CameraMath::ScreenPointToRay(const World& w, ObjectId camera, ScreenSize s, Vec2 sp) {
  const Camera& c = *w.Get(camera).camera;
  Ray r;
  if (c.orthographic) {
    // Orthographic rays are parallel, so the pixel moves the origin and not the direction.
    r.origin = ScreenToWorldPoint(w, camera, s, {sp.x, sp.y, c.nearClip});
    r.direction = w.Rotation(camera).Rotate({0, 0, 1});
  } else {
    r.origin = w.Position(camera);
    // Any positive depth would do here, since only the direction is kept.
    Vec3 far = ScreenToWorldPoint(w, camera, s, {sp.x, sp.y, 1.0f});
    Vec3 d = far - r.origin;
    r.direction = d / d.Length();
  }
  return r;
}

Mat4 CameraMath::ViewProjection(const World& w, ObjectId camera, ScreenSize s) {
  const Camera& c = *w.Get(camera).camera;
  // Unit scale keeps the camera object's own scale out of the view, as in WorldToView.
  Mat4 view = Mat4::TRS(w.Position(camera), w.Rotation(camera), {1, 1, 1}).Inverse();
  Mat4 proj;
  Vec2 half = HalfExtents(w, camera, s, 1.0f);
  if (c.orthographic) {
    proj = Mat4::Ortho(-half.x, half.x, -half.y, half.y, c.nearClip, c.farClip);
  } else {
    float px, py, pw, ph;
    PixelRect(c, s, px, py, pw, ph);
    proj = Mat4::Perspective(c.fieldOfView, ph > 0 ? pw / ph : 1.0f, c.nearClip, c.farClip);
  }
  return proj * view;
}

// Slab test of a ray against an axis-aligned box; returns the entry parameter.
static bool RayBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi, float& tEnter, float& tExit) {
  // Starts from the whole line and narrows it to the stretch inside all three slabs, so tEnter is
  // negative when the origin is inside the box.
  float t0 = -std::numeric_limits<float>::infinity();
  float t1 = std::numeric_limits<float>::infinity();
  const float oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
  const float ll[3] = {lo.x, lo.y, lo.z}, hh[3] = {hi.x, hi.y, hi.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to a slab never crosses its planes: it misses unless it starts between them,
    // and dividing by nearly zero is avoided.
    if (std::fabs(dd[i]) < 1e-12f) {
      if (oo[i] < ll[i] || oo[i] > hh[i]) return false;
      continue;
    }
    float a = (ll[i] - oo[i]) / dd[i];
    float b = (hh[i] - oo[i]) / dd[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    // Entering one slab after leaving another is a miss: x over 2..4 and y over 5..6 give t0 = 5,
    // t1 = 4.
    if (t0 > t1) return false;
  }
  tEnter = t0;
  tExit = t1;
  return true;
}

bool CameraMath::Raycast(const World& w, const Ray& ray, float minDist, float maxDist, RayHit& hit) {
  // Without a hit, `hit` stays untouched. A tie reads hit.object only once `found` shows that this
  // call has set it.
  bool found = false;
  float best = std::numeric_limits<float>::infinity();
  w.ForEachLive([&](ObjectId id, const SceneObject& o) {
    if (!o.collider || !o.collider->enabled || !w.ActiveInHierarchy(id)) return;
    Mat4 toWorld = w.LocalToWorld(id);
    // In local space a rotated or scaled collider is an axis-aligned box, as RayBox needs.
    Mat4 toLocal = toWorld.Inverse();
    Vec3 lo = toLocal.MultiplyPoint(ray.origin);
    Vec3 ld = toLocal.MultiplyVector(ray.direction);
    Vec3 half = o.collider->size * 0.5f;
    Vec3 c = o.collider->center;
    // The local ray keeps the world ray's parameter, so t is a world distance.
    float tEnter, tExit;
    if (!RayBox(lo, ld, c - half, c + half, tEnter, tExit)) return;
    if (tExit < minDist || tEnter > maxDist) return;
    // A ray starting inside a box hits at minDist: entry -1, exit 3 and minDist 0 give 0.
    float tw = std::max(tEnter, minDist);
    // Ties go to the object made first, as a walk in creation order would.
    if (tw < best || (tw == best && found && o.serial < w.Get(hit.object).serial)) {
      best = tw;
      hit.object = id;
      hit.distance = tw;
      hit.point = ray.origin + ray.direction * tw;
      found = true;
    }
  });
  return found;
}

bool CameraMath::Raycast(const World& w, ObjectId camera, ScreenSize s, Vec2 sp, RayHit& hit) {
  const Camera& c = *w.Get(camera).camera;
  Ray r = ScreenPointToRay(w, camera, s, sp);
  // An orthographic ray starts on the near plane; depth is measured from there.
  float range = c.farClip - (c.orthographic ? c.nearClip : 0.0f);
  // With near 1 and far 100, an orthographic ray covers 0..99 from the near plane; a perspective
  // ray starts at the camera and covers 1..100.
  float minD = c.orthographic ? 0.0f : c.nearClip;
  return Raycast(w, r, minD, range, hit);
}

std::vector<ObjectId> CameraMath::CamerasInOrder(const World& w) {
  // Called several times a step (visibility, screen points): walk the store
  // once instead of building and sorting the list of every object.
  std::vector<ObjectId> cams;
  w.ForEachLive([&](ObjectId id, const SceneObject& o) {
    if (o.camera && o.camera->enabled && w.ActiveInHierarchy(id)) cams.push_back(id);
  });
  // By depth, then creation order.
  std::sort(cams.begin(), cams.end(), [&w](ObjectId a, ObjectId b) {
    const SceneObject &oa = w.Get(a), &ob = w.Get(b);
    if (oa.camera->depth != ob.camera->depth) return oa.camera->depth < ob.camera->depth;
    // std::sort does not keep the order of equal elements, so the serial is what makes the order
    // of equal depths repeatable.
    return oa.serial < ob.serial;
  });
  return cams;
}

}  // namespace engine
