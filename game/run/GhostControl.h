// GhostControl: records the skater's drawn pose at every step of a run,
// races the best run of the level as a translucent ghost, shows how far
// ahead or behind the player is at each checkpoint and at the finish, and
// plays a ghost file on its own as a replay (--replay). It only reads the
// run: the skater, the score and every pinned figure stay as they are.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/GhostFile.h"

namespace game {

class SkaterControl;

// What the command line asked of the ghosts in this process.
struct GhostRequest {
  std::string replayFile;  // --replay: watch this ghost
  std::shared_ptr<const GhostRun> replayRun;  // the level grid's WATCH: watch this one
  std::string traceFile;   // --ghost-trace: write every step's pose here
};
GhostRequest& GhostRequestOfThisRun();

class GhostControl : public engine::BehaviourOf<GhostControl> {
 public:
  // Filled in by the authored scene.
  engine::ObjectId ghostSkater;       // a quad with a material of its own
  engine::ObjectId ghostSplitText;    // "+1.3 s" at a checkpoint and at the finish
  engine::ObjectId ghostReplayText;   // the replay's title, then its outcome
  engine::ObjectId ghostTrickText;    // the replayed run's trick text
  engine::ObjectId replayHiddenHud;   // the player's HUD, hidden in a replay
  bool eligible = true;               // a career or level-select level of the game's own

  // The options screen's GHOST choice (1 on, 0 off), a key of its own in the store.
  static constexpr const char* ghostOptionKey = "VANDRO_GHOST";
  // Tuning.
  static constexpr float ghostAlpha = 0.4f;
  static constexpr int fadeSteps = 30;       // the fade at the ghost's finish
  static constexpr int splitShownSteps = 150;
  static constexpr int replayEndSteps = 150;  // the outcome stays up, then the menu
  static constexpr float kCameraHalfHeight = 20.8f;
  static constexpr float ghostTint[3] = {0.7f, 0.9f, 1.0f};

  void Start() override;
  void Update() override;

  // The ghost file of the player's own best run of a level and scheme.
  static std::string OwnGhostPath(const std::string& saveFolder, int level, int scheme);
  // The designer's ghost of a level that ships with the game.
  static std::string ShippedGhostPath(const std::string& assetRoot, int level);
  // The ghost to race: the player's own, else the designer's (logged when a file is bad).
  static std::shared_ptr<const GhostRun> FindGhost(const std::string& saveFolder, const std::string& assetRoot,
                                                   int level, int scheme);

  // State, public for the tests.
  int step = 0;            // steps of the run since the level was loaded (pauses left out)
  int ghostStep = 0;       // the ghost's clock; runs on past its last pose
  bool holdGhost = false;  // the player is getting ready at a checkpoint: the ghost waits there
  bool recording = false;
  bool replaying = false;
  std::shared_ptr<const GhostRun> race;  // null: no ghost in this level
  std::string splitText;
  int splitTimer = 0;
  bool wroteGhost = false;
  // The recorded run so far (poses 0 … step-1); shared by snapshots, which
  // write the same steps again after a restore.
  std::shared_ptr<GhostRun> track;
  // The last split in ghost steps (positive: behind); 0 when none yet.
  int lastSplitSteps = 0;

  static std::string SplitText(int steps);

 private:
  SkaterControl* Control() const;
  void Begin(SkaterControl& c);
  void Record(SkaterControl& c);
  void OnCheckpoint(SkaterControl& c, float checkpointX);
  void OnRespawn(float checkpointX);
  void OnFinish(SkaterControl& c);
  void ShowGhost(const GhostPose& pose, float alpha);
  void UpdateRace(SkaterControl& c);
  void UpdateReplay(SkaterControl& c);
  void LeaveReplay();
  void ShowSplit(int steps);
  void Trace(const GhostPose& pose, const std::string& text);
  int FindMark(float checkpointX) const;
  uint16_t TextIndex(const std::string& text);
  void SetText(engine::ObjectId label, const std::string& text);

  bool begun_ = false;
  bool resumed_ = false;  // the run started at a stored checkpoint, not at the level start
  bool skateOrOther_ = false;
  int level_ = 0, scheme_ = 0;
  int prevState_ = 0;
  size_t prevCheckpoints_ = 0;
  std::string lastText_;
  uint16_t lastTextIndex_ = 0;
  int replayEndTimer_ = 0;
  bool left_ = false;
  std::shared_ptr<std::FILE> trace_;
};

}  // namespace game
