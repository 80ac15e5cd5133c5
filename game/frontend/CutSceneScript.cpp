/*
 * Runs the pages shown between two runs: level results, the next location, the end of the game,
 * and the rounds of a Game of SKATE. Start hides everything and then builds the first page for the
 * active mode; after that HandleTaps turns pages. A page leaves flags such as showNewSpotNext,
 * showFinishText and showWinGame to say what CONTINUE leads to, and when none is set it starts the
 * next run. Presses on RETRY and CONTINUE do not load the game scene at once: they set state that
 * UpdatePressTimers acts on in a later frame, so the pressed colour can be seen.
 */
#include "game/frontend/CutSceneScript.h"

#include "engine/core/Log.h"
#include "game/frontend/ParkedItems.h"
#include "game/frontend/SceneIndices.h"
#include "game/services/AdsManager.h"
#include "game/services/MetaGameHelper.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// The first award waits showAchieveDelay, 0.6 seconds; UpdateAchieveReveal then puts the reset
// value of 0.8 in its place for those that follow.
CutSceneScript::CutSceneScript()
    : showNewSpotNext(false),
      showFinishText(false),
      showWinGame(false),
      gameOfSkateFinished(false),
      buttonDown(true),  // a tap that left the last scene must not also press CONTINUE here
      retryButtonDown(false),
      buttonDownTimer(0),
      buttonDownDelay(0.4f),
      loadLevel(false),
      loadingLevelNumber(0),
      showAchieveTimer(0),
      showAchieveDelay(0.6f),
      showAchieveDelayReset(0.8f),
      skateMenuMode(SKATE_MENU_RESULTS),
      yourTurnMessage("YOUR TURN!"),
      goodLuckMessage("\nGOOD LUCK!"),
      guiMenuColor{0.9f, 0.8f, 0.6f, 1},
      guiMenuPressedColor{0.5f, 0.1f, 0.1f, 1},
      guiMenuColorGreyed{0.4f, 0.3f, 0.3f, 1} {}

// --- item helpers ---

bool CutSceneScript::CheckHit(ObjectId item) {
  if (!world().Alive(item) || !world().Alive(theCamera)) return false;
  // A finger takes precedence over the mouse, and with several fingers down the first one in the
  // list decides.
  Vec2 pointer = input().touchCount() > 0 ? input().GetTouch(0).position : input().mousePosition();
  RayHit hit;
  // The ray has to report this very item, so a hit on some other object, even a child of the item,
  // does not count.
  return engine().RaycastFromScreen(theCamera, pointer, hit) && hit.object == item;
}

void CutSceneScript::PlayAudio(ObjectId sound) {
  if (!GS::soundEnabled) return;
  audio().SetVolume(sound, GS::soundVolume / 100);
  audio().Play(sound);
}

// Colours the text if the item has one, else its own picture, else the first child with a picture.
// The last case serves items that are just a parent for their picture. The colour goes into the
// material, so anything sharing that material changes with it.
void CutSceneScript::Tint(ObjectId item, Color color) {
  if (!world().Alive(item)) return;
  SceneObject& o = world().Get(item);
  if (o.text) {
    o.text->color = color;
    return;
  }
  ObjectId pictured = item;
  if (!o.renderer)
    for (ObjectId child : o.children)
      if (world().Get(child).renderer) {
        pictured = child;
        break;
      }
  if (auto& r = world().Get(pictured).renderer) world().GetMaterial(r->material).color = color;
}

// Looks in the same order as Tint, so it reads back what Tint set. A dead item, or one with
// nothing to colour, gives a default Color.
Color CutSceneScript::TintOf(ObjectId item) const {
  if (!world().Alive(item)) return {};
  const SceneObject& o = world().Get(item);
  if (o.text) return o.text->color;
  if (o.renderer) return world().GetMaterial(o.renderer->material).color;
  for (ObjectId child : o.children)
    if (const auto& r = world().Get(child).renderer) return world().GetMaterial(r->material).color;
  return {};
}

