// The pictures of the house-ad cards, drawn in code: skies, skylines and
// ground strips for three palettes, the screen bezel, the close button and
// a capsule for badges and bars. Shapes are drawn with signed distances, so
// every edge is smooth at any size the card shows them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "game/services/HouseAdCards.h"

namespace game {
namespace {

using engine::Color;

// std::hypot guards against overflow these small numbers never reach, at
// several times the cost.
inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// Premultiplied RGBA floats, top row first.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
  int width() const { return w_; }
  int height() const { return h_; }

  // Source-over with straight colour c at coverage k.
  void Blend(int x, int y, Color c, float k) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || k <= 0) return;
    float a = c.a * std::min(k, 1.0f);
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }

  // Coverage from a signed distance (negative inside), one pixel of softness.
  template <class Sdf>
  void Fill(float x0, float y0, float x1, float y1, Color c, Sdf sdf) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)) - 1), iy0 = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)) + 1), iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x) {
        float d = sdf(x + 0.5f, y + 0.5f);
        Blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
      }
  }

  void RoundRect(float x0, float y0, float x1, float y1, float r, Color c) {
    Fill(x0, y0, x1, y1, c, [=](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, r); });
  }
  void Circle(float cx, float cy, float r, Color c) {
    Fill(cx - r, cy - r, cx + r, cy + r, c, [=](float x, float y) { return Length(x - cx, y - cy) - r; });
  }
  void Ring(float cx, float cy, float r, float thickness, Color c) {
    float half = thickness / 2;
    Fill(cx - r - half, cy - r - half, cx + r + half, cy + r + half, c,
         [=](float x, float y) { return std::fabs(Length(x - cx, y - cy) - r) - half; });
  }
  // A segment with round ends; thickness tapers from t0 to t1.
  void Stroke(float ax, float ay, float bx, float by, float t0, float t1, Color c) {
    float pad = std::max(t0, t1);
    Fill(std::min(ax, bx) - pad, std::min(ay, by) - pad, std::max(ax, bx) + pad, std::max(ay, by) + pad, c,
         [=](float x, float y) {
           float dx = bx - ax, dy = by - ay;
           float len2 = dx * dx + dy * dy;
           float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
           float half = (t0 + (t1 - t0) * t) / 2;
           return Length(x - (ax + dx * t), y - (ay + dy * t)) - half;
         });
  }
  void Rect(int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) Blend(x, y, c, 1);
  }
  void VerticalGradient(const std::vector<std::pair<float, Color>>& stops) {
    for (int y = 0; y < h_; ++y) {
      float t = (y + 0.5f) / static_cast<float>(h_);
      Color c = stops.back().second;
      for (size_t i = 0; i + 1 < stops.size(); ++i)
        if (t <= stops[i + 1].first) {
          float u = (t - stops[i].first) / std::max(1e-6f, stops[i + 1].first - stops[i].first);
          u = std::clamp(u, 0.0f, 1.0f);
          const Color& a = stops[i].second;
          const Color& b = stops[i + 1].second;
          c = {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u};
          break;
        }
      for (int x = 0; x < w_; ++x) Blend(x, y, c, 1);
    }
  }
  // Copies the left half over the right half, so a texture shown at half
  // its width can scroll seamlessly.
  void RepeatLeftHalf() {
    int half = w_ / 2;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < half; ++x)
        for (int k = 0; k < 4; ++k)
          px_[(static_cast<size_t>(y) * w_ + x + half) * 4 + k] = px_[(static_cast<size_t>(y) * w_ + x) * 4 + k];
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out(px_.size());
    for (size_t i = 0; i < px_.size(); ++i)
      out[i] = static_cast<uint8_t>(std::clamp(px_[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    return out;
  }

  static float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float qx = std::fabs(x - cx) - ((x1 - x0) / 2 - r);
    float qy = std::fabs(y - cy) - ((y1 - y0) / 2 - r);
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
  }

 private:
  int w_, h_;
  std::vector<float> px_;
};

// A small deterministic hash, so the skylines look the same on every run.
float Hash(int n) {
  uint32_t x = static_cast<uint32_t>(n) * 2654435761u;
  x ^= x >> 15;
  x *= 2246822519u;
  x ^= x >> 13;
  return static_cast<float>(x & 0xffffff) / static_cast<float>(0xffffff);
}

Color Rgb(float r, float g, float b, float a = 1) { return {r, g, b, a}; }

const Color kInk = Rgb(0.11f, 0.09f, 0.2f);  // the outline colour of the game's art

