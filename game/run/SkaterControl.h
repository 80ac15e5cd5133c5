// SkaterControl: the controller of the game scene. It owns the skater, the
// camera, the midground layer, the HUD and the in-game menus; one run of a
// level goes through its Start and its per-frame Update.
//
// The scene builder hands it its objects once (Wire); everything else reads
// its state through View() and drives it through the game's inputs. Its
// state is private, one struct per concern; its tuning values are constants.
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
//   SkaterControl_Teaching.cpp     the first ollie's prompt on level 1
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
  // UpdateSlam returns at once in this state, so a slam still running when the game ends never
  // puts the skater back at a checkpoint.
  static constexpr int GAME_STATE_GAME_OVER = 5;

  // ResetGame returns the skater to this type, which also ends a slam as far as IsSlamming is
  // concerned.
  static constexpr int MOVE_NONE = 0;
  static constexpr int MOVE_FALLING = 1;
  static constexpr int MOVE_JUMPING = 2;
  static constexpr int MOVE_GRINDING = 3;
  // This is the value IsSlamming compares with, so TileLookup learns of a slam through
  // currentMoveType and needs no flag of its own.
  static constexpr int MOVE_SLAMMING = 4;
  static constexpr int MOVE_ROLLING = 5;

  // The codes are not grouped by kind: those in randomGrinds include 3, 4, 7, 17 and 21 to 24. A
  // range comparison therefore cannot pick out a kind; use IsGrindTrick, IsAirTrick and their
  // neighbours.
  static constexpr int TRICK_NONE = 0, TRICK_OLLIE = 1, TRICK_KICKFLIP = 2, TRICK_MANUAL = 3,
                       TRICK_KROOKED_GRIND = 4, TRICK_NOLLIE = 5, TRICK_NOLLIE_FLIP = 6, TRICK_NOSE_BLUNT = 7,
                       TRICK_PUSH = 8, TRICK_360_OLLIE = 9, TRICK_360_KICKFLIP = 10, TRICK_LAND_SOFT = 11,
                       TRICK_LAND_HARD = 12, TRICK_NOLLIE_360_KICKFLIP = 13, TRICK_NOLLIE_360_OLLIE = 14,
                       TRICK_POPSHUV = 15, TRICK_NOLLIE_POPSHUV = 16, TRICK_BACK_SMITH = 17, TRICK_PUSH_OFF = 18,
                       TRICK_VICTORY = 19, TRICK_5050 = 20, TRICK_BOARDSLIDE = 21, TRICK_NOSE_SLIDE = 22,
                       TRICK_DARKSLIDE = 23, TRICK_BACK_LIP = 24;
  // One more than the highest code, 24, so that an array of this size has a slot for each code
  // from 0 up. A new trick code needs this raised with it.
  static constexpr int numberOfTricks = 25;

  // Apart from the centre, the codes run clockwise from north at 1 to north-west at 8, so
  // neighbouring directions differ by one except across the step from 8 back to 1.
  static constexpr int JOY_CENTER = 0, JOY_NORTH = 1, JOY_NORTH_EAST = 2, JOY_EAST = 3, JOY_SOUTH_EAST = 4,
                       JOY_SOUTH = 5, JOY_SOUTH_WEST = 6, JOY_WEST = 7, JOY_NORTH_WEST = 8;

  static constexpr int MENU_NONE = 0, MENU_INGAME = 1, MENU_CONTINUE_INGAME = 2;

  // ---------------------------------------------------------------------
  // Scene wiring: the authored scene's objects and the run's request,
  // filled in once by the scene builder before Start.
  // ---------------------------------------------------------------------
  struct Wiring {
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
    // In-game menu items.
    engine::ObjectId ingameMenuResumeGame, ingameMenuNewGame, ingameMenuMainMenu, ingameMenuBackground;
    engine::ObjectId ingameMenuContinueGame, ingameMenuContinueContinue, ingameMenuContinueText, continuerTimerText;
    engine::ObjectId ingameMenuContinueMenu, ingameMenuContinueRestart;
    // Run with --dev: the development keys work.
    bool developmentKeys = false;
    // A level text from disk (--map, the editor's play key) instead of the
    // level asset, and the location whose pictures it wears (0: the level's own).
    std::string mapFile;
    int mapLocation = 0;
  };
  void Wire(const Wiring& wiring) { scene_ = wiring; }

  // ---------------------------------------------------------------------
  // State, grouped by concern. Only the control writes it; View() reads it.
  // ---------------------------------------------------------------------
  // The run's states, timers and outcome.
  struct RunState {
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
    double finishTimer = 0;
    double gameOverTimer = 0;
    double slamTimer = 0;
    bool showMenu = false;
    bool levelBroken = false;  // the level text could not be built
    float levelErrorTimer = 0;
    bool finished = false;     // MoveNextLevel ran
    int finishSlams = 0;       // the level's slams as it was finished (the count is reset then)
    // The first ollie's prompt on level 1.
    int olliePromptWanted = -1;     // -1 not yet asked, 0 no, 1 yes
    bool olliePromptShown = false;  // the message line shows the prompt now
  };
  // The camera and the midground's parallax.
  struct CameraState {
    engine::Vec3 cameraStartPos;
    bool stopCamForFinish = false;
    float finishCamXRightMax = 0;
    float mainCamFractionX = 0, mainCamFractionY = 0, newLayerXPos = 0, newLayerYPos = 0;
  };
  // The skater's motion and the tiles under him.
  struct Motion {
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
    float maximumSpeed = 50;
    float skaterSlopeYOffset = 0;
    Tile* currTile = nullptr;
    Tile* prevTile = nullptr;
    std::array<engine::Vec2, 4> skaterCorners{};
    float tileWidth = 10, tileHeight = 10;
    float skaterFrontZ = 0;
    bool skaterFrontZKnown = false;
  };
  // The trick under way and the skater's frame animation.
  struct TrickState {
    int currentTrick = TRICK_NONE;
    int currentFrame = 0;
    int prevTrick = TRICK_NONE;
    double frameTimer = 0;
    int lastRandomTrick = -1;
    double lastFallTime = -9999, lastJumpTime = -9999;
    int shownFrame = 0;  // the sheet cell on the skater now
    std::array<std::string, numberOfTricks> trickDescriptions{};
  };
  // Touches, swipes, the joystick and the on-screen buttons.
  struct ControlState {
    int currentJoyPosition = JOY_CENTER;
    engine::Vec3 joystickKnobCenter;
    bool movedJoy = false;
    double joystickTimer = 0;
    bool startedSwipe = false;
    engine::Vec2 startSwipePos{0, 0};
    int swipeButtonTouchID = -1;
    double timeSinceSwipeStart = 0;
    bool pushButtonDown = false, trickButtonDown = false;
    double pushButtonDownTimer = 0, trickButtonDownTimer = 0;
    int pushButtonTouchID = -1, trickButtonTouchID = -1;
  };
  // The combo under way and the trick line's text.
  struct Combo {
    std::vector<int> currentComboList;
    std::vector<std::string> comboList;  // the landed combos, for the repeat rule
    bool inTrickCombo = false;
    float currentComboScore = 0;
    int currentScoringTrick = TRICK_NONE;
    int fillerTrickInWaiting = TRICK_NONE;
    double timeInAirSinceLastTrick = 0;
    bool comboBonus = false;
    bool vehicleBonus = false;
    int tokenMultiplier = 0;
    bool boostingCombo = false;
    std::string tricksDisplayText;
    double trickDisplayTimer = 0;
  };
  struct TokenState {
    std::vector<engine::ObjectId> hiddenTokens;
    std::vector<engine::Vec2> hiddenTokenMapCoords;
    int multiplierTokensTaken = 0;  // 3x tokens collected this level, again after a slam brings them back
  };
  // The HUD parts the control generates at Start.
  struct HudRefs {
    engine::ObjectId GUI_pauseTransform, GUI_skullTransform, GUI_tokenTransform;
    engine::ObjectId GUI_buttonPushUpTransform, GUI_buttonPushDownTransform;
    engine::ObjectId GUI_buttonTrickUpTransform, GUI_buttonTrickDownTransform;
    engine::ObjectId GUI_joystickRingTransform, GUI_joystickKnobTransform;
    std::array<engine::ObjectId, 9> GUI_stars{};  // GUI_star1 … GUI_star9
    engine::Vec3 inGameGuiParentStart;
  };
  struct MenuState {
    int currentMenuMode = MENU_NONE;
    int menuItemPressed = MENU_ITEM_NONE;
    float menuPressedTimer = 0;
    float curContinueTimer = 0;
    bool addedRewardCallback = false;
  };

  // What tests, tools, the bot, the ghost and the dev overlay read.
  struct SkaterView {
    const Wiring& scene;
    const RunState& run;
    const CameraState& camera;
    const Motion& motion;
    const TrickState& tricks;
    const ControlState& controls;
    const Combo& combo;
    const TokenState& tokens;
    const HudRefs& hud;
    const MenuState& menus;
    const TileLookup& tileLookup;
  };
  SkaterView View() const {
    return {scene_, run_, camera_, motion_, tricks_, controls_, combo_, tokens_, hud_, menus_, tileLookup_};
  }

  // ---------------------------------------------------------------------
  // Queries and the few operations other code calls
  // ---------------------------------------------------------------------
  // The level-setup behaviour of the scene.
  LevelSetup* Level() const;
  engine::Vec2 GetCurrentTileIndex();
  bool IsInRangeOfGrindableTile();
  bool IsTricking() const;
  std::string LabelText(engine::ObjectId label) const;
  bool IsGUIPartShown(engine::ObjectId targetTransform) const;
  // A replay's ghost takes the camera: it frames the ghost's place as a ride frames the skater's.
  void FrameCameraOn(float skaterX, float skaterY);
  // The slam, as the bot's planner ends a probe in a pit.
  void OnSlamStart() override;

  // The trick rules.
  static bool IsGrindTrick(int trick);
  static bool IsFillerTrick(int trick) { return IsGrindTrick(trick); }
  static bool IsAirTrick(int trick);
  static bool IsNoseGrind(int trick);
  static bool IsTailGrind(int trick);
  static const std::vector<int>& FramesOf(int trick);
  // A ground trick asked for this soon after leaving the ground still pops.
  static constexpr float trickTimeBuffer = 0.1f;

  // The first ollie, taught on level 1: until the player's first ollie ever,
  // level 1 shows on the message line what a tap on the right side does in
  // the scheme in use.
  static constexpr const char* kOllieTaughtKey = "OLLIE_TAUGHT";
  static constexpr const char* kOlliePromptManual = "TAP THE RIGHT SIDE\nTO OLLIE";
  static constexpr const char* kOlliePromptAuto = "TAP THE RIGHT SIDE\nTO JUMP";

  // Tests reach the few operations they cannot drive by input through this
  // seam (tests/support/SkaterTestSeam.h; a member, so it sees the state) and nothing else.
  struct TestSeam;

 private:
  // ---------------------------------------------------------------------
  // Tuning (units: world units, seconds)
  // ---------------------------------------------------------------------
  static constexpr float gravityForce = 170;  // units/s²
  static constexpr float maxFallingSpeed = -70;
  static constexpr float constantYSuck = -25;
  static constexpr float fallingParabolicSlowdown = -0.6f;
  static constexpr float minimumSpeed = 25;
  static constexpr float maximumSpeed_AUTO = 50;
  static constexpr float maximumSpeed_MANUAL = 50;
  static constexpr float frictionRolling = 4;
  static constexpr float frictionGrind = 5;
  static constexpr float frictionLandSoft = 1;
  static constexpr float downSlopeSpeedGain = 20;
  static constexpr float upSlopeSpeedLoss = 15;
  static constexpr float pushBoostIncrease = 12;
  static constexpr float popNormalForce = 55;
  static constexpr float popManualForce = 40;
  static constexpr float popGrindForce = 40;
  static constexpr float kickerBoostForce = 2.5f;
  static constexpr float popBoostForce = 140;
  static constexpr float popBoostMinXForce = 45;
  static constexpr float softLandingThreshold = -69.9f;
  static constexpr float carHornDelay = 5;
  static constexpr float forwardBoostAcceleration = 45;
  static constexpr float slamDriftSpeed = 30;

  static constexpr float readyDelay = 1;
  static constexpr float finishDelay = 2;
  static constexpr float gameOverDelay = 3;
  static constexpr float slamDelay = 2;

  static constexpr float mainCameraOffsetX = 8, mainCameraOffsetY = -5;
  // Midground parallax.
  static constexpr float maxTilesWide = 150, maxTilesHigh = 25;
  static constexpr float midLayerStartX = 8, midLayerEndX = -18;
  static constexpr float midLayerStartY = -8.5f, midLayerEndY = 20;
  static constexpr float midLayerXLowerBounds = -15, midLayerXUpperBounds = 5;
  static constexpr float midLayerYUpperBounds = -17, midLayerYLowerBounds = 15;
  static constexpr float midgroundScale = 1.15f;

  static constexpr float frameDelay = 0.03f;
  static constexpr int contactFrameNumber = 0;
  static constexpr int standingStillFrame = 28;
  static constexpr int pushComboFrame = 7;
  static constexpr int pushOffStartFrame = 5;
  // The size is written out: a ninth entry will not compile, while a removed one leaves a zero at
  // the end, which is TRICK_NONE and could then be drawn as a trick. The plain ollie and nollie
  // are not in the list.
  static constexpr std::array<int, 8> randomTricks{TRICK_KICKFLIP, TRICK_360_OLLIE, TRICK_360_KICKFLIP,
                                                   TRICK_NOLLIE_360_OLLIE, TRICK_NOLLIE_360_KICKFLIP, TRICK_POPSHUV,
                                                   TRICK_NOLLIE_POPSHUV, TRICK_NOLLIE_FLIP};
  // The same size rule applies as for randomTricks. TRICK_MANUAL is among the picks, while
  // TRICK_5050 is not.
  static constexpr std::array<int, 8> randomGrinds{TRICK_KROOKED_GRIND, TRICK_NOSE_BLUNT, TRICK_BACK_SMITH,
                                                   TRICK_MANUAL, TRICK_BOARDSLIDE, TRICK_NOSE_SLIDE,
                                                   TRICK_DARKSLIDE, TRICK_BACK_LIP};

  static constexpr float joystickMoveDist = 2.5f;
  static constexpr float joystickMoveDistHorizOffset = 0.5f;
  static constexpr float diagonalRatio = 0.6f;
  static constexpr float lowerHalfDiagonalRatio = 0.8f;
  static constexpr float joystickDelay = 0.5f;
  static constexpr double swipeTimeout = 1.0;
  static constexpr float minSwipeDistance = 7;  // points (pixels / engine().pixelsPerPoint()), strictly more to swipe
  static constexpr float buttonDownDelay = 0.45f;

  static constexpr float bigGapHangTime = 1.0f;
  static constexpr float extraLifeScore = 30000;
  static constexpr float autoModeTrickScore = 100;
  static constexpr float trickDisplayDelay = 1.0f;
  static constexpr engine::Color guiTextColor{0.3f, 0.3f, 0.3f, 1};
  static constexpr engine::Color guiComboLandedColor{0.1f, 0.1f, 0.2f, 1};
  static constexpr engine::Color guiComboFailedColor{0.9f, 0.2f, 0.2f, 1};

  static constexpr float centerX = -16.75f, centerY = -10.25f;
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

  static constexpr int MENU_ITEM_NONE = 0, MENU_ITEM_RESUME = 1, MENU_ITEM_NEW_GAME = 2, MENU_ITEM_MAIN_MENU = 3,
                       MENU_ITEM_CONTINUE_CONTINUE = 4, MENU_ITEM_CONTINUE_MENU = 5, MENU_ITEM_CONTINUE_RESTART = 6;
  static constexpr float menuPressedDelay = 0.25f;
  static constexpr float continueTimer = 5;
  static constexpr engine::Color guiMenuColor{0.9f, 0.8f, 0.4f, 1};
  static constexpr engine::Color guiMenuPressedColor{0.5f, 0.1f, 0.1f, 1};
  static constexpr engine::Color guiMenuTextColor{0.8f, 0.9f, 0.9f, 1};

  Wiring scene_;
  RunState run_;
  CameraState camera_;
  Motion motion_;
  TrickState tricks_;
  ControlState controls_;
  Combo combo_;
  TokenState tokens_;
  HudRefs hud_;
  MenuState menus_;
  TileLookup tileLookup_;

  // ---------------------------------------------------------------------
  // Frame loop and game states (SkaterControl.cpp)
  // ---------------------------------------------------------------------
  // The frame's work; Update then keeps the skater's drawing depth.
  void StepFrame();
  // StepFrame's steps; a true return ends the frame there.
  void TakeFrameTime();
  bool LoadLevelOnFirstFrame();  // false: the level cannot be played
  bool StateTakesTheFrame();
  bool LeftTheMap();
  void PickUpTokensUnderCorners();
  bool ReachedTheFinishArea();
  void FollowTheSkater();
  void OnStartReady();
  void UpdateReady();
  void UpdateFinish();
  void UpdateGameOver();
  void MoveCameraToPosition(float x, float y, float z);
  void UpdateMidgroundLayerPosition();
  // Shown instead of a run when the level could not be built.
  void UpdateLevelError();
  // A skater whose feet are in a hazard cell has fallen into it: he is drawn
  // behind the map's front face, so he drops out of sight into the gap
  // instead of sliding across the wall's face. Drawing only; nothing reads it.
  void KeepSkaterDepth();
  engine::Vec3 SkaterPosition() const;
  void SetSkaterPosition(engine::Vec3 p);
  float Aspect() const;

  // ---------------------------------------------------------------------
  // Tile lookups (forwarded to the world's TileLookup)
  // ---------------------------------------------------------------------
  Tile* FindCurrentTile();
  Tile* GetTileAtIndex(int xPos, int yPos, bool checkSlams);
  engine::Vec2 GetTilePositionFromXY(float xp, float yp);
  // TileLookupOwner
  const LevelMap& LookupMap() const override;
  SkaterBody LookupSkater() override { return SkaterBody(world(), scene_.theSkater); }
  bool IsSlamming() const override { return motion_.currentMoveType == MOVE_SLAMMING; }
  Tile* CurrentTile() const override { return motion_.currTile; }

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
  void OnBoostStart();
  void OnPushStart();
  void DropBoardAndTakeOff();
  void SetStandingPose();

  // ---------------------------------------------------------------------
  // Checkpoints, finish and restarts (SkaterControl_Checkpoints.cpp)
  // ---------------------------------------------------------------------
  void ResetSkaterPosition();
  // Call this with the skater already at the level start: when no checkpoint is stored, it records
  // the present position as the place to restart from.
  void ResumeAtStoredCheckpoint();
  // Changes x and y and keeps z. It also drops the reward callback, even when the skater is
  // missing and nothing is moved.
  void SetSkaterPositionAtLastCheckpoint();
  // Works from the stored checkpoint x alone and ignores y, so points on other heights but at or
  // behind that column go as well.
  void DeleteAllPriorCheckpointsInclusive();
  // A resumed run's stored checkpoint must be one of the level's own; false
  // (logged, the run starts at the level start) for any other place.
  bool KeepStoredCheckpointIfOnTheLevel();
  // Handles at most one checkpoint per call and removes it from the level, so standing on the spot
  // in later frames does not trigger it again.
  bool CheckReachedCheckpoint();
  void OnReachedCheckpoint();
  bool CheckReachedFinish();
  void UpdateSlam();
  // Clears motion, trick, button and timer state but leaves score and lives to other methods. The
  // restart position has to be set before the call.
  void ResetGame();
  void MoveNextLevel();

  // ---------------------------------------------------------------------
  // Tricks and animation (SkaterControl_Tricks.cpp)
  // ---------------------------------------------------------------------
  void DoTrick(int trickType);
  void DoRandomTrick();
  void DoRandomGrind();
  bool CanDoFirstLevelTrick();
  void UpdateSkaterFrames();
  void SetSkaterFrame(int newFrame);
  void BuildTrickDescriptions();

  // ---------------------------------------------------------------------
  // Controls (SkaterControl_Controls.cpp)
  // ---------------------------------------------------------------------
  void UpdateControls();
  void UpdateJoystick();
  void UpdateAutoModeButtons();
  void UpdateDevelopmentKeys();
  void AdvancePushTimer(double dt);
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
  // The combo under way is dropped: its tricks, score, bonuses and text.
  // The landed combos (comboList) stay for the repeat rule.
  void ResetCombo();
  float CalculateTrickScore(int trickType);
  void AddCurrentComboScore();
  void RefreshTrickDisplay();
  static std::string ArrayListToString(const std::vector<int>& list);
  float& LevelScore();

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
  void SetGuiLevelInfoText(const std::string& theText);
  void SetLabelText(engine::ObjectId label, const std::string& text);
  void SetLabelColor(engine::ObjectId label, engine::Color color);
  // The message line is not drawn while a menu is up: its big letters would
  // show through the menu's backdrop between the items. It keeps its text
  // and its shown or hidden state for when the menu closes.
  void SetMessageLineDrawn(bool drawn);

  // ---------------------------------------------------------------------
  // The first ollie, taught on level 1 (SkaterControl_Teaching.cpp)
  // ---------------------------------------------------------------------
  void UpdateOlliePrompt();  // every playing frame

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
  // OnReachedFinish's steps, in order.
  struct FinishOutcome {
    bool hadScore = false, hadTokens = false, hadLives = false;  // the level's awards before this finish
    bool gotScore = false, gotTokens = false;
    int slams = 0;
    float scoreBeforeBonus = 0;
  };
  void ScoreTheFinish(int level, FinishOutcome& outcome);
  void StartTheVictoryPose();
  void AnnounceTheFinish(const FinishOutcome& outcome);
  void UnlockTheNextLevel();
  void OnReachedGameOfSkateFinish();
  void RunMenuAction(int item);
  void SaveRunRecord();
  void Leave(int scene, bool withInterstitial);
  // The ad scheduler, when one is live.
  bool RewardedVideoAvailable();
  void ShowRewardedVideo();
  void ShowInterstitialWithTimeCheck();
  void SubscribeRewardHandler(bool subscribe);
};

}  // namespace game