std::string CutSceneScript::TextOf(ObjectId item) const {
  if (!world().Alive(item) || !world().Get(item).text) return {};
  return world().Get(item).text->text;
}

void CutSceneScript::SetText(ObjectId item, const std::string& text) {
  if (world().Alive(item) && world().Get(item).text) world().Get(item).text->text = text;
}

// Career and level select keep separate records, so the mode picks which one is written.
void CutSceneScript::SaveModeRecord() {
  if (GS::levelSelectMode)
    GS::SaveLevelSelectUserData();
  else
    GS::SaveUserData();
}

// --- scene start ---

void CutSceneScript::Start() {
  using C = GS::GUICorner;
  GS::SetTransformRelativeToCorner(C::CORNER_BOTTOM_RIGHT, 1.5f, 0.9f, continueText, theCamera);
  GS::SetTransformRelativeToCorner(C::CORNER_BOTTOM_LEFT, 1.5f, 0.9f, retryText, theCamera);
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_LEFT, 1, 1, homeIcon, theCamera);
  // The wheel turns in the free top right corner, not over a page's text.
  GS::SetTransformRelativeToCorner(C::CORNER_TOP_RIGHT, 4, 4, loadingIcon, theCamera);

  // A run continued by watching a rewarded video is not followed by an interstitial as well. The
  // flag is cleared here, so it spares the player one ad, not all later ones.
  if (!GS::gameOfSkateMode) {
    if (GS::usedVideoContinue) {
      Log::Info("Skipping Interstitial due to rewarded video");
      GS::usedVideoContinue = false;
    } else if (AdsManager* ads = AdsManager::Find()) {
      Log::Info("**************** CALLING ShowInterstitial from CutScene here");
      if (ads->ShouldShowInterstitial()) ads->ShowInterstitial();
    } else {
      Log::Info("**************** Cutscene ShowInterstitial failed, adsManager was NULL!");
    }
  }

  HideItem(world(), achieveNoSlams);
  HideItem(world(), achieveHighScore);
  HideItem(world(), achieveTokens);
  SetHeadingUVs();
  const Color black{0, 0, 0, 1};
  for (ObjectId label : {skateBlueS_K_A_T_E, skateRedS_K_A_T_E, skateBlueText, skateBlueSmallText, skateRedText,
                         skateRedSmallText, skateReadyText, skateReadyTextScore, skateReadyTextScoreToBeat})
    Tint(label, black);
  // Hiding comes before the page is chosen below, because SetHelpText and SetGameOfSkateText show
  // what their page needs and count on the rest being hidden.
  DisableAllImages();
  HideItem(world(), wingameTex);
  HideItem(world(), loadingIcon);

  Tint(continueText, guiMenuColor);
  ShowItem(world(), retryText);
  Tint(retryText, {0.7f, 0.35f, 0, 1});
  Tint(helpTitle, black);
  Tint(helpText, black);

  if (GS::gameOfSkateMode) {
    SetGameOfSkateText();
    HideItem(world(), backgroundPanelPoster);
  } else {
    SetHelpText();
    ShowItem(world(), backgroundPanel);
    ShowItem(world(), skaterFlavor);
    ShowItem(world(), grindBoxFlavor);
    ShowItem(world(), backgroundPanelPoster);
  }
  if (GS::soundEnabled) PlayAudio(menuMusic);
}

