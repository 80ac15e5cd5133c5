// The pause menu, the game over with its continue menu, and the end of a
// level with its awards.
#include <cstdio>

#include "engine/core/Log.h"
#include "game/run/SkaterControl.h"
#include "game/services/AdsManager.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
// Runs the pause and continue menus, the game over, and the finish of a level. A Show method sets
// run_.showMenu and the menu mode; UpdateIngameMenu finds the item tapped, holds it in
// menuItemPressed for menuPressedDelay, then RunMenuAction acts, through Leave when the scene
// changes. A video continue comes back through OnRewardedVideoFinish, which calls ContinueGame and
// closes the menu. OnReachedFinish scores, poses, announces and unlocks in that order, with a
// FinishOutcome carried from the scoring to the announcement. Saves that belong together sit under
// one Store::Batch.
std::string CountdownText(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
  return buf;
}
}  // namespace

// --- the pause menu ---

void SkaterControl::ShowIngameMenu(bool click) {
  // Stopped before the click is played, or the click would be cut off too. HideIngameMenu starts
  // the skater's sound again.
  StopAllSounds();
  if (click) PlaySound(scene_.soundOllieHit);
  ShowGUIPart(scene_.ingameMenuResumeGame);
  if (GS::levelSelectMode) {
    // After a game over there is nothing to resume, so the first item leads to the level select;
    // RunMenuAction makes the same test.
    if (run_.currentGameState == GAME_STATE_GAME_OVER) {
      SetLabelText(scene_.ingameMenuResumeGame, "LEVEL SELECT");
      SetGuiLevelInfoText("");
    } else {
      SetLabelText(scene_.ingameMenuResumeGame, "RESUME GAME");
    }
    SetLabelText(scene_.ingameMenuNewGame, "RESTART LEVEL");
    SetLabelText(scene_.ingameMenuMainMenu, "MAIN MENU");
  }
  ShowGUIPart(scene_.ingameMenuMainMenu);
  ShowGUIPart(scene_.ingameMenuNewGame);
  ShowGUIPart(scene_.ingameMenuBackground);
  SetMessageLineDrawn(false);
  run_.showMenu = true;
  menus_.currentMenuMode = MENU_INGAME;
}

// Coming back does nothing, so the menu waits for the player.
void SkaterControl::OnApplicationPause(bool paused) {
  // As Escape would, and silently: nobody is there to hear the click, and
  // the sound would play when the app comes back.
  if (!paused || run_.levelBroken || run_.showMenu || AdsManager::IsShowingAd()) return;
  ShowIngameMenu(false);
}

void SkaterControl::HideIngameMenu() {
  menus_.currentMenuMode = MENU_NONE;
  // Parts of both menus are hidden, whichever was open; HideGUIPart leaves hidden ones alone.
  for (ObjectId o :
       {scene_.ingameMenuResumeGame, scene_.ingameMenuNewGame, scene_.ingameMenuMainMenu, scene_.ingameMenuBackground,
        scene_.ingameMenuContinueGame, scene_.ingameMenuContinueContinue, scene_.ingameMenuContinueText,
        scene_.continuerTimerText, scene_.ingameMenuContinueMenu, scene_.ingameMenuContinueRestart})
    HideGUIPart(o);
  SetMessageLineDrawn(true);
  run_.showMenu = false;
  // Brings back the sound of the current move, since opening the menu stopped them all.
  switch (motion_.currentMoveType) {
    case MOVE_ROLLING: PlaySound(scene_.soundRolling); break;
    case MOVE_JUMPING:
    case MOVE_FALLING: PlaySound(scene_.soundAir); break;
    case MOVE_SLAMMING: PlaySound(scene_.soundSlam); break;
    case MOVE_GRINDING:
      PlaySound(motion_.currTile && motion_.currTile->IsLedge(LookupSkater()) ? scene_.soundLedgeGrind
                                                                              : scene_.soundRailGrind);
      break;
    default: break;
  }
}

