// Level texts, the static layout built from them, and LevelSetup loading a
// level of each play mode from an asset folder written by the test.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "assets/location_tiles_HD.uv.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"

using namespace game;

namespace {

std::vector<int> Row(const LevelMap& m, int row) {
  std::vector<int> v;
  for (int c = 0; c < m.columns(); ++c) v.push_back(m.at(row, c));
  return v;
}

TEST(LevelText, BlankLineEndsTheMap) {
  for (const char* blank : {"", "   ", "\t \r"}) {
    auto m = ParseLevelMap(std::string("1,2\n3,4\n") + blank + "\n5,6\n7,8\n");
    ASSERT_TRUE(m) << "blank line \"" << blank << "\"";
    EXPECT_EQ(m->rows(), 2);
    EXPECT_EQ(Row(*m, 1), (std::vector<int>{3, 4}));
  }
}

TEST(LevelText, ShortLineKeepsItsMissingCellsEmpty) {
  auto m = ParseLevelMap("0,1,2\n3\n");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->rows(), 2);
  EXPECT_EQ(m->columns(), 3);
  EXPECT_EQ(Row(*m, 0), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Row(*m, 1), (std::vector<int>{3, 0, 0}));
}

TEST(LevelText, CarriageReturnsAndSpacesAreIgnored) {
  auto plain = ParseLevelMap("1,-2,30\n4,5,-957\n");
  auto padded = ParseLevelMap("  1 , -2,\t30 \r\n4 ,5 , -957\r\n\r\n");
  auto noFinalNewline = ParseLevelMap("\xEF\xBB\xBF" "1,-2,30\n4,5,-957");
  ASSERT_TRUE(plain && padded && noFinalNewline);
  for (const LevelMap* m : {&*padded, &*noFinalNewline}) {
    ASSERT_EQ(m->rows(), 2);
    ASSERT_EQ(m->columns(), 3);
    EXPECT_EQ(Row(*m, 0), Row(*plain, 0));
    EXPECT_EQ(Row(*m, 1), Row(*plain, 1));
  }
  EXPECT_EQ(Row(*plain, 1), (std::vector<int>{4, 5, -957}));
}

TEST(LevelText, UnreadableTextsNameTheLineAndField) {
  struct {
    const char* text;
    int line, field;
  } cases[] = {
      {"1,2,\n", 1, 3},                  // a trailing comma is an empty field
      {"1,2\n3,,4\n", 2, 2},
      {"", 1, 0},                        // no rows
      {"\n1,2\n", 1, 0},                 // the first line is blank
      {" \r\n", 1, 0},
      {"1,2\n3,4,5\n", 2, 3},            // longer than the first line
      {"1,x\n", 1, 2},
      {"1,2\n3,1.5\n", 2, 2},
      {"1,2\n3 4\n", 2, 1},
      {"1,2\n3,2147483648\n", 2, 2},     // beyond 32 bits
      {"-2147483649,1\n", 1, 1},
      {"1,2\n3,+\n", 2, 2},
  };
  for (auto c : cases) {
    LevelParseError e;
    EXPECT_FALSE(ParseLevelMap(c.text, &e)) << c.text;
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_EQ(e.field, c.field) << c.text;
    EXPECT_FALSE(e.what.empty());
  }
  auto extremes = ParseLevelMap("2147483647,-2147483648,+7\n");
  ASSERT_TRUE(extremes);
  EXPECT_EQ(Row(*extremes, 0), (std::vector<int>{2147483647, -2147483647 - 1, 7}));
}