// The four headings are strips of one 1024 x 1024 picture, 256 pixels high each. Their y is
// counted from the top but texture v from the bottom, hence w - y2. For skateScoresTied, rows 256
// to 512, the offset is (1024 - 512) / 1024 = 0.5 and the scale 256 / 1024 = 0.25.
void CutSceneScript::SetHeadingUVs() {
  struct Strip {
    ObjectId item;
    float x1, y1, x2, y2;
  };
  const float w = 1024;
  for (const Strip& s : {Strip{skateResults, 0, 0, 1024, 256}, Strip{skateScoresTied, 0, 256, 1024, 512},
                         Strip{skateCongratulations, 0, 512, 1024, 768}, Strip{skateGetReady, 0, 768, 1024, 1024}}) {
    if (!world().Alive(s.item) || !world().Get(s.item).renderer) continue;
    Material& m = world().GetMaterial(world().Get(s.item).renderer->material);
    m.textureOffset = {s.x1 / w, (w - s.y2) / w};
    m.textureScale = {(s.x2 - s.x1) / w, (s.y2 - s.y1) / w};
  }
}

void CutSceneScript::DisableAllImages() {
  for (ObjectId item :
       {backgroundPanel, backgroundPanelPoster, skaterFlavor, grindBoxFlavor, skateBackground, skateGetReady,
        skateResults, skateScoresTied, skateCongratulations, skateBluePanel, skateRedPanel, skateBlueDude,
        skateRedDude, skateBlueS_K_A_T_E, skateRedS_K_A_T_E, skateBlueText, skateRedText, skateBlueSmallText,
        skateRedSmallText, skateBluePanelReady, skateRedPanelReady, skateReadyBlueDude, skateReadyRedDude,
        skateBlueVictory, skateRedVictory, skateReadyText, skateReadyTextScore, skateReadyTextScoreToBeat,
        locationImage1, locationImage2, locationImage3, locationImage4, locationImage5, locationImage6})
    HideItem(world(), item);
}

// --- career and level-select pages ---

ObjectId CutSceneScript::LocationImage(int levelNumber) const {
  // After the last level the run's number is one past the end, so numbers out of range give an
  // empty id instead of a wrong index below.
  if (levelNumber < 1 || levelNumber > kLevelCount) return {};
  // Picture N is the postcard of location N.
  const ObjectId images[6] = {locationImage1, locationImage2, locationImage3,
                              locationImage4, locationImage5, locationImage6};
  return images[GS::GetLocationNumber(levelNumber) - 1];
}

