// SkaterControl: the controller of the game scene. It owns the skater, the
// camera, the midground layer, the HUD and the in-game menus; one run of a
// level goes through its Start and its per-frame Update.
//
// This header is the table of contents. Each concern lives in its own file:
//   SkaterControl.cpp              scene start, the frame order, game states, camera
//   SkaterControl_Motion.cpp       motion, tile collision, rotation, motion events
//   SkaterControl_Checkpoints.cpp  level start, checkpoints, finish area, slams, resets
//   SkaterControl_Tricks.cpp       trick rules and the skater's frame animation
//   SkaterControl_Controls.cpp     touch schemes, swipes, on-screen buttons, dev keys
//   SkaterControl_Scoring.cpp      combos, trick text, score and stars
//   SkaterControl_Tokens.cpp       tokens and lives
//   SkaterControl_Hud.cpp          the generated HUD quads and labels
//   SkaterControl_Sounds.cpp       the fourteen game sounds
//   SkaterControl_Menus.cpp        pause and continue menus, game over, level completion
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/world/LevelSetup.h"
#include "game/world/TileLookup.h"

namespace game {

class SkaterControl : public engine::BehaviourOf<SkaterControl>, private TileLookupOwner {
 public:
  SkaterControl();
  // A copy (a snapshot of the run) points its tiles into its own registry.
  std::unique_ptr<engine::Behaviour> Clone() const override;

  void Start() override;
  void Update() override;
  // The app went away (a hidden page, a phone turned upright, a lost focus,
  // a minimised window): a ride waits in the pause menu for the player.
  void OnApplicationPause(bool paused) override;

  // ---------------------------------------------------------------------
  // Codes
  // ---------------------------------------------------------------------
  static constexpr int GAME_STATE_READY = 2;
  static constexpr int GAME_STATE_PLAYING = 3;
  static constexpr int GAME_STATE_LEVEL_FINISHED = 4;
  static constexpr int GAME_STATE_GAME_OVER = 5;

  static constexpr int MOVE_NONE = 0;
  static constexpr int MOVE_FALLING = 1;
  static constexpr int MOVE_JUMPING = 2;
  static constexpr int MOVE_GRINDING = 3;
  static constexpr int MOVE_SLAMMING = 4;
  static constexpr int MOVE_ROLLING = 5;

  static constexpr int TRICK_NONE = 0, TRICK_OLLIE = 1, TRICK_KICKFLIP = 2, TRICK_MANUAL = 3,
                       TRICK_KROOKED_GRIND = 4, TRICK_NOLLIE = 5, TRICK_NOLLIE_FLIP = 6, TRICK_NOSE_BLUNT = 7,
                       TRICK_PUSH = 8, TRICK_360_OLLIE = 9, TRICK_360_KICKFLIP = 10, TRICK_LAND_SOFT = 11,
                       TRICK_LAND_HARD = 12, TRICK_NOLLIE_360_KICKFLIP = 13, TRICK_NOLLIE_360_OLLIE = 14,
                       TRICK_POPSHUV = 15, TRICK_NOLLIE_POPSHUV = 16, TRICK_BACK_SMITH = 17, TRICK_PUSH_OFF = 18,
                       TRICK_VICTORY = 19, TRICK_5050 = 20, TRICK_BOARDSLIDE = 21, TRICK_NOSE_SLIDE = 22,
                       TRICK_DARKSLIDE = 23, TRICK_BACK_LIP = 24;
  static constexpr int numberOfTricks = 25;

  static constexpr int JOY_CENTER = 0, JOY_NORTH = 1, JOY_NORTH_EAST = 2, JOY_EAST = 3, JOY_SOUTH_EAST = 4,
                       JOY_SOUTH = 5, JOY_SOUTH_WEST = 6, JOY_WEST = 7, JOY_NORTH_WEST = 8;

  static constexpr int MENU_NONE = 0, MENU_INGAME = 1, MENU_CONTINUE_INGAME = 2;

