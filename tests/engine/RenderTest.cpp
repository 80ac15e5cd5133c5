#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Text.h"

#include <SDL.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

using namespace engine;

namespace {

ObjectId AddCamera(World& w) {
  ObjectId c = w.Create("MainCamera");
  w.Get(c).localPosition = {0, 0, -10};
  Camera cam;
  cam.orthographicSize = 20.8f;
  cam.farClip = 100;
  w.Get(c).camera = cam;
  return c;
}

ObjectId AddSprite(World& w, MaterialId m, Vec3 pos) {
  ObjectId o = w.Create("sprite");
  w.Get(o).localPosition = pos;
  w.Get(o).renderer = MeshRenderer{true, {}, m, 0};
  return o;
}

}  // namespace

TEST(DrawList, HiddenObjectsAreNotDrawnAndSpritesBatch) {
  World w;
  Resources r;
  Fonts fonts;
  AddCamera(w);
  Material m;
  MaterialId mat = w.CreateMaterial(m);
  for (int i = 0; i < 300; ++i) AddSprite(w, mat, {static_cast<float>(i % 30), static_cast<float>(i / 30), 0});
  ObjectId hidden = AddSprite(w, mat, {0, 0, -9999999});
  ObjectId behind = AddSprite(w, mat, {0, 0, 200});  // beyond the far plane
  FrameDrawList list;
  BuildDrawList(w, r, fonts, {1280, 720}, list);
  ASSERT_EQ(list.passes.size(), 1u);
  const auto& drawn = list.passes[0].drawn;
  EXPECT_EQ(drawn.size(), 300u);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), hidden), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), behind), 0);
  EXPECT_EQ(list.batchCount(), 1u);  // one material: one draw call
  EXPECT_EQ(list.vertices.size(), 300u * 6);
}

TEST(DrawList, BackToFrontThenSortingOrder) {
  World w;
  Resources r;
  Fonts fonts;
  AddCamera(w);
  MaterialId mat = w.CreateMaterial(Material{});
  ObjectId nearObj = AddSprite(w, mat, {0, 0, -5});
  ObjectId farObj = AddSprite(w, mat, {0, 0, 5});
  ObjectId sameDepthLate = AddSprite(w, mat, {0, 0, 0});
  ObjectId sameDepthEarly = AddSprite(w, mat, {0, 0, 0});
  w.Get(sameDepthLate).renderer->sortingOrder = 2;
  FrameDrawList list;
  BuildDrawList(w, r, fonts, {1280, 720}, list);
  std::vector<ObjectId> expected = {farObj, sameDepthEarly, sameDepthLate, nearObj};
  EXPECT_EQ(list.passes[0].drawn, expected);
}

TEST(TextLayout, LinesAnchorsAndAlignmentInWorldUnits) {
  Resources r;
  Fonts fonts;
  fonts.Load(r, false);
  const Font& font = fonts.Get(FontId::UI);
  if (!font.loaded()) GTEST_SKIP() << "League Spartan is not installed";
  TextLabel label;
  label.text = "WIDE LINE\nAB";
  label.characterSize = 2;
  label.lineSpacing = 1.5f;
  label.anchor = TextAnchor::UpperLeft;
  label.alignment = TextAlignment::Left;
  TextBlock b;
  font.Layout(label, b);
  ASSERT_EQ(b.lineWidths.size(), 2u);
  EXPECT_GT(b.lineWidths[0], b.lineWidths[1]);
  EXPECT_FLOAT_EQ(b.width, b.lineWidths[0]);
  EXPECT_FLOAT_EQ(b.height, 2 + 1.5f * 2);  // one line box plus one line step
  EXPECT_FLOAT_EQ(b.left, 0);
  EXPECT_FLOAT_EQ(b.top, 0);
  EXPECT_FLOAT_EQ(b.lineLefts[1], 0);
  for (const GlyphQuad& q : b.quads) {
    EXPECT_GE(q.x0, -0.2f);
    EXPECT_LE(q.y1, 0.2f);  // nothing above the top-left anchor
    EXPECT_GE(q.y0, -b.height - 0.2f);
  }

  label.anchor = TextAnchor::MiddleCenter;
  label.alignment = TextAlignment::Right;
  font.Layout(label, b);
  EXPECT_FLOAT_EQ(b.left, -b.width / 2);
  EXPECT_FLOAT_EQ(b.top, b.height / 2);
  EXPECT_FLOAT_EQ(b.lineLefts[1], b.left + b.width - b.lineWidths[1]);

  label.anchor = TextAnchor::LowerRight;
  label.alignment = TextAlignment::Center;
  font.Layout(label, b);
  EXPECT_FLOAT_EQ(b.left, -b.width);
  EXPECT_FLOAT_EQ(b.top, b.height);
  EXPECT_FLOAT_EQ(b.lineLefts[1], b.left + (b.width - b.lineWidths[1]) / 2);

  // Twice the character size, twice the width.
  TextBlock big;
  label.characterSize = 4;
  font.Layout(label, big);
  EXPECT_NEAR(big.width, 2 * b.width, 1e-4);
}