void CutSceneScript::SetHelpText() {
  // The run's number has already moved on: L is the level to play next, and the one just finished
  // is L - 1.
  const int L = GS::CurrentRun().levelNumber;
  for (ObjectId picture :
       {locationImage1, locationImage2, locationImage3, locationImage4, locationImage5, locationImage6})
    HideItem(world(), picture);

  // Level 1 has no finished level before it, so it opens straight on the next spot page. Otherwise
  // that page comes second: the results page sets showNewSpotNext, and CONTINUE calls this method
  // again. The end of the game goes first, which is why showFinishText is tested too.
  if (!showFinishText && (L == 1 || showNewSpotNext)) {
    HideItem(world(), achieveNoSlams);
    HideItem(world(), achieveHighScore);
    HideItem(world(), achieveTokens);
    SetText(helpTitle, "NEXT SPOT");
    SetText(helpText, GS::GetLocationText(L) + "\n \nLevel " + std::to_string(L) + "\nGet Ready!");
    ShowItem(world(), LocationImage(L));
    // Cleared once shown, so that the next CONTINUE starts the run instead of showing this page
    // again.
    showNewSpotNext = false;
    SaveModeRecord();
    return;
  }

  if (!showFinishText || GS::levelSelectMode) {
    const int finished = L - 1;
    struct Award {
      int type;
      ObjectId icon;
      bool gotNow;
    };
    for (const Award& a : {Award{GS::ACHIEVE_TYPE_LIVES, achieveNoSlams, GS::lastPlayGotLivesAchievement},
                           Award{GS::ACHIEVE_TYPE_SCORE, achieveHighScore, GS::lastPlayGotScoreAchievement},
                           Award{GS::ACHIEVE_TYPE_TOKENS, achieveTokens, GS::lastPlayGotTokensAchievement}}) {
      ShowItem(world(), a.icon);
      // Awards held from before stay lit; those earned now light up one by one.
      if (!GS::HasAchievement(finished, a.type) || a.gotNow)
        DisableAchieveTexture(a.icon);
      else
        EnableAchieveTexture(a.icon);
    }
    SetText(helpTitle, "LEVEL " + std::to_string(finished) + " COMPLETE");
    // These are references into the run's record: the numbers go into the text first and are then
    // zeroed there, and SaveModeRecord at the end stores the cleared values.
    int& tokens = GS::CurrentRun().lastTokenCount;
    int& bonus = GS::CurrentRun().lastTokenBonus;
    // "\5": the backslash is written out, so the line reads "3\5" as 3 out of 5.
    SetText(helpText, "LEVEL SCORE: " + std::to_string(GS::lastLevelOnlyScore) + "\nTOKENS: " +
                          std::to_string(tokens) + "\\5 (" + std::to_string(bonus) +
                          " pts)\nACHIEVEMENTS: " + std::to_string(GS::lastPlayAchievementCount));
    tokens = 0;
    bonus = 0;
    // Chooses what CONTINUE leads to. Level select goes from the last level's results straight to
    // the win picture through showWinGame, while the career shows the "FINISHED GAME!" page in
    // between through showFinishText.
    if (GS::levelSelectMode) {
      Log::Info("CHECKING FOR WIN HERE: levelSelectCurrentLevelNumber" + std::to_string(L) +
                " numLevels:" + std::to_string(GS::GetNumberOfLevels()));
      if (L > GS::GetNumberOfLevels()) {
        Log::Info("SHOWING WIN GAME HERE 2 ACTUAL");
        showWinGame = true;
      } else if (GS::IsFirstLevelInLocation(L)) {
        showNewSpotNext = true;
      }
    } else {
      if (GS::IsFirstLevelInLocation(L)) showNewSpotNext = true;
      if (L > GS::numberOfLevels) showFinishText = true;
    }
  } else {
    showFinishText = false;
    HideItem(world(), achieveNoSlams);
    HideItem(world(), achieveHighScore);
    HideItem(world(), achieveTokens);
    SetText(helpTitle, "FINISHED GAME!");
    // The text takes the total before ResetGame starts the career afresh.
    SetText(helpText, "YOU HAVE BEEN TURNED\nPRO AND SCORED A\nMAGAZINE COVER SHOT!\nTOTAL SCORE: " +
                          std::to_string(static_cast<long long>(GS::currentScore)));
    GS::ResetGame();
    GS::inGame = false;
    GS::SaveUserData();
    HideItem(world(), skaterFlavor);
    Log::Info("SHOWING WIN GAME HERE 1");
    showWinGame = true;
  }
  SaveModeRecord();
}

// Lights the awards one at a time. The loop stops at the first one still waiting, so they share
// one timer: three awards light up at about 0.6, 1.4 and 2.2 seconds. An award whose icon is not
// on the page is passed over and keeps its flag.
void CutSceneScript::UpdateAchieveReveal() {
  struct Reveal {
    bool& flag;
    ObjectId icon;
  };
  for (Reveal r : {Reveal{GS::lastPlayGotLivesAchievement, achieveNoSlams},
                   Reveal{GS::lastPlayGotScoreAchievement, achieveHighScore},
                   Reveal{GS::lastPlayGotTokensAchievement, achieveTokens}}) {
    if (!r.flag || !IsItemVisible(world(), r.icon)) continue;
    showAchieveTimer += static_cast<float>(time().deltaTime);
    if (showAchieveTimer >= showAchieveDelay) {
      showAchieveTimer = 0;
      showAchieveDelay = showAchieveDelayReset;
      // This clears the global flag itself, not a copy, so the award is not announced a second
      // time.
      r.flag = false;
      ShowItem(world(), r.icon);
      EnableAchieveTexture(r.icon);
      PlayAudio(soundAchievement);
    }
    return;
  }
}

// --- Game of SKATE pages ---