void SkaterControl::UpdateIngameMenu() {
  const float dt = static_cast<float>(time().deltaTime);
  // Runs only above zero, so the change of buttons below happens once, on the frame that uses up
  // the time.
  if (menus_.curContinueTimer > 0) {
    menus_.curContinueTimer -= dt;
    // Held at zero, as the last step may overshoot: 0.01 left less a 0.016 frame is -0.006, which
    // would print as -0.0.
    SetLabelText(scene_.continuerTimerText, CountdownText(menus_.curContinueTimer < 0 ? 0 : menus_.curContinueTimer));
    if (menus_.curContinueTimer <= 0) {
      ShowGUIPart(scene_.ingameMenuContinueRestart);
      ShowGUIPart(scene_.ingameMenuMainMenu);
      HideGUIPart(scene_.ingameMenuContinueContinue);
      HideGUIPart(scene_.continuerTimerText);
      HideGUIPart(scene_.ingameMenuContinueText);
    }
  }
  // The tap acts only after menuPressedDelay, which leaves time to see the pressed colour.
  if (menus_.menuItemPressed != MENU_ITEM_NONE) {
    menus_.menuPressedTimer += dt;
    if (menus_.menuPressedTimer >= menuPressedDelay) {
      menus_.menuPressedTimer = 0;
      RunMenuAction(menus_.menuItemPressed);
      // The action may have closed the menu or asked for another scene, so no tap is read on this
      // frame.
      return;
    }
  }
  if (AdsManager::IsShowingAd()) return;  // the ad's card takes the taps
  bool pressed = input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches()) pressed = pressed || t.phase == TouchPhase::Began;
  if (!pressed) return;
  std::vector<std::pair<ObjectId, int>> items;
  if (menus_.currentMenuMode == MENU_INGAME)
    items = {{scene_.ingameMenuResumeGame, MENU_ITEM_RESUME},
             {scene_.ingameMenuNewGame, MENU_ITEM_NEW_GAME},
             {scene_.ingameMenuMainMenu, MENU_ITEM_MAIN_MENU}};
  else
    items = {{scene_.ingameMenuContinueContinue, MENU_ITEM_CONTINUE_CONTINUE},
             {scene_.ingameMenuContinueMenu, MENU_ITEM_CONTINUE_MENU},
             {scene_.ingameMenuContinueRestart, MENU_ITEM_CONTINUE_RESTART},
             {scene_.ingameMenuMainMenu, MENU_ITEM_MAIN_MENU}};
  for (const auto& [item, code] : items) {
    if (!CheckHit(item)) continue;
    menus_.menuItemPressed = code;
    SetLabelColor(item, guiMenuPressedColor);
    PlaySound(scene_.soundOllieHit);
    break;
  }
}

// The loading icon goes up before the ad and the load. Callers pass 1 for the main menu and level
// select, 2 to restart in level select, 3 for a new game or round.
void SkaterControl::Leave(int scene, bool withInterstitial) {
  ShowGUIPart(scene_.loadingIcon);
  if (withInterstitial) ShowInterstitialWithTimeCheck();
  engine().RaiseEvent("scene-leave");
  engine().LoadScene(scene);
}

void SkaterControl::RunMenuAction(int item) {
  // Cleared first, or UpdateIngameMenu would run the same action again after another delay.
  menus_.menuItemPressed = MENU_ITEM_NONE;
  // Indexed by the menu item code, so the order here must follow the MENU_ITEM_ values; the empty
  // first entry stands for MENU_ITEM_NONE.
  const ObjectId itemObject[] = {ObjectId{},
                                 scene_.ingameMenuResumeGame,
                                 scene_.ingameMenuNewGame,
                                 scene_.ingameMenuMainMenu,
                                 scene_.ingameMenuContinueContinue,
                                 scene_.ingameMenuContinueMenu,
                                 scene_.ingameMenuContinueRestart};
  SetLabelColor(itemObject[item], guiMenuColor);
  const bool gameOver = run_.currentGameState == GAME_STATE_GAME_OVER;
  const bool skipAd = GS::usedVideoContinue || GS::gameOfSkateMode;
  switch (item) {
    case MENU_ITEM_RESUME:
      if (GS::levelSelectMode && gameOver) Leave(1, true);
      else HideIngameMenu();
      break;
    case MENU_ITEM_NEW_GAME:
      if (GS::levelSelectMode) {
        GS::ResetLevelSelectGame();
        Leave(2, true);
      } else {
        if (GS::gameOfSkateMode) GS::ResetGameOfSkate();
        else GS::ResetGame();
        Leave(3, false);
      }
      break;
    case MENU_ITEM_MAIN_MENU:
      if (GS::levelSelectMode && gameOver) {
        GS::levelSelectMode = false;
        Leave(1, true);
      } else {
        Leave(1, !skipAd);
      }
      break;
    case MENU_ITEM_CONTINUE_CONTINUE:
      if (RewardedVideoAvailable()) {
        // The handler must be in place before the video starts, and the flag lets
        // UnregisterRewardCallback take it off exactly once.
        SubscribeRewardHandler(true);
        menus_.addedRewardCallback = true;
        ShowRewardedVideo();
        // Just above zero, because the countdown in UpdateIngameMenu skips a timer at 0.
        menus_.curContinueTimer = 0.001f;  // the next frame ends the countdown while the video plays
        GS::usedVideoContinue = true;
      } else {
        // With no video to show, the continue is granted at once.
        OnRewardedVideoFinish();
      }
      break;
    case MENU_ITEM_CONTINUE_MENU:
      ContinueGame();
      UnregisterRewardCallback();
      Leave(1, !skipAd);
      break;
    case MENU_ITEM_CONTINUE_RESTART:
      if (GS::levelSelectMode) {
        GS::ResetLevelSelectGame();
        UnregisterRewardCallback();
        Leave(2, !skipAd);
      } else {
        if (GS::gameOfSkateMode) GS::ResetGameOfSkate();
        else GS::ResetGame();
        UnregisterRewardCallback();
        Leave(3, false);
      }
      break;
    default: break;
  }
}