  // ---------------------------------------------------------------------
  // Scene references (filled in by the authored scene)
  // ---------------------------------------------------------------------
  engine::ObjectId theSkater;
  engine::ObjectId mainCamera;
  engine::ObjectId levelSetupScript;  // the object carrying LevelSetup
  engine::ObjectId midgroundLayer;
  engine::ObjectId inGameGuiParent;
  engine::ObjectId GUI_levelInfo, GUI_levelInfoShadow;
  engine::ObjectId GUI_score3DText, GUI_lives3DText, GUI_tokens3DText, GUI_tricks3DText;
  engine::ObjectId loadingIcon;
  engine::ObjectId tokenEmitter;
  engine::MaterialId inGameGuiAtlasMaterial;
  engine::MaterialId skaterFrames;  // the skater's sheet material
  // Sounds: an audio source each.
  engine::ObjectId soundRolling, soundAir, soundRailGrind, soundLedgeGrind, soundOllieHit, soundRailHit, soundLand,
      soundSlam, soundToken, soundExtraLife, soundAchievement, soundBoost, soundCarHorn, soundCheckPoint;
  // Run with --dev: the development keys work.
  bool developmentKeys = false;

  // ---------------------------------------------------------------------
  // Frame loop and game states (SkaterControl.cpp)
  // ---------------------------------------------------------------------
  void OnStartReady();
  void UpdateReady();
  void UpdateFinish();
  void UpdateGameOver();
  void MoveCameraToPosition(float x, float y, float z);
  void UpdateMidgroundLayerPosition();
  // Shown instead of a run when the level could not be built.
  void UpdateLevelError();

  float currentDelta = 0;  // this frame's time, at most 0.04 s
  float timeSinceCarHorn = 0;
  bool firstRun = true;
  bool gameStarted = false;
  bool resumingGame = false;
  int currentGameState = 0;
  // The timers of the run's windows sum steps in double and are judged with
  // TimeReached / TimeExceeded (engine/core/TimeWindow.h), so a window that is
  // a whole number of steps long closes on its exact frame.
  double readyTimer = 0;
  float readyDelay = 1;
  double finishTimer = 0;
  float finishDelay = 2;
  double gameOverTimer = 0;
  float gameOverDelay = 3;
  bool showMenu = false;
  float skaterSlopeYOffset = 0;
  Tile* currTile = nullptr;
  Tile* prevTile = nullptr;
  std::array<engine::Vec2, 4> skaterCorners{};
  float mainCameraOffsetX = 8, mainCameraOffsetY = -5;
  engine::Vec3 cameraStartPos;
  bool stopCamForFinish = false;
  float finishCamXRightMax = 0;
  bool levelBroken = false;  // the level text could not be built
  float levelErrorTimer = 0;
  bool finished = false;     // MoveNextLevel ran
  int finishSlams = 0;       // the level's slams as it was finished (the count is reset then)

  // Midground parallax.
  float maxTilesWide = 150, maxTilesHigh = 25;
  float midLayerStartX = 8, midLayerEndX = -18;
  float midLayerStartY = -8.5f, midLayerEndY = 20;
  float midLayerXLowerBounds = -15, midLayerXUpperBounds = 5;
  float midLayerYUpperBounds = -17, midLayerYLowerBounds = 15;
  float midgroundScale = 1.15f;
  float mainCamFractionX = 0, mainCamFractionY = 0, newLayerXPos = 0, newLayerYPos = 0;

  // ---------------------------------------------------------------------
  // Tile lookups (forwarded to the world's TileLookup)
  // ---------------------------------------------------------------------
  engine::Vec2 GetCurrentTileIndex();
  Tile* FindCurrentTile();
  Tile* GetTileAtIndex(int xPos, int yPos, bool checkSlams);
  engine::Vec2 GetTilePositionFromXY(float xp, float yp);
  bool IsInRangeOfGrindableTile();
  TileLookup tileLookup;
  float tileWidth = 10, tileHeight = 10;