void CutSceneScript::SetGameOfSkateText() {
  HideItem(world(), helpTitle);
  HideItem(world(), helpText);
  // This moves the match on, so the method is called once for each new page and not to redraw one;
  // SetupSkateMenu does the redrawing.
  const GameOfSkateRoundStep step = GS::StepGameOfSkateRound();  // saves the match first
  // A null pointer means that this number of rounds earns nothing.
  if (const std::string* earned = MetaGameHelper::GameOfSkateAchievement(step.roundsPlayed))
    MetaGameHelper::RegisterAchievement(*earned);
  switch (step.outcome) {
    case GS::SKATE_STEP_ROUND_BEGINS:
      skateMenuMode = step.nextIsBlue ? SKATE_MENU_READY_BLUE : SKATE_MENU_READY_RED;
      SetText(skateReadyTextScoreToBeat, goodLuckMessage);
      // Emptied because the label may still hold the score to beat from an earlier page.
      SetText(skateReadyTextScore, "");
      break;
    case GS::SKATE_STEP_SECOND_RUN:
      skateMenuMode = step.nextIsBlue ? SKATE_MENU_READY_BLUE : SKATE_MENU_READY_RED;
      SetText(skateReadyTextScoreToBeat, "SCORE TO BEAT:");
      SetText(skateReadyTextScore, std::to_string(step.scoreToBeat));
      break;
    case GS::SKATE_STEP_BLUE_WON:
    case GS::SKATE_STEP_RED_WON:
    case GS::SKATE_STEP_TIED: {
      const bool tied = step.outcome == GS::SKATE_STEP_TIED;
      const bool blueWon = step.outcome == GS::SKATE_STEP_BLUE_WON;
      skateMenuMode = tied ? SKATE_MENU_RESULTS_TIED : SKATE_MENU_RESULTS;
      SetText(skateBlueSmallText, tied ? "TIED ROUND" : blueWon ? "WON ROUND" : "LOST ROUND");
      SetText(skateRedSmallText, tied ? "TIED ROUND" : blueWon ? "LOST ROUND" : "WON ROUND");
      SetText(skateBlueS_K_A_T_E, GS::GetPlayerLettersPadded(1));
      SetText(skateRedS_K_A_T_E, GS::GetPlayerLettersPadded(2));
      SetText(skateBlueText, "SCORE:" + std::to_string(step.blueRoundScore));
      SetText(skateRedText, "SCORE:" + std::to_string(step.redRoundScore));
      break;
    }
    default:  // a damaged run count: the last page again
      break;
  }
  SetupSkateMenu();
}

// Draws the page named by skateMenuMode from scratch: it hides all the pictures, then shows those
// of that page. It does not touch the match, so it can be called again at any time.
void CutSceneScript::SetupSkateMenu() {
  DisableAllImages();
  ShowItem(world(), continueText);
  ShowItem(world(), skateBackground);
  auto show = [this](std::initializer_list<ObjectId> items) {
    for (ObjectId item : items) ShowItem(world(), item);
  };
  switch (skateMenuMode) {
    case SKATE_MENU_RESULTS:
    case SKATE_MENU_RESULTS_TIED:
      show({skateBluePanel, skateRedPanel, skateBlueText, skateRedText, skateBlueSmallText, skateRedSmallText,
            skateBlueDude, skateRedDude, skateBlueS_K_A_T_E, skateRedS_K_A_T_E,
            skateMenuMode == SKATE_MENU_RESULTS ? skateResults : skateScoresTied});
      break;
    case SKATE_MENU_READY_RED:
    case SKATE_MENU_READY_BLUE: {
      const bool red = skateMenuMode == SKATE_MENU_READY_RED;
      show({skateGetReady, skateReadyText, skateReadyTextScore, skateReadyTextScoreToBeat,
            red ? skateReadyRedDude : skateReadyBlueDude, red ? skateRedPanelReady : skateBluePanelReady});
      SetText(skateReadyText, yourTurnMessage);
      break;
    }
    case SKATE_MENU_READY_WIN_RED:
    case SKATE_MENU_READY_WIN_BLUE: {
      const bool red = skateMenuMode == SKATE_MENU_READY_WIN_RED;
      show({skateCongratulations, skateReadyText, red ? skateRedPanelReady : skateBluePanelReady,
            red ? skateRedVictory : skateBlueVictory});
      SetText(skateReadyText, "YOU WIN!");
      // The panel's lower half carries the match's result, as the round
      // pages carry theirs.
      if (!finalLettersText.empty()) {
        show({skateReadyTextScoreToBeat});
        SetText(skateReadyTextScoreToBeat, finalLettersText);
      }
      break;
    }
    default:
      break;
  }
}