struct Palette {
  std::vector<std::pair<float, Color>> sky;
  Color sun, skyline, windows, palm;
  bool palms;
  Color ground, groundLine, ledge;
  bool bricks;
};

Palette PaletteOf(int i) {
  switch (i) {
    case 0:  // dusk over the plaza
      return {{{0, Rgb(0.25f, 0.18f, 0.5f)}, {0.55f, Rgb(0.82f, 0.42f, 0.62f)}, {1, Rgb(1, 0.72f, 0.55f)}},
              Rgb(1, 0.88f, 0.62f), Rgb(0.33f, 0.22f, 0.48f), Rgb(1, 0.78f, 0.5f, 0.8f), Rgb(0.2f, 0.13f, 0.32f),
              false, Rgb(0.62f, 0.6f, 0.68f), Rgb(0.45f, 0.42f, 0.52f), Rgb(0.84f, 0.82f, 0.88f), false};
    case 1:  // sunset on the boulevard
      return {{{0, Rgb(0.2f, 0.4f, 0.78f)}, {0.6f, Rgb(0.72f, 0.72f, 0.9f)}, {1, Rgb(1, 0.8f, 0.55f)}},
              Rgb(1, 0.93f, 0.66f), Rgb(0.62f, 0.55f, 0.8f), Rgb(0.85f, 0.82f, 0.98f, 0.7f), Rgb(0.2f, 0.22f, 0.42f),
              true, Rgb(0.95f, 0.66f, 0.48f), Rgb(0.82f, 0.52f, 0.4f), Rgb(0.8f, 0.8f, 0.84f), true};
    default:  // noon on the coast
      return {{{0, Rgb(0.3f, 0.58f, 0.95f)}, {1, Rgb(0.8f, 0.92f, 1)}},
              Rgb(1, 1, 0.85f), Rgb(0.55f, 0.7f, 0.88f), Rgb(0.88f, 0.95f, 1, 0.75f), Rgb(0.16f, 0.36f, 0.4f),
              true, Rgb(0.8f, 0.8f, 0.82f), Rgb(0.62f, 0.62f, 0.66f), Rgb(0.9f, 0.9f, 0.92f), false};
  }
}

void Cloud(Canvas& c, float x, float y, float s) {
  const Color white = Rgb(1, 1, 1, 0.95f);
  c.Circle(x, y, 14 * s, white);
  c.Circle(x + 16 * s, y - 7 * s, 18 * s, white);
  c.Circle(x + 36 * s, y, 13 * s, white);
  c.RoundRect(x - 10 * s, y - 2 * s, x + 48 * s, y + 12 * s, 7 * s, white);
}

std::vector<uint8_t> Sky(const Palette& p, int w, int h) {
  Canvas c(w, h);
  c.VerticalGradient(p.sky);
  float sx = w * 0.7f, sy = h * 0.52f;
  for (int i = 6; i >= 1; --i) c.Circle(sx, sy, h * (0.1f + 0.045f * i), Color{p.sun.r, p.sun.g, p.sun.b, 0.07f});
  c.Circle(sx, sy, h * 0.12f, p.sun);
  Cloud(c, w * 0.08f, h * 0.2f, h / 288.0f * 1.1f);
  Cloud(c, w * 0.42f, h * 0.12f, h / 288.0f * 0.8f);
  Cloud(c, w * 0.8f, h * 0.26f, h / 288.0f * 0.95f);
  return c.Bytes();
}

void Palm(Canvas& c, float x, float baseY, float height, Color col) {
  // A gently leaning trunk of short tapered segments, then drooping fronds.
  const int segments = 8;
  float px = x, py = baseY;
  for (int i = 1; i <= segments; ++i) {
    float t = i / static_cast<float>(segments);
    float nx = x + height * 0.18f * t * t, ny = baseY - height * t;
    c.Stroke(px, py, nx, ny, height * (0.07f - 0.03f * t), height * (0.065f - 0.03f * t), col);
    px = nx, py = ny;
  }
  const float angles[] = {-170, -140, -115, -65, -40, -10, 200};
  for (float deg : angles) {
    float a = deg * 3.14159265f / 180;
    float ex = px, ey = py;
    for (int k = 1; k <= 6; ++k) {
      float t = k / 6.0f;
      float len = height * 0.42f * t;
      float fx = px + std::cos(a) * len, fy = py + std::sin(a) * len + height * 0.22f * t * t;
      c.Stroke(ex, ey, fx, fy, height * 0.06f * (1 - t) + 1.5f, height * 0.05f * (1 - t) + 1, col);
      ex = fx, ey = fy;
    }
  }
}

