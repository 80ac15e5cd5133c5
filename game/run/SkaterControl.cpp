/*
 * Runs one skating level: Start dresses the scene, and from then on Update drives each frame
 * through StepFrame. StepFrame first lets an error message, a menu, a failed level load or a
 * waiting game state take the frame; what is left goes through controls, movement, tile lookup,
 * collision, rotation, animation, the finish test and the camera, in that order. The level itself
 * is loaded by the first StepFrame that gets past the menu and pause tests, not by Start, and its
 * tile sizes are copied only then. The steps talk through shared state such as motion_, run_ and
 * camera_, which makes their order matter.
 */
#include "game/run/SkaterControl.h"

#include <cmath>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TimeWindow.h"
#include "game/services/AdsManager.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"
#include "game/state/Locations.h"
#include "game/world/LevelFile.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

SkaterControl::SkaterControl() { BuildTrickDescriptions(); }

// The copied currTile and prevTile still point into the source's tile table. Same is given the old
// pointer and the old table and yields the pointer for the copy's own table; without this the copy
// would lean on tiles that may go away with the source.
std::unique_ptr<Behaviour> SkaterControl::Clone() const {
  auto copy = std::make_unique<SkaterControl>(*this);
  copy->motion_.currTile = copy->tileLookup_.tileMappings.Same(motion_.currTile, tileLookup_.tileMappings);
  copy->motion_.prevTile = copy->tileLookup_.tileMappings.Same(motion_.prevTile, tileLookup_.tileMappings);
  return copy;
}

LevelSetup* SkaterControl::Level() const { return engine().GetBehaviour<LevelSetup>(scene_.levelSetupScript); }

const LevelMap& SkaterControl::LookupMap() const {
  static const LevelMap kNoMap;
  const LevelSetup* level = Level();
  return level ? level->levelMap : kNoMap;
}

Vec3 SkaterControl::SkaterPosition() const { return world().Position(scene_.theSkater); }
void SkaterControl::SetSkaterPosition(Vec3 p) { world().SetPosition(scene_.theSkater, p); }
float SkaterControl::Aspect() const { return GS::GetAspectRatio(); }

// --- tile lookups ---

Vec2 SkaterControl::GetCurrentTileIndex() { return tileLookup_.GetCurrentTileIndex(*this); }
Tile* SkaterControl::FindCurrentTile() { return tileLookup_.FindCurrentTile(*this); }
Tile* SkaterControl::GetTileAtIndex(int x, int y, bool checkSlams) {
  return tileLookup_.GetTileAtIndex(*this, x, y, checkSlams);
}
Vec2 SkaterControl::GetTilePositionFromXY(float xp, float yp) { return tileLookup_.GetTilePositionFromXY(xp, yp); }
bool SkaterControl::IsInRangeOfGrindableTile() { return tileLookup_.IsInRangeOfGrindableTile(*this); }

namespace {
// A level text from disk (--map) in place of the level asset.
bool LoadMapFile(LevelSetup& level, const std::string& file, int location) {
  std::string error;
  std::optional<LevelMap> map = ReadLevelFile(file, error);
  if (!map) {
    Log::Error(error);
    return false;
  }
  if (GS::levelSelectMode) GS::InitialiseLevelSelectLevel();
  else if (!GS::gameOfSkateMode) GS::InitialiseLevel();
  int& modeLocation = GS::gameOfSkateMode ? GS::skateLocationNumber : GS::CurrentRun().locationNumber;
  if (location >= 1 && location <= kLocationCount) {
    modeLocation = location;
    GS::CurrentRun().locationText = LocationName(location);
  }
  level.SetLocationPictures(modeLocation);
  level.tileWidth = GS::tileWidth;
  level.tileHeight = GS::tileHeight;
  level.PlaceLevel(std::move(*map), file);
  return true;
}
}  // namespace

// --- scene start ---