void CutSceneScript::ShowWingameMenu() {
  // Player 2 is red, and any other number counts as blue, so the caller must first make sure that
  // there is a winner.
  skateMenuMode = GS::GetGameOfSkateWinner() == 2 ? SKATE_MENU_READY_WIN_RED : SKATE_MENU_READY_WIN_BLUE;
  // EndGameOfSkate clears the mode flag, so HandleTaps needs this one to know that the next tap
  // anywhere leaves for the menu.
  gameOfSkateFinished = true;
  // Winner first; the letters go with the match that ends here.
  const bool redWon = skateMenuMode == SKATE_MENU_READY_WIN_RED;
  const std::string blue = "BLUE  " + GS::GetPlayerLettersPadded(1);
  const std::string red = "RED  " + GS::GetPlayerLettersPadded(2);
  // The letters are copied before EndGameOfSkate below wipes the match they belong to;
  // SetupSkateMenu then shows them from this text.
  finalLettersText = redWon ? red + "\n" + blue : blue + "\n" + red;
  GS::EndGameOfSkate();  // a fresh match, mode flag clear, saved
  SetupSkateMenu();
}

// --- per frame ---

void CutSceneScript::ShowWinGamePicture() {
  ShowItem(world(), wingameTex);
  // CONTINUE and RETRY go away with the page, while the home icon is left in place as the way out,
  // along with the Back key.
  for (ObjectId item : {backgroundPanel, retryText, achieveNoSlams, achieveHighScore, achieveTokens, skaterFlavor,
                        grindBoxFlavor, helpText, helpTitle, continueText})
    HideItem(world(), item);
  showWinGame = false;
}

void CutSceneScript::StartNextRun() {
  PlayAudio(menuClick);
  if (!GS::inGame && !GS::gameOfSkateMode) GS::inGame = true;
  loadingLevelNumber = kSceneGame;
  // UpdatePressTimers does the loading once the press delay is over, not this method.
  loadLevel = true;
  ShowItem(world(), loadingIcon);
  Tint(continueText, guiMenuColorGreyed);
}

// A press takes effect a moment after it shows; true when RETRY has just
// left for the game scene.
bool CutSceneScript::UpdatePressTimers(float dt) {
  // The three cases exclude each other and run in this order, so a pending load waits until the
  // CONTINUE press has run its 0.4 seconds. Both presses share buttonDownTimer, which is why each
  // sets it back to 0 when done.
  if (buttonDown) {
    buttonDownTimer += dt;
    if (buttonDownTimer >= buttonDownDelay) {
      buttonDown = false;
      buttonDownTimer = 0;
      // While the loading wheel shows, a run is about to start and CONTINUE must keep the grey
      // that StartNextRun gave it.
      if (!IsItemVisible(world(), loadingIcon)) Tint(continueText, guiMenuColor);
    }
  } else if (retryButtonDown) {
    buttonDownTimer += dt;
    if (buttonDownTimer >= buttonDownDelay) {
      retryButtonDown = false;
      buttonDownTimer = 0;
      ShowItem(world(), loadingIcon);
      // The counter is already one past the finished level: after level 4 it reads 5, and RETRY
      // has to go back to 4.
      GS::resetStartLevel = GS::levelSelectCurrentLevelNumber - 1;
      GS::ResetLevelSelectGame();
      Log::Info("LOADING INGAME HERE!!! 1");
      engine().LoadScene(kSceneGame);
      return true;
    }
  } else if (loadLevel) {
    // Every mode resets the level-select run here: the game scene reads
    // the level-select record when it is the active mode.
    GS::resetStartLevel = GS::levelSelectCurrentLevelNumber;
    GS::ResetLevelSelectGame();
    Log::Info("LOADING INGAME HERE!!! 2");
    engine().LoadScene(loadingLevelNumber);
    loadLevel = false;
  }
  return false;
}

