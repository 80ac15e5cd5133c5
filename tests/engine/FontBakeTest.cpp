// The UI font bakes on a worker thread while the first scene builds; what
// the game then lays out must be what a bake on the spot gives, and the
// places a font is looked for are tried in order as before.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Text.h"

using namespace engine;

namespace {

TextBlock LayOut(const Font& font) {
  TextLabel label;
  label.text = "SCORE 12,340\nÉtoile ŁÓDŹ?";
  label.characterSize = 1.3f;
  TextBlock b;
  font.Layout(label, b);
  return b;
}

TEST(FontBake, TheWorkersBakeLaysOutAsABakeOnTheSpot) {
  Resources r;
  Fonts fonts;
  fonts.Load(r, false);  // starts the UI font's bake
  const Font& baked = fonts.Get(FontId::UI);
  if (!baked.loaded()) GTEST_SKIP() << "League Spartan is not installed";
  Font direct;
  ASSERT_TRUE(direct.Load(baked.path(), r, false));
  const TextBlock a = LayOut(baked), b = LayOut(direct);
  ASSERT_EQ(a.quads.size(), b.quads.size());
  ASSERT_GT(a.quads.size(), 10u);
  for (size_t i = 0; i < a.quads.size(); ++i) {
    EXPECT_EQ(a.quads[i].x0, b.quads[i].x0) << i;
    EXPECT_EQ(a.quads[i].y1, b.quads[i].y1) << i;
    EXPECT_EQ(a.quads[i].u0, b.quads[i].u0) << i;
    EXPECT_EQ(a.quads[i].v1, b.quads[i].v1) << i;
  }
  EXPECT_EQ(a.width, b.width);
  // Loading again (a platform that starts over) bakes again and waits for nothing left behind.
  fonts.Load(r, false);
  EXPECT_TRUE(fonts.Get(FontId::UI).loaded());
}

TEST(FontBake, PlacesAreTriedInOrderAndTheirFaultsReported) {
  Resources r;
  Fonts fonts;
  fonts.Load(r, false);
  const std::string real = fonts.Get(FontId::UI).path();
  if (real.empty()) GTEST_SKIP() << "League Spartan is not installed";
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vandro-fontbake";
  std::filesystem::create_directories(dir / "folder.otf");
  { std::ofstream(dir / "junk.otf") << "not a font at all"; }
  struct Case {
    std::vector<std::string> paths;
    bool ok;
    size_t errors;
  } cases[] = {
      {{(dir / "missing.otf").string(), real}, true, 0},                          // missing: quietly the next
      {{(dir / "junk.otf").string(), real}, true, 1},                             // unreadable: said, then the next
      {{(dir / "folder.otf").string(), (dir / "junk.otf").string(), real}, true, 2},
      {{(dir / "missing.otf").string(), (dir / "junk.otf").string()}, false, 1},  // none: failed
  };
  for (const Case& c : cases) {
    const Font::Baked b = Fonts::BakeFirst(c.paths);
    EXPECT_EQ(b.ok, c.ok) << c.paths[0];
    EXPECT_EQ(b.errors.size(), c.errors) << c.paths[0];
    if (c.ok) {
      EXPECT_EQ(b.path, real);
    }
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