  // ---------------------------------------------------------------------
  // Motion and collision (SkaterControl_Motion.cpp)
  // ---------------------------------------------------------------------
  void UpdateMovement();
  void TestCollision(Tile* tile);
  void UpdateRotation(Tile* tile);
  void UpdateRotation(float rotationAmount, int tileID);
  void OnFallStart();
  void OnFallLand();
  void OnJumpStart();
  void OnGrindStart();
  void OnSlamStart() override;
  void OnBoostStart();
  void OnPushStart();
  void DropBoardAndTakeOff();
  void SetStandingPose();

  engine::Vec3 moveVector{0, 0, 0};
  int currentMoveType = MOVE_NONE;
  bool standingStill = true;
  bool forwardBoost = false;
  float forwardBoostAmount = 0;
  bool boosting = false;
  bool downSlopeLock = false, upSlopeLock = false;
  bool prevDownSlopeLock = false, prevUpSlopeLock = false;
  bool trickBufferAllowed = true;
  // The vertical speed at the moment the feet met the surface, for the
  // landing rules (the contact itself pins the speed to constantYSuck).
  float touchdownYSpeed = 0;

  const float gravityForce = 170;  // units/s²
  const float maxFallingSpeed = -70;
  const float constantYSuck = -25;
  const float fallingParabolicSlowdown = -0.6f;
  const float minimumSpeed = 25;
  float maximumSpeed = 50;
  const float maximumSpeed_AUT0 = 50;
  const float maximumSpeed_MANUAL = 50;
  const float frictionRolling = 4;
  const float frictionGrind = 5;
  const float frictionLandSoft = 1;
  const float downSlopeSpeedGain = 20;
  const float upSlopeSpeedLoss = 15;
  const float pushBoostIncrease = 12;
  const float popNormalForce = 55;
  const float popManualForce = 40;
  const float popGrindForce = 40;
  const float kickerBoostForce = 2.5f;
  const float popBoostForce = 140;
  const float popBoostMinXForce = 45;
  const float softLandingThreshold = -69.9f;
  const float carHornDelay = 5;
  const float forwardBoostAcceleration = 45;
  const float slamDriftSpeed = 30;

  // ---------------------------------------------------------------------
  // Checkpoints, finish and restarts (SkaterControl_Checkpoints.cpp)
  // ---------------------------------------------------------------------
  void ResetSkaterPosition();
  void ResumeAtStoredCheckpoint();
  void SetSkaterPositionAtLastCheckpoint();
  void DeleteAllPriorCheckpointsInclusive();
  // A resumed run's stored checkpoint must be one of the level's own; false
  // (logged, the run starts at the level start) for any other place.
  bool KeepStoredCheckpointIfOnTheLevel();
  bool CheckReachedCheckpoint();
  void OnReachedCheckpoint();
  bool CheckReachedFinish();
  void UpdateSlam();
  void ResetGame();
  void MoveNextLevel();

  double slamTimer = 0;
  float slamDelay = 2;

  // ---------------------------------------------------------------------
  // Tricks and animation (SkaterControl_Tricks.cpp)
  // ---------------------------------------------------------------------
  void DoTrick(int trickType);
  void DoRandomTrick();
  void DoRandomGrind();
  bool CanDoFirstLevelTrick();
  bool IsTricking() const;
  static bool IsGrindTrick(int trick);
  static bool IsFillerTrick(int trick) { return IsGrindTrick(trick); }
  static bool IsAirTrick(int trick);
  static bool IsNoseGrind(int trick);
  static bool IsTailGrind(int trick);
  static const std::vector<int>& FramesOf(int trick);
  void UpdateSkaterFrames();
  void SetSkaterFrame(int newFrame);
  void BuildTrickDescriptions();

