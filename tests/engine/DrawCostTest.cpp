// What keeps a frame cheap without changing what it shows: pictures decoded
// only when drawn, what lies outside the view or behind an opaque picture
// left out, transparent cells of a picture skipped, labels laid out again
// only when their text changes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/PngRows.h"
#include "engine/core/Resources.h"
#include "engine/render/DrawList.h"
#include "engine/render/Text.h"

#include <stb/stb_image_write.h>

using namespace engine;

namespace {

class DrawCost : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/vandro-drawcost-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    root = dir;
    r = std::make_unique<Resources>(root);
    camera = w.Create("MainCamera");
    w.Get(camera).localPosition = {0, 0, -10};
    Camera c;
    c.orthographicSize = 10;  // 20 units high, 35.6 wide at 16:9
    c.farClip = 100;
    w.Get(camera).camera = c;
  }
  void TearDown() override { std::system(("rm -rf " + root).c_str()); }

  // A square PNG whose rows from `opaqueFrom` down are opaque red and whose
  // rows above are wholly transparent.
  TextureId Picture(const std::string& name, int size, int opaqueFrom) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
    for (int y = opaqueFrom; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        p[0] = 255, p[3] = 255;
      }
    EXPECT_TRUE(stbi_write_png((root + "/" + name + ".png").c_str(), size, size, 4, px.data(), size * 4));
    return r->LoadTexture(name);
  }
  ObjectId Sprite(TextureId t, Vec3 pos, Vec2 size) {
    Material m;
    m.mainTexture = t;
    ObjectId o = w.Create("sprite");
    w.Get(o).localPosition = pos;
    w.Get(o).localScale = {size.x, size.y, 1};
    w.Get(o).renderer = MeshRenderer{true, {}, w.CreateMaterial(m), 0};
    return o;
  }
  void Decode(TextureId t) {
    EXPECT_TRUE(r->UsePixels(t, [](const uint8_t*) {}));
  }
  const FrameDrawList& Build() {
    BuildDrawList(w, *r, fonts, {1280, 720}, list);
    return list;
  }

  std::string root;
  World w;
  std::unique_ptr<Resources> r;
  Fonts fonts;
  FrameDrawList list;
  ObjectId camera;
};

