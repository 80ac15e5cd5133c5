/*
 * Runs the ghost side of a level, one step per Update. The first Update after the level has loaded
 * calls Begin, which chooses between replaying a ghost on its own and racing one while the
 * player's run is recorded. In a race, UpdateRace compares the game state and the checkpoint count
 * with those of the step before, and from the changes calls OnRespawn, OnCheckpoint and OnFinish.
 * Two clocks are kept: step indexes the recording, and ghostStep indexes the ghost and can be held
 * or set back. Marks, which pair a checkpoint with a step, link the two runs and give the splits.
 */
#include "game/run/GhostControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/store/Files.h"
#include "engine/store/Store.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"
#include "game/state/SkaterFrames.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
float CheckpointX() { return GS::CurrentRun().checkpointXPos; }
int LevelNumber() { return GS::CurrentRun().levelNumber; }
}  // namespace

// The static outlives scene changes, so a request made in the menu is still there when the level
// starts. LeaveReplay clears the replay fields, while traceFile stays set.
GhostRequest& GhostRequestOfThisRun() {
  static GhostRequest request;
  return request;
}

// The scheme is part of the name, so automatic and manual runs each keep a best ghost of their
// own.
std::string GhostControl::OwnGhostPath(const std::string& saveFolder, int level, int scheme) {
  return saveFolder + "/ghosts/Level" + std::to_string(level) + "-" + ghost::SchemeName(scheme) + ".ghost";
}

std::string GhostControl::ShippedGhostPath(const std::string& assetRoot, int level) {
  return assetRoot + "/Ghosts/Level" + std::to_string(level) + ".ghost";
}

// Tries the player's own file first and the shipped one after it. A damaged file of the player's
// is logged and the search goes on, so it does not cost the level its ghost. Null means there is
// nothing to race. The scheme matters only for the player's own file.
std::shared_ptr<const GhostRun> GhostControl::FindGhost(const std::string& saveFolder, const std::string& assetRoot,
                                                        int level, int scheme) {
  std::string error;
  if (!saveFolder.empty()) {
    const std::string own = OwnGhostPath(saveFolder, level, scheme);
    if (std::optional<GhostRun> run = ghost::ReadFile(own, level, error))
      return std::make_shared<GhostRun>(std::move(*run));
    // A missing file is the ordinary case and stays out of the log. It is recognised by its exact
    // message, so this text has to match the one ghost::ReadFile gives.
    if (error != "cannot open the file") Log::Warning("ghost " + own + ": " + error + "; ignored");
  }
  std::vector<std::string> shipped{ShippedGhostPath(assetRoot, level)};
#ifdef VANDRO_BUILD_GHOSTS
  shipped.push_back(std::string(VANDRO_BUILD_GHOSTS) + "/Level" + std::to_string(level) + ".ghost");
#endif
  for (const std::string& path : shipped) {
    if (std::optional<GhostRun> run = ghost::ReadFile(path, level, error))
      return std::make_shared<GhostRun>(std::move(*run));
    if (error != "cannot open the file") {
      Log::Warning("ghost " + path + ": " + error + "; ignored");
      // A shipped file that exists but cannot be used ends the search, so the next folder does not
      // cover up the bad one.
      break;
    }
  }
  return nullptr;
}