namespace {

struct Png {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  const uint8_t* at(int x, int yFromTop) const { return &px[(static_cast<size_t>(yFromTop) * w + x) * 4]; }
};

bool Shoot(const std::string& args, Png& out, std::string& log, const std::string& env = "") {
  char dir[] = "/tmp/vandro-shot-XXXXXX";
  std::string d = mkdtemp(dir);
  std::string file = d + "/shot.png";
  std::string cmd = env + " SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=2.0 ALSOFT_DRIVERS=null " +
                    std::string(VANDRO_BINARY) + " --save-dir " + d + " --size 1280x720 " + args + " --screenshot " +
                    file + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) log += buf;
  int status = p ? pclose(p) : -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  int comp;
  stbi_uc* data = stbi_load(file.c_str(), &out.w, &out.h, &comp, 4);
  if (!data) return false;
  out.px.assign(data, data + static_cast<size_t>(out.w) * out.h * 4);
  stbi_image_free(data);
  return true;
}

// Pixel of a world point for the demo camera (size 20.8, centred at 0, 0).
void WorldToPixel(float x, float y, int& px, int& pyFromTop) {
  px = static_cast<int>(640 + x * 360 / 20.8f);
  pyFromTop = static_cast<int>(360 - y * 360 / 20.8f);
}

}  // namespace

TEST(Screenshot, DemoSceneShowsTheTintedQuadAndHidesTheHiddenOne) {
  Png png;
  std::string log;
  if (!Shoot("--scene SceneDemo --frames 1 --dt 0.016666667", png, log)) {
    if (log.find("cannot") != std::string::npos) GTEST_SKIP() << "no offscreen GL here: " << log;
    FAIL() << log;
  }
  ASSERT_EQ(png.w, 1280);
  ASSERT_EQ(png.h, 720);
  int x, y;
  // 128 grey × (1.9, 0.5, 0.4): over-bright red, clamped per channel.
  WorldToPixel(0, 0, x, y);
  const uint8_t* q = png.at(x, y);
  EXPECT_NEAR(q[0], 243, 2);
  EXPECT_NEAR(q[1], 64, 2);
  EXPECT_NEAR(q[2], 51, 2);
  EXPECT_EQ(q[3], 255);  // screenshots are opaque
  // Half-transparent white over the clear colour (0.2, 0.4, 0.6).
  WorldToPixel(-22, -10, x, y);
  const uint8_t* h = png.at(x, y);
  EXPECT_NEAR(h[0], 153, 2);
  EXPECT_NEAR(h[1], 179, 2);
  EXPECT_NEAR(h[2], 204, 2);
  // The object moved far along z is not drawn: the clear colour shows.
  WorldToPixel(22, -10, x, y);
  const uint8_t* c = png.at(x, y);
  EXPECT_NEAR(c[0], 51, 2);
  EXPECT_NEAR(c[1], 102, 2);
  EXPECT_NEAR(c[2], 153, 2);
  // The label is drawn in its yellow somewhere in its band.
  bool yellow = false;
  for (int yy = 20; yy < 180 && !yellow; ++yy)
    for (int xx = 380; xx < 900 && !yellow; ++xx) {
      const uint8_t* p = png.at(xx, yy);
      yellow = p[0] > 230 && p[1] > 190 && p[2] < 90;
    }
  EXPECT_TRUE(yellow);
}

