// The dump file and playing the map being edited.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/editor/EditorPlay.h"
#include "game/editor/LevelEditor.h"

namespace game {

using namespace engine;

// Logs the map text before opening the file, so the map can still be recovered from the log when
// the write fails. The result is also shown on screen, and PlayMap depends on it.
bool LevelEditor::DumpMap() {
  const std::string text = DumpText(blankLevel);
  Log::Info(text);
  // Only this one name, in the working folder.
  std::FILE* f = std::fopen(kEditorDumpFile, "wb");
  bool ok = f != nullptr;
  int error = ok ? 0 : errno;
  if (f) {
    const std::string body = text + "\n";
    // The ok test in these checks keeps the first error: a later failure must not overwrite the
    // reason that gets reported.
    if (std::fwrite(body.data(), 1, body.size(), f) != body.size() && ok) {
      ok = false;
      error = errno;
    }
    if (std::fflush(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
    // Closing is checked too, since buffered data may fail to reach the disk only then. The file
    // is closed even after a failed write.
    if (std::fclose(f) != 0 && ok) {
      ok = false;
      error = errno;
    }
  }
  char folder[4096];
  const std::string where = ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
  if (!ok) {
    const std::string why = error ? std::strerror(error) : "unknown error";
    Log::Error("editor: could not write " + std::string(kEditorDumpFile) + " in " + where + ": " + why);
    ShowMessage(std::string(kEditorDumpFile) + " NOT WRITTEN: " + why + " (" + where + ")", true);
    return false;
  }
  Log::Info("editor: wrote " + std::string(kEditorDumpFile) + " in " + where);
  ShowMessage("WROTE " + std::string(kEditorDumpFile) + " (" + std::to_string(blankLevel.columns) + " x " +
                  std::to_string(blankLevel.rows) + ") IN " + where,
              false);
  return true;
}

// The map is played from the dump file, so a failed dump stops here and leaves its error message
// on screen. The session carries the grid and the view, tool and title state the editor needs on
// return.
bool LevelEditor::PlayMap() {
  if (!DumpMap()) return false;
  EditorSession session;
  session.map = blankLevel;
  session.cameraPosition = world().Alive(mainCamera) ? world().Position(mainCamera) : Vec3{};
  session.selectedTileType = selectedTileType;
  session.savedMapNumber = savedMapNumber;
  session.useSavedMap = useSavedMap;
  session.locationNumber = locationNumber;
  session.mapTitle = mapTitle_;
  EditorPlay::Begin(engine(), std::move(session), kEditorDumpFile);
  return true;
}

}  // namespace game