std::string GhostControl::SplitText(int steps) {
  // Tenths of a second, rounded half away from zero.
  const int tenths = (std::abs(steps) * 10 + 30) / 60;
  // The minus sign needs at least one tenth, so -2 steps, which round to 0 tenths, read "+0.0 s"
  // and not "-0.0 s".
  const char* sign = steps < 0 && tenths > 0 ? "-" : "+";
  return sign + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

SkaterControl* GhostControl::Control() const { return engine().FindBehaviour<SkaterControl>(); }

// An empty text also switches the label's object off, so clearing a label is how the other methods
// hide it.
void GhostControl::SetText(ObjectId label, const std::string& text) {
  if (!world().Alive(label) || !world().Get(label).text) return;
  world().Get(label).text->text = text;
  world().Get(label).active = !text.empty();
}

void GhostControl::Start() {
  if (world().Alive(ghostSkater)) world().Get(ghostSkater).active = false;
  for (ObjectId o : {ghostSplitText, ghostReplayText, ghostTrickText}) SetText(o, "");
  // The trick text keeps its distance from the left edge of the view at any screen shape.
  if (world().Alive(ghostTrickText)) {
    const float aspect = GS::GetAspectRatio();
    Vec3& p = world().Get(ghostTrickText).localPosition;
    // The authored x is read as a distance from the left edge. Dividing by the aspect gives half
    // the view's width: with aspect 0.5 that is 41.6, so an authored 3 becomes -38.6. The result
    // overwrites the authored value, so this must run once per object.
    if (aspect > 0) p.x = -kCameraHalfHeight / aspect + p.x;
  }
  const SkaterControl* c = Control();
  resumed_ = c && c->View().run.resumingGame;
  if (!GhostRequestOfThisRun().traceFile.empty()) {
    std::FILE* f = std::fopen(GhostRequestOfThisRun().traceFile.c_str(), "w");
    // The deleter closes the file when the last owner of trace_ lets go of it. If the file cannot
    // be opened, the run goes on without a trace.
    if (f) trace_.reset(f, [](std::FILE* file) { std::fclose(file); });
    else Log::Error("ghost trace: cannot write " + GhostRequestOfThisRun().traceFile);
  }
}

// Runs once per level, as begun_ is set before anything can fail. If a replay cannot be used, it
// returns with left_ set, which Update checks straight afterwards.
void GhostControl::Begin(SkaterControl& c) {
  begun_ = true;
  level_ = LevelNumber();
  scheme_ = GS::autoMode ? GhostRun::SCHEME_AUTO : GhostRun::SCHEME_MANUAL;
  // Taking the present values as the previous ones stops the first UpdateRace from seeing a state
  // change that did not happen.
  prevState_ = c.View().run.currentGameState;
  prevCheckpoints_ = c.Level() ? c.Level()->checkPoints.size() : 0;
  GhostRequest& request = GhostRequestOfThisRun();
  // A run handed over in memory takes precedence over a file name.
  if (request.replayRun || !request.replayFile.empty()) {
    std::string error;
    std::optional<GhostRun> run;
    if (request.replayRun) run = *request.replayRun;
    else run = ghost::ReadFile(request.replayFile, 0, error);
    // Both sources pass through this check, because a ghost of another level would ride through
    // scenery that is not there.
    if (run && run->level != level_) error = "a ghost of level " + std::to_string(run->level) + ", not of this one";
    if (!run || !error.empty()) {
      Log::Error("replay " + (request.replayFile.empty() ? "of the level grid" : request.replayFile) + ": " + error);
      LeaveReplay();
      return;
    }
    race = std::make_shared<GhostRun>(std::move(*run));
    replaying = true;
    c.enabled = false;  // the skater stands aside; the ghost is the run
    world().Get(c.View().scene.theSkater).active = false;
    if (world().Alive(replayHiddenHud)) world().Get(replayHiddenHud).active = false;
    SetText(ghostReplayText, "REPLAY: LEVEL " + std::to_string(race->level));
  } else {
    skateOrOther_ = !eligible || GS::gameOfSkateMode;
    if (skateOrOther_) return;
    const std::string saveFolder = store().filePath().empty() ? "" : FolderOf(store().filePath());
    // The option counts as on until a value is stored. It governs only the race: with it off, the
    // run is still recorded.
    if (store().GetInt(ghostOptionKey, 1) != 0) race = FindGhost(saveFolder, resources().root(), level_, scheme_);
    // A run resumed at a checkpoint lacks its opening part, so it is not recorded as a ghost of
    // the level.
    recording = !resumed_;
    if (recording) {
      track = std::make_shared<GhostRun>();
      track->level = level_;
      track->scheme = scheme_;
      // Resized rather than reserved, because Record writes by index. The size is therefore not
      // the length of the run; OnFinish cuts the copy it saves to the steps ridden.
      track->poses.resize(ghost::kMaxSteps);  // once per run: no allocation while riding
      track->texts.reserve(64);
      track->marks.reserve(16);
    }
    // Sets the ghost off from the stored checkpoint too, instead of from the level start.
    if (resumed_) OnRespawn(CheckpointX());
  }
  if (world().Alive(ghostSkater) && world().Alive(c.View().scene.theSkater) && world().Get(ghostSkater).renderer &&
      world().Get(c.View().scene.theSkater).renderer) {
    // The ghost wears the same sheet as the player's skater, but on its own material, so tinting
    // it leaves the skater's colours alone.
    const Material& sheet = world().GetMaterial(world().Get(c.View().scene.theSkater).renderer->material);
    world().GetMaterial(world().Get(ghostSkater).renderer->material).mainTexture = sheet.mainTexture;
  }
}

// Gives the step at which the ghost passed the checkpoint, or -1 if it has no such mark. Both
// sides are quantised the same way, so the comparison is between whole numbers and not between
// floats.
int GhostControl::FindMark(float checkpointX) const {
  if (!race) return -1;
  const int32_t q = ghost::QuantisePosition(checkpointX);
  for (const GhostMark& m : race->marks)
    if (m.x == q) return static_cast<int>(m.step);
  return -1;
}

uint16_t GhostControl::TextIndex(const std::string& text) {
  // The trick label usually keeps its words for many steps, and this shortcut spares the search
  // through the table.
  if (text == lastText_) return lastTextIndex_;
  lastText_ = text;
  auto& texts = track->texts;
  auto it = std::find(texts.begin(), texts.end(), text);
  if (it != texts.end()) return lastTextIndex_ = static_cast<uint16_t>(it - texts.begin());
  // A text that is too long, or that finds the table full, is recorded as index 0. That answer is
  // remembered as well, so the following steps with the same text take the shortcut.
  if (texts.size() >= ghost::kMaxTexts || text.size() > ghost::kMaxTextBytes) return lastTextIndex_ = 0;
  texts.push_back(text);
  return lastTextIndex_ = static_cast<uint16_t>(texts.size() - 1);
}

// Writes step, x, y, angle, cell and text on one line, with positions and angle in their quantised
// units. Line breaks in the text are escaped so that a step never spreads over two lines.
void GhostControl::Trace(const GhostPose& p, const std::string& text) {
  if (!trace_) return;
  std::string shown;
  for (char ch : text) shown += ch == '\n' ? std::string("\\n") : std::string(1, ch);
  std::fprintf(trace_.get(), "%d %d %d %d %d %s\n", step, p.x, p.y, p.angle, p.cell, shown.c_str());
}

void GhostControl::Record(SkaterControl& c) {
  if (!recording) return;
  // A run that outgrows the buffer stops recording for good, which also makes OnFinish save
  // nothing. The race against the ghost goes on.
  if (step >= static_cast<int>(ghost::kMaxSteps)) {
    recording = false;
    Log::Info("ghost: the run is longer than " + std::to_string(ghost::kMaxSteps) + " steps; it leaves no ghost");
    return;
  }
  const SceneObject& s = world().Get(c.View().scene.theSkater);
  const Vec3 p = world().Position(c.View().scene.theSkater);
  // Indexing by step, rather than appending, lets a restored snapshot write the same steps over
  // the old ones.
  GhostPose& pose = track->poses[static_cast<size_t>(step)];
  pose.x = ghost::QuantisePosition(p.x);
  pose.y = ghost::QuantisePosition(p.y);
  pose.angle = ghost::QuantiseAngle(s.localRotation.EulerAngles().z);
  pose.cell = static_cast<int16_t>(std::clamp(c.View().tricks.shownFrame, 0, ghost::kSheetCells - 1));
  // The label's own text, by reference: reading it costs no copy per step.
  static const std::string kNoText;
  const SceneObject* label = world().TryGet(c.View().scene.GUI_tricks3DText);
  pose.text = TextIndex(label && label->text ? label->text->text : kNoText);
  Trace(pose, track->texts[pose.text]);
}

// A positive split means the player is behind and is drawn reddish; zero or less is drawn
// greenish. At 60 steps a second the 150 steps of the timer last 2.5 seconds.
void GhostControl::ShowSplit(int steps) {
  lastSplitSteps = steps;
  splitText = SplitText(steps);
  splitTimer = splitShownSteps;
  SetText(ghostSplitText, splitText);
  if (world().Alive(ghostSplitText) && world().Get(ghostSplitText).text)
    world().Get(ghostSplitText).text->color = steps > 0 ? Color{1, 0.45f, 0.4f, 1} : Color{0.5f, 1, 0.55f, 1};
}

void GhostControl::OnCheckpoint(SkaterControl&, float checkpointX) {
  if (recording) {
    // Marks stay in step order: a checkpoint met again after a restored snapshot replaces the later ones.
    auto& marks = track->marks;
    while (!marks.empty() && marks.back().step >= static_cast<uint32_t>(step)) marks.pop_back();
    if (marks.size() < ghost::kMaxMarks)
      marks.push_back({ghost::QuantisePosition(checkpointX), static_cast<uint32_t>(step)});
  }
  const int mark = FindMark(checkpointX);
  // Measured on the ghost's clock, which respawns set back, and not on step. If the ghost passed
  // here at step 522 and its clock now reads 600, the split is 78 steps, or "+1.3 s".
  if (mark >= 0) ShowSplit(ghostStep - mark);
}

void GhostControl::OnRespawn(float checkpointX) {
  if (!race) return;
  const int mark = FindMark(checkpointX);
  // With no mark for this checkpoint the ghost starts over from its first pose. holdGhost then
  // stops its clock until the player leaves the ready state.
  ghostStep = std::max(mark, 0);
  holdGhost = true;
}

void GhostControl::OnFinish(SkaterControl&) {
  // The ghost's finish is its last pose. Against 1061 poses, a clock of 1000 gives 1000 - 1060 =
  // -60 steps, or "-1.0 s".
  if (race && race->poses.size() > 0) ShowSplit(ghostStep - static_cast<int>(race->poses.size() - 1));
  if (!recording) return;
  recording = false;
  const bool ls = GS::levelSelectMode;
  track->score = GS::lastLevelOnlyScore + (ls ? GS::levelSelectLastTokenBonus : GS::lastTokenBonus);
  track->tokens = std::clamp(ls ? GS::levelSelectLastTokenCount : GS::lastTokenCount, 0, 5);
  if (store().filePath().empty()) return;  // a run with no save folder keeps nothing
  const std::string path = OwnGhostPath(FolderOf(store().filePath()), level_, scheme_);
  std::string error;
  // Only a higher score replaces the stored ghost, so a tie keeps the older one. A file that is
  // absent or unreadable does not stand in the way.
  if (std::optional<GhostRun> best = ghost::ReadFile(path, level_, error); best && best->score >= track->score) return;
  // A trimmed copy is saved and the track keeps its full size, since snapshots share it and may
  // write to it again.
  GhostRun run;
  run.level = track->level;
  run.scheme = track->scheme;
  run.score = track->score;
  run.tokens = track->tokens;
  run.texts = track->texts;
  run.marks = track->marks;
  // The + 1 takes in the finishing pose: UpdateRace calls Record before OnFinish, and step has not
  // moved on yet.
  run.poses.assign(track->poses.begin(), track->poses.begin() + step + 1);
  if (!ghost::WriteFile(path, run, error)) {
    Log::Error("ghost: " + error + "; the run goes on without it");
    return;
  }
  wroteGhost = true;
  Store::RunAfterSaveHook();
  Log::Info("ghost: the best run of level " + std::to_string(level_) + " (" + ghost::SchemeName(scheme_) +
            ", score " + std::to_string(run.score) + ") kept in " + path);
}

void GhostControl::ShowGhost(const GhostPose& pose, float alpha) {
  if (!world().Alive(ghostSkater) || !world().Get(ghostSkater).renderer) return;
  SceneObject& g = world().Get(ghostSkater);
  g.active = alpha > 0;
  if (!g.active) return;
  const SkaterControl* c = Control();
  // The small offset in depth keeps the ghost and the skater from lying in the same plane when
  // they overlap.
  const float z =
      c && world().Alive(c->View().scene.theSkater) ? world().Position(c->View().scene.theSkater).z + 0.05f : 0;
  world().SetPosition(ghostSkater, {ghost::PositionOf(pose.x), ghost::PositionOf(pose.y), z});
  g.localRotation = Quat::Euler(0, 0, static_cast<float>(pose.angle) / ghost::kAngleUnit);
  Material& m = world().GetMaterial(g.renderer->material);
  static_assert(ghost::kSheetCells == kSkaterFrameCount, "a ghost's cell is a frame of the sheets");
  ShowSkaterFrame(m, pose.cell);
  // Premultiplied: the tint's colour carries its alpha. A replay shows the run as it looked.
  if (replaying) m.color = Color::White();
  else m.color = {ghostTint[0] * alpha, ghostTint[1] * alpha, ghostTint[2] * alpha, alpha};
}

// The order matters: a respawn is handled before the ghost is drawn, and the finishing step is
// recorded before OnFinish saves the run.
void GhostControl::UpdateRace(SkaterControl& c) {
  const int state = c.View().run.currentGameState;
  // Respawned at a checkpoint (or the level start): the ghost goes back to where it passed it.
  if (state == SkaterControl::GAME_STATE_READY && prevState_ != SkaterControl::GAME_STATE_READY)
    OnRespawn(CheckpointX());
  // The ghost's clock restarts with the player's, from the next Update on.
  if (holdGhost && state != SkaterControl::GAME_STATE_READY) holdGhost = false;
  if (LevelSetup* level = c.Level()) {
    // A passed checkpoint is noticed by the level's list getting shorter; its position is then
    // read from the current run.
    if (level->checkPoints.size() < prevCheckpoints_) OnCheckpoint(c, CheckpointX());
    prevCheckpoints_ = level->checkPoints.size();
  }
  // Records each step up to and including the one that finishes the level, and none after it.
  if (state != SkaterControl::GAME_STATE_LEVEL_FINISHED || prevState_ != state) Record(c);
  if (state == SkaterControl::GAME_STATE_LEVEL_FINISHED && prevState_ != state) OnFinish(c);
  prevState_ = state;

  if (race) {
    const int n = static_cast<int>(race->poses.size());
    const int shown = std::min(ghostStep, n - 1);
    // Past its last pose the ghost stays where it is and fades over 30 steps. With 1000 poses and
    // a clock of 1014, the fade is 1 - 15 / 30 = 0.5, so the alpha is 0.2.
    const float fade = ghostStep < n ? 1.f : 1.f - static_cast<float>(ghostStep - n + 1) / fadeSteps;
    ShowGhost(race->poses[static_cast<size_t>(shown)], ghostAlpha * std::max(fade, 0.f));
  }
  if (splitTimer > 0 && --splitTimer == 0) SetText(ghostSplitText, "");
}

void GhostControl::UpdateReplay(SkaterControl& c) {
  if (left_) return;
  bool leave = input().GetKeyDown(Key::Escape);
  for (const Touch& t : input().touches()) leave = leave || t.phase == TouchPhase::Began;
  const int n = static_cast<int>(race->poses.size());
  // Goes through three stages on ghostStep: the poses, one step that puts up the outcome, and a
  // count of replayEndSteps before leaving. Escape or a new touch leaves at any stage.
  if (ghostStep < n) {
    const GhostPose& pose = race->poses[static_cast<size_t>(ghostStep)];
    ShowGhost(pose, 1);
    SetText(ghostTrickText, race->texts[pose.text]);
    // Uses the same form and step numbers as Record, so the trace of a replay can be compared with
    // that of the run itself.
    Trace(pose, race->texts[pose.text]);
    c.FrameCameraOn(ghost::PositionOf(pose.x), ghost::PositionOf(pose.y));
  } else if (ghostStep == n) {
    SetText(ghostTrickText, "");
    SetText(ghostReplayText, "LEVEL " + std::to_string(race->level) + " DONE\nSCORE: " + std::to_string(race->score) +
                                 "\nTOKENS: " + std::to_string(race->tokens) + "/5");
  } else if (++replayEndTimer_ >= replayEndSteps) {
    leave = true;
  }
  if (leave) {
    engine().RaiseEvent("finish");
    LeaveReplay();
  }
}

// Setting left_ makes later calls of Update return early, so the menu is requested only once. A
// negative scene index becomes 0, the first scene.
void GhostControl::LeaveReplay() {
  // The request is done with: the next level from the menu is a run again.
  GhostRequestOfThisRun().replayFile.clear();
  GhostRequestOfThisRun().replayRun.reset();
  left_ = true;
  engine().LoadScene(std::max(0, engine().SceneIndex("SceneMenu")));
}

void GhostControl::Update() {
  SkaterControl* c = Control();
  if (!c || c->View().run.levelBroken || left_) return;
  // The first step does not advance ghostStep, so both clocks start at 0 and pose 0 is neither
  // skipped in a replay nor missed in a race.
  if (!begun_) {
    if (c->View().run.firstRun) return;  // the level is not loaded yet
    Begin(*c);
    if (left_) return;
    if (replaying) {
      UpdateReplay(*c);
      ++step;
      return;
    }
  } else {
    if (replaying) {
      ++ghostStep;
      UpdateReplay(*c);
      ++step;
      return;
    }
    // Returning before either clock moves keeps a pause out of the recording and out of the
    // splits.
    if (skateOrOther_ || c->View().run.showMenu) return;  // a paused run is no time at all
    if (!holdGhost) ++ghostStep;
  }
  if (skateOrOther_) return;
  UpdateRace(*c);
  // Advances after UpdateRace, so Record and the marks of one step use the same index.
  ++step;
}

}  // namespace game