TEST(Screenshot, ATouchMovesTheQuad) {
  char path[] = "/tmp/vandro-touch-XXXXXX";
  int fd = mkstemp(path);
  close(fd);
  FILE* f = std::fopen(path, "w");
  std::fputs("down 0 0.8 0.5\nwait 2\n", f);
  std::fclose(f);
  Png png;
  std::string log;
  if (!Shoot(std::string("--scene SceneDemo --frames 3 --dt 0.016666667 --script ") + path, png, log)) {
    if (log.find("cannot") != std::string::npos) GTEST_SKIP() << "no offscreen GL here: " << log;
    FAIL() << log;
  }
  const uint8_t* moved = png.at(1024 + 70, 360 + 40);  // beside the finger, clear of the spark burst
  EXPECT_NEAR(moved[0], 243, 3);
  const uint8_t* old = png.at(640, 360);  // the quad left the centre
  EXPECT_NEAR(old[0], 51, 3);
}

TEST(Screenshot, TheFirstFrameOfALevelShowsTheMapAndTheHud) {
  char map[] = "/tmp/vandro-shotmap-XXXXXX";
  int fd = mkstemp(map);
  close(fd);
  {
    std::string text;
    for (int r = 0; r < 30; ++r) {
      for (int c = 0; c < 60; ++c) text += std::string(c ? "," : "") + (r == 1 ? "2" : r > 1 ? "28" : "0");
      text += "\n";
    }
    FILE* f = std::fopen(map, "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  Png png;
  std::string log;
  if (!Shoot(std::string("--map ") + map + " --location 3 --frames 2 --dt 0.016666667", png, log)) {
    if (log.find("cannot") != std::string::npos) GTEST_SKIP() << "no offscreen GL here: " << log;
    FAIL() << log;
  }
  auto luma = [&](int x, int y) {
    const uint8_t* p = png.at(x, y);
    return 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
  };
  // The pause icon sits 3.5 units in from the top-left corner: dark pixels there.
  const int inset = static_cast<int>(3.5f * 720 / 41.6f);
  int dark = 0;
  for (int y = inset - 20; y <= inset + 20; ++y)
    for (int x = inset - 20; x <= inset + 20; ++x) dark += luma(x, y) < 90 ? 1 : 0;
  EXPECT_GT(dark, 200) << "no pause icon at the top-left";
  // The picture is not blank: the ground row, the sky and the HUD differ.
  double lo = 255, hi = 0;
  for (int y = 0; y < 720; y += 9)
    for (int x = 0; x < 1280; x += 9) {
      lo = std::min(lo, luma(x, y));
      hi = std::max(hi, luma(x, y));
    }
  EXPECT_GT(hi - lo, 120);
  std::remove(map);
}

// What the draw list leaves out or draws unblended (empty cells, opaque
// cells, the opaque bodies of the map's tiles, pictures hidden behind later
// ones) must not show: a level frame drawn with and without it is the same
// picture. Level 9 at frame 300 has the stairs, rails, the midground and the
// skater in view. Splitting a sprite into cells moves where the rasteriser
// rounds the texture coordinates inside it, which may change a channel by
// one step; anything more is a fault.
TEST(Screenshot, ALevelFrameIsTheSameWithAndWithoutTheCellOptimisations) {
  const std::string args = std::string("--level 9 --mode levelselect --scheme manual --seed 1 --script ") +
                           VANDRO_ASSETS + "/../tools/levelgen/runs/Level9.txt --dt 0.016666667 --frames 300";
  Png optimised, whole;
  std::string log;
  if (!Shoot(args, optimised, log)) {
    if (log.find("cannot") != std::string::npos) GTEST_SKIP() << "no offscreen GL here: " << log;
    FAIL() << log;
  }
  ASSERT_TRUE(Shoot(args, whole, log, "VANDRO_DRAW_WHOLE=1")) << log;
  ASSERT_EQ(optimised.px.size(), whole.px.size());
  int worst = 0;
  size_t differing = 0, firstAt = 0;
  for (size_t i = 0; i < whole.px.size(); ++i) {
    const int d = std::abs(static_cast<int>(optimised.px[i]) - static_cast<int>(whole.px[i]));
    if (d > 1 && !differing++) firstAt = i / 4;
    worst = std::max(worst, d);
  }
  EXPECT_LE(worst, 1) << differing << " channels differ by more than one step, the first at x = "
                      << firstAt % 1280 << ", y = " << firstAt / 1280;
}

namespace {

// An offscreen SDL window with a GLES 2 context and a renderer in it, for
// tests that draw without a scene.
struct OffscreenGl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GlRenderer renderer;
  std::string error;
  bool Open(int w, int h) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return (error = SDL_GetError()), false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_OPENGL);
    if (!window) return (error = SDL_GetError()), false;
    context = SDL_GL_CreateContext(window);
    if (!context) return (error = SDL_GetError()), false;
    SDL_GL_MakeCurrent(window, context);
    return renderer.Init(SDL_GL_GetProcAddress, true, error);
  }
  ~OffscreenGl() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

}  // namespace