TEST(LevelLayoutTest, CellsBecomeQuadsTokensAndLists) {
  // Row 0: checkpoint, token, air, finish; row 1: 3x token, collected
  // token, finish, checkpoint; row 2: an unknown code.
  auto m = ParseLevelMap("5,42,0,46\n43,-957,46,5\n0,80,22\n");
  ASSERT_TRUE(m);
  LevelLayout l = LayOutLevel(*m, 10, 10);
  EXPECT_EQ(l.checkPoints, (std::vector<engine::Vec2>{{0, 0}, {3, 1}}));
  EXPECT_EQ(l.finishPoints, (std::vector<engine::Vec2>{{3, 0}, {2, 1}}));
  ASSERT_EQ(l.tokens.size(), 2u);
  EXPECT_EQ(l.tokens[0].key, "1_0");
  EXPECT_EQ(l.tokens[0].code, 42);
  EXPECT_EQ(l.tokens[0].position, (engine::Vec3{10, -5, 0}));  // middle of the cell's bottom edge
  EXPECT_EQ(l.tokens[1].key, "0_1");
  EXPECT_EQ(l.tokens[1].code, 43);
  EXPECT_EQ(l.tokens[1].position, (engine::Vec3{0, -15, 0}));
  ASSERT_EQ(l.outsideCells.size(), 1u);
  EXPECT_EQ(l.outsideCells[0].column, 1);
  EXPECT_EQ(l.outsideCells[0].row, 2);
  // Drawn: 5, 46, 46, 5, 22 — tokens, air and the unknown code are not.
  ASSERT_EQ(l.mesh.vertices.size(), 20u);
  EXPECT_EQ(l.mesh.uv.size(), 20u);
  ASSERT_EQ(l.mesh.triangles.size(), 30u);
  // The first quad is cell (0, 0): corners from the top left, clockwise.
  EXPECT_EQ(l.mesh.vertices[0], (engine::Vec3{-5, 5, 0}));
  EXPECT_EQ(l.mesh.vertices[1], (engine::Vec3{5, 5, 0}));
  EXPECT_EQ(l.mesh.vertices[2], (engine::Vec3{5, -5, 0}));
  EXPECT_EQ(l.mesh.vertices[3], (engine::Vec3{-5, -5, 0}));
  EXPECT_EQ(std::vector<uint32_t>(l.mesh.triangles.begin() + 6, l.mesh.triangles.begin() + 12),
            (std::vector<uint32_t>{4, 5, 6, 6, 7, 4}));
  // The last quad is the code-22 cell (2, 2), down to its bottom right;
  // its picture leaves out the top of the cell.
  const engine::AtlasRect& ramp = atlas::location_tiles::cells[22];
  EXPECT_FLOAT_EQ(l.mesh.vertices[16].x, 15);
  EXPECT_FLOAT_EQ(l.mesh.vertices[16].y, -15 - 10.0f * static_cast<float>(ramp.frameY) / 184);
  EXPECT_EQ(l.mesh.vertices[18], (engine::Vec3{25, -25, 0}));
  EXPECT_EQ(TokenKey(117, 8), "117_8");
}

// The map mesh against the packed tile atlas: each code's picture is the
// kept part of a 184-texel cell, and its quad samples it as a whole cell is
// sampled (0.003 of a cell in from the cell's own edges), wherever in the
// atlas the picture lies.
namespace tiles = atlas::location_tiles;

// The texel of the picture's own cell (0..184 from its top left) that the
// whole cell's quad sampled at a point `along` its width or height.
double WholeCellTexel(double along) { return (0.003 + along * (1 - 2 * 0.003)) * 184; }

engine::MeshData OneTile(int code, float x = 0, float y = 0) {
  MapMeshBuilder b;
  b.AddTile(x, y, 0, 10, 10, code);
  return b.ToMeshData();
}