void SkaterControl::Start() {
  GS::firstLoadApp = false;
  HideLoadingScreen();
  GS::SetTransformRelativeToCorner(GS::GUICorner::CORNER_BOTTOM_RIGHT, 3.5f, 3.5f, scene_.loadingIcon,
                                   scene_.mainCamera);

  // The skater's sheet.
  if (scene_.skaterFrames) {
    std::string sheet = GS::gameOfSkateMode
                            ? std::string("SkaterFrames/SkaterFrames_0_HD")
                            : "SkaterFrames/SkaterFrames_" + std::to_string(GS::currentSkaterNumber) + "_HD";
    world().GetMaterial(scene_.skaterFrames).mainTexture = resources().LoadTexture(sheet);
  }
  if (world().Alive(scene_.inGameGuiParent)) hud_.inGameGuiParentStart = world().Position(scene_.inGameGuiParent);

  GS::lastPlayGotScoreAchievement = false;
  GS::lastPlayGotLivesAchievement = false;
  GS::lastPlayGotTokensAchievement = false;
  HideIngameMenu();

  if (GS::levelSelectMode) GS::LoadLevelSelectUserData();
  else GS::LoadUserData();

  // autoMode has to be settled here, because maximumSpeed is chosen from it near the end of Start.
  // In the ordinary mode neither branch runs and it keeps the value it has.
  if (GS::gameOfSkateMode) {
    GS::autoMode = GS::gameOfSkateAutoMode;
    if (scene_.skaterFrames)
      world().GetMaterial(scene_.skaterFrames).color =
          GS::isBlueSkater ? Color{0.4f, 0.8f, 1.9f, 1} : Color{1.9f, 0.5f, 0.4f, 1};
    HideGUIPart(scene_.GUI_lives3DText);
    ShowGUIPart(scene_.GUI_score3DText);
    HideGUIPart(scene_.GUI_tokens3DText);
  } else if (GS::levelSelectMode) {
    GS::autoMode = GS::levelSelectAutoMode;
  }

  SetAllSoundVolumes();
  HideGUIPart(scene_.loadingIcon);
  HideGUIPart(hud_.GUI_buttonPushDownTransform);
  motion_.skaterCorners = {};
  SetLabelText(scene_.GUI_tokens3DText, std::to_string(LevelTokens()) + "/5");

  ResetSkaterPosition();
  ResumeAtStoredCheckpoint();

  // Texts, trick names, the air sound's pitch, the development keys.
  const Color hudText{0.1f, 0.1f, 0.2f, 1};
  SetLabelColor(scene_.GUI_lives3DText, hudText);
  SetLabelColor(scene_.GUI_score3DText, hudText);
  SetLabelColor(scene_.GUI_tokens3DText, hudText);
  SetLabelColor(scene_.GUI_tricks3DText, guiTextColor);
  SetLabelText(scene_.GUI_tricks3DText, "");
  SetLabelColor(scene_.GUI_levelInfo, Color::White());
  SetLabelColor(scene_.GUI_levelInfoShadow, Color::Black());
  UpdateCurrentScore();
  BuildTrickDescriptions();
  audio().SetPitch(scene_.soundAir, 1.8f);

  motion_.moveVector = {0, 0, 0};
  // The zero point for the background's drift: UpdateMidgroundLayerPosition measures camera travel
  // from here, so it must be taken before the first frame moves the camera.
  camera_.cameraStartPos = world().Alive(scene_.mainCamera) ? world().Position(scene_.mainCamera) : Vec3{};
  tileLookup_.tileMappings.FillTileMappings();

  SetStandingPose();
  CreateGeneratedSprites();
  ShowControlsOfScheme();
  motion_.maximumSpeed = GS::autoMode ? maximumSpeed_AUTO : maximumSpeed_MANUAL;
  RefreshLives();

  // Visits and play counts.
  if (const std::string* visit = MetaGameHelper::VisitAchievement(GS::CheckHasVisitedArea(GS::numberOfLevelsUnlocked)))
    MetaGameHelper::RegisterAchievement(*visit);
  GS::GamesPlayed = GS::GamesPlayed + 1;
  int played = GS::GamesPlayed;
  // Only the highest tier reached is registered, as the tests run from the top: 60 games register
  // Play50 and not Play25 or Play10 again.
  if (played > 100) MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_Play100);
  else if (played > 49) MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_Play50);
  else if (played > 24) MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_Play25);
  else if (played >= 10) MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_Play10);
  GS::usedVideoContinue = false;
}