// Buildings along the bottom; drawn over the left half, then repeated.
std::vector<uint8_t> Skyline(const Palette& p, int w, int h) {
  Canvas c(w, h);
  int half = w / 2;
  float x = 0;
  for (int n = 0; x < half; ++n) {
    float bw = 26 + Hash(n * 3 + 1) * 44;
    float bh = h * (0.3f + Hash(n * 3 + 2) * 0.62f);
    float right = std::min(x + bw, static_cast<float>(half));
    c.Rect(static_cast<int>(x), static_cast<int>(h - bh), static_cast<int>(right) + 1, h, p.skyline);
    if (Hash(n * 7 + 5) > 0.6f)  // a roof box or an antenna
      c.Rect(static_cast<int>(x + bw * 0.3f), static_cast<int>(h - bh - 10), static_cast<int>(x + bw * 0.55f),
             static_cast<int>(h - bh), p.skyline);
    for (float wy = h - bh + 10; wy < h - 8; wy += 14)
      for (float wx = x + 6; wx + 6 < right - 4; wx += 11)
        if (Hash(static_cast<int>(wx * 13 + wy * 7)) > 0.45f)
          c.Rect(static_cast<int>(wx), static_cast<int>(wy), static_cast<int>(wx + 5), static_cast<int>(wy + 7), p.windows);
    x += bw + 3 + Hash(n * 5 + 4) * 10;
  }
  if (p.palms) {
    const float spots[] = {0.1f, 0.37f, 0.62f, 0.86f};
    // Trunk and fronds stay inside the strip: fronds rise about 0.4 of the trunk.
    for (float s : spots) Palm(c, half * s, static_cast<float>(h), h * (0.56f + Hash(static_cast<int>(s * 100)) * 0.13f), p.palm);
  }
  c.RepeatLeftHalf();
  return c.Bytes();
}

// A ledge on top, then bricks or slabs; repeats every half width.
std::vector<uint8_t> Ground(const Palette& p, int w, int h) {
  Canvas c(w, h);
  int half = w / 2;
  c.Rect(0, 0, half, h, p.ground);
  int ledge = h / 8;
  c.Rect(0, 0, half, ledge, p.ledge);
  c.Rect(0, ledge, half, ledge + 3, kInk);
  if (p.bricks) {
    int rowH = (h - ledge - 3) / 2, brickW = 64;
    for (int r = 0; r < 2; ++r) {
      int y = ledge + 3 + r * rowH;
      c.Rect(0, y + rowH - 3, half, y + rowH, p.groundLine);
      for (int bx = (r % 2) * brickW / 2; bx < half; bx += brickW) c.Rect(bx, y, bx + 3, y + rowH, p.groundLine);
    }
  } else {
    for (int bx = 0; bx < half; bx += 128) c.Rect(bx, ledge + 3, bx + 4, h, p.groundLine);
    c.Rect(0, ledge + (h - ledge) / 2, half, ledge + (h - ledge) / 2 + 3, p.groundLine);
  }
  for (int y = h - h / 5; y < h; ++y) c.Rect(0, y, half, y + 1, Color{0, 0, 0, 0.18f * (y - (h - h / 5)) / (h / 5.0f)});
  c.RepeatLeftHalf();
  return c.Bytes();
}

// The frame round the picture: an ink outline, a white rim and an ink line
// at the window, which is clear.
std::vector<uint8_t> Bezel(int w, int h, float thickness) {
  Canvas c(w, h);
  float ro = thickness * 1.9f, ri = thickness * 0.9f;
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  auto frame = [&](float x, float y) {
    float outer = Canvas::RoundRectDistance(x, y, 0, 0, fw, fh, ro);
    float inner = Canvas::RoundRectDistance(x, y, thickness, thickness, fw - thickness, fh - thickness, ri);
    return std::max(outer, -inner);
  };
  c.Fill(0, 0, fw, fh, kInk, frame);
  c.Fill(0, 0, fw, fh, Rgb(0.97f, 0.96f, 0.99f), [&](float x, float y) {
    float outer = Canvas::RoundRectDistance(x, y, 5, 5, fw - 5, fh - 5, ro - 5);
    float inner = Canvas::RoundRectDistance(x, y, thickness - 5, thickness - 5, fw - thickness + 5, fh - thickness + 5, ri + 5);
    return std::max(outer, -inner);
  });
  return c.Bytes();
}