TEST_F(DrawCost, PicturesAreDecodedWhenFirstUsedPremultipliedAndMeasured) {
  TextureId t = Picture("half", 256, 128);
  const Texture* tex = r->GetTexture(t);
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width, 256);
  EXPECT_EQ(tex->height, 256);
  EXPECT_EQ(r->texturesDecoded(), 0u) << "loading reads the header only";
  std::vector<uint8_t> top, bottom;
  EXPECT_TRUE(r->UsePixels(t, [&](const uint8_t* px) {
    top.assign(px, px + 4);
    bottom.assign(px + 255 * 256 * 4, px + 255 * 256 * 4 + 4);
  }));
  EXPECT_EQ(top, (std::vector<uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(bottom, (std::vector<uint8_t>{255, 0, 0, 255}));
  EXPECT_FALSE(tex->opaque);
  ASSERT_EQ(tex->coverage.size(), static_cast<size_t>(kCoverageGrid * kCoverageGrid));
  // Rows 0-7 of cells transparent; row 7 touches the opaque texels below it
  // through filtering, so it is mixed; rows 8-15 opaque.
  EXPECT_EQ(tex->coverage[0], CellCoverage::Empty);
  EXPECT_EQ(tex->coverage[6 * kCoverageGrid], CellCoverage::Empty);
  EXPECT_EQ(tex->coverage[7 * kCoverageGrid], CellCoverage::Partial);
  EXPECT_EQ(tex->coverage[8 * kCoverageGrid + 5], CellCoverage::Partial) << "row 8 reads row 7's last texels";
  EXPECT_EQ(tex->coverage[9 * kCoverageGrid + 5], CellCoverage::Opaque);
  EXPECT_EQ(tex->occluderY0, 9);
  EXPECT_EQ(tex->occluderY1, 16);
  EXPECT_EQ(tex->occluderX1 - tex->occluderX0, 16);
}

// The band decoder and the full decoder give the same texels for the art we
// ship: pictures with and without transparency, several sizes and filters.
TEST(PngRows, BandsGiveTheFullDecodersTexels) {
  if (!PngRowsAvailable()) GTEST_SKIP() << "built without zlib";
  for (const char* name : {"SkaterFrames/SkaterFrames_0_HD", "location3_background", "location1_midground",
                           "Menu/menu_button_atlas", "GUI/token_life", "Icon/vandro"}) {
    Resources whole(VANDRO_ASSETS), banded(VANDRO_ASSETS);
    TextureId a = whole.LoadTexture(name), b = banded.LoadTexture(name);
    ASSERT_TRUE(a && b) << name;
    std::vector<uint8_t> full, rows;
    ASSERT_TRUE(whole.UsePixels(a, [&](const uint8_t* px) {
      full.assign(px, px + static_cast<size_t>(whole.GetTexture(a)->width) * whole.GetTexture(a)->height * 4);
    })) << name;
    int next = 0, bands = 0;
    ASSERT_TRUE(banded.UseRows(b, 37, [&](const uint8_t* px, int y0, int n) {
      EXPECT_EQ(y0, next);
      next = y0 + n;
      ++bands;
      rows.insert(rows.end(), px, px + static_cast<size_t>(n) * banded.GetTexture(b)->width * 4);
    })) << name;
    EXPECT_TRUE(rows == full) << name;
    EXPECT_EQ(bands, (banded.GetTexture(b)->height + 36) / 37) << name;
    EXPECT_EQ(banded.GetTexture(b)->opaque, whole.GetTexture(a)->opaque) << name;
    EXPECT_TRUE(banded.GetTexture(b)->coverage == whole.GetTexture(a)->coverage) << name;
  }
}

TEST_F(DrawCost, OnlyWhatMeetsTheViewIsDrawn) {
  Material plain;
  MaterialId mat = w.CreateMaterial(plain);
  ObjectId inside = w.Create("inside");
  w.Get(inside).renderer = MeshRenderer{true, {}, mat, 0};
  ObjectId parked = w.Create("parked");  // parked far to the left, as the game hides things
  w.Get(parked).localPosition = {-10000, 0, 0};
  w.Get(parked).renderer = MeshRenderer{true, {}, mat, 0};
  // A long strip of 400 unit cells, of which about 36 lie in the view.
  MeshData strip;
  for (uint32_t i = 0; i < 400; ++i) {
    const float x = static_cast<float>(i) - 20;
    strip.vertices.insert(strip.vertices.end(), {{x, -1, 0}, {x + 1, -1, 0}, {x + 1, 0, 0}, {x, 0, 0}});
    strip.triangles.insert(strip.triangles.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
  }
  ObjectId map = w.Create("map");
  w.Get(map).renderer = MeshRenderer{true, w.CreateMesh(std::move(strip)), mat, 0};
  const FrameDrawList& l = Build();
  ASSERT_EQ(l.passes.size(), 1u);
  const auto& drawn = l.passes[0].drawn;
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), inside), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), parked), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), map), 1);
  const size_t mapVertices = l.vertices.size() - 6;
  EXPECT_GE(mapVertices, 36u * 6) << "every cell in the view is drawn";
  EXPECT_LT(mapVertices, 400u * 6 / 2) << "runs of cells far outside the view are not";
  // Moving the camera along the strip brings other cells in.
  w.Get(camera).localPosition = {300, 0, -10};
  EXPECT_EQ(std::count(Build().passes[0].drawn.begin(), Build().passes[0].drawn.end(), inside), 0);
  EXPECT_GE(Build().vertices.size(), 36u * 6);
}

