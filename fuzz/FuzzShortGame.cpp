// A short game: random input through a real level, headless. The first byte
// picks the level and the mode, the second the control scheme; the rest is
// played as an input script when it reads as one, else as one press per byte
// (push, ollie, swipe, pause, wait). At most 900 steps per input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/platform/Options.h"
#include "game/scenes/DirectStart.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/Tile.h"

namespace {

std::string PressesOf(const uint8_t* data, size_t size) {
  std::string s;
  for (size_t i = 0; i < size; ++i) {
    const uint8_t b = data[i];
    const int n = 1 + (b >> 3);
    switch (b & 7) {
      case 0: s += "wait " + std::to_string(n) + "\n"; break;
      case 1: s += "down 1 0.2 0.4\nwait " + std::to_string(n) + "\nup 1 0.2 0.4\n"; break;
      case 2: s += "tap 0.75 0.5\nwait " + std::to_string(n) + "\n"; break;
      case 3: s += "swipe 0.75 0.5 " + std::to_string((b >> 3) * 45 % 360) + " 120 4\nwait 6\n"; break;
      case 4: s += "down 2 0.8 0.6\nwait " + std::to_string(n) + "\nup 2 0.8 0.6\n"; break;
      case 5: s += "key Escape\nwait " + std::to_string(n) + "\n"; break;
      case 6: s += "tap " + std::to_string((b >> 3) / 31.0) + " 0.9\nwait 3\n"; break;
      default: s += "key Space\nwait " + std::to_string(n) + "\n"; break;
    }
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  if (size < 2) return 0;
  using namespace game;
  GlobalSettings::ResetState();
  Tile::grindDepth = Tile::normalGrindDepth;
  DirectStart& r = DirectStartRequest();
  r = DirectStart{};
  const bool skate = data[0] & 0x80;
  r.mode = skate ? "skate" : (data[0] & 0x40) ? "career" : "levelselect";
  r.level = skate ? 1 + (data[0] & 0x3f) % 9 : 1 + (data[0] & 0x3f) % 48;
  r.scheme = data[1] & 1 ? "manual" : "auto";

  engine::Script script;
  std::string error;
  std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
  if (!engine::ParseScript(text, "fuzz", script, error)) engine::ParseScript(PressesOf(data + 2, size - 2), "fuzz", script, error);

  engine::Engine e(engine::EngineConfig{VANDRO_ASSETS, "", 1, 1.0 / 60.0, false}, nullptr);
  RegisterScenes(e, engine::Options{});
  ApplyDirectStart(e);
  engine::ScriptPlayer player(script);
  for (int step = 0; step < 900; ++step) {
    player.Advance(e);
    e.Step();
  }
  r = DirectStart{};
  return 0;
}