std::vector<uint8_t> SolidRoundRect(int w, int h, float r, Color col) {
  Canvas c(w, h);
  c.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r, col);
  return c.Bytes();
}

// A white disc in an ink ring with an ink cross: the close button.
std::vector<uint8_t> CloseDisc(int n) {
  Canvas c(n, n);
  float m = n / 2.0f;
  c.Circle(m, m, m - 1, kInk);
  c.Circle(m, m, m - 9, Rgb(1, 1, 1));
  float d = n * 0.2f;
  c.Stroke(m - d, m - d, m + d, m + d, n * 0.1f, n * 0.1f, kInk);
  c.Stroke(m - d, m + d, m + d, m - d, n * 0.1f, n * 0.1f, kInk);
  return c.Bytes();
}

// A touch: a white ring and dot, both rimmed in ink so they read on a sky.
std::vector<uint8_t> TapRing(int n) {
  Canvas c(n, n);
  float m = n / 2.0f;
  c.Ring(m, m, m - 12, 18, kInk);
  c.Ring(m, m, m - 12, 9, Rgb(1, 1, 1));
  c.Circle(m, m, m * 0.3f, kInk);
  c.Circle(m, m, m * 0.3f - 5, Rgb(1, 1, 1));
  return c.Bytes();
}

// A capsule, white with an ink rim; tinted by the material colour.
std::vector<uint8_t> Capsule(int w, int h) {
  Canvas c(w, h);
  float r = h / 2.0f;
  c.RoundRect(0, 0, static_cast<float>(w), static_cast<float>(h), r, kInk);
  c.RoundRect(4, 4, w - 4.0f, h - 4.0f, r - 4, Rgb(1, 1, 1));
  return c.Bytes();
}

std::vector<uint8_t> Glow(int n) {
  Canvas c(n, n);
  float m = n / 2.0f;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float d = Length(x + 0.5f - m, y + 0.5f - m) / m;
      float a = std::clamp(1 - d, 0.0f, 1.0f);
      c.Blend(x, y, Rgb(1, 1, 1), a * a);
    }
  return c.Bytes();
}

}  // namespace

void HouseAdArt::Make(engine::Engine& engine) {
  if (made) return;
  made = true;
  engine::Resources& r = engine.resources();
  // Without a display nothing is drawn: small stand-ins keep every card
  // part textured as it would be, at no cost to headless runs and tests.
  const bool draw = engine.platform() && engine.platform()->hasDisplay();
  auto make = [&](const std::string& name, int w, int h, auto paint) {
    if (!draw) return r.CreateTexture("houseads:" + name, 1, 1, std::vector<uint8_t>{255, 255, 255, 255});
    return r.CreateTexture("houseads:" + name, w, h, paint(w, h));
  };
  for (int i = 0; i < kPalettes; ++i) {
    Palette p = PaletteOf(i);
    std::string n = std::to_string(i);
    sky[i] = make("sky" + n, 512, 288, [&](int w, int h) { return Sky(p, w, h); });
    skyline[i] = make("skyline" + n, 1024, 160, [&](int w, int h) { return Skyline(p, w, h); });
    ground[i] = make("ground" + n, 1024, 64, [&](int w, int h) { return Ground(p, w, h); });
  }
  // The bezel's texture has the shape it is shown at: a 16:9 window and a
  // rim of 4.5 % of the window's height all round.
  bezel = make("bezel", 1024, 598, [](int w, int h) { return Bezel(w, h, h * 0.045f / 1.09f); });
  bezelShadow = make("bezelShadow", 256, 150, [](int w, int h) { return SolidRoundRect(w, h, h * 0.085f, Rgb(0, 0, 0, 1)); });
  disc = make("close", 128, 128, [](int n, int) { return CloseDisc(n); });
  ring = make("tap", 128, 128, [](int n, int) { return TapRing(n); });
  pill = make("pill", 256, 64, [](int w, int h) { return Capsule(w, h); });
  glow = make("glow", 128, 128, [](int n, int) { return Glow(n); });
}

engine::TextureId HouseAdArt::SkaterSheet(engine::Engine& engine, int skaterNumber) {
  for (size_t i = 0; i < sheetTried.size(); ++i)
    if (sheetTried[i] == skaterNumber) return sheets[i];
  engine::TextureId t = engine.resources().LoadTexture("SkaterFrames/SkaterFrames_" + std::to_string(skaterNumber) + "_HD");
  if (engine.resources().IsMissing(t)) t = {};  // the card does without a skater
  sheetTried.push_back(skaterNumber);
  sheets.push_back(t);
  return t;
}

}  // namespace game