// --- game over and continues ---

// The mode's record, lives and score, as a loss or a continue leaves them.
void SkaterControl::SaveRunRecord() {
  engine::Store::Batch oneWrite(store());
  if (GS::levelSelectMode) {
    GS::SaveLevelSelectUserData();
    GS::SaveLevelSelectUserLives();
    GS::SaveLevelSelectScore();
  } else {
    GS::SaveUserData(true);
    GS::SaveUserLives();
    GS::SaveScore();
  }
}

void SkaterControl::OnGameOver() {
  engine::Store::Batch oneWrite(store());
  run_.currentGameState = GAME_STATE_GAME_OVER;
  SetGuiLevelInfoText("GAME OVER!");
  ShowGUIPart(scene_.GUI_levelInfo);
  ShowGUIPart(scene_.GUI_levelInfoShadow);
  if (GS::levelSelectMode) {
    // Set before SaveRunRecord, so what is stored is a fresh start: no score, no tokens, the
    // initial lives.
    GS::levelSelectCurrentScore = 0;
    GS::levelSelectNumberOfLives = GS::initNumberOfLives;
    GS::levelSelectTokensCollectedLevel = 0;
  } else {
    GS::currentScore = 0;
    GS::numberOfLives = GS::initNumberOfLives;
    GS::tokensCollectedLevel = 0;
  }
  SaveRunRecord();
  if (GS::GetTotalAchievementsPercentage() == 100)
    MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_100Complete_All_Levels);
  engine().RaiseEvent("gameover");
}

void SkaterControl::ShowContinueMenu() {
  StopAllSounds();
  ShowGUIPart(scene_.ingameMenuContinueGame);
  ShowGUIPart(scene_.ingameMenuBackground);
  // With a video on offer only the continue button and the countdown show, and the restart waits
  // until the time is up; without one the other choices show at once.
  if (RewardedVideoAvailable()) {
    ShowGUIPart(scene_.ingameMenuContinueContinue);
    ShowGUIPart(scene_.ingameMenuContinueText);
    ShowGUIPart(scene_.continuerTimerText);
    menus_.curContinueTimer = continueTimer;
    SetLabelText(scene_.continuerTimerText, CountdownText(menus_.curContinueTimer));
  } else {
    ShowGUIPart(scene_.ingameMenuContinueMenu);
    ShowGUIPart(scene_.ingameMenuContinueRestart);
    HideGUIPart(scene_.ingameMenuContinueContinue);
    HideGUIPart(scene_.ingameMenuContinueText);
  }
  SetMessageLineDrawn(false);
  run_.showMenu = true;
  menus_.currentMenuMode = MENU_CONTINUE_INGAME;
}

// Order matters: the skater goes to the checkpoint before the camera is placed from its position,
// and the score and lives are set before SaveRunRecord stores them. LevelScore and Lives return
// references, so the assignments change the run's own values.
void SkaterControl::ContinueGame() {
  engine::Store::Batch oneWrite(store());
  LevelScore() = 0;
  Lives() = GS::initNumberOfLives;
  menus_.curContinueTimer = 0;
  SetSkaterPositionAtLastCheckpoint();
  GS::ResetLevelStartScore();
  ResetGame();
  Vec3 s = SkaterPosition();
  MoveCameraToPosition(s.x + mainCameraOffsetX, s.y + mainCameraOffsetY, world().Position(scene_.mainCamera).z);
  SaveRunRecord();
  RefreshLives();
}

void SkaterControl::OnRewardedVideoFinish() {
  // Taken off first, so one subscription grants one continue. Without a video no handler was added
  // and this does nothing.
  UnregisterRewardCallback();
  engine::Store::Batch oneWrite(store());  // the continue spent and the run it buys
  GS::UseContinue();
  GS::usedVideoContinue = true;
  ContinueGame();
  HideIngameMenu();
  UpdateMidgroundLayerPosition();
  Log::Info("continue granted");
}