  int currentTrick = TRICK_NONE;
  int currentFrame = 0;
  int prevTrick = TRICK_NONE;
  double frameTimer = 0;
  const float frameDelay = 0.03f;
  const int contactFrameNumber = 0;
  const int standingStillFrame = 28;
  const int pushComboFrame = 7;
  const int pushOffStartFrame = 5;
  int lastRandomTrick = -1;
  const float trickTimeBuffer = 0.1f;
  double lastFallTime = -9999, lastJumpTime = -9999;
  const int framesAcross = 11;
  const float frameFraction = 0.08984375f;
  int shownFrame = 0;  // the sheet cell on the skater now
  std::array<std::string, numberOfTricks> trickDescriptions{};
  static constexpr std::array<int, 8> randomTricks{TRICK_KICKFLIP, TRICK_360_OLLIE, TRICK_360_KICKFLIP,
                                                   TRICK_NOLLIE_360_OLLIE, TRICK_NOLLIE_360_KICKFLIP, TRICK_POPSHUV,
                                                   TRICK_NOLLIE_POPSHUV, TRICK_NOLLIE_FLIP};
  static constexpr std::array<int, 8> randomGrinds{TRICK_KROOKED_GRIND, TRICK_NOSE_BLUNT, TRICK_BACK_SMITH,
                                                   TRICK_MANUAL, TRICK_BOARDSLIDE, TRICK_NOSE_SLIDE,
                                                   TRICK_DARKSLIDE, TRICK_BACK_LIP};

  // ---------------------------------------------------------------------
  // Controls (SkaterControl_Controls.cpp)
  // ---------------------------------------------------------------------
  void UpdateControls();
  void UpdateJoystick();
  void UpdateAutoModeButtons();
  void UpdateDevelopmentKeys();
  void SetJoystickPosition(int newJoyPos);
  void ResetJoystick();
  void ResetAutoModeButtons();
  void ResetManualModeButtons();
  bool IsPushArea(engine::Vec2 pushPos) const;
  bool IsSwipeArea(engine::Vec2 swipeStartPos) const;
  bool CheckHit(engine::ObjectId buttonCheck);
  void ShowControlsOfScheme();
  void PressPushButton();
  void PressTrickButton();

  int currentJoyPosition = JOY_CENTER;
  engine::Vec3 joystickKnobCenter;
  float joystickMoveDist = 2.5f;
  float joystickMoveDistHorizOffset = 0.5f;
  float diagonalRatio = 0.6f;
  float lowerHalfDiagonalRatio = 0.8f;
  bool movedJoy = false;
  double joystickTimer = 0;
  float joystickDelay = 0.5f;
  bool startedSwipe = false;
  engine::Vec2 startSwipePos{0, 0};
  int swipeButtonTouchID = -1;
  double timeSinceSwipeStart = 0;
  double swipeTimeout = 1.0;
  float minSwipeDistance = 7;  // points (pixels / engine().pixelsPerPoint()), strictly more to swipe
  bool pushButtonDown = false, trickButtonDown = false;
  double pushButtonDownTimer = 0, trickButtonDownTimer = 0;
  float buttonDownDelay = 0.45f;
  int pushButtonTouchID = -1, trickButtonTouchID = -1;

  // ---------------------------------------------------------------------
  // Combos and scoring (SkaterControl_Scoring.cpp)
  // ---------------------------------------------------------------------
  void AddTrickToCombo(int trickType);
  void EndTrickCombo();
  void CancelCombo();
  void UpdateTrickDisplay();
  void UpdateCurrentScore();
  void StartTrickCombo();
  void FlushDisplayTricks();
  float CalculateTrickScore(int trickType);
  void AddCurrentComboScore();
  void RefreshTrickDisplay();
  static std::string ArrayListToString(const std::vector<int>& list);
  float& LevelScore();

