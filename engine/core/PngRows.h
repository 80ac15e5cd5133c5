// Decodes a PNG a band of rows at a time, so a large picture never exists
// whole in memory outside the GPU: each band goes straight to the upload.
// Handles what the art generator writes (8-bit RGB or RGBA, not
// interlaced); anything else returns false and is left to the full decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace engine {

// Calls band(texels, firstRow, rows) with premultiplied RGBA rows, top row
// first, `bandRows` at a time (fewer in the last band). False, having
// called band for no row, when the file is not of the handled kind; false
// too when the data is damaged part way.
bool DecodePngRows(std::string_view file, int width, int height, int bandRows,
                   const std::function<void(const uint8_t*, int, int)>& band);

// Whether DecodePngRows is built in (it needs zlib).
bool PngRowsAvailable();

}  // namespace engine