// --- every frame ---

void SkaterControl::Update() {
  StepFrame();
  KeepSkaterDepth();
}

void SkaterControl::KeepSkaterDepth() {
  if (!world().Alive(scene_.theSkater)) return;
  Vec3 p = SkaterPosition();
  // The depth found on the first call is kept as the front depth, because z is changed later and
  // could not be read back from the skater.
  if (!motion_.skaterFrontZKnown) {
    motion_.skaterFrontZ = p.z;
    motion_.skaterFrontZKnown = true;
  }
  const LevelMap& map = LookupMap();
  const Vec2 foot = GetCurrentTileIndex();
  // map.at is only asked for a cell inside the map; beyond the edges the skater counts as not
  // fallen and stays in front.
  const bool onMap = foot.x >= 0 && foot.y >= 0 && foot.x < static_cast<float>(map.columns()) &&
                     foot.y < static_cast<float>(map.rows());
  const bool fallen = onMap && IsHazard(map.at(static_cast<int>(foot.y), static_cast<int>(foot.x)));
  // The map mesh lies at z = 0 and the camera looks along +z.
  constexpr float kBehindMapZ = 0.5f;
  const float z = fallen ? kBehindMapZ : motion_.skaterFrontZ;
  if (p.z != z) SetSkaterPosition({p.x, p.y, z});
}

void SkaterControl::StepFrame() {
  TakeFrameTime();
  if (run_.levelBroken) {
    UpdateLevelError();
    return;
  }
  // A menu is up: only the menu runs.
  if (run_.showMenu) {
    UpdateIngameMenu();
    return;
  }
  // Pause (not while an ad's card is up: its taps are its own).
  if (!AdsManager::IsShowingAd() &&
      ((input().touchCount() > 0 && CheckHit(hud_.GUI_pauseTransform)) || input().GetKeyDown(Key::Escape))) {
    ShowIngameMenu();
    return;
  }
  // On success the frame goes on: OnStartReady has set GAME_STATE_READY, so the next test spends
  // the rest of the frame on the ready wait.
  if (run_.firstRun && !LoadLevelOnFirstFrame()) return;
  if (StateTakesTheFrame()) return;

  // The start push-off.
  if (!run_.gameStarted) {
    // Reached only when no state has taken the frame, so the push-off comes after the ready wait,
    // and gameStarted keeps it from repeating.
    DoTrick(TRICK_PUSH_OFF);
    run_.gameStarted = true;
  }

  // The physics runs without the visual slope lift.
  Vec3 s = SkaterPosition();
  // Takes off the lift that the end of this method puts on for drawing. Tile lookup and collision
  // would otherwise see the drawn position instead of the physical one.
  SetSkaterPosition({s.x, s.y - motion_.skaterSlopeYOffset, s.z});
  UpdateControls();
  UpdateMovement();
  if (LeftTheMap()) return;
  motion_.currTile = FindCurrentTile();
  PickUpTokensUnderCorners();

  // Collision and rotation.
  if (motion_.currTile) {
    TestCollision(motion_.currTile);
    UpdateRotation(motion_.currTile);
  } else {
    if (motion_.currentMoveType == MOVE_ROLLING || motion_.currentMoveType == MOVE_GRINDING) OnFallStart();
    UpdateRotation(0, 0);
  }
  if (motion_.currentMoveType == MOVE_SLAMMING) UpdateSlam();

  UpdateSkaterFrames();
  UpdateTrickDisplay();
  UpdateOlliePrompt();
  if (ReachedTheFinishArea()) return;
  // Checkpoints and the camera; while slamming the camera stands still.
  if (motion_.currentMoveType != MOVE_SLAMMING) {
    CheckReachedCheckpoint();
    FollowTheSkater();
  }

  // The slope lift goes back on for the drawing.
  s = SkaterPosition();
  SetSkaterPosition({s.x, s.y + motion_.skaterSlopeYOffset, s.z});
  // Keep the state's loop sound going.
  if (GS::soundEnabled && run_.currentGameState != GAME_STATE_LEVEL_FINISHED) CheckForSoundDropouts();
  motion_.prevTile = motion_.currTile;
}