  std::vector<int> currentComboList;
  std::vector<std::string> comboList;
  bool inTrickCombo = false;
  float currentComboScore = 0;
  int currentScoringTrick = TRICK_NONE;
  int fillerTrickInWaiting = TRICK_NONE;
  double timeInAirSinceLastTrick = 0;
  float bigGapHangTime = 1.0f;
  bool comboBonus = false;
  bool vehicleBonus = false;
  int tokenMultiplier = 0;
  bool boostingCombo = false;
  float extraLifeScore = 30000;
  float autoModeTrickScore = 100;
  std::string tricksDisplayText;
  double trickDisplayTimer = 0;
  float trickDisplayDelay = 1.0f;
  const engine::Color guiTextColor{0.3f, 0.3f, 0.3f, 1};
  const engine::Color guiComboLandedColor{0.1f, 0.1f, 0.2f, 1};
  const engine::Color guiComboFailedColor{0.9f, 0.2f, 0.2f, 1};

  // ---------------------------------------------------------------------
  // Tokens and lives (SkaterControl_Tokens.cpp)
  // ---------------------------------------------------------------------
  void TriggerTokenHit(int mapX, int mapY);
  void ResetTokens();
  void RefreshTokenDisplay();
  void AddLife();
  void SubtractLife();
  void RefreshLives();
  int& LevelTokens();
  int& Lives();

  std::vector<engine::ObjectId> hiddenTokens;
  std::vector<engine::Vec2> hiddenTokenMapCoords;
  int multiplierTokensTaken = 0;  // 3x tokens collected this level, again after a slam brings them back

  // ---------------------------------------------------------------------
  // HUD (SkaterControl_Hud.cpp)
  // ---------------------------------------------------------------------
  void HideLoadingScreen();
  void CreateGeneratedSprites();
  engine::ObjectId CreateQuadMesh(const std::string& labelText, engine::Vec3 pos, float quadWidth, float quadHeight,
                                  engine::MaterialId objMaterial, const std::array<float, 4>& atlasCoords,
                                  float textureWidth, float textureHeight);
  void ShowGUIPart(engine::ObjectId targetTransform);
  void HideGUIPart(engine::ObjectId targetTransform);
  bool IsGUIPartShown(engine::ObjectId targetTransform) const;
  void SetGuiLevelInfoText(const std::string& theText);
  void SetLabelText(engine::ObjectId label, const std::string& text);
  std::string LabelText(engine::ObjectId label) const;
  void SetLabelColor(engine::ObjectId label, engine::Color color);
  // The message line is not drawn while a menu is up: its big letters would
  // show through the menu's backdrop between the items. It keeps its text
  // and its shown or hidden state for when the menu closes.
  void SetMessageLineDrawn(bool drawn);
  // The message line: its largest letters, the height its lines may take
  // (from under the skater's feet down to the control buttons' tops) and
  // its outline as a share of the letters' size.
  static constexpr float kMessageLineSize = 3.8f;
  static constexpr float kMessageLineBand = 9.6f;
  static constexpr float kMessageOutline = 0.055f;
  // The trick line: the width left of it and right of it for the lives and
  // the score, and the width of its longest pair of names per unit of size.
  static constexpr float kTrickLineRoom = 21;
  static constexpr float kTrickLinePerSize = 18;

  engine::ObjectId GUI_pauseTransform, GUI_skullTransform, GUI_tokenTransform;
  engine::ObjectId GUI_buttonPushUpTransform, GUI_buttonPushDownTransform;
  engine::ObjectId GUI_buttonTrickUpTransform, GUI_buttonTrickDownTransform;
  engine::ObjectId GUI_joystickRingTransform, GUI_joystickKnobTransform;
  std::array<engine::ObjectId, 9> GUI_stars{};  // GUI_star1 … GUI_star9
  float centerX = -16.75f, centerY = -10.25f;
  engine::Vec3 inGameGuiParentStart;

  // ---------------------------------------------------------------------
  // The first ollie, taught on level 1 (SkaterControl_Teaching.cpp)
  // ---------------------------------------------------------------------
  // Until the player's first ollie ever, level 1 shows on the message line
  // what a tap on the right side does in the scheme in use.
  static constexpr const char* kOllieTaughtKey = "OLLIE_TAUGHT";
  static constexpr const char* kOlliePromptManual = "TAP THE RIGHT SIDE\nTO OLLIE";
  static constexpr const char* kOlliePromptAuto = "TAP THE RIGHT SIDE\nTO JUMP";
  void UpdateOlliePrompt();  // every playing frame
  int olliePromptWanted = -1;     // -1 not yet asked, 0 no, 1 yes
  bool olliePromptShown = false;  // the message line shows the prompt now

