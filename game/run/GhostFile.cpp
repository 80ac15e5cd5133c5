/*
 * Turns a finished run into a compact byte string and back, and keeps that string in a file. On
 * the way out the poses become five columns of differences, written as varints, packed if possible
 * and put behind a header; on the way in the same steps run backwards. The payload carries no
 * field tags, so Payload and ParsePayload must handle the same fields in the same order. Reading
 * checks the sizes, then the checksum, then the ranges of the payload's values, and gives up with
 * a reason at the first failure.
 */
#include "game/run/GhostFile.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Deflate.h"
#include "engine/store/Files.h"

namespace game::ghost {
namespace {

constexpr char kMagic[4] = {'V', 'G', 'H', 'O'};
constexpr uint8_t kStored = 0, kZlib = 1;
// Position values stay far inside int32 so their changes never overflow.
constexpr int64_t kPositionLimit = int64_t{1} << 28;

// The crc is inverted on entry and again on exit, so a result can be passed back in to carry on
// over a second block. Encode and Decode use this to cover header and payload as if they were one
// piece, starting from 0.
uint32_t Crc32(uint32_t crc, const uint8_t* p, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put16(std::string& s, uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
uint32_t Get16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
uint32_t Get32(const uint8_t* p) { return Get16(p) | (Get16(p + 2) << 16); }

// Folds the sign into the lowest bit so small changes either way stay short: 0, -1, 1, -2 become
// 0, 1, 2, 3. The shift by 63 gives all ones for a negative value and zero otherwise.
uint64_t Zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t Unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

void PutVarint(std::string& s, uint64_t v) {
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02. Zero still takes one byte.
  while (v >= 0x80) {
    s += static_cast<char>((v & 0x7F) | 0x80);
    v >>= 7;
  }
  s += static_cast<char>(v);
}

// One field of every pose: literals as zigzag << 1, a run of k zeros as (k - 1) << 1 | 1.
void PutColumn(std::string& s, const std::vector<int64_t>& values) {
  // The values 0, 0, 0, 5 come out as two numbers: 5 for the run of three, (3 - 1) << 1 | 1, and
  // 20 for the literal, zigzag 10 shifted once.
  size_t i = 0;
  while (i < values.size()) {
    if (values[i] != 0) {
      PutVarint(s, Zigzag(values[i]) << 1);
      ++i;
      continue;
    }
    size_t run = 0;
    while (i < values.size() && values[i] == 0) ++run, ++i;
    PutVarint(s, (static_cast<uint64_t>(run - 1) << 1) | 1);
  }
}

// Reads forward through bytes it does not own, so the string must outlive it. A failed read may
// already have moved the position, so callers stop at the first false.
class Reader {
 public:
  Reader(const std::string& bytes) : p_(reinterpret_cast<const uint8_t*>(bytes.data())), end_(p_ + bytes.size()) {}
  bool Varint(uint64_t& v) {
    v = 0;
    // Nine bytes at most, which is 63 bits; a number that wants a tenth is refused, so the shift
    // never passes 56.
    for (int shift = 0; shift < 63; shift += 7) {
      if (p_ == end_) return false;
      uint8_t b = *p_++;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return true;
    }
    return false;
  }
  bool Bytes(size_t n, std::string& out) {
    if (static_cast<size_t>(end_ - p_) < n) return false;
    out.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return true;
  }
  // `count` values of one field.
  bool Column(size_t count, std::vector<int64_t>& out) {
    out.clear();
    out.reserve(count);
    while (out.size() < count) {
      uint64_t v;
      if (!Varint(v)) return false;
      if (v & 1) {
        uint64_t run = (v >> 1) + 1;
        // Tested before the insert, so a damaged run length can neither grow the column past count
        // nor ask for a vast allocation.
        if (run > count - out.size()) return false;
        out.insert(out.end(), run, 0);
      } else {
        out.push_back(Unzigzag(v >> 1));
      }
    }
    return true;
  }
  bool AtEnd() const { return p_ == end_; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

std::string Payload(const GhostRun& run) {
  std::string s;
  PutVarint(s, run.texts.size());
  for (const std::string& t : run.texts) {
    PutVarint(s, t.size());
    s += t;
  }
  PutVarint(s, run.marks.size());
  uint32_t lastStep = 0;
  for (const GhostMark& m : run.marks) {
    PutVarint(s, Zigzag(m.x));
    // Marks must be in order of step, because the unsigned difference would wrap otherwise: steps
    // 100 and 250 are written as 100 and 150.
    PutVarint(s, m.step - lastStep);
    lastStep = m.step;
  }
  const size_t n = run.poses.size();
  std::vector<int64_t> column(n);
  // At a steady speed the change of the change is zero, which PutColumn folds into runs: positions
  // 100, 110, 120, 130 give 100, -90, 0, 0.
  auto secondChange = [&](auto field) {
    int64_t prev = 0, prevChange = 0;
    for (size_t i = 0; i < n; ++i) {
      int64_t v = field(run.poses[i]), change = v - prev;
      column[i] = change - prevChange;
      prev = v;
      prevChange = change;
    }
    PutColumn(s, column);
  };
  auto firstChange = [&](auto field, int64_t wrap) {
    int64_t prev = 0;
    for (size_t i = 0; i < n; ++i) {
      int64_t v = field(run.poses[i]), change = v - prev;
      if (wrap) {  // the short way round the circle
        // From 35900 to 100 the plain change is -35800, which becomes 200. A half turn of exactly
        // 18000 is written as -18000; ParsePayload brings the sum back into the circle.
        if (change >= wrap / 2) change -= wrap;
        else if (change < -wrap / 2) change += wrap;
      }
      column[i] = change;
      prev = v;
    }
    PutColumn(s, column);
  };
  secondChange([](const GhostPose& p) { return int64_t{p.x}; });
  secondChange([](const GhostPose& p) { return int64_t{p.y}; });
  firstChange([](const GhostPose& p) { return int64_t{p.angle}; }, 36000);
  firstChange([](const GhostPose& p) { return int64_t{p.cell}; }, 0);
  firstChange([](const GhostPose& p) { return int64_t{p.text}; }, 0);
  return s;
}

// run.poses must already have its final size: it supplies the number of values in each column and
// the upper limit for mark steps. On failure the run is left partly filled, so Decode drops it.
bool ParsePayload(const std::string& payload, GhostRun& run, std::string& error) {
  Reader r(payload);
  uint64_t count;
  if (!r.Varint(count) || count == 0 || count > kMaxTexts) return error = "bad trick texts", false;
  run.texts.resize(count);
  for (std::string& t : run.texts) {
    uint64_t len;
    if (!r.Varint(len) || len > kMaxTextBytes || !r.Bytes(len, t)) return error = "bad trick texts", false;
  }
  if (!run.texts[0].empty()) return error = "bad trick texts", false;
  if (!r.Varint(count) || count > kMaxMarks) return error = "bad checkpoint marks", false;
  run.marks.resize(count);
  uint64_t step = 0;
  for (GhostMark& m : run.marks) {
    uint64_t x, d;
    if (!r.Varint(x) || !r.Varint(d)) return error = "bad checkpoint marks", false;
    const int64_t xv = Unzigzag(x);
    step += d;
    if (xv < -kPositionLimit || xv > kPositionLimit || step >= run.poses.size())
      return error = "bad checkpoint marks", false;
    m.x = static_cast<int32_t>(xv);
    m.step = static_cast<uint32_t>(step);
  }
  const size_t n = run.poses.size();
  std::vector<int64_t> column;
  auto secondChange = [&](int32_t GhostPose::*field) {
    if (!r.Column(n, column)) return false;
    int64_t v = 0, change = 0;
    for (size_t i = 0; i < n; ++i) {
      // Undoes the double difference by summing twice: 100, -90, 0, 0 gives changes 100, 10, 10,
      // 10 and positions 100, 110, 120, 130. Testing both sums at each pose keeps them from
      // overflowing at the next.
      change += column[i];
      v += change;
      if (change < -kPositionLimit || change > kPositionLimit || v < -kPositionLimit || v > kPositionLimit)
        return false;
      run.poses[i].*field = static_cast<int32_t>(v);
    }
    return true;
  };
  auto firstChange = [&](auto set, int64_t low, int64_t high, int64_t wrap) {
    if (!r.Column(n, column)) return false;
    int64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
      // Bounds the raw change before it is added, so the sum stays small whatever the column
      // holds.
      if (column[i] < -high - wrap || column[i] > high + wrap) return false;
      v += column[i];
      // The remainder keeps the sign of v, hence the second pass: -1000 becomes 35000.
      if (wrap) v = ((v % wrap) + wrap) % wrap;
      if (v < low || v > high) return false;
      set(run.poses[i], v);
    }
    return true;
  };
  if (!secondChange(&GhostPose::x) || !secondChange(&GhostPose::y)) return error = "bad positions", false;
  if (!firstChange([](GhostPose& p, int64_t v) { p.angle = static_cast<int32_t>(v); }, 0, 35999, 36000))
    return error = "bad angles", false;
  if (!firstChange([](GhostPose& p, int64_t v) { p.cell = static_cast<int16_t>(v); }, 0, kSheetCells - 1, 0))
    return error = "bad sheet cells", false;
  const int64_t lastText = static_cast<int64_t>(run.texts.size()) - 1;
  if (!firstChange([](GhostPose& p, int64_t v) { p.text = static_cast<uint16_t>(v); }, 0, lastText, 0))
    return error = "bad trick text indices", false;
  if (!r.AtEnd()) return error = "bytes after the poses", false;
  return true;
}

// The ghosts' folder, made at the first ghost; a file in its place is an error.
bool MakeFolder(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) {
    engine::SyncFolder(engine::FolderOf(path));
    return true;
  }
  struct stat st {};
  // errno is looked at before stat is called, because stat may overwrite it. mkdir makes one level
  // only, so a missing parent ends here as false.
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int32_t QuantisePosition(float v) {
  // 1.5 becomes 384. The limit is a power of two and so exact as a float; larger values are
  // clamped to it, while NaN and infinity give 0.
  const float q = std::round(v * kPositionUnit);
  const float limit = static_cast<float>(kPositionLimit);
  return static_cast<int32_t>(std::isfinite(q) ? std::fmax(-limit, std::fmin(limit, q)) : 0);
}
float PositionOf(int32_t q) { return static_cast<float>(q) / kPositionUnit; }
int32_t QuantiseAngle(float degrees) {
  if (!std::isfinite(degrees)) return 0;
  // Rounding comes before the remainder, so 359.999 degrees becomes 36000 and then 0 rather than
  // an angle out of range. Negative angles are lifted by a full turn: -0.5 gives -50, then 35950.
  int64_t q = std::llround(static_cast<double>(degrees) * kAngleUnit) % 36000;
  return static_cast<int32_t>(q < 0 ? q + 36000 : q);
}
const char* SchemeName(int scheme) { return scheme == GhostRun::SCHEME_AUTO ? "auto" : "manual"; }

std::string Encode(const GhostRun& run, bool compress) {
  const std::string payload = Payload(run);
  std::string packed;
  const bool zipped = compress && engine::DeflateBytes(payload, packed);
  if (!zipped) packed = payload;
  std::string s(kMagic, 4);
  Put16(s, kVersion);
  s += static_cast<char>(zipped ? kZlib : kStored);
  s += static_cast<char>(run.scheme == GhostRun::SCHEME_AUTO ? 0 : 1);
  Put16(s, static_cast<uint32_t>(run.level));
  Put16(s, static_cast<uint32_t>(run.tokens));
  Put32(s, static_cast<uint32_t>(run.poses.size()));
  Put32(s, static_cast<uint32_t>(run.score));
  Put32(s, static_cast<uint32_t>(payload.size()));
  Put32(s, static_cast<uint32_t>(packed.size()));
  // At this point s holds exactly the 28 header bytes the checksum covers. The payload is summed
  // unpacked, so the check in Decode also covers the unpacking.
  uint32_t crc = Crc32(0, reinterpret_cast<const uint8_t*>(s.data()), s.size());
  crc = Crc32(crc, reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
  Put32(s, crc);
  Put32(s, 0);
  return s + packed;
}

std::optional<GhostRun> Decode(std::string_view bytes, std::string& error) {
  if (bytes.size() > kMaxFileBytes) return error = "larger than " + std::to_string(kMaxFileBytes) + " bytes", std::nullopt;
  if (bytes.size() < kHeaderBytes) return error = "cut short (no whole header)", std::nullopt;
  const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
  if (std::memcmp(h, kMagic, 4) != 0) return error = "not a ghost file", std::nullopt;
  const uint32_t version = Get16(h + 4);
  if (version != kVersion)
    return error = "format version " + std::to_string(version) + ", this game reads " + std::to_string(kVersion),
           std::nullopt;
  const uint8_t packing = h[6], scheme = h[7];
  const uint32_t steps = Get32(h + 12), payloadSize = Get32(h + 20), packedSize = Get32(h + 24);
  if (packing > kZlib || scheme > 1 || Get32(h + 32) != 0) return error = "unknown header fields", std::nullopt;
  if (steps == 0 || steps > kMaxSteps) return error = "a run of " + std::to_string(steps) + " steps", std::nullopt;
  if (packedSize != bytes.size() - kHeaderBytes) return error = "cut short or too long", std::nullopt;
  // Five fields of at most ten varint bytes a pose: nothing larger is a run of this length.
  if (payloadSize > steps * 50ull + kMaxTexts * (kMaxTextBytes + 2) + kMaxMarks * 10 + 16)
    return error = "payload too large", std::nullopt;
  std::string payload;
  const std::string_view packed = bytes.substr(kHeaderBytes);
  if (packing == kZlib) {
    if (!engine::DeflateAvailable()) return error = "packed with zlib, which this build lacks", std::nullopt;
    if (!engine::InflateBytes(packed, payloadSize, payload)) return error = "corrupt packed data", std::nullopt;
  } else {
    if (packedSize != payloadSize) return error = "cut short or too long", std::nullopt;
    payload.assign(packed);
  }
  uint32_t crc = Crc32(0, h, 28);
  crc = Crc32(crc, reinterpret_cast<const uint8_t*>(payload.data()), payload.size());
  if (crc != Get32(h + 28)) return error = "checksum mismatch", std::nullopt;
  GhostRun run;
  run.scheme = scheme == 0 ? GhostRun::SCHEME_AUTO : GhostRun::SCHEME_MANUAL;
  run.level = static_cast<int>(Get16(h + 8));
  run.tokens = static_cast<int>(Get16(h + 10));
  run.score = static_cast<int32_t>(Get32(h + 16));
  if (run.tokens > 5) return error = "unknown header fields", std::nullopt;
  // ParsePayload takes the step count from the size of poses, so this comes first.
  run.poses.resize(steps);
  if (!ParsePayload(payload, run, error)) return std::nullopt;
  return run;
}

std::optional<GhostRun> ReadFile(const std::string& path, int level, std::string& error) {
  std::string bytes;
  switch (engine::ReadFileLimited(path, kMaxFileBytes, bytes, error)) {
    case engine::ReadResult::Ok: break;
    case engine::ReadResult::Missing: return error = "cannot open the file", std::nullopt;
    default: return std::nullopt;  // the reader's own words: too large, a folder, unreadable
  }
  std::optional<GhostRun> run = Decode(bytes, error);
  // Decode does not judge the level number; it is compared only here.
  if (run && level != 0 && run->level != level) {
    error = "a ghost of level " + std::to_string(run->level) + ", not of level " + std::to_string(level);
    return std::nullopt;
  }
  return run;
}

bool WriteFile(const std::string& path, const GhostRun& run, std::string& error) {
  const std::string folder = engine::FolderOf(path);
  if (!MakeFolder(folder)) return error = "cannot make the folder " + folder, false;
  return engine::WriteFileAtomically(path, Encode(run), error);
}

}  // namespace game::ghost
