// Small vector helpers and the sheet camera shared by the skater drawing code.
#pragma once

#include <cmath>

namespace skater {

constexpr double kPi = 3.14159265358979323846;

inline double Rad(double deg) { return deg * kPi / 180.0; }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
inline double Smooth(double t) { t = Clamp01(t); return t * t * (3 - 2 * t); }

struct Vec2 {
    double x = 0, y = 0;
};
inline Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
inline Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
inline Vec2 operator*(Vec2 a, double s) { return {a.x * s, a.y * s}; }
inline double Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
inline double Len(Vec2 a) { return std::sqrt(Dot(a, a)); }
inline Vec2 Norm(Vec2 a) { double l = Len(a); return l > 1e-9 ? a * (1 / l) : Vec2{1, 0}; }
inline Vec2 Perp(Vec2 a) { return {-a.y, a.x}; }  // 90 degrees counter-clockwise
inline Vec2 Rot(Vec2 a, double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}
// Unit vector pointing straight down, turned counter-clockwise by deg.
inline Vec2 DownDir(double deg) { return {std::sin(Rad(deg)), -std::cos(Rad(deg))}; }

struct Vec3 {
    double x = 0, y = 0, z = 0;
};
inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Len(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Norm(Vec3 a) { double l = Len(a); return l > 1e-9 ? a * (1 / l) : Vec3{1, 0, 0}; }

// Rotations about the world axes (x right, y up, z toward the viewer), degrees, right-handed.
inline Vec3 RotX(Vec3 v, double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
inline Vec3 RotY(Vec3 v, double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
inline Vec3 RotZ(Vec3 v, double deg) {
    double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// The sheets are drawn as seen from the side and a little from above, so the deck top and
// a board turned across a rail stay readable. Oblique projection: depth pushes points down.
constexpr double kViewDrop = 0.2;  // screen drop per unit of depth toward the viewer

inline Vec2 Project(Vec3 p) { return {p.x, p.y - p.z * kViewDrop}; }
// Larger is nearer the viewer.
inline double Depth(Vec3 p) { return p.z + p.y * kViewDrop; }
inline Vec3 ViewDir() { return Norm(Vec3{0, kViewDrop, 1}); }

}  // namespace skater
