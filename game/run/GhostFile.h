// A ghost: the skater's drawn pose at every fixed step of one finished run,
// with the steps at which it passed each checkpoint, as a small file.
//
// File layout (little-endian): a 36-byte header
//   "VGHO"  u16 version  u8 packing (0 stored, 1 zlib)  u8 scheme (0 auto, 1 manual)
//   u16 level  u16 tokens  u32 steps  i32 score  u32 payload bytes  u32 packed bytes
//   u32 checksum (CRC-32 of the header's first 28 bytes and the unpacked payload)
//   u32 reserved (0)
// then the payload, packed as the header says: the trick texts, the
// checkpoint marks, and the poses one field at a time (position as the change
// of its change, angle, cell and text as changes), each a run of zigzag
// varints in which a run of zeros is one number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Quantised pose: position in 1/256 world unit, angle in 1/100 degree
// (0 … 35999), the sheet cell, and the index of the trick text shown.
struct GhostPose {
  int32_t x = 0, y = 0;
  int32_t angle = 0;
  int16_t cell = 0;
  uint16_t text = 0;
  bool operator==(const GhostPose& o) const {
    return x == o.x && y == o.y && angle == o.angle && cell == o.cell && text == o.text;
  }
};

// The ghost passed the checkpoint at x (1/256 world unit) at this step.
struct GhostMark {
  int32_t x = 0;
  uint32_t step = 0;
  bool operator==(const GhostMark& o) const { return x == o.x && step == o.step; }
};

struct GhostRun {
  static constexpr int SCHEME_AUTO = 0, SCHEME_MANUAL = 1;
  int level = 0;
  int scheme = SCHEME_MANUAL;
  int score = 0;
  int tokens = 0;
  std::vector<std::string> texts{""};  // texts[0] is no text
  std::vector<GhostMark> marks;
  std::vector<GhostPose> poses;
};

namespace ghost {

constexpr uint16_t kVersion = 1;
constexpr size_t kHeaderBytes = 36;
// Ten minutes of steps: a run longer than that leaves no ghost.
constexpr uint32_t kMaxSteps = 60 * 60 * 10;
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxTexts = 4096, kMaxTextBytes = 512, kMaxMarks = 512;
constexpr int kSheetCells = 121;
constexpr float kPositionUnit = 256, kAngleUnit = 100;

int32_t QuantisePosition(float v);
float PositionOf(int32_t q);
int32_t QuantiseAngle(float degrees);
const char* SchemeName(int scheme);

// The file's bytes; `compress` false stores the payload as it is.
std::string Encode(const GhostRun& run, bool compress = true);
// The run, or nothing with a one-line reason (cut short, corrupt, another
// version, too large, values out of range).
std::optional<GhostRun> Decode(std::string_view bytes, std::string& error);

// Reads at most kMaxFileBytes; nothing (with the reason) for a missing,
// oversized or bad file, or one of another level than `level` (0: any).
std::optional<GhostRun> ReadFile(const std::string& path, int level, std::string& error);
bool WriteFile(const std::string& path, const GhostRun& run, std::string& error);

}  // namespace ghost
}  // namespace game
