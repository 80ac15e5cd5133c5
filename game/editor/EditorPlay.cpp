/*
 * Runs the edited map in the game and brings the editor back afterwards with its session and the
 * player's settings intact. Begin sets the store, the global state and the session aside and
 * starts the run on a memory copy; End puts the settings back and loads the editor scene, where
 * TakeReturningSession hands the session over. EditorReturn polls each frame for the ways a run
 * can end.
 */
#include "game/editor/EditorPlay.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/Json.h"
#include "game/frontend/SceneIndices.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using GS = GlobalSettings;

namespace {

std::optional<engine::Store>& KeptStore() {
  static std::optional<engine::Store> store;
  return store;
}
std::optional<GlobalSettingsState>& KeptState() {
  static std::optional<GlobalSettingsState> state;
  return state;
}
// Filled by Begin and kept past End, until TakeReturningSession empties it.
std::optional<EditorSession>& Session() {
  static std::optional<EditorSession> session;
  return session;
}
bool& Returning() {
  static bool returning = false;
  return returning;
}

// The same values in a store with no file behind it, so nothing the run
// saves can reach the disk.
engine::Store MemoryCopy(const engine::Store& from) {
  engine::Store copy;
  engine::JsonValue root;
  std::string error;
  // The copy goes through the store's JSON, in which each key holds an object whose member name
  // gives the value's type.
  if (!engine::ParseJson(from.ToJson(), root, error)) {
    engine::Log::Error("editor: the settings could not be copied for the run (" + error + "); it starts from defaults");
    return copy;
  }
  for (const auto& [key, v] : root.members) {
    if (const engine::JsonValue* i = v.Member("int")) copy.SetInt(key, std::stoi(i->text));
    else if (const engine::JsonValue* f = v.Member("float")) copy.SetFloat(key, std::stof(f->text));
    else if (const engine::JsonValue* s = v.Member("string")) copy.SetString(key, s->text);
  }
  return copy;
}

}  // namespace

EditorRequest& EditorStartRequest() {
  static EditorRequest request;
  return request;
}

void EditorPlay::Begin(engine::Engine& engine, EditorSession session, const std::string& dumpFile) {
  // A second Begin during a run would keep the memory copy as if it were the real store, and the
  // player's settings would be lost.
  if (active_) return;
  if (!link_.start) {
    engine::Log::Error("editor: no game is connected to play " + dumpFile + " in");
    return;
  }
  // Must come before the store is replaced below.
  KeptStore() = engine.store();
  KeptState() = GS::state;
  engine.store() = MemoryCopy(engine.store());
  // A saved map number of 0 becomes level 1; both values are read before the session is moved
  // away.
  const int level = session.useSavedMap ? std::clamp(session.savedMapNumber, 1, kLevelCount) : 1;
  const int location = session.locationNumber;
  Session() = std::move(session);
  Returning() = false;
  active_ = true;

  engine::Log::Info("editor: playing " + dumpFile);
  link_.start(engine, EditorRun{level, dumpFile, location});
}

void EditorPlay::End(engine::Engine& engine, const std::string& summary) {
  if (!active_) return;
  if (KeptStore()) engine.store() = std::move(*KeptStore());
  if (KeptState()) GS::state = std::move(*KeptState());
  // A moved-from optional still holds a value, so it has to be reset explicitly.
  KeptStore().reset();
  KeptState().reset();
  if (link_.finish) link_.finish();
  active_ = false;
  if (Session()) Session()->runSummary = summary;
  Returning() = true;
  engine::Log::Info("editor: back from the run: " + summary);
  engine.LoadScene("SceneEditor");
}

std::optional<EditorSession> EditorPlay::TakeReturningSession() {
  // The session is handed out once per run; further calls return nothing until another End.
  if (!Returning()) return std::nullopt;
  Returning() = false;
  std::optional<EditorSession> s = std::move(Session());
  Session().reset();
  return s;
}

void EditorReturn::Update() {
  if (!EditorPlay::Active()) return;
  const SkaterControl* c = engine().FindBehaviour<SkaterControl>();
  auto summary = [&](const std::string& how) {
    return how + " - SCORE " + std::to_string(static_cast<long long>(GS::levelSelectCurrentScore)) + ", TOKENS " +
           std::to_string(GS::levelSelectTokensCollectedLevel) + "/5, SLAMS " +
           std::to_string(GS::levelSelectLevelSlamCount);
  };
  if (input().GetKeyDown(engine::Key::Escape)) {
    EditorPlay::End(engine(), summary("RUN LEFT"));
    return;
  }
  // The controller leaves for the cut scene after a finish and for the
  // menu when the map cannot be played: the editor takes their place.
  const int pending = engine().pendingSceneIndex();
  // A reload of the game scene does not end the run, nor does the editor scene that End itself
  // requests.
  if (pending >= 0 && pending != kSceneGame && pending != engine().SceneIndex("SceneEditor")) {
    EditorPlay::End(engine(), c && c->View().run.levelBroken ? std::string("THE MAP CANNOT BE PLAYED (SEE THE LOG)")
                                                  : summary("FINISHED"));
    return;
  }
  // Game over: back before the continue menu would offer a video.
  if (c && c->View().run.currentGameState == SkaterControl::GAME_STATE_GAME_OVER) {
    // Unscaled time keeps counting even if the game slows or stops its clock; at 60 frames a
    // second the wait is about 150 frames.
    gameOverTime_ += static_cast<float>(time().unscaledDeltaTime);
    if (gameOverTime_ >= 2.5f) EditorPlay::End(engine(), summary("GAME OVER"));
  } else {
    // Leaving the game over state restarts the wait from zero.
    gameOverTime_ = 0;
  }
}

void AddEditorReturn(engine::Engine& engine) {
  engine.AddBehaviour<EditorReturn>(engine.world().Create("editorReturn"));
}

}  // namespace game