void SkaterControl::TakeFrameTime() {
  // Motion never moves more than a 25-frames-a-second frame would.
  const double frameTime = time().deltaTime;
  // Only the step is capped: after a hitch of 0.1 s currentDelta is 0.04, so the skater falls
  // behind a little instead of leaping ahead, while timeSinceCarHorn gets the full 0.1.
  run_.currentDelta = static_cast<float>(frameTime);
  run_.timeSinceCarHorn += static_cast<float>(frameTime);
  if (frameTime > 0.04) run_.currentDelta = 0.04f;
}

bool SkaterControl::LoadLevelOnFirstFrame() {
  LevelSetup* level = Level();
  bool loaded = level && (scene_.mapFile.empty() ? level->LoadMap()
                                                 : LoadMapFile(*level, scene_.mapFile, scene_.mapLocation));
  // Cleared whatever the result, so a level that fails is not loaded again each frame; levelBroken
  // then keeps StepFrame on the error message.
  run_.firstRun = false;
  if (!loaded) {
    run_.levelBroken = true;
    SetGuiLevelInfoText("THIS LEVEL CANNOT BE PLAYED\nTAP TO GO BACK");
    ShowGUIPart(scene_.GUI_levelInfo);
    ShowGUIPart(scene_.GUI_levelInfoShadow);
    return false;
  }
  // Both copies have to be set before the camera calls below, since UpdateMidgroundLayerPosition
  // divides by motion_.tileWidth.
  motion_.tileWidth = tileLookup_.tileWidth = level->tileWidth;
  motion_.tileHeight = tileLookup_.tileHeight = level->tileHeight;
  Vec3 s = SkaterPosition();
  MoveCameraToPosition(s.x + mainCameraOffsetX, s.y + mainCameraOffsetY, world().Position(scene_.mainCamera).z);
  UpdateMidgroundLayerPosition();
  if (run_.resumingGame) {
    if (KeepStoredCheckpointIfOnTheLevel()) DeleteAllPriorCheckpointsInclusive();
    run_.resumingGame = false;
  }
  OnStartReady();
  return true;
}

// True means the frame is used up and StepFrame stops. Game over does its work and still answers
// false, so the physics runs on.
bool SkaterControl::StateTakesTheFrame() {
  if (run_.currentGameState == GAME_STATE_LEVEL_FINISHED) {
    UpdateFinish();
    return true;
  }
  if (run_.currentGameState == GAME_STATE_READY) {
    UpdateReady();
    return true;
  }
  if (run_.currentGameState == GAME_STATE_GAME_OVER) UpdateGameOver();  // the skater keeps moving behind it
  return false;
}

// True only when the level ends. A fall below the last row starts the slam and answers false, so
// the same frame carries on; the test for MOVE_SLAMMING keeps it from starting again while a slam
// is under way.
bool SkaterControl::LeftTheMap() {
  const Vec2 foot = GetCurrentTileIndex();
  const LevelMap& map = LookupMap();
  // Leaving the map on the right finishes the level.
  if (foot.x >= static_cast<float>(map.columns()) && motion_.currentMoveType != MOVE_SLAMMING) {
    if (GS::gameOfSkateMode) OnReachedGameOfSkateFinish();
    else OnReachedFinish();
    return true;
  }
  // Below the last row there is nothing to land on: a fall out of the map
  // is a slam, so the run goes on through the usual respawn.
  if (foot.y >= static_cast<float>(map.rows()) && motion_.currentMoveType != MOVE_SLAMMING) OnSlamStart();
  return false;
}