TEST_F(DrawCost, TransparentCellsAreLeftOutAndOpaqueOnesNeedNoBlending) {
  TextureId t = Picture("half", 256, 128);
  Sprite(t, {0, 0, 0}, {8, 8});
  const size_t before = Build().vertices.size();
  EXPECT_EQ(before, 6u) << "not decoded yet: the whole quad";
  Decode(t);
  const FrameDrawList& l = Build();
  // What is drawn covers the lower half of the quad only.
  float top = -1e30f;
  for (const DrawVertex& v : l.vertices) top = std::max(top, v.y);
  EXPECT_NEAR(top, 0.5f, 1e-4) << "the top of the mixed cell row 7 (of 16) is at y = 8 * (0.5 - 7/16)";
  bool opaqueBatch = false, blendedBatch = false;
  for (const DrawBatch& b : l.passes[0].batches) {
    opaqueBatch |= b.blend == BlendMode::Opaque && b.count > 0;
    blendedBatch |= b.blend == BlendMode::Alpha && b.count > 0;
  }
  EXPECT_TRUE(opaqueBatch);
  EXPECT_TRUE(blendedBatch) << "the mixed row at the edge still blends";
}

TEST_F(DrawCost, WhatAnOpaquePictureInFrontCoversIsNotDrawn) {
  TextureId back = Picture("back", 256, 0);  // wholly opaque
  TextureId cover = Picture("cover", 256, 0);
  TextureId halfCover = Picture("halfCover", 256, 128);
  for (TextureId t : {back, cover, halfCover}) Decode(t);
  Sprite(back, {0, 0, 20}, {10, 10});
  ObjectId front = Sprite(cover, {0, 0, 10}, {30, 30});
  auto verticesOf = [&](TextureId t) {
    size_t n = 0;
    for (const DrawBatch& b : Build().passes[0].batches)
      if (b.texture == t) n += b.count;
    return n;
  };
  EXPECT_EQ(verticesOf(back), 0u) << "wholly behind the opaque picture in front";
  EXPECT_GT(verticesOf(cover), 0u);
  // A front picture opaque only in its lower half leaves the back's top showing.
  w.GetMaterial(w.Get(front).renderer->material).mainTexture = halfCover;
  EXPECT_GT(verticesOf(back), 0u);
  // Nor does a see-through tint hide anything.
  w.GetMaterial(w.Get(front).renderer->material).mainTexture = cover;
  w.GetMaterial(w.Get(front).renderer->material).color.a = 0.5f;
  EXPECT_GT(verticesOf(back), 0u);
}

TEST_F(DrawCost, LabelsFollowTheirTextAndSkipWhatIsOffScreen) {
  fonts.Load(*r, false);
  ObjectId label = w.Create("label");
  TextLabel t;
  t.text = "AB";
  w.Get(label).text = t;
  const size_t two = Build().vertices.size();
  ASSERT_GT(two, 0u) << "the fonts are needed for this test";
  w.Get(label).text->text = "ABCD";
  EXPECT_EQ(Build().vertices.size(), two * 2) << "a changed text is laid out again";
  w.Get(label).localPosition = {500, 0, 0};
  EXPECT_EQ(Build().vertices.size(), 0u);
}

}  // namespace

