// The atlas tables artgen writes beside its packed pictures, and the game's
// reading of them: a table that no longer fits its picture, or a quad that
// puts a trimmed picture elsewhere than its whole frame would be, shows here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/GUI/ingame_gui_atlas.uv.h"
#include "assets/Menu/menu_button_atlas.uv.h"
#include "assets/Menu/menu_heading_atlas.uv.h"
#include "assets/Menu/menu_skater.uv.h"
#include "assets/Menu/menu_skater_heads.uv.h"
#include "assets/SkaterFrames/SkaterFrames.uv.h"
#include "assets/location_tiles_HD.uv.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/Options.h"
#include "game/frontend/MenuScript.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"

namespace {

using namespace engine;

TEST(AtlasRect, UvAndPlaceOfAPart) {
  // 100 x 50 atlas; the part is 20 x 10 at (10, 5) from the top left.
  const AtlasRect r{10, 5, 20, 10, 30, 0, 40, 40, 100, 50};
  EXPECT_FLOAT_EQ(AtlasOffset(r).x, 0.1f);
  EXPECT_FLOAT_EQ(AtlasOffset(r).y, 0.7f);  // from the bottom: rows 35..50
  EXPECT_FLOAT_EQ(AtlasScale(r).x, 0.2f);
  EXPECT_FLOAT_EQ(AtlasScale(r).y, 0.2f);
  struct Case {
    int frameX, frameY;
    float cx, cy;  // centre of the part for a frame of 8 x 8 units centred on (1, 2)
  } cases[] = {
      {0, 0, -1, 5},   // top left of the frame (y up)
      {20, 30, 3, -1},  // bottom right
      {10, 15, 1, 2},   // the middle
  };
  for (const Case& c : cases) {
    const AtlasRect p{0, 0, 20, 10, c.frameX, c.frameY, 40, 40, 100, 50};
    const Vec2 centre = AtlasPartCentre(p, {1, 2}, {8, 8});
    EXPECT_FLOAT_EQ(centre.x, c.cx) << c.frameX << "," << c.frameY;
    EXPECT_FLOAT_EQ(centre.y, c.cy) << c.frameX << "," << c.frameY;
    EXPECT_FLOAT_EQ(AtlasPartSize(p, {8, 8}).x, 4);
    EXPECT_FLOAT_EQ(AtlasPartSize(p, {8, 8}).y, 2);
  }
}

// Every rectangle lies inside its atlas and its frame, no two overlap, and
// the committed picture has the table's size.
TEST(AtlasTables, FitTheirPictures) {
  struct Table {
    const char* picture;
    std::vector<AtlasRect> rects;
  };
  namespace gui = atlas::ingame_gui_atlas;
  namespace heading = atlas::menu_heading_atlas;
  namespace heads = atlas::menu_skater_heads;
  namespace buttons = atlas::menu_button_atlas;
  std::vector<AtlasRect> hud = {gui::token,     gui::skull,   gui::pushUp,  gui::pushDown, gui::trickUp,
                                gui::trickDown, gui::joyRing, gui::joyKnob, gui::pause,    gui::pauseLight};
  hud.insert(hud.end(), std::begin(gui::star), std::end(gui::star));
  const Table tables[] = {
      {"GUI/ingame_gui_atlas", hud},
      {"Menu/menu_heading_atlas",
       {heading::levelSelect, heading::selectControls, heading::selectSkater, heading::title}},
      {"Menu/menu_skater_heads", {std::begin(heads::head), std::end(heads::head)}},
      {"Menu/menu_skater", {atlas::menu_skater::body}},
      {"Menu/menu_button_atlas",
       {buttons::start, buttons::newGame, buttons::twoPlayer, buttons::controls, buttons::continueGame}},
  };
  Resources resources(VANDRO_ASSETS);
  for (const Table& t : tables) {
    const Texture* tex = resources.GetTexture(resources.LoadTexture(t.picture));
    ASSERT_TRUE(tex) << t.picture;
    for (size_t i = 0; i < t.rects.size(); ++i) {
      const AtlasRect& r = t.rects[i];
      EXPECT_EQ(r.atlasW, tex->width) << t.picture;
      EXPECT_EQ(r.atlasH, tex->height) << t.picture;
      EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= r.atlasW && r.y + r.h <= r.atlasH)
          << t.picture << " " << i;
      EXPECT_TRUE(r.frameX >= 0 && r.frameY >= 0 && r.frameX + r.w <= r.frameW && r.frameY + r.h <= r.frameH)
          << t.picture << " " << i;
      for (size_t k = 0; k < i; ++k) {
        const AtlasRect& o = t.rects[k];
        EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y)
            << t.picture << " " << i << " overlaps " << k;
      }
    }
  }
}

