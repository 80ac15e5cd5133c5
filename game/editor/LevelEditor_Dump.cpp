// The dump file and playing the map being edited.
#include <unistd.h>


#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "game/editor/EditorPlay.h"
#include "game/editor/LevelEditor.h"

namespace game {

using namespace engine;

bool LevelEditor::DumpMap() {
  const std::string text = DumpText(blankLevel);
  Log::Info(text);
  // Only this one name, in the working folder, written as the saves are:
  // a kill mid-dump leaves the previous dump, and a link at the name is
  // replaced, never written through.
  std::string why;
  const bool ok = WriteFileAtomically(kEditorDumpFile, text + "\n", why);
  char folder[4096];
  const std::string where = ::getcwd(folder, sizeof folder) ? std::string(folder) : std::string(".");
  if (!ok) {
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