// A tile map: one picture whose left half is opaque throughout (a fill tile)
// and whose right half is transparent above row 96 (a surface tile).
TEST_F(DrawCost, ATileMapDrawsItsFillAndTheBodiesOfItsSurfacesUnblended) {
  const int size = 256;
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x < 136 || y >= 96) {  // a block beyond the fill cell: bilinear reads its edge
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        p[1] = 200, p[3] = 255;
      }
  ASSERT_TRUE(stbi_write_png((root + "/tiles.png").c_str(), size, size, 4, px.data(), size * 4));
  TextureId t = r->LoadTexture("tiles");
  Decode(t);
  // Two 4 x 4 cells side by side; uv as the map builder gives them (v up).
  MeshData mesh;
  const float inset = 1.0f / 512;
  for (int cell = 0; cell < 2; ++cell) {
    const float x = cell * 4.0f - 4, u0 = cell * 0.5f + inset, u1 = cell * 0.5f + 0.5f - inset;
    mesh.vertices.insert(mesh.vertices.end(), {{x, 2, 0}, {x + 4, 2, 0}, {x + 4, -2, 0}, {x, -2, 0}});
    mesh.uv.insert(mesh.uv.end(), {{u0, 1 - inset}, {u1, 1 - inset}, {u1, inset}, {u0, inset}});
    const auto n = static_cast<uint32_t>(cell * 4);
    mesh.triangles.insert(mesh.triangles.end(), {n, n + 1, n + 2, n + 2, n + 3, n});
  }
  mesh.disjointQuads = true;
  Material m;
  m.mainTexture = t;
  ObjectId map = w.Create("MapMesh");
  w.Get(map).renderer = MeshRenderer{true, w.CreateMesh(mesh), w.CreateMaterial(m), 0};

  struct Case {
    bool optimised;
    std::vector<BlendMode> blends;
    std::vector<uint32_t> counts;
  } cases[] = {
      // The surface's top blended, then both bodies (the fill tile whole) in one unblended batch.
      {true, {BlendMode::Alpha, BlendMode::Opaque}, {6, 12}},
      {false, {BlendMode::Alpha}, {12}},
  };
  for (const Case& c : cases) {
    list.cellOptimisations = c.optimised;
    const FrameDrawList& l = Build();
    ASSERT_EQ(l.passes.size(), 1u);
    std::vector<BlendMode> blends;
    std::vector<uint32_t> counts;
    for (const DrawBatch& b : l.passes[0].batches) blends.push_back(b.blend), counts.push_back(b.count);
    EXPECT_EQ(blends, c.blends) << "optimised " << c.optimised;
    EXPECT_EQ(counts, c.counts) << "optimised " << c.optimised;
    if (!c.optimised) continue;
    // The surface's top ends half a texel below its first opaque row, where bilinear filtering
    // reads only opaque rows: 96.5 of 256; the cell is 4 units high from y = 2 down, less the inset.
    const float splitY = 2 - 4 * (96.5f / 256 - inset) / (1 - 2 * inset);
    float lowestTop = 1e9f, highestBody = -1e9f;
    for (uint32_t k = 0; k < 6; ++k) lowestTop = std::min(lowestTop, l.vertices[k].y);
    for (uint32_t k = 6; k < 18; ++k)
      if (l.vertices[k].x > 0) highestBody = std::max(highestBody, l.vertices[k].y);
    EXPECT_NEAR(lowestTop, splitY, 1e-4);
    EXPECT_NEAR(highestBody, splitY, 1e-4);
  }

  // A picture behind the fill tile (a midground) is left out where the map covers it.
  list.cellOptimisations = true;
  // The area the picture's triangles cover (it is drawn first: it lies behind the map).
  auto areaWithPictureAt = [&](Vec3 at) {
    ObjectId o = Sprite(t, at, {2, 2});
    const FrameDrawList& l = Build();
    double area = 0;
    for (size_t k = 0; k + 2 < l.vertices.size() - 18; k += 3) {
      const DrawVertex &p = l.vertices[k], &q = l.vertices[k + 1], &v = l.vertices[k + 2];
      area += std::abs((q.x - p.x) * (v.y - p.y) - (v.x - p.x) * (q.y - p.y)) / 2;
    }
    w.Destroy(o);
    return area;
  };
  const double clear = areaWithPictureAt({-2, 6, 1});  // above the map, in view: all but its empty cells
  ASSERT_GT(clear, 3.0);
  EXPECT_EQ(areaWithPictureAt({-2, 0, 1}), 0) << "wholly behind the fill tile";
  // Half above the map: the upper half shows, the lower half (opaque, 2 x 1) is left out.
  EXPECT_NEAR(areaWithPictureAt({-2, 2, 1}), clear - 2, 1e-3);
}

// A glyph atlas is baked once and lives on the GPU: its texels go once handed out.
TEST_F(DrawCost, TexelsMarkedForReleaseAreFreedOnceHandedOut) {
  struct Case {
    bool release;
    bool keptAfter;
  } cases[] = {{true, false}, {false, true}};
  for (const Case& c : cases) {
    TextureId t = r->CreateTexture("made", 4, 4, std::vector<uint8_t>(64, 255));
    if (c.release) r->ReleasePixelsOnceUsed(t);
    int rows = 0;
    EXPECT_TRUE(r->UseRows(t, 2, [&](const uint8_t* px, int, int n) {
      rows += n;
      EXPECT_EQ(px[0], 255);
    }));
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(!r->GetTexture(t)->pixels.empty(), c.keptAfter) << "release " << c.release;
    EXPECT_EQ(r->GetTexture(t)->version, 1u);  // the upload stands: nothing to send again
  }
}
