// The map preview end to end: a level text drawn with a location's atlas
// over its background, through the real renderer (SDL's offscreen driver).
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "assets/location_tiles_HD.uv.h"

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// A tile atlas in the game's packed layout, each listed code's kept part
// filled with its colour; everything else transparent.
void WriteAtlas(const std::string& path, std::initializer_list<std::pair<int, Rgb>> cells) {
  namespace tiles = atlas::location_tiles;
  const int w = tiles::kWidth, h = tiles::kHeight;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  for (auto [code, c] : cells) {
    const engine::AtlasRect& r = tiles::cells[code];
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
  }
  ASSERT_TRUE(stbi_write_png(path.c_str(), w, h, 4, px.data(), w * 4));
}

void WriteSolid(const std::string& path, Rgb c) {
  std::vector<uint8_t> px(8 * 8 * 4);
  for (size_t i = 0; i < px.size(); i += 4) px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = 255;
  ASSERT_TRUE(stbi_write_png(path.c_str(), 8, 8, 4, px.data(), 8 * 4));
}

struct PreviewRun {
  int code = -1;
  std::string output;
  int w = 0, h = 0;
  std::vector<uint8_t> px;
  Rgb at(float x, float yFromTop) const {
    const uint8_t* p = &px[(static_cast<size_t>(yFromTop) * w + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

PreviewRun Preview(const std::string& dir, const std::string& args) {
  PreviewRun r;
  const std::string shot = dir + "/shot.png";
  std::remove(shot.c_str());
  std::string cmd = "SDL_VIDEODRIVER=offscreen MESA_GLES_VERSION_OVERRIDE=2.0 ALSOFT_DRIVERS=null " +
                    std::string(VANDRO_BINARY) + " --save-dir " + dir + " --data-dir " + dir + " " + args +
                    " --screenshot " + shot + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) r.output += buf;
  int status = p ? pclose(p) : -1;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  int comp;
  if (stbi_uc* d = stbi_load(shot.c_str(), &r.w, &r.h, &comp, 4)) {
    r.px.assign(d, d + static_cast<size_t>(r.w) * r.h * 4);
    stbi_image_free(d);
  }
  return r;
}

void ExpectColour(const PreviewRun& r, float x, float y, Rgb want, const char* what) {
  Rgb got = r.at(x, y);
  EXPECT_NEAR(got.r, want.r, 3) << what;
  EXPECT_NEAR(got.g, want.g, 3) << what;
  EXPECT_NEAR(got.b, want.b, 3) << what;
}

class MapPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vandro-preview-XXXXXX";
    dir = mkdtemp(tmpl);
    WriteAtlas(dir + "/location2_tiles_HD.png", {{1, {220, 30, 30}}, {22, {30, 200, 40}}, {46, {40, 60, 230}}});
    WriteSolid(dir + "/location2_background.png", {250, 220, 0});
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  std::string WriteMap(const std::string& name, const std::string& text) {
    std::ofstream(dir + "/" + name) << text;
    return dir + "/" + name;
  }
  std::string dir;
};

TEST_F(MapPreview, DrawsEachCellsAtlasPictureOverTheBackground) {
  // 3 x 2 cells on a 3:2 screen: the map fills the picture but for a thin border.
  std::string map = WriteMap("map.txt", "1,0,22\n46,0,42\n");
  PreviewRun r = Preview(dir, "--size 300x200 --map-preview " + map + " --location 2");
  if (r.code != 0 && r.output.find("cannot") != std::string::npos) GTEST_SKIP() << "no offscreen GL: " << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_EQ(r.w, 300);
  // Cell centres: 100 pixels a cell, less the border.
  ExpectColour(r, 54, 52, {220, 30, 30}, "code 1 at (0, 0)");
  ExpectColour(r, 246, 52, {30, 200, 40}, "code 22 at (2, 0)");
  ExpectColour(r, 54, 148, {40, 60, 230}, "code 46 at (0, 1)");
  ExpectColour(r, 150, 52, {250, 220, 0}, "air at (1, 0) shows the background");
  // Code 22's picture leaves out the top of its cell (48 of 184 rows): the background shows there.
  ASSERT_EQ(atlas::location_tiles::cells[22].frameY, 48);
  ExpectColour(r, 246, 12, {250, 220, 0}, "above code 22's picture");
  ExpectColour(r, 246, 36, {30, 200, 40}, "the top of code 22's picture");
  // Near the edges of a cell the picture is still its own.
  ExpectColour(r, 10, 10, {220, 30, 30}, "top-left corner of code 1");
  ExpectColour(r, 97, 97, {220, 30, 30}, "bottom-right corner of code 1");
}

TEST_F(MapPreview, AMapThatCannotBeReadIsAnErrorNotAPicture) {
  std::string map = WriteMap("bad.txt", "1,2\n3,4,5\n");
  PreviewRun r = Preview(dir, "--size 300x200 --map-preview " + map);
  EXPECT_EQ(r.code, 2);  // a bad file named on the command line, as a bad flag
  EXPECT_NE(r.output.find("line 2"), std::string::npos) << r.output;
  EXPECT_TRUE(r.px.empty());
  PreviewRun badLocation = Preview(dir, "--map-preview " + map + " --location 7");
  EXPECT_EQ(badLocation.code, 2);
  EXPECT_NE(badLocation.output.find("--location"), std::string::npos) << badLocation.output;
}

}  // namespace
