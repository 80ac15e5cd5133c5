// The build's packed pictures: the same texels as the PNG they are made
// from, a band at a time, and damage found rather than drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/PackedPicture.h"
#include "engine/core/Resources.h"

using namespace engine;

namespace {

// The i / 13 term makes the pattern drift. With i * 7 alone the bytes would repeat every 256; here
// byte 0 is 0 and byte 256 is 19, so misplaced rows show up.
std::vector<uint8_t> Gradient(int w, int h) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 13);
  return px;
}

// Gathers the bands into one picture and returns it, with the decoder's verdict in ok. Each band
// must start at the row where the last one ended, so a gap, an overlap or a wrong order fails the
// test. Rows that never arrive stay zero.
std::vector<uint8_t> Unpack(const std::string& file, int w, int h, int band, bool& ok) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
  int next = 0;
  ok = DecodePackedRows(file, w, h, band, [&](const uint8_t* px, int y0, int rows) {
    EXPECT_EQ(y0, next);
    std::copy(px, px + static_cast<size_t>(rows) * w * 4, out.begin() + static_cast<long>(y0) * w * 4);
    next = y0 + rows;
  });
  return out;
}

}  // namespace

TEST(PackedPicture, RowsComeBackAsTheyWentInWhateverTheBand) {
  if (!PackedPicturesAvailable()) GTEST_SKIP() << "built without zstd";
  const int w = 37, h = 23;
  const std::vector<uint8_t> px = Gradient(w, h);
  const std::string file = PackPicture(px.data(), w, h, 3);
  int rw = 0, rh = 0;
  ASSERT_TRUE(ReadPackedHeader(file, rw, rh));
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  // Covers single rows, a band that does not divide the height (23 = 7 + 7 + 7 + 2), the exact
  // height, and a band larger than the picture.
  for (int band : {1, 7, h, 64}) {
    bool ok = false;
    EXPECT_EQ(Unpack(file, w, h, band, ok), px) << "band " << band;
    EXPECT_TRUE(ok) << "band " << band;
  }
}

TEST(PackedPicture, DamageIsReportedNotDrawn) {
  if (!PackedPicturesAvailable()) GTEST_SKIP() << "built without zstd";
  const int w = 16, h = 16;
  const std::vector<uint8_t> px = Gradient(w, h);
  const std::string file = PackPicture(px.data(), w, h, 3);
  std::string flipped = file;
  // XOR with a non-zero value changes the byte whatever it was. The place is just past the header,
  // so the header itself stays valid and the fault lies in the row data.
  flipped[kPackedHeaderSize + 4] = static_cast<char>(flipped[kPackedHeaderSize + 4] ^ 0x5a);
  struct Case {
    std::string data;
    int w, h;
    const char* what;
  } cases[] = {
      {file.substr(0, file.size() - 5), w, h, "cut short"},
      {file.substr(0, kPackedHeaderSize), w, h, "rows missing"},
      {flipped, w, h, "damaged in the middle"},
      {file, w, h + 1, "another size than the header's"},
      {"VPX2" + file.substr(4), w, h, "not this format"},
  };
  for (const Case& c : cases) {
    bool ok = true;
    // The returned texels are ignored: rows may have been handed over before the damage was met,
    // so only ok tells whether the picture can be used.
    Unpack(c.data, c.w, c.h, 4, ok);
    EXPECT_FALSE(ok) << c.what;
  }
  // Ten bytes are too few to hold a header, so reading must fail on the short input.
  int rw = 0, rh = 0;
  EXPECT_FALSE(ReadPackedHeader(file.substr(0, 10), rw, rh));
}

// The game's own asset folder reads the build's packed form; the same
// folder named another way reads the PNGs: both give the same texels.
TEST(PackedPicture, TheGameReadsTheSameTexelsFromEitherForm) {
  // The added "/." leads to the same folder but is a different string, which is enough to make the
  // second Resources read the PNGs.
  Resources packed(VANDRO_ASSETS), plain(std::string(VANDRO_ASSETS) + "/.");
  for (const char* picture : {"Menu/main_background", "location2_tiles_HD", "GUI/ingame_gui_atlas"}) {
    TextureId a = packed.LoadTexture(picture), b = plain.LoadTexture(picture);
    // Without this the test could compare the packed form with itself and prove nothing.
    ASSERT_FALSE(plain.GetTexture(b)->packed);
    if (!packed.GetTexture(a)->packed) GTEST_SKIP() << "the build made no packed pictures (no zstd)";
    std::vector<uint8_t> ta, tb;
    ASSERT_TRUE(packed.UsePixels(a, [&](const uint8_t* px) {
      ta.assign(px, px + static_cast<size_t>(packed.GetTexture(a)->width) * packed.GetTexture(a)->height * 4);
    }));
    // One side is read whole and the other in bands of up to 64 rows. Appending rebuilds the
    // picture only if the bands come in order from the first row.
    ASSERT_TRUE(plain.UseRows(b, 64, [&](const uint8_t* px, int, int rows) {
      tb.insert(tb.end(), px, px + static_cast<size_t>(rows) * plain.GetTexture(b)->width * 4);
    }));
    EXPECT_TRUE(ta == tb) << picture;
    // The measured coverage agrees too: the renderer's cell optimisations follow it.
    EXPECT_EQ(packed.GetTexture(a)->opaque, plain.GetTexture(b)->opaque) << picture;
    EXPECT_EQ(packed.GetTexture(a)->opaqueBlocks, plain.GetTexture(b)->opaqueBlocks) << picture;
  }
}