TEST(MapMesh, AWholeCellIsTheQuadAndTheSamplingItWas) {
  for (int code : {1, 5, 46}) {
    SCOPED_TRACE("code " + std::to_string(code));
    const engine::AtlasRect& r = tiles::cells[code];
    ASSERT_TRUE(r.w == 184 && r.h == 184) << "a whole cell's picture";
    engine::MeshData d = OneTile(code, 20, -30);
    ASSERT_EQ(d.vertices.size(), 4u);
    ASSERT_EQ(d.uv.size(), 4u);
    EXPECT_EQ(d.vertices[0], (engine::Vec3{20, -30, 0}));
    EXPECT_EQ(d.vertices[1], (engine::Vec3{30, -30, 0}));
    EXPECT_EQ(d.vertices[2], (engine::Vec3{30, -40, 0}));
    EXPECT_EQ(d.vertices[3], (engine::Vec3{20, -40, 0}));
    // In texels of the picture: 0.552 in from each edge, as the grid had it.
    auto texelX = [&](int k) { return d.uv[k].x * tiles::kWidth - r.x; };
    auto texelY = [&](int k) { return (1 - d.uv[k].y) * tiles::kHeight - r.y; };
    EXPECT_NEAR(texelX(0), 0.552, 2e-3);
    EXPECT_NEAR(texelY(0), 0.552, 2e-3);
    EXPECT_NEAR(texelX(2), 183.448, 2e-3);
    EXPECT_NEAR(texelY(2), 183.448, 2e-3);
    EXPECT_EQ(d.uv[1].x, d.uv[2].x);
    EXPECT_EQ(d.uv[1].y, d.uv[0].y);
    EXPECT_EQ(d.uv[3].x, d.uv[0].x);
    EXPECT_EQ(d.uv[3].y, d.uv[2].y);
  }
}

TEST(MapMesh, ATrimmedCellsQuadIsItsKeptPartSampledAsTheWholeCellWas) {
  // Code 18, a half-height block in the right half, keeps the lower right
  // of its cell: the quad stands on the cell's floor at its right wall.
  {
    const engine::AtlasRect& r = tiles::cells[18];
    ASSERT_TRUE(r.frameX > 0 && r.frameY > 0 && r.frameX + r.w == 184 && r.frameY + r.h == 184);
    engine::MeshData d = OneTile(18);
    ASSERT_EQ(d.vertices.size(), 4u);
    EXPECT_FLOAT_EQ(d.vertices[2].x, 10);   // right
    EXPECT_FLOAT_EQ(d.vertices[2].y, -10);  // bottom
    EXPECT_NEAR(d.vertices[0].x, 10.0 * r.frameX / 184, 1e-5);
    EXPECT_NEAR(d.vertices[0].y, -10.0 * r.frameY / 184, 1e-5);
  }
  // Every picture: the quad is its kept part of the cell, and each corner
  // samples the texel of the picture the whole cell sampled there.
  int trimmed = 0;
  for (int code = 1; code < static_cast<int>(std::size(tiles::cells)); ++code) {
    const engine::AtlasRect& r = tiles::cells[code];
    if (r.w == 0) continue;
    SCOPED_TRACE("code " + std::to_string(code));
    trimmed += r.w < 184 || r.h < 184;
    engine::MeshData d = OneTile(code);
    ASSERT_EQ(d.vertices.size(), 4u);
    const double x0 = 10.0 * r.frameX / 184, x1 = 10.0 * (r.frameX + r.w) / 184;
    const double y0 = -10.0 * r.frameY / 184, y1 = -10.0 * (r.frameY + r.h) / 184;
    const double xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(d.vertices[k].x, xs[k], 1e-5) << k;
      EXPECT_NEAR(d.vertices[k].y, ys[k], 1e-5) << k;
      const double cellX = d.uv[k].x * tiles::kWidth - r.x + r.frameX;
      const double cellY = (1 - d.uv[k].y) * tiles::kHeight - r.y + r.frameY;
      EXPECT_NEAR(cellX, WholeCellTexel(d.vertices[k].x / 10.0), 2e-3) << k;
      EXPECT_NEAR(cellY, WholeCellTexel(-d.vertices[k].y / 10.0), 2e-3) << k;
    }
  }
  EXPECT_GT(trimmed, 10);
}