  // ---------------------------------------------------------------------
  // Sounds (SkaterControl_Sounds.cpp)
  // ---------------------------------------------------------------------
  void PlaySound(engine::ObjectId target);
  void StopSound(engine::ObjectId soundSource);
  void StopAllSounds();
  void StopAllLoopingSounds();
  void SetAllSoundVolumes();
  void CheckForSoundDropouts();
  void UpdateRollSoundPitch();
  bool IsSoundPlaying(engine::ObjectId sound) const;

  // ---------------------------------------------------------------------
  // In-game menus and completion (SkaterControl_Menus.cpp)
  // ---------------------------------------------------------------------
  void ShowIngameMenu(bool click = true);
  void HideIngameMenu();
  void UpdateIngameMenu();
  void ShowContinueMenu();
  void OnGameOver();
  void ContinueGame();
  void OnRewardedVideoFinish();
  void UnregisterRewardCallback();
  void OnReachedFinish();
  void OnReachedGameOfSkateFinish();
  void RunMenuAction(int item);
  void SaveRunRecord();
  void Leave(int scene, bool withInterstitial);
  // The ad scheduler, when one is live.
  bool RewardedVideoAvailable();
  void ShowRewardedVideo();
  void ShowInterstitialWithTimeCheck();
  void SubscribeRewardHandler(bool subscribe);

  static constexpr int MENU_ITEM_NONE = 0, MENU_ITEM_RESUME = 1, MENU_ITEM_NEW_GAME = 2, MENU_ITEM_MAIN_MENU = 3,
                       MENU_ITEM_CONTINUE_CONTINUE = 4, MENU_ITEM_CONTINUE_MENU = 5, MENU_ITEM_CONTINUE_RESTART = 6;
  engine::ObjectId ingameMenuResumeGame, ingameMenuNewGame, ingameMenuMainMenu, ingameMenuBackground;
  engine::ObjectId ingameMenuContinueGame, ingameMenuContinueContinue, ingameMenuContinueText, continuerTimerText;
  engine::ObjectId ingameMenuContinueMenu, ingameMenuContinueRestart;
  int currentMenuMode = MENU_NONE;
  int menuItemPressed = MENU_ITEM_NONE;
  float menuPressedTimer = 0, menuPressedDelay = 0.25f;
  float continueTimer = 5, curContinueTimer = 0;
  bool addedRewardCallback = false;
  const engine::Color guiMenuColor{0.9f, 0.8f, 0.4f, 1};
  const engine::Color guiMenuPressedColor{0.5f, 0.1f, 0.1f, 1};
  const engine::Color guiMenuTextColor{0.8f, 0.9f, 0.9f, 1};

  // The level-setup behaviour of the scene.
  LevelSetup* Level() const;

 private:
  // TileLookupOwner
  const LevelMap& LookupMap() const override;
  SkaterBody LookupSkater() override { return SkaterBody(world(), theSkater); }
  bool IsSlamming() const override { return currentMoveType == MOVE_SLAMMING; }
  Tile* CurrentTile() const override { return currTile; }

  engine::Vec3 SkaterPosition() const;
  void SetSkaterPosition(engine::Vec3 p);
  // The frame's work; Update then keeps the skater's drawing depth.
  void StepFrame();
  // A skater whose feet are in a hazard cell has fallen into it: he is drawn
  // behind the map's front face, so he drops out of sight into the gap
  // instead of sliding across the wall's face. Drawing only; nothing reads it.
  void KeepSkaterDepth();
  float skaterFrontZ = 0;
  bool skaterFrontZKnown = false;
  float Aspect() const;
};

}  // namespace game