void SkaterControl::UnregisterRewardCallback() {
  if (!menus_.addedRewardCallback) return;
  menus_.addedRewardCallback = false;
  SubscribeRewardHandler(false);
}

// --- the end of a level ---

void SkaterControl::OnReachedFinish() {
  if (GS::gameOfSkateMode) {
    // A two-player round must never touch the career: the attempt ends here.
    OnReachedGameOfSkateFinish();
    return;
  }
  // Score, lives, tokens, awards, unlock and level are one write: a kill
  // can never leave half a finish to be ridden and counted again.
  engine::Store::Batch oneWrite(store());
  const bool ls = GS::levelSelectMode;
  const int n = ls ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber;
  if (n >= 41) MetaGameHelper::RegisterAchievement(MetaGameHelper::Achieve_Complete_All_Levels);
  FinishOutcome outcome;
  // Read before ScoreTheFinish adds awards; afterwards a new award could not be told from an old
  // one.
  outcome.hadLives = GS::HasAchievement(n, GS::ACHIEVE_TYPE_LIVES);
  outcome.hadScore = GS::HasAchievement(n, GS::ACHIEVE_TYPE_SCORE);
  outcome.hadTokens = GS::HasAchievement(n, GS::ACHIEVE_TYPE_TOKENS);
  if (GS::autoMode) {
    ResetAutoModeButtons();
  } else {
    ResetManualModeButtons();
    ResetJoystick();
  }
  // The outcome is filled here and read by AnnounceTheFinish. Unlocking comes last because it
  // moves the level number and resets the level's values.
  ScoreTheFinish(n, outcome);
  StartTheVictoryPose();
  AnnounceTheFinish(outcome);
  UnlockTheNextLevel();
}

void SkaterControl::ScoreTheFinish(int n, FinishOutcome& outcome) {
  const bool ls = GS::levelSelectMode;
  int& lastTokens = ls ? GS::levelSelectLastTokenCount : GS::lastTokenCount;
  int& lastBonus = ls ? GS::levelSelectLastTokenBonus : GS::lastTokenBonus;
  lastTokens = LevelTokens();
  float& score = LevelScore();
  // A level number outside the table falls back to the first entry rather than reading past the
  // end.
  const int index = n >= 1 && n <= static_cast<int>(GS::levelScoresToBeat.size()) ? n - 1 : 0;
  // The fraction is cut off: 4999.9 does not reach 5000.
  if (static_cast<int>(score) >= GS::levelScoresToBeat[static_cast<size_t>(index)]) {
    GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_SCORE);
    outcome.gotScore = true;
  }
  // Kept apart because the token bonus is added to this same score below.
  outcome.scoreBeforeBonus = score;
  int bonus;
  // Five tokens or more pay a flat 10000 and the award; fewer pay 1000 each, so three give 3000.
  if (lastTokens > 4) {
    GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_TOKENS);
    outcome.gotTokens = true;
    bonus = 10000;
  } else {
    bonus = 1000 * lastTokens;
  }
  score += static_cast<float>(bonus);
  lastBonus = bonus;
  // Outside level select, the last level also pays 10000 for each life, ten at most: 7 lives give
  // 70000, 25 give 100000.
  if (!ls && n == GS::numberOfLevels) {
    GS::currentScore += static_cast<float>(std::min(GS::numberOfLives, 10) * 10000);  // no overflow for any count
    GS::inGame = false;
  }
  outcome.slams = ls ? GS::levelSelectLevelSlamCount : GS::levelSlamCount;
  run_.finishSlams = outcome.slams;
  // Comes after the lives bonus, so the life earned here is not paid for in it.
  ++Lives();
  (ls ? GS::levelSelectTokensCollectedTotal : GS::tokensCollectedTotal) += LevelTokens();
  LevelTokens() = 0;
  (ls ? GS::levelSelectCurrentCheckpointXPos : GS::currentCheckpointXPos) = 0;
  (ls ? GS::levelSelectCurrentCheckpointYPos : GS::currentCheckpointYPos) = 0;
  if (ls) GS::SaveLevelSelectScore();
  else GS::SaveScore();
  MetaGameHelper::SynchLeaderboard();
  if (outcome.slams == 0) GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_LIVES);
}

