// Scripted-input files: the parser, and a player feeding what it accepts to
// an engine for a bounded number of steps.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::Script script;
  std::string error;
  if (!engine::ParseScript(text, "fuzz", script, error)) {
    if (error.rfind("fuzz:", 0) != 0) __builtin_trap();  // every error names the file and line
    return 0;
  }
  engine::Engine e(engine::EngineConfig{}, nullptr);
  engine::ScriptPlayer player(script);
  for (int step = 0; step < 300 && !player.finished(); ++step) {
    player.Advance(e);
    e.Step();
  }
  return 0;
}