// The six locations' tile atlases share one table: one square cell per code
// 0..74, each kept part inside its cell, inside every atlas, apart from the
// others, and on the renderer's 8-texel block grid in its cell and in the
// atlas, so the map quads find the same opaque blocks as in whole cells.
TEST(AtlasTables, TheTileCellsFitEveryLocationsAtlasOnTheBlockGrid) {
  namespace tiles = atlas::location_tiles;
  constexpr int kCell = 184;
  ASSERT_EQ(std::size(tiles::cells), 75u);
  Resources resources(VANDRO_ASSETS);
  for (int n = 1; n <= 6; ++n) {
    const std::string picture = "location" + std::to_string(n) + "_tiles_HD";
    const Texture* tex = resources.GetTexture(resources.LoadTexture(picture));
    ASSERT_TRUE(tex) << picture;
    EXPECT_EQ(tex->width, tiles::kWidth) << picture;
    EXPECT_EQ(tex->height, tiles::kHeight) << picture;
  }
  EXPECT_EQ(tiles::cells[0].w, 0);  // air has no picture
  int kept = 0;
  for (size_t i = 0; i < std::size(tiles::cells); ++i) {
    const AtlasRect& r = tiles::cells[i];
    EXPECT_EQ(r.frameW, kCell) << i;
    EXPECT_EQ(r.frameH, kCell) << i;
    EXPECT_EQ(r.atlasW, tiles::kWidth) << i;
    EXPECT_EQ(r.atlasH, tiles::kHeight) << i;
    if (r.w == 0) {
      EXPECT_EQ(r.h, 0) << i;
      continue;
    }
    ++kept;
    EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= r.atlasW && r.y + r.h <= r.atlasH) << i;
    EXPECT_TRUE(r.frameX >= 0 && r.frameY >= 0 && r.frameX + r.w <= r.frameW && r.frameY + r.h <= r.frameH) << i;
    for (int v : {r.x, r.y, r.w, r.h, r.frameX, r.frameY}) EXPECT_EQ(v % kOpaqueBlock, 0) << "code " << i << ": " << v;
    for (size_t k = 1; k < i; ++k) {
      const AtlasRect& o = tiles::cells[k];
      if (o.w == 0) continue;
      EXPECT_TRUE(r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y)
          << "code " << i << " overlaps code " << k;
    }
  }
  EXPECT_GT(kept, 60);  // the tile set, not a table of empty cells
}

// The six skater sheets share one table: every frame has a rectangle inside
// each sheet and inside its 184-texel cell, and the rectangles with the two
// texels copied around each (what filtering reads at its edge) never meet.
TEST(AtlasTables, TheSkaterFramesFitEverySheet) {
  namespace sheet = atlas::skater_frames;
  constexpr int kMargin = 2;
  Resources resources(VANDRO_ASSETS);
  for (int n = 0; n < 6; ++n) {
    const std::string picture = "SkaterFrames/SkaterFrames_" + std::to_string(n) + "_HD";
    const Texture* tex = resources.GetTexture(resources.LoadTexture(picture));
    ASSERT_TRUE(tex && !resources.IsMissing(resources.LoadTexture(picture))) << picture;
    EXPECT_EQ(tex->width, sheet::kWidth) << picture;
    EXPECT_EQ(tex->height, sheet::kHeight) << picture;
  }
  EXPECT_LE(sheet::kWidth, 2048);
  EXPECT_LE(sheet::kHeight, 2048);
  ASSERT_EQ(std::size(sheet::frames), 121u);
  for (size_t i = 0; i < std::size(sheet::frames); ++i) {
    const AtlasRect& r = sheet::frames[i];
    EXPECT_EQ(r.atlasW, sheet::kWidth);
    EXPECT_EQ(r.atlasH, sheet::kHeight);
    EXPECT_EQ(r.frameW, 184) << i;
    EXPECT_EQ(r.frameH, 184) << i;
    EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= kMargin && r.y >= kMargin && r.x + r.w + kMargin <= r.atlasW &&
                r.y + r.h + kMargin <= r.atlasH)
        << "frame " << i;
    EXPECT_TRUE(r.frameX >= 0 && r.frameY >= 0 && r.frameX + r.w <= r.frameW && r.frameY + r.h <= r.frameH)
        << "frame " << i;
    for (size_t k = 0; k < i; ++k) {
      const AtlasRect& o = sheet::frames[k];
      EXPECT_TRUE(r.x + r.w + kMargin <= o.x - kMargin || o.x + o.w + kMargin <= r.x - kMargin ||
                  r.y + r.h + kMargin <= o.y - kMargin || o.y + o.h + kMargin <= r.y - kMargin)
          << "frame " << i << " meets frame " << k;
    }
  }
}

// The menu skater's faces are cut to his head: each face's quad is small and
// lies in the upper part of the skater's quad, and all four lie alike.
TEST(AtlasTables, TheMenuSkaterFacesSitOnHisHead) {
  game::GlobalSettings::ResetState();
  Engine engine(EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr);
  engine.SetHeadlessScreen({1280, 720});
  game::RegisterScenes(engine, Options{});
  engine.LoadScene(game::kSceneMenu);
  engine.Step();
  auto* m = engine.FindBehaviour<game::MenuScript>();
  ASSERT_TRUE(m);
  World& w = engine.world();
  const Vec3 body = w.Position(m->menuSkater), bodySize = w.LossyScale(m->menuSkater);
  Vec3 first{};
  for (ObjectId head : {m->menuSkaterHead1, m->menuSkaterHead2, m->menuSkaterHead3, m->menuSkaterHead4}) {
    const Vec3 p = w.Position(head), size = w.LossyScale(head);
    EXPECT_LT(size.x, bodySize.x / 2);
    EXPECT_LT(size.y, bodySize.y / 2);
    EXPECT_GT(p.y - size.y / 2, body.y - bodySize.y / 2);  // bottom above the skater's bottom...
    EXPECT_GT(p.y, body.y);                                 // ...and the face in his upper half
    EXPECT_LT(p.y + size.y / 2, body.y + bodySize.y / 2);
    EXPECT_GT(p.x - size.x / 2, body.x - bodySize.x / 2);
    EXPECT_LT(p.x + size.x / 2, body.x + bodySize.x / 2);
    if (head == m->menuSkaterHead1) first = p;
    EXPECT_NEAR(p.x, first.x, 1e-4f);
    EXPECT_NEAR(p.y, first.y, 1e-4f);
  }
}

}  // namespace
