// The build's form of a picture: premultiplied RGBA rows, top row first,
// compressed with zstd behind a 16-byte header ("VPX1", width, height,
// flags; little-endian). It decodes several times faster than the PNG it is
// made from, and a band of rows at a time, so a large picture never exists
// whole in memory outside the GPU.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

constexpr size_t kPackedHeaderSize = 16;

// Width and height from the header; false when it is not one.
bool ReadPackedHeader(std::string_view head, int& width, int& height);

// Calls band(texels, firstRow, rows) `bandRows` rows at a time (fewer in
// the last band). False when the file is damaged or not of this size; band
// may have been called for the rows before the damage.
bool DecodePackedRows(std::string_view file, int width, int height, int bandRows,
                      const std::function<void(const uint8_t*, int, int)>& band);

// The header and compressed rows of a picture (premultiplied RGBA, top row
// first); empty when compression fails.
std::string PackPicture(const uint8_t* premultipliedRgba, int width, int height, int level);

// Whether packed pictures can be read here (the build has zstd).
bool PackedPicturesAvailable();

}  // namespace engine
