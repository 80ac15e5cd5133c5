/*
 * Packs and unpacks whole byte buffers in memory through zlib, one call per buffer. InflateBytes
 * has to be told the unpacked length, so whoever stores the packed bytes must keep that number
 * beside them. Without ENGINE_HAVE_ZLIB the same functions exist and return false.
 */
#include "engine/core/Deflate.h"

#ifdef ENGINE_HAVE_ZLIB
#include <zlib.h>
#endif

namespace engine {

#ifdef ENGINE_HAVE_ZLIB
bool DeflateAvailable() { return true; }

bool DeflateBytes(std::string_view in, std::string& out) {
  uLongf size = compressBound(static_cast<uLong>(in.size()));
  // compress2 reads size as the room available and overwrites it with the length written, so out
  // starts at the worst case and is trimmed afterwards.
  out.resize(size);
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
                static_cast<uLong>(in.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;
  out.resize(size);
  return true;
}

bool InflateBytes(std::string_view in, size_t size, std::string& out) {
  out.assign(size, '\0');
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  // With size 8, a stream of 6 bytes leaves avail_out at 2, and one of 10 runs out of room before
  // Z_STREAM_END; both fail below.
  z.avail_out = static_cast<uInt>(size);
  int rc = inflate(&z, Z_FINISH);
  // The whole stream, to its end, filling exactly `size` bytes and no more.
  const bool whole = rc == Z_STREAM_END && z.avail_out == 0 && z.avail_in == 0;
  inflateEnd(&z);
  return whole;
}
#else
bool DeflateAvailable() { return false; }
bool DeflateBytes(std::string_view, std::string&) { return false; }
bool InflateBytes(std::string_view, size_t, std::string&) { return false; }
#endif

}  // namespace engine