TEST(MapMesh, APictureThatShowsNothingMakesNoQuad) {
  MapMeshBuilder b;
  for (int code = 0; code < static_cast<int>(std::size(tiles::cells)); ++code)
    if (tiles::cells[code].w == 0) b.AddTile(0, 0, 0, 10, 10, code);
  b.AddTile(0, 0, 0, 10, 10, -1);
  b.AddTile(0, 0, 0, 10, 10, static_cast<int>(std::size(tiles::cells)));  // past the table
  EXPECT_TRUE(b.verts.empty());
  EXPECT_TRUE(b.tris.empty());
  EXPECT_EQ(b.vertCount, 0);
  b.AddTile(0, 0, 0, 10, 10, 1);  // the next quad still starts at vertex 0
  EXPECT_EQ(b.tris, (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));
}

// --- LevelSetup in a scene, loading from an asset folder ---

const char kPng1x1[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff"
    "\x89\x99\x3d\x1d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";

class LevelSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalSettings::ResetState();
    char dir[] = "/tmp/vandro-levels-XXXXXX";
    root = mkdtemp(dir);
    mkdir((root + "/Levels").c_str(), 0755);
    mkdir((root + "/Levels/SKATELevels").c_str(), 0755);
    for (int n : {1, 2, 3, 4, 5, 6}) {
      std::ofstream(root + "/location" + std::to_string(n) + "_tiles_HD.png", std::ios::binary)
          .write(kPng1x1, sizeof kPng1x1 - 1);
      std::ofstream(root + "/location" + std::to_string(n) + "_background.png", std::ios::binary)
          .write(kPng1x1, sizeof kPng1x1 - 1);
    }
    engine::EngineConfig cfg;
    cfg.assetRoot = root;
    cfg.decodeAssets = false;
    e = std::make_unique<engine::Engine>(cfg, nullptr);
    e->RegisterScene("game", [this](engine::Engine& en) {
      engine::World& w = en.world();
      tokenLife = w.Create("tokenLIFE");
      w.Get(tokenLife).localRotation = engine::Quat::Euler(0, 0, 30);
      token3x = w.Create("token3x");
      LevelSetup& s = en.AddBehaviour<LevelSetup>(w.Create("levelSetup"));
      s.tokenLIFE = tokenLife;
      s.token3x = token3x;
      engine::Material tiles;
      tiles.blend = engine::BlendMode::Opaque;
      s.tileMaterial = w.CreateMaterial(tiles);
      s.backgroundMaterial = w.CreateMaterial(engine::Material{});
    });
    e->LoadScene(0);
    e->Step();
    setup = e->FindBehaviour<LevelSetup>();
  }
  void TearDown() override {
    e.reset();
    std::system(("rm -rf " + root).c_str());
    GlobalSettings::ResetState();
  }
  void WriteLevel(const std::string& path, const std::string& text) {
    std::ofstream(root + "/" + path + ".txt") << text;
  }
  std::string TexturePath(engine::MaterialId m) {
    const engine::Texture* t = e->resources().GetTexture(e->world().GetMaterial(m).mainTexture);
    return t ? t->path : "";
  }
  static bool Mentions(const std::vector<std::string>& lines, std::initializer_list<const char*> words) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return std::all_of(words.begin(), words.end(), [&](const char* w) { return l.find(w) != l.npos; });
    });
  }

  std::string root;
  std::unique_ptr<engine::Engine> e;
  LevelSetup* setup = nullptr;
  engine::ObjectId tokenLife, token3x;
};