void SkaterControl::PickUpTokensUnderCorners() {
  const LevelMap& map = LookupMap();
  Vec3 p = SkaterPosition();
  const float sw = GS::skaterWidth, sh = GS::skaterHeight, tw = motion_.tileWidth, th = motion_.tileHeight;
  // Truncates to a whole cell. World y runs downwards as negative numbers, so rows are negated:
  // with y = -5, height 2 and tile height 2 the top corner gives -4 / 2, row 2, and the bottom one
  // -6 / 2, row 3.
  auto cell = [](float v) { return static_cast<float>(static_cast<int>(v)); };
  motion_.skaterCorners[0] = {cell((p.x - sw / 2) / tw), -cell((p.y + sh / 2) / th)};
  motion_.skaterCorners[1] = {cell((p.x + sw / 2) / tw), -cell((p.y + sh / 2) / th)};
  motion_.skaterCorners[2] = {cell((p.x + sw / 2) / tw), -cell((p.y - sh / 2) / th)};
  motion_.skaterCorners[3] = {cell((p.x - sw / 2) / tw), -cell((p.y - sh / 2) / th)};
  for (const Vec2& c : motion_.skaterCorners) {
    int col = static_cast<int>(c.x), row = static_cast<int>(c.y);
    // Contains takes column then row, while at takes row then column; swapping them would read the
    // wrong cell.
    if (!map.Contains(col, row) || motion_.currentMoveType == MOVE_SLAMMING) continue;
    int code = map.at(row, col);
    if (IsTokenCell(code)) TriggerTokenHit(col, row);
  }
}

bool SkaterControl::ReachedTheFinishArea() {
  // The level ends on the first rolling frame in the finish area.
  if (motion_.currentMoveType == MOVE_SLAMMING || !CheckReachedFinish()) return false;
  // Done once, on entry: the camera may travel 2 more units to the right and MoveCameraToPosition
  // holds it there. Taking the limit anew each frame would let it creep along with the camera.
  if (!camera_.stopCamForFinish) {
    camera_.stopCamForFinish = true;
    camera_.finishCamXRightMax = world().Position(scene_.mainCamera).x + 2;
  }
  // A skater who is not rolling yet passes through here with false, and the rest of the frame runs
  // as usual.
  if (run_.currentGameState != GAME_STATE_LEVEL_FINISHED && motion_.currentMoveType == MOVE_ROLLING) {
    if (GS::gameOfSkateMode) OnReachedGameOfSkateFinish();
    else OnReachedFinish();
    return true;
  }
  return false;
}

void SkaterControl::FollowTheSkater() {
  Vec3 p = SkaterPosition();
  MoveCameraToPosition(p.x + mainCameraOffsetX, p.y + mainCameraOffsetY, world().Position(scene_.mainCamera).z);
  // Read back rather than computed, because MoveCameraToPosition may have clamped the position;
  // the in-game GUI has to follow the camera as it really stands.
  Vec3 cam = world().Position(scene_.mainCamera);
  if (world().Alive(scene_.inGameGuiParent))
    world().SetPosition(scene_.inGameGuiParent, {cam.x, cam.y, world().Position(scene_.inGameGuiParent).z});
  UpdateMidgroundLayerPosition();
}

// --- game states ---

void SkaterControl::OnStartReady() {
  run_.currentGameState = GAME_STATE_READY;
  std::string text;
  if (GS::gameOfSkateMode)
    text = "ROUND: " + std::to_string(GS::skateLevelNumber) + "\n" +
           (GS::isBlueSkater ? GS::skatePlayer1Name : GS::skatePlayer2Name);
  else
    text = GS::CurrentRun().locationText + "\n LEVEL:" + std::to_string(GS::CurrentRun().levelNumber);
  SetGuiLevelInfoText(text);
  ShowGUIPart(scene_.GUI_levelInfo);
  ShowGUIPart(scene_.GUI_levelInfoShadow);
  run_.readyTimer = 0;
}

void SkaterControl::UpdateReady() {
  run_.readyTimer += static_cast<double>(run_.currentDelta);
  // The frame that ends the wait is still spent here, so skating starts with the next one.
  if (TimeExceeded(run_.readyTimer, readyDelay)) {
    run_.readyTimer = 0;
    run_.currentGameState = GAME_STATE_PLAYING;
    HideGUIPart(scene_.GUI_levelInfo);
    HideGUIPart(scene_.GUI_levelInfoShadow);
  }
}

void SkaterControl::UpdateFinish() {
  // The victory animation plays out first and only then does finishTimer begin, so the stay is the
  // animation plus finishDelay.
  if (tricks_.currentFrame < static_cast<int>(FramesOf(TRICK_VICTORY).size())) {
    UpdateSkaterFrames();
    return;
  }
  run_.finishTimer += static_cast<double>(run_.currentDelta);
  if (TimeExceeded(run_.finishTimer, finishDelay)) {
    run_.finishTimer = 0;
    MoveNextLevel();
  }
}

