// zlib streams for small data files (ghost runs). A build without zlib (the
// web build) has neither: callers store their bytes as they are instead.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

bool DeflateAvailable();
// False when there is no zlib or it failed.
bool DeflateBytes(std::string_view in, std::string& out);
// Inflates exactly `size` bytes; false for a stream that is cut short, too
// long, corrupt, or when there is no zlib.
bool InflateBytes(std::string_view in, size_t size, std::string& out);

}  // namespace engine
