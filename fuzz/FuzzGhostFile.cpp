// A ghost file: whatever bytes it holds, the decoder gives a run or a reason,
// never a crash; a run it accepts keeps every value in range, and encoding it
// again decodes to the same run.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/run/GhostFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace game;
  std::string error;
  std::optional<GhostRun> run = ghost::Decode(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!run) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (const GhostPose& p : run->poses)
    if (p.angle < 0 || p.angle >= 36000 || p.cell < 0 || p.cell >= ghost::kSheetCells || p.text >= run->texts.size())
      std::abort();
  for (const GhostMark& m : run->marks)
    if (m.step >= run->poses.size()) std::abort();
  for (bool compress : {true, false}) {
    std::optional<GhostRun> again = ghost::Decode(ghost::Encode(*run, compress), error);
    if (!again || again->poses != run->poses || again->marks != run->marks || again->texts != run->texts ||
        again->score != run->score || again->level != run->level || again->tokens != run->tokens)
      std::abort();
  }
  return 0;
}