void CutSceneScript::Update() {
  // When RETRY has loaded the game scene, the rest of the frame is skipped so that no tap can ask
  // for another scene.
  if (UpdatePressTimers(static_cast<float>(time().deltaTime))) return;
  // The music keeps going, and the awards earned in this play light up one by one.
  if (GS::soundEnabled && !audio().IsPlaying(menuMusic)) PlayAudio(menuMusic);
  UpdateAchieveReveal();
  if (AdsManager::IsShowingAd()) return;  // the ad's card takes the taps
  HandleTaps();
}

void CutSceneScript::HandleTaps() {
  bool tapped = input().GetMouseButtonDown(0);
  // Only a finger that has just touched down counts; one held or lifted does not turn a page.
  for (const Touch& t : input().touches()) tapped = tapped || t.phase == TouchPhase::Began;
  // The phone's Back key leaves for the menu like the home icon.
  const bool back = input().GetKeyDown(Key::Escape);
  if (!tapped && !back) return;

  // Leaving is checked before the page buttons, so Back and the home icon work on each page. After
  // a finished Game of SKATE any tap ends up here.
  if (back || CheckHit(homeIcon) || gameOfSkateFinished) {
    // Saves the career record, and so does it just when neither of the other two modes is active.
    if (!GS::levelSelectMode && !GS::gameOfSkateMode) GS::SaveUserData();
    ShowItem(world(), loadingIcon);
    Tint(homeIcon, {0.7f, 0.7f, 1, 0.7f});
    PlayAudio(menuClick);
    engine().LoadScene(kSceneMenu);
    return;
  }
  if (CheckHit(retryText) && GS::levelSelectMode) {
    PlayAudio(menuClick);
    retryButtonDown = true;
    Tint(retryText, guiMenuPressedColor);
    return;
  }
  const bool onContinue = CheckHit(continueText);
  if (onContinue) {
    PlayAudio(menuClick);
    buttonDown = true;
    Tint(continueText, guiMenuPressedColor);
  }
  // In this mode a tap anywhere is enough to reach the winner's page or to leave a results page.
  // On a ready page it falls through, and the run starts only from CONTINUE.
  if (GS::gameOfSkateMode) {
    // At least, not exactly, the winning count: a damaged record past it
    // still ends the match instead of playing on for ever.
    if (GS::GetGameOfSkateWinner() != 0) {
      ShowWingameMenu();
      return;
    }
    if (skateMenuMode == SKATE_MENU_RESULTS || skateMenuMode == SKATE_MENU_RESULTS_TIED) {
      // The step in SetGameOfSkateText normally sets the mode itself; this value stays when its
      // outcome is none of the known ones, so a ready page is drawn and not the results again.
      skateMenuMode = GS::isBlueSkater ? SKATE_MENU_READY_BLUE : SKATE_MENU_READY_RED;
      SetGameOfSkateText();  // the next round begins
      return;
    }
  }
  // A waiting text page comes before the win picture: after the last career level the first
  // CONTINUE shows "FINISHED GAME!", which sets showWinGame, and the second one shows the picture.
  if ((showNewSpotNext || showFinishText) && onContinue) {
    SetHelpText();
    return;
  }
  if (showWinGame && onContinue) {
    ShowWinGamePicture();
    return;
  }
  if (!onContinue) return;
  StartNextRun();
}

}  // namespace game
