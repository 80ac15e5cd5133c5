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
std::string CountdownText(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(seconds));
  return buf;
}
}  // namespace

// --- the pause menu ---

void SkaterControl::ShowIngameMenu(bool click) {
  StopAllSounds();
  if (click) PlaySound(soundOllieHit);
  ShowGUIPart(ingameMenuResumeGame);
  if (GS::levelSelectMode) {
    if (currentGameState == GAME_STATE_GAME_OVER) {
      SetLabelText(ingameMenuResumeGame, "LEVEL SELECT");
      SetGuiLevelInfoText("");
    } else {
      SetLabelText(ingameMenuResumeGame, "RESUME GAME");
    }
    SetLabelText(ingameMenuNewGame, "RESTART LEVEL");
    SetLabelText(ingameMenuMainMenu, "MAIN MENU");
  }
  ShowGUIPart(ingameMenuMainMenu);
  ShowGUIPart(ingameMenuNewGame);
  ShowGUIPart(ingameMenuBackground);
  SetMessageLineDrawn(false);
  showMenu = true;
  currentMenuMode = MENU_INGAME;
}

void SkaterControl::OnApplicationPause(bool paused) {
  // As Escape would, and silently: nobody is there to hear the click, and
  // the sound would play when the app comes back.
  if (!paused || levelBroken || showMenu || AdsManager::IsShowingAd()) return;
  ShowIngameMenu(false);
}

void SkaterControl::HideIngameMenu() {
  currentMenuMode = MENU_NONE;
  for (ObjectId o : {ingameMenuResumeGame, ingameMenuNewGame, ingameMenuMainMenu, ingameMenuBackground,
                     ingameMenuContinueGame, ingameMenuContinueContinue, ingameMenuContinueText, continuerTimerText,
                     ingameMenuContinueMenu, ingameMenuContinueRestart})
    HideGUIPart(o);
  SetMessageLineDrawn(true);
  showMenu = false;
  switch (currentMoveType) {
    case MOVE_ROLLING: PlaySound(soundRolling); break;
    case MOVE_JUMPING:
    case MOVE_FALLING: PlaySound(soundAir); break;
    case MOVE_SLAMMING: PlaySound(soundSlam); break;
    case MOVE_GRINDING:
      PlaySound(currTile && currTile->IsLedge(LookupSkater()) ? soundLedgeGrind : soundRailGrind);
      break;
    default: break;
  }
}

void SkaterControl::UpdateIngameMenu() {
  const float dt = static_cast<float>(time().deltaTime);
  if (curContinueTimer > 0) {
    curContinueTimer -= dt;
    SetLabelText(continuerTimerText, CountdownText(curContinueTimer < 0 ? 0 : curContinueTimer));
    if (curContinueTimer <= 0) {
      ShowGUIPart(ingameMenuContinueRestart);
      ShowGUIPart(ingameMenuMainMenu);
      HideGUIPart(ingameMenuContinueContinue);
      HideGUIPart(continuerTimerText);
      HideGUIPart(ingameMenuContinueText);
    }
  }
  if (menuItemPressed != MENU_ITEM_NONE) {
    menuPressedTimer += dt;
    if (menuPressedTimer >= menuPressedDelay) {
      menuPressedTimer = 0;
      RunMenuAction(menuItemPressed);
      return;
    }
  }
  if (AdsManager::IsShowingAd()) return;  // the ad's card takes the taps
  bool pressed = input().GetMouseButtonDown(0);
  for (const Touch& t : input().touches()) pressed = pressed || t.phase == TouchPhase::Began;
  if (!pressed) return;
  std::vector<std::pair<ObjectId, int>> items;
  if (currentMenuMode == MENU_INGAME)
    items = {{ingameMenuResumeGame, MENU_ITEM_RESUME},
             {ingameMenuNewGame, MENU_ITEM_NEW_GAME},
             {ingameMenuMainMenu, MENU_ITEM_MAIN_MENU}};
  else
    items = {{ingameMenuContinueContinue, MENU_ITEM_CONTINUE_CONTINUE},
             {ingameMenuContinueMenu, MENU_ITEM_CONTINUE_MENU},
             {ingameMenuContinueRestart, MENU_ITEM_CONTINUE_RESTART},
             {ingameMenuMainMenu, MENU_ITEM_MAIN_MENU}};
  for (const auto& [item, code] : items) {
    if (!CheckHit(item)) continue;
    menuItemPressed = code;
    SetLabelColor(item, guiMenuPressedColor);
    PlaySound(soundOllieHit);
    break;
  }
}