TEST(Splash, TheIconSitsCentredOnTheBackgroundAtItsOwnSize) {
  OffscreenGl gl;
  if (!gl.Open(1280, 720)) GTEST_SKIP() << "no offscreen GL here: " << gl.error;
  // A 4 x 4 picture: opaque red, a transparent top-left texel.
  std::vector<uint8_t> px(4 * 4 * 4, 0);
  for (int i = 1; i < 16; ++i) px[i * 4 + 0] = px[i * 4 + 3] = 255;
  const Color background{0.1f, 0.2f, 0.4f, 1};
  gl.renderer.DrawSplash({1280, 720}, background, px.data(), 4, 4, 256);
  std::vector<uint8_t> shot;
  ASSERT_TRUE(gl.renderer.ReadPixels({1280, 720}, shot));
  auto at = [&](int x, int y) { return &shot[(static_cast<size_t>(y) * 1280 + x) * 4]; };
  struct Case {
    int x, y;
    uint8_t r, g, b;
    const char* what;
  } cases[] = {
      {5, 5, 26, 51, 102, "the corner shows the background"},
      {640, 360, 255, 0, 0, "the centre shows the picture"},
      {512 + 255, 232 + 255, 255, 0, 0, "its last pixel inside"},
      {512 + 256, 360, 26, 51, 102, "just right of it, the background"},
      {640, 232 - 1, 26, 51, 102, "just above it, the background"},
      {512 + 10, 232 + 10, 26, 51, 102, "its transparent texel shows the background"},
  };
  for (const Case& c : cases) {
    const uint8_t* p = at(c.x, c.y);
    EXPECT_NEAR(p[0], c.r, 2) << c.what;
    EXPECT_NEAR(p[1], c.g, 2) << c.what;
    EXPECT_NEAR(p[2], c.b, 2) << c.what;
  }
}

