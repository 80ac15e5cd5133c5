// The plain-data parts a scene object may carry. Everything here is
// copyable so that a scene's state can be snapshot and restored.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handles.h"
#include "engine/core/Math.h"

namespace engine {

enum class TextureFilter : uint8_t { Bilinear, Point };
enum class BlendMode : uint8_t { Alpha, Additive, Opaque };

struct Material {
  std::string name;
  TextureId mainTexture;  // none draws the colour alone
  Color color = Color::White();
  Vec2 textureOffset{0, 0};
  Vec2 textureScale{1, 1};
  // The part of a mesh-less renderer's unit quad that shows the texture
  // (0..1 from the bottom left, y up like textureOffset); the rest is not
  // drawn. A trimmed picture fills its part without the object's scale changing.
  Vec2 quadPartMin{0, 0};
  Vec2 quadPartMax{1, 1};
  TextureFilter filter = TextureFilter::Bilinear;
  BlendMode blend = BlendMode::Alpha;
};

// Immutable once built; shared between snapshots.
struct MeshData {
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<uint32_t> triangles;
  std::vector<Color> colors;  // optional, per vertex
  // Every four vertices are one upright rectangle (top-left, top-right,
  // bottom-right, bottom-left, uv likewise), drawn by triangles (0 1 2)
  // (2 3 0), and no two rectangles overlap (a tile map): the renderer may
  // then draw their opaque parts unblended, in any order.
  bool disjointQuads = false;
};

struct MeshRenderer {
  bool enabled = true;
  MeshId mesh;  // none: a unit quad centred on the object, uv 0..1
  MaterialId material;
  int sortingOrder = 0;  // ties in depth are drawn in this order, then by creation
};

// An axis-aligned box in the object's own space.
struct BoxCollider {
  bool enabled = true;
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};
};

enum class TextAnchor : uint8_t {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};
enum class TextAlignment : uint8_t { Left, Center, Right };

// Text drawn in world units. characterSize is the height of one line of
// text in world units (before the object's scale).
struct TextLabel {
  bool enabled = true;
  std::string text;
  FontId font = FontId::UI;
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  Color color = Color::White();
  float outlineWidth = 0;  // world units; 0 for none
  Color outlineColor = Color::Black();
  Vec2 shadowOffset{0, 0};  // world units; zero for none
  Color shadowColor{0, 0, 0, 0.6f};
  int sortingOrder = 0;
};

enum class CameraClear : uint8_t { SolidColor, DepthOnly, Nothing };

struct Camera {
  bool enabled = true;
  bool orthographic = true;
  float orthographicSize = 5;  // half the view height in world units
  float fieldOfView = 60;      // vertical, degrees (perspective only)
  float nearClip = 0.3f;
  float farClip = 1000;
  float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;  // fractions of the screen
  float depth = 0;  // cameras render in increasing depth; later ones draw over earlier ones
  CameraClear clear = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  uint32_t cullingMask = 0xffffffffu;  // layers this camera draws
};

struct AudioSource {
  bool enabled = true;
  ClipId clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  // Play state, kept by the engine the same way on every backend.
  bool playing = false;
  double position = 0;      // seconds into the clip
  uint32_t playSerial = 0;  // grows on every Play, so backends restart voices
};

struct Particle {
  Vec3 position;
  Vec3 velocity;
  float age = 0;
  float life = 1;
  float size = 1;
  float rotation = 0;
  float spin = 0;
};

// A small burst emitter: Play() throws `burstCount` sprites out from the
// object's position; they fly, fall and fade.
struct ParticleEmitter {
  bool enabled = true;
  MaterialId material;
  int burstCount = 24;
  float speedMin = 4, speedMax = 12;  // world units per second
  float lifeMin = 0.4f, lifeMax = 0.9f;
  float sizeMin = 0.6f, sizeMax = 1.4f;
  float gravity = -20;  // world units per second squared along y
  float spinMax = 360;  // degrees per second
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  std::vector<Particle> live;
};

// A picture placed in screen pixels (origin bottom-left), drawn over every
// camera in increasing `depth`. Hit tests are by its pixel rectangle.
struct ScreenPicture {
  bool enabled = true;
  TextureId texture;
  float x = 0, y = 0, width = 64, height = 64;
  Color color = Color::White();
  int depth = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

}  // namespace engine
