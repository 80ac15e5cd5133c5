// The between-level scene: after a finished level it shows the level's
// results (and the next location when one opens, and the end of the career
// after the last level); in a Game of SKATE it resolves each round and shows
// whose turn it is, the round results and the winner. CONTINUE leads to the
// game scene, RETRY replays a level-select level, the home icon goes to the
// menu.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace game {

class CutSceneScript : public engine::BehaviourOf<CutSceneScript> {
 public:
  CutSceneScript();

  void Start() override;
  void Update() override;

  // --- authored items ---
  engine::ObjectId theCamera;
  engine::ObjectId backgroundPanel, backgroundPanelPoster;
  engine::ObjectId skaterFlavor, grindBoxFlavor;
  engine::ObjectId helpTitle, helpText;
  engine::ObjectId continueText, retryText, homeIcon;
  engine::ObjectId achieveNoSlams, achieveHighScore, achieveTokens;
  engine::ObjectId locationImage1, locationImage2, locationImage3, locationImage4, locationImage5, locationImage6;
  engine::ObjectId wingameTex, loadingIcon;
  engine::ObjectId skateBackground;
  engine::ObjectId skateGetReady, skateResults, skateScoresTied, skateCongratulations;
  engine::ObjectId skateBluePanel, skateRedPanel, skateBlueDude, skateRedDude;
  engine::ObjectId skateBlueS_K_A_T_E, skateRedS_K_A_T_E, skateBlueText, skateRedText;
  engine::ObjectId skateBlueSmallText, skateRedSmallText;
  engine::ObjectId skateBluePanelReady, skateRedPanelReady, skateReadyBlueDude, skateReadyRedDude;
  engine::ObjectId skateBlueVictory, skateRedVictory;
  engine::ObjectId skateReadyText, skateReadyTextScore, skateReadyTextScoreToBeat;
  engine::ObjectId menuMusic, menuClick, soundAchievement;

  // Game of SKATE pages.
  static constexpr int SKATE_MENU_RESULTS = 0;
  static constexpr int SKATE_MENU_READY_RED = 1;
  static constexpr int SKATE_MENU_READY_BLUE = 2;
  static constexpr int SKATE_MENU_RESULTS_TIED = 3;
  static constexpr int SKATE_MENU_READY_WIN_RED = 4;
  static constexpr int SKATE_MENU_READY_WIN_BLUE = 5;

  void SetHelpText();
  void SetGameOfSkateText();
  void SetupSkateMenu();
  void ShowWingameMenu();
  void DisableAllImages();
  void SetHeadingUVs();

  bool CheckHit(engine::ObjectId item);
  void PlayAudio(engine::ObjectId sound);
  void EnableAchieveTexture(engine::ObjectId icon) { Tint(icon, {1, 1, 1, 1}); }
  void DisableAchieveTexture(engine::ObjectId icon) { Tint(icon, {0.01f, 0.01f, 0.01f, 0.5f}); }

  // The item's tint: a label's colour, else its picture's material colour
  // (or that of its first picture child).
  void Tint(engine::ObjectId item, engine::Color color);
  engine::Color TintOf(engine::ObjectId item) const;
  std::string TextOf(engine::ObjectId item) const;

  // --- state (read by tests) ---
  bool showNewSpotNext;
  bool showFinishText;
  bool showWinGame;
  bool gameOfSkateFinished;
  std::string finalLettersText;  // both players' letters as the match ended, for the winner's page
  bool buttonDown;
  bool retryButtonDown;
  float buttonDownTimer;
  float buttonDownDelay;
  bool loadLevel;
  int loadingLevelNumber;
  float showAchieveTimer;
  float showAchieveDelay;
  float showAchieveDelayReset;
  int skateMenuMode;
  std::string yourTurnMessage;
  std::string goodLuckMessage;
  engine::Color guiMenuColor;
  engine::Color guiMenuPressedColor;
  engine::Color guiMenuColorGreyed;

 private:
  void SetText(engine::ObjectId item, const std::string& text);
  void SaveModeRecord();
  void UpdateAchieveReveal();
  bool UpdatePressTimers(float dt);
  void HandleTaps();
  engine::ObjectId LocationImage(int levelNumber) const;
  void ShowWinGamePicture();
  void StartNextRun();
};

}  // namespace game