// A material may show its texture on a part of its quad only (a trimmed frame
// of a sheet, the object keeping its size): the texture fills that part and
// nothing is drawn outside it, whether the sprite is drawn whole or by the
// cells of its texture.
TEST(QuadPart, TheTextureFillsThePartAndNothingElse) {
  constexpr int kW = 256, kH = 128, kSide = 256;
  OffscreenGl gl;
  if (!gl.Open(kW, kH)) GTEST_SKIP() << "no offscreen GL here: " << gl.error;
  char dir[] = "/tmp/vandro-part-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir;
  // Opaque, red on its left half, green on its right (large enough to be measured into cells).
  std::vector<uint8_t> px(static_cast<size_t>(kSide) * kSide * 4, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &px[(static_cast<size_t>(y) * kSide + x) * 4];
      p[0] = x < kSide / 2 ? 255 : 0, p[1] = x < kSide / 2 ? 0 : 255, p[2] = 0;
    }
  ASSERT_TRUE(stbi_write_png((root + "/halves.png").c_str(), kSide, kSide, 4, px.data(), kSide * 4));
  struct Case {
    Vec2 lo, hi;
    bool cells;
    const char* what;
  } cases[] = {
      {{0.5f, 0}, {1, 1}, true, "the right half, by cells"},
      {{0.5f, 0}, {1, 1}, false, "the right half, whole"},
      {{0, 0.5f}, {1, 1}, true, "the top half, by cells"},
      {{0.25f, 0}, {0.5f, 0.25f}, false, "a corner piece, whole"},
  };
  Resources r(root);
  Fonts fonts;
  const TextureId halves = r.LoadTexture("halves");
  ASSERT_TRUE(r.UsePixels(halves, [](const uint8_t*) {}));  // decoded, so its cells are known
  for (const Case& c : cases) {
    World w;
    ObjectId cam = w.Create("camera");
    w.Get(cam).localPosition = {0, 0, -10};
    Camera camera;
    camera.orthographicSize = kH / 2;  // a world unit a pixel
    camera.backgroundColor = {0, 0, 1, 1};
    w.Get(cam).camera = camera;
    Material m;
    m.mainTexture = halves;
    m.quadPartMin = c.lo;
    m.quadPartMax = c.hi;
    ObjectId sprite = AddSprite(w, w.CreateMaterial(m), {0, 0, 0});
    w.Get(sprite).localScale = {128, 128, 1};  // pixels 64..192 across, the whole height
    FrameDrawList list;
    list.cellOptimisations = c.cells;
    BuildDrawList(w, r, fonts, {kW, kH}, list);
    gl.renderer.Draw(list, r, {kW, kH});
    if (c.cells) {
      EXPECT_GT(list.vertices.size(), 6u) << c.what << ": drawn whole, not by cells";
    }
    std::vector<uint8_t> shot;
    ASSERT_TRUE(gl.renderer.ReadPixels({kW, kH}, shot));
    const float x0 = 64 + c.lo.x * 128, x1 = 64 + c.hi.x * 128, y0 = c.lo.y * 128, y1 = c.hi.y * 128;
    int wrong = 0;
    for (int yTop = 1; yTop < kH; yTop += 3)
      for (int x = 1; x < kW; x += 3) {
        const float cx = x + 0.5f, cy = kH - yTop - 0.5f;  // the pixel's centre, y up
        // Pixels next to an edge are left out: there the filter mixes both sides.
        auto near = [](float v, float e) { return std::fabs(v - e) < 2; };
        if (near(cx, x0) || near(cx, x1) || near(cy, y0) || near(cy, y1) || near(cx, (x0 + x1) / 2)) continue;
        const bool inside = cx > x0 && cx < x1 && cy > y0 && cy < y1;
        const bool left = cx < (x0 + x1) / 2;
        const uint8_t want[3] = {static_cast<uint8_t>(inside && left ? 255 : 0),
                                 static_cast<uint8_t>(inside && !left ? 255 : 0), static_cast<uint8_t>(inside ? 0 : 255)};
        const uint8_t* got = &shot[(static_cast<size_t>(yTop) * kW + x) * 4];
        bool ok = true;
        for (int k = 0; k < 3; ++k) ok = ok && std::abs(got[k] - want[k]) <= 2;
        if (ok) continue;
        if (wrong++ == 0)
          ADD_FAILURE() << c.what << ": pixel (" << x << ", " << yTop << " from the top) is " << int(got[0]) << ","
                        << int(got[1]) << "," << int(got[2]) << ", not " << int(want[0]) << "," << int(want[1]) << ","
                        << int(want[2]);
      }
    EXPECT_EQ(wrong, 0) << c.what;
  }
}