TEST_F(LevelSetupTest, LoadsTheCareerLevelWithItsLocationsPictures) {
  GlobalSettings::currentLevelNumber = 10;  // HOLLYWOOD, location 2
  WriteLevel("Levels/Level10", "2,42,0\n5,43,46\n");
  ASSERT_TRUE(setup->LoadMap());
  EXPECT_EQ(GlobalSettings::currentLocationNumber, 2);
  EXPECT_EQ(TexturePath(setup->tileMaterial), "location2_tiles_HD");
  EXPECT_EQ(TexturePath(setup->backgroundMaterial), "location2_background");
  engine::World& w = e->world();
  EXPECT_EQ(w.GetMaterial(setup->tileMaterial).blend, engine::BlendMode::Alpha);

  EXPECT_EQ(setup->levelMap.rows(), 2);
  EXPECT_EQ(setup->levelMap.at(1, 2), 46);
  EXPECT_EQ(setup->checkPoints, (std::vector<engine::Vec2>{{0, 1}}));
  EXPECT_EQ(setup->finishPoints, (std::vector<engine::Vec2>{{2, 1}}));
  ASSERT_EQ(setup->tokenHash.size(), 2u);
  engine::ObjectId life = setup->tokenHash.at("1_0"), three = setup->tokenHash.at("1_1");
  EXPECT_NE(life, tokenLife);
  EXPECT_EQ(w.Get(life).name, "tokenHash[1_0]");
  EXPECT_EQ(w.Position(life), (engine::Vec3{10, -5, 0}));
  EXPECT_EQ(w.Rotation(life), w.Rotation(tokenLife));
  EXPECT_EQ(w.Position(three), (engine::Vec3{10, -15, 0}));

  ASSERT_EQ(w.Get(setup->obj).name, "MapMesh");
  ASSERT_TRUE(w.Get(setup->obj).renderer);
  EXPECT_EQ(w.Get(setup->obj).renderer->material, setup->tileMaterial);
  EXPECT_EQ(w.GetMesh(w.Get(setup->obj).renderer->mesh).vertices.size(), 12u);  // 2, 5 and 46
}

TEST_F(LevelSetupTest, EachModeReadsItsOwnLevelAndLocation) {
  WriteLevel("Levels/Level30", "1,1,1\n");
  WriteLevel("Levels/SKATELevels/Skate4", "2,2\n");
  GlobalSettings::levelSelectMode = true;
  GlobalSettings::levelSelectCurrentLevelNumber = 30;  // HOLLYWOOD
  GlobalSettings::currentLevelNumber = 44;
  ASSERT_TRUE(setup->LoadMap());
  EXPECT_EQ(setup->levelMap.columns(), 3);
  EXPECT_EQ(TexturePath(setup->tileMaterial), "location2_tiles_HD");

  GlobalSettings::levelSelectMode = false;
  GlobalSettings::gameOfSkateMode = true;
  GlobalSettings::skateLevelNumber = 4;
  ASSERT_TRUE(setup->LoadMap());
  EXPECT_EQ(setup->levelMap.columns(), 2);
  EXPECT_EQ(TexturePath(setup->tileMaterial), "location" + std::to_string(GlobalSettings::skateLocationNumber) +
                                                  "_tiles_HD");
}

TEST_F(LevelSetupTest, LevelZeroIsLevelOneOfTheMode) {
  WriteLevel("Levels/Level1", "2\n");
  GlobalSettings::levelSelectMode = true;
  GlobalSettings::levelSelectCurrentLevelNumber = 0;
  GlobalSettings::currentLevelNumber = 7;
  ASSERT_TRUE(setup->GetLevel(0));
  EXPECT_EQ(GlobalSettings::levelSelectCurrentLevelNumber, 1);
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 7);
  // A Game of SKATE round 0 is round 1, and leaves the career alone.
  WriteLevel("Levels/SKATELevels/Skate1", "2\n");
  GlobalSettings::levelSelectMode = false;
  GlobalSettings::gameOfSkateMode = true;
  GlobalSettings::skateLevelNumber = 0;
  ASSERT_TRUE(setup->GetLevel(0));
  EXPECT_EQ(GlobalSettings::skateLevelNumber, 1);
  EXPECT_EQ(GlobalSettings::currentLevelNumber, 7);
}