void SkaterControl::StartTheVictoryPose() {
  StopAllSounds();
  PlaySound(scene_.soundOllieHit);
  motion_.boosting = false;
  tricks_.currentFrame = 0;
  run_.currentGameState = GAME_STATE_LEVEL_FINISHED;
  tricks_.currentTrick = TRICK_NONE;
  DoTrick(TRICK_VICTORY);
  ShowGUIPart(scene_.GUI_levelInfo);
  ShowGUIPart(scene_.GUI_levelInfoShadow);
}

void SkaterControl::AnnounceTheFinish(const FinishOutcome& outcome) {
  std::string message = " LEVEL COMPLETE!";
  // Counts the awards named in the message, old or new, and lets the sound play for the first
  // only. With five tokens, no slams and a missed score the message has three lines, k ends at 2
  // and the sound plays once.
  int k = 0;
  if (outcome.gotScore) {
    message += "\nHIGH SCORE ACHIEVEMENT!";
    PlaySound(scene_.soundAchievement);
    // The lastPlayGot flags mark awards won for the first time; k also counts repeats.
    if (!outcome.hadScore) GS::lastPlayGotScoreAchievement = true;
    k = 1;
  }
  if (outcome.gotTokens) {
    message += "\nALL TOKENS ACHIEVEMENT!";
    if (k == 0) PlaySound(scene_.soundAchievement);
    if (!outcome.hadTokens) GS::lastPlayGotTokensAchievement = true;
    ++k;
  }
  if (outcome.slams == 0) {
    message += "\nNO SLAMS ACHIEVEMENT!";
    if (k == 0) PlaySound(scene_.soundAchievement);
    if (!outcome.hadLives) GS::lastPlayGotLivesAchievement = true;
    ++k;
  }
  SetGuiLevelInfoText(message);
  GS::lastLevelOnlyScore = static_cast<int>(outcome.scoreBeforeBonus);
  GS::SaveAchievements();
  GS::lastPlayAchievementCount = k;
}

void SkaterControl::UnlockTheNextLevel() {
  const bool ls = GS::levelSelectMode;
  int& level = ls ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber;
  // Finishing level 7 makes 8 the current level and saves it as unlocked.
  ++level;
  GS::SaveNumberOfLevelsUnlocked(level);
  LevelTokens() = 0;
  if (ls) {
    GS::SaveLevelSelectUserData();
    GS::ResetLevelSelectLevelValues();
  } else {
    GS::SaveUserData();
    GS::ResetLevelValues();
  }
}

void SkaterControl::OnReachedGameOfSkateFinish() {
  // Without this a repeated call would save the score and start the victory again.
  if (run_.currentGameState == GAME_STATE_LEVEL_FINISHED) return;
  if (GS::gameOfSkateAutoMode) {
    ResetAutoModeButtons();
  } else {
    ResetManualModeButtons();
    ResetJoystick();
  }
  // Only the score is saved: no awards, lives, tokens or level number move here.
  GS::SaveScore();
  StopAllSounds();
  PlaySound(scene_.soundOllieHit);
  tricks_.currentFrame = 0;
  run_.currentGameState = GAME_STATE_LEVEL_FINISHED;
  tricks_.currentTrick = TRICK_NONE;
  DoTrick(TRICK_VICTORY);
  ShowGUIPart(scene_.GUI_levelInfo);
  ShowGUIPart(scene_.GUI_levelInfoShadow);
  SetGuiLevelInfoText(GS::isBlueSkater
                          ? GS::skatePlayer1Name + "\nSCORE: " + std::to_string(GS::currentScoreSkatePlayer1)
                          : GS::skatePlayer2Name + "\nSCORE: " + std::to_string(GS::currentScoreSkatePlayer2));
}

// --- the ad scheduler (may be absent: then no video and no interstitial) ---

bool SkaterControl::RewardedVideoAvailable() {
  AdsManager* ads = AdsManager::Find();
  // A missing scheduler reads as no video, which sends the continue menu down its other branch.
  return ads && ads->RewardedVideoAvailable();
}

void SkaterControl::ShowRewardedVideo() {
  if (AdsManager* ads = AdsManager::Find()) ads->ShowRewardedVideo();
}

void SkaterControl::ShowInterstitialWithTimeCheck() {
  if (AdsManager* ads = AdsManager::Find()) ads->ShowInterstitialWithTimeCheck();
}

void SkaterControl::SubscribeRewardHandler(bool subscribe) {
  AdsManager* ads = AdsManager::Find();
  if (!ads) return;
  // The key is gameObject: Remove takes off the handler that Add tied to the same object.
  if (subscribe) ads->onRewardedVideoAdRewardedEvent.Add(gameObject, &SkaterControl::OnRewardedVideoFinish);
  else ads->onRewardedVideoAdRewardedEvent.Remove(gameObject);
}

}  // namespace game