void SkaterControl::UpdateGameOver() {
  if (menus_.currentMenuMode == MENU_CONTINUE_INGAME) return;
  run_.gameOverTimer += static_cast<double>(run_.currentDelta);
  if (TimeExceeded(run_.gameOverTimer, gameOverDelay)) ShowContinueMenu();
}

void SkaterControl::UpdateLevelError() {
  // A broken level: the message stays until a tap or 3 s, then the menu.
  run_.levelErrorTimer += static_cast<float>(time().unscaledDeltaTime);
  bool tapped = input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches()) tapped = tapped || t.phase == TouchPhase::Began;
  // finished makes sure the scene is asked for once, even if taps keep coming.
  if ((tapped || run_.levelErrorTimer > 3) && !run_.finished) {
    run_.finished = true;
    // Falls back to scene 0 where no scene is called SceneMenu.
    engine().LoadScene(engine().SceneIndex("SceneMenu") >= 0 ? engine().SceneIndex("SceneMenu") : 0);
  }
}

// --- camera ---

void SkaterControl::FrameCameraOn(float skaterX, float skaterY) {
  if (!world().Alive(scene_.mainCamera)) return;
  MoveCameraToPosition(skaterX + mainCameraOffsetX, skaterY + mainCameraOffsetY,
                       world().Position(scene_.mainCamera).z);
  UpdateMidgroundLayerPosition();
}

void SkaterControl::MoveCameraToPosition(float x, float y, float z) {
  if (!world().Alive(scene_.mainCamera)) return;
  Vec3 p{x, y, z};
  if (GS::IsIphoneXAspect() && p.x < 40) p.x = 40;
  // The finish limit comes last and so wins where both limits apply.
  if (camera_.stopCamForFinish && p.x > camera_.finishCamXRightMax) p.x = camera_.finishCamXRightMax;
  world().SetPosition(scene_.mainCamera, p);
}

void SkaterControl::UpdateMidgroundLayerPosition() {
  if (!world().Alive(scene_.mainCamera) || !world().Alive(scene_.midgroundLayer)) return;
  Vec3 cam = world().Position(scene_.mainCamera);
  const float tw = motion_.tileWidth;
  // Camera travel as a fraction: 0 at cameraStartPos, 1 after maxTilesWide tiles. At 0.5 the
  // layer's x offset lies halfway between midLayerStartX and midLayerEndX, before the bounds are
  // applied.
  float fx = (cam.x - camera_.cameraStartPos.x) / (tw * maxTilesWide);
  float fy = (cam.y - camera_.cameraStartPos.y) / (tw * maxTilesHigh);
  camera_.mainCamFractionX = fx;
  camera_.mainCamFractionY = -fy;
  camera_.newLayerXPos = midLayerStartX + (midLayerEndX - midLayerStartX) * fx;
  // fy is negative when the camera is below its start, so subtracting moves the offset from start
  // towards end as the camera descends.
  camera_.newLayerYPos = midLayerStartY - (midLayerEndY - midLayerStartY) * fy;
  // The y bounds run the other way from the x bounds: here the lower bound is the largest value
  // allowed and the upper one the smallest.
  if (camera_.newLayerYPos > midLayerYLowerBounds) camera_.newLayerYPos = midLayerYLowerBounds;
  else if (camera_.newLayerYPos < midLayerYUpperBounds) camera_.newLayerYPos = midLayerYUpperBounds;
  if (camera_.newLayerXPos < midLayerXLowerBounds) camera_.newLayerXPos = midLayerXLowerBounds;
  else if (camera_.newLayerXPos > midLayerXUpperBounds) camera_.newLayerXPos = midLayerXUpperBounds;
  // The offset is added to the camera's position, so the layer travels with the camera and only
  // the change in the offset makes it drift against the view.
  world().SetPosition(scene_.midgroundLayer, {cam.x + camera_.newLayerXPos, cam.y + camera_.newLayerYPos,
                                              world().Position(scene_.midgroundLayer).z});
}

}  // namespace game