void SkaterControl::Leave(int scene, bool withInterstitial) {
  ShowGUIPart(loadingIcon);
  if (withInterstitial) ShowInterstitialWithTimeCheck();
  engine().RaiseEvent("scene-leave");
  engine().LoadScene(scene);
}

void SkaterControl::RunMenuAction(int item) {
  menuItemPressed = MENU_ITEM_NONE;
  const ObjectId itemObject[] = {ObjectId{},           ingameMenuResumeGame,       ingameMenuNewGame,
                                 ingameMenuMainMenu,   ingameMenuContinueContinue, ingameMenuContinueMenu,
                                 ingameMenuContinueRestart};
  SetLabelColor(itemObject[item], guiMenuColor);
  const bool gameOver = currentGameState == GAME_STATE_GAME_OVER;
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
        SubscribeRewardHandler(true);
        addedRewardCallback = true;
        ShowRewardedVideo();
        curContinueTimer = 0.001f;  // the next frame ends the countdown while the video plays
        GS::usedVideoContinue = true;
      } else {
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
  currentGameState = GAME_STATE_GAME_OVER;
  SetGuiLevelInfoText("GAME OVER!");
  ShowGUIPart(GUI_levelInfo);
  ShowGUIPart(GUI_levelInfoShadow);
  if (GS::levelSelectMode) {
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
    MetaGameHelper::RegisterAchivement(MetaGameHelper::Achieve_100Complete_All_Levels);
  engine().RaiseEvent("gameover");
}

void SkaterControl::ShowContinueMenu() {
  StopAllSounds();
  ShowGUIPart(ingameMenuContinueGame);
  ShowGUIPart(ingameMenuBackground);
  if (RewardedVideoAvailable()) {
    ShowGUIPart(ingameMenuContinueContinue);
    ShowGUIPart(ingameMenuContinueText);
    ShowGUIPart(continuerTimerText);
    curContinueTimer = continueTimer;
    SetLabelText(continuerTimerText, CountdownText(curContinueTimer));
  } else {
    ShowGUIPart(ingameMenuContinueMenu);
    ShowGUIPart(ingameMenuContinueRestart);
    HideGUIPart(ingameMenuContinueContinue);
    HideGUIPart(ingameMenuContinueText);
  }
  SetMessageLineDrawn(false);
  showMenu = true;
  currentMenuMode = MENU_CONTINUE_INGAME;
}

void SkaterControl::ContinueGame() {
  engine::Store::Batch oneWrite(store());
  LevelScore() = 0;
  Lives() = GS::initNumberOfLives;
  curContinueTimer = 0;
  SetSkaterPositionAtLastCheckpoint();
  GS::ResetLevelStartScore();
  ResetGame();
  Vec3 s = SkaterPosition();
  MoveCameraToPosition(s.x + mainCameraOffsetX, s.y + mainCameraOffsetY, world().Position(mainCamera).z);
  SaveRunRecord();
  RefreshLives();
}

void SkaterControl::OnRewardedVideoFinish() {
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
  if (!addedRewardCallback) return;
  addedRewardCallback = false;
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
  if (n >= 41) MetaGameHelper::RegisterAchivement(MetaGameHelper::Achieve_Complete_All_Levels);
  const bool hadLives = GS::HasAchievement(n, GS::ACHIEVE_TYPE_LIVES);
  const bool hadScore = GS::HasAchievement(n, GS::ACHIEVE_TYPE_SCORE);
  const bool hadTokens = GS::HasAchievement(n, GS::ACHIEVE_TYPE_TOKENS);
  if (GS::autoMode) {
    ResetAutoModeButtons();
  } else {
    ResetManualModeButtons();
    ResetJoystick();
  }
  int& lastTokens = ls ? GS::levelSelectLastTokenCount : GS::lastTokenCount;
  int& lastBonus = ls ? GS::levelSelectLastTokenBonus : GS::lastTokenBonus;
  lastTokens = LevelTokens();
  float& score = LevelScore();
  const int index = n >= 1 && n <= static_cast<int>(GS::levelScoresToBeat.size()) ? n - 1 : 0;
  bool gotScore = false, gotTokens = false;
  if (static_cast<int>(score) >= GS::levelScoresToBeat[static_cast<size_t>(index)]) {
    GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_SCORE);
    gotScore = true;
  }
  const float scoreBeforeBonus = score;
  int bonus;
  if (lastTokens > 4) {
    GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_TOKENS);
    gotTokens = true;
    bonus = 10000;
  } else {
    bonus = 1000 * lastTokens;
  }
  score += static_cast<float>(bonus);
  lastBonus = bonus;
  if (!ls && n == GS::numberOfLevels) {
    GS::currentScore += static_cast<float>(std::min(GS::numberOfLives, 10) * 10000);  // no overflow for any count
    GS::inGame = false;
  }
  const int slams = ls ? GS::levelSelectLevelSlamCount : GS::levelSlamCount;
  finishSlams = slams;
  ++Lives();
  (ls ? GS::levelSelectTokensCollectedTotal : GS::tokensCollectedTotal) += LevelTokens();
  LevelTokens() = 0;
  (ls ? GS::levelSelectCurrentCheckpointXPos : GS::currentCheckpointXPos) = 0;
  (ls ? GS::levelSelectCurrentCheckpointYPos : GS::currentCheckpointYPos) = 0;
  if (ls) GS::SaveLevelSelectScore();
  else GS::SaveScore();
  MetaGameHelper::SynchLeaderboard();
  if (slams == 0) GS::AddLevelAchievement(n, GS::ACHIEVE_TYPE_LIVES);

  StopAllSounds();
  PlaySound(soundOllieHit);
  boosting = false;
  currentFrame = 0;
  currentGameState = GAME_STATE_LEVEL_FINISHED;
  currentTrick = TRICK_NONE;
  DoTrick(TRICK_VICTORY);
  ShowGUIPart(GUI_levelInfo);
  ShowGUIPart(GUI_levelInfoShadow);

  std::string message = " LEVEL COMPLETE!";
  int k = 0;
  if (gotScore) {
    message += "\nHIGH SCORE ACHIEVEMENT!";
    PlaySound(soundAchievement);
    if (!hadScore) GS::lastPlayGotScoreAchievement = true;
    k = 1;
  }
  if (gotTokens) {
    message += "\nALL TOKENS ACHIEVEMENT!";
    if (k == 0) PlaySound(soundAchievement);
    if (!hadTokens) GS::lastPlayGotTokensAchievement = true;
    ++k;
  }
  if (slams == 0) {
    message += "\nNO SLAMS ACHIEVEMENT!";
    if (k == 0) PlaySound(soundAchievement);
    if (!hadLives) GS::lastPlayGotLivesAchievement = true;
    ++k;
  }
  SetGuiLevelInfoText(message);
  GS::lastLevelOnlyScore = static_cast<int>(scoreBeforeBonus);
  GS::SaveAchievements();
  GS::lastPlayAchievementCount = k;

  int& level = ls ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber;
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
  if (currentGameState == GAME_STATE_LEVEL_FINISHED) return;
  if (GS::gameOfSkateAutoMode) {
    ResetAutoModeButtons();
  } else {
    ResetManualModeButtons();
    ResetJoystick();
  }
  GS::SaveScore();
  StopAllSounds();
  PlaySound(soundOllieHit);
  currentFrame = 0;
  currentGameState = GAME_STATE_LEVEL_FINISHED;
  currentTrick = TRICK_NONE;
  DoTrick(TRICK_VICTORY);
  ShowGUIPart(GUI_levelInfo);
  ShowGUIPart(GUI_levelInfoShadow);
  SetGuiLevelInfoText(GS::isBlueSkater ? GS::skatePlayer1Name + "\nSCORE: " + std::to_string(GS::currentScoreSkatePlayer1)
                                       : GS::skatePlayer2Name + "\nSCORE: " + std::to_string(GS::currentScoreSkatePlayer2));
}

// --- the ad scheduler (may be absent: then no video and no interstitial) ---

bool SkaterControl::RewardedVideoAvailable() {
  AdsManager* ads = AdsManager::Find();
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
  if (subscribe) ads->onRewardedVideoAdRewardedEvent.Add(gameObject, &SkaterControl::OnRewardedVideoFinish);
  else ads->onRewardedVideoAdRewardedEvent.Remove(gameObject);
}

}  // namespace game
