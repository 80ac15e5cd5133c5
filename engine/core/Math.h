// Small vector, quaternion and matrix types for the engine and the game.
// Rotations follow the convention the game is written for: Euler angles in
// degrees, applied z, then x, then y.
#pragma once

#include <cmath>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before sin, cos or tan; kRad2Deg converts the results of asin and atan2
// back.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// A plain value type. Equality compares floats exactly, so results that differ only by rounding
// are unequal, and dividing by zero is not caught.
struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr bool operator==(Vec2 o) const { return x == o.x && y == o.y; }
  constexpr bool operator!=(Vec2 o) const { return !(*this == o); }
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out, so {x, y} makes a point in the z = 0 plane.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }
  constexpr bool operator!=(Vec3 o) const { return !(*this == o); }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr Vec2 xy() const { return {x, y}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Perpendicular to both inputs, and the order sets the sign: x cross y is +z, y cross x is -z.
// Parallel inputs give zero.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// RGBA in floats. Components may exceed 1: materials use that as an
// over-bright multiply.
struct Color {
  // The default is opaque white, which leaves a colour unchanged when multiplied.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(Color o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
  constexpr bool operator!=(Color o) const { return !(*this == o); }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A rotation stored as (axis * sin(half angle), cos(half angle)); the default is no rotation.
// Rotate, Inverse and Mat4::TRS expect unit length, and nothing here renormalizes, so long chains
// of products can drift.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Euler angles in degrees, applied about z, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Angles may differ from those given to Euler while meaning the same rotation: an x of -90 comes
  // back as 270.
  Vec3 EulerAngles() const;  // each in [0, 360)
  // a * b rotates by b first, then by a, so swapping the factors generally changes the result.
  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 Rotate(Vec3 v) const;
  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }  // unit quaternions only
  // Compares components, not rotations: q and -q turn a vector the same way but are unequal here.
  constexpr bool operator==(Quat o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
  constexpr bool operator!=(Quat o) const { return !(*this == o); }
};

// Column-major 4x4 matrix (m[col * 4 + row]), as GL expects.
struct Mat4 {
  // Starts as identity. Ortho and Perspective write only some elements and rely on these defaults
  // for the rest.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
  static Mat4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  // a * b applies b first, so a chain reads right to left: projection * view * model.
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;   // with perspective divide
  // For directions and offsets: no w divide either, and the result keeps the matrix's scale.
  Vec3 MultiplyVector(Vec3 v) const;  // ignores translation
  Mat4 Inverse() const;
  // Row first, although storage runs by column: at(0, 3) is m[12], the x translation.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
};

// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
// t is not clamped, so values outside 0..1 extrapolate: Lerp(10, 20, 1.5) is 25.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace engine