TEST_F(LevelSetupTest, AnUnbuildableLevelIsOneLogLineAndNoLevel) {
  struct {
    int level;
    const char* text;  // nullptr: no asset
    std::initializer_list<const char*> logSays;
  } cases[] = {
      {3, nullptr, {"Levels/Level3", "missing"}},
      {4, "", {"Levels/Level4", "line 1", "no rows"}},
      {5, "1,2\n3,x,4\n", {"Levels/Level5", "line 2, field 2", "\"x\""}},
      {6, "1,2,\n", {"Levels/Level6", "line 1, field 3", "empty"}},
      {7, "1,2\n3,4,5\n", {"Levels/Level7", "line 2", "more than the 2 of line 1"}},
  };
  WriteLevel("Levels/Level2", "5,42\n");
  GlobalSettings::currentLevelNumber = 2;
  ASSERT_TRUE(setup->LoadMap());
  for (auto c : cases) {
    if (c.text) WriteLevel("Levels/Level" + std::to_string(c.level), c.text);
    GlobalSettings::currentLevelNumber = c.level;
    setup->Initialise();
    engine::Log::StartCapture();
    EXPECT_FALSE(setup->LoadMap());
    std::vector<std::string> log = engine::Log::StopCapture();
    EXPECT_TRUE(Mentions(log, c.logSays)) << "level " << c.level << " logged: " << (log.empty() ? "" : log.back());
    EXPECT_TRUE(setup->levelMap.empty());
    EXPECT_TRUE(setup->tokenHash.empty());
    EXPECT_TRUE(setup->checkPoints.empty());
    EXPECT_FALSE(e->world().Get(setup->obj).renderer);
  }
}

// A level text past its limit is refused before it is parsed, in one line
// that names it; nothing claims it is missing.
TEST_F(LevelSetupTest, ALevelTextPastItsLimitIsRefused) {
  std::string text;
  while (text.size() <= (1u << 20)) text += "2,2,2,2,2,2,2,2,2,2\n";
  WriteLevel("Levels/Level1", text);
  engine::Log::StartCapture();
  EXPECT_FALSE(setup->LoadMap());
  std::vector<std::string> log = engine::Log::StopCapture();
  EXPECT_TRUE(Mentions(log, {"Levels/Level1", "larger than 1 MiB"}));
  EXPECT_FALSE(Mentions(log, {"resource not found"}));
}

// However many there are, one line: the count and the first few cells.
TEST_F(LevelSetupTest, CodesAboveTheRegistryLoadAsAirAndAreLoggedInOneLine) {
  WriteLevel("Levels/Level1", "2,75\n999,2\n");
  engine::Log::StartCapture();
  ASSERT_TRUE(setup->LoadMap());
  std::vector<std::string> log = engine::Log::StopCapture();
  EXPECT_TRUE(Mentions(log, {"Levels/Level1", "2 cells", "(1, 0) holds 75", "(0, 1) holds 999"}));
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.find("code") != l.npos; }),
            1);
  engine::World& w = e->world();
  EXPECT_EQ(w.GetMesh(w.Get(setup->obj).renderer->mesh).vertices.size(), 8u);
}

TEST_F(LevelSetupTest, AMissingPictureShowsTheCheckerboard) {
  std::remove((root + "/location3_tiles_HD.png").c_str());
  WriteLevel("Levels/Level1", "2\n");
  engine::Log::StartCapture();
  EXPECT_TRUE(setup->LoadMap());
  engine::Log::StopCapture();
  const engine::TextureId tiles = e->world().GetMaterial(setup->tileMaterial).mainTexture;
  EXPECT_TRUE(e->resources().IsMissing(tiles));
  EXPECT_EQ(e->resources().GetTexture(tiles)->width, 64);
  EXPECT_EQ(TexturePath(setup->backgroundMaterial), "location3_background");
}

TEST_F(LevelSetupTest, InitialiseReplacesTheMapMeshObject) {
  engine::ObjectId first = setup->obj;
  ASSERT_TRUE(e->world().Alive(first));
  setup->Initialise();
  EXPECT_FALSE(e->world().Alive(first));
  EXPECT_TRUE(e->world().Alive(setup->obj));
  EXPECT_EQ(e->world().Find("MapMesh"), setup->obj);
}

}  // namespace
