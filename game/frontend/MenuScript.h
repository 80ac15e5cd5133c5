// The menu scene's one behaviour. Every screen is a set of authored items
// that are on screen while it is current and parked far to the left
// otherwise; taps are tested against the current screen's items only. A
// pressed button is tinted and clicks at once, and its action runs when the
// pointer is lifted at least buttonPressedDelay after the press.
//
// MenuScript.cpp holds the frame, the pointer, sound and pictures; the
// screens' items are in MenuScript_Screens.cpp, finding and timing presses
// in MenuScript_Presses.cpp, what each press does in MenuScript_Actions.cpp
// and the level grid in MenuScript_LevelGrid.cpp.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/AtlasRect.h"

namespace game {

class MenuScript : public engine::BehaviourOf<MenuScript> {
 public:
  using ObjectId = engine::ObjectId;

  // --- screens ---
  static constexpr int MENU_MAIN = 1;
  // The screen numbers have gaps, so code must compare with the names and not count through a
  // range. 0 is not a screen, which leaves it free as the start value of currentMenuMode.
  static constexpr int MENU_CONTROLS = 2;
  static constexpr int MENU_OPTIONS = 5;
  static constexpr int MENU_SELECT_CONTROLS = 6;
  static constexpr int MENU_NEW_GAME_CONTINUE = 7;
  static constexpr int MENU_SKATE_INSTRUCTIONS = 8;
  static constexpr int MENU_SKATE_NEWGAME_CONTINUE = 10;
  static constexpr int MENU_SKATE_SELECT_CONTROLS = 11;
  static constexpr int MENU_LEVEL_SELECT = 12;
  static constexpr int MENU_SELECT_SKATER = 14;

  // --- button ids ---
  static constexpr int BUTTON_START_GAME = 0;
  static constexpr int BUTTON_HIGH_SCORES = 1;
  static constexpr int BUTTON_CONTROLS = 2;
  static constexpr int BUTTON_OPTIONS = 3;
  static constexpr int BUTTON_NEXT_ARROW = 7;
  static constexpr int BUTTON_HOME_ICON = 8;
  static constexpr int BUTTON_SELECT_AUTO = 9;
  static constexpr int BUTTON_SELECT_MANUAL = 10;
  static constexpr int BUTTON_NEW_GAME = 13;
  static constexpr int BUTTON_CONTINUE = 14;
  static constexpr int BUTTON_ABOUT_US = 17;
  static constexpr int BUTTON_2PLAYER = 18;
  static constexpr int BUTTON_SKATE_CONTINUE = 19;
  static constexpr int BUTTON_LEVEL_SELECT = 22;
  static constexpr int BUTTON_LEVEL_SELECT_MODE = 26;
  static constexpr int BUTTON_LEVEL_SELECT_PREV = 27;
  static constexpr int BUTTON_LEVEL_SELECT_NEXT = 28;
  // One id for each skater, this one plus an index from 0 to 5: index 3 gives 29 + 3 = 32. The
  // block ends right below BUTTON_OPTIONS_SKATER_0, so a seventh skater would give 35 and be taken
  // for the first one on the options screen.
  static constexpr int BUTTON_SELECT_SKATER_0 = 29;  // … 34
  // Counts like the block above, from 35 to 40, and has no room to grow either: index 6 would give
  // 41, which is BUTTON_OPTIONS_CHOOSE_SKATER.
  static constexpr int BUTTON_OPTIONS_SKATER_0 = 35;  // … 40
  static constexpr int BUTTON_OPTIONS_CHOOSE_SKATER = 41;
  static constexpr int BUTTON_CAREER = 42;  // opens the career chooser
  static constexpr int BUTTON_COSMETICS = 177;
  static constexpr int BUTTON_ACHIEVEMENTS = 178;
  // On and off have an id each, as they have a check box each, so a tap can name the wanted
  // setting instead of flipping the present one.
  static constexpr int BUTTON_OPTIONS_SOUND_ON = 4992;
  static constexpr int BUTTON_OPTIONS_SOUND_OFF = 4993;
  static constexpr int BUTTON_OPTIONS_CONTROLS_ON = 4994;
  static constexpr int BUTTON_OPTIONS_CONTROLS_OFF = 4995;
  static constexpr int BUTTON_PROMO_POSTER = 117117;

  // Sizes both skater arrays below and has to agree with the two blocks of six button ids above.
  static constexpr int kSkaterCount = 6;
  // Equals the places in the level grid: 6 across times 4 down is 24 a page, and 2 pages make 48.
  // Change it together with levelSelectIconsWide, levelSelectIconsHigh or levelSelectPageCount.
  static constexpr int kLevelCount = 48;

  // --- authored items ---
  ObjectId theCamera;
  // This and the fields below are ids, not pointers: copying the script copies no scene object,
  // and the object has to be looked up in the world when it is used.
  ObjectId loadingHourglass;
  // main screen
  ObjectId buttonStartGame, buttonHighScores, buttonControls, buttonAchievements, buttonOptions, button2Player,
      buttonCosmetics, buttonCareer;
  ObjectId menuSkater, menuSkaterHead1, menuSkaterHead2, menuSkaterHead3, menuSkaterHead4;
  ObjectId titleMain, mainBackground, aboutUsButton, promoPosterButton;
  // shared backdrops and the home button
  ObjectId cityBackground, controlsChooseBackground, homeIcon;
  // controls help
  ObjectId controlsAutoTex, controlsManualTex, rightArrowTex;
  // options
  ObjectId optionsBackground, scrollbarBackground, scrollbarKnob, optionsChooseSkaterTitle;
  std::array<ObjectId, kSkaterCount> optionsSkaters;
  ObjectId soundOnCheckBox, soundOffCheckBox, controlsOnCheckBox, controlsOffCheckBox;
  // control scheme
  ObjectId selectControlsTitleTex, selectControlsAutoPanelTex, selectControlsManualPanelTex;
  // career and Game of SKATE choosers
  ObjectId newGameContinueNEWGAMEbutton, newGameContinueCONTINUEbutton, newGameContinueLEVELSELECTbutton;
  ObjectId SKATEInstructionsTex, SKATEContinueButtonTex;
  // level grid
  ObjectId buttonLevelSelectMaster, buttonLevelSelectAchievementMaster;
  engine::MaterialId padlockLevelMaterial;
  ObjectId levelSelectTitle, levelSelectLegend, levelSelectAchievementsText, levelSelectPrevArrow,
      levelSelectNextArrow;
  // skater chooser
  ObjectId selectSkaterTitle;
  std::array<ObjectId, kSkaterCount> selectSkaters;
  // sounds and the games-service icon texture
  ObjectId menuMusic, sampleSFX, soundButtonPress;
  engine::TextureId AndroidIcons;

  void Start() override;
  void Update() override;

  void SetMenuMode(int mode);
  void HideMenuItems();
  void OnButtonPressed(int id);
  void UpdateButtonPressed();
  void ResetButtonColours();
  bool CheckButtonHit(ObjectId item);
  bool CheckButtonDown();
  engine::Vec3 GetButtonDownPos();
  void PlaceRelativeControls(bool force);
  void SetGuiUVs();
  void SetHeadingUVs();
  void RotatePoster();
  void PlayAudio(ObjectId sound);
  void StopAllSounds();
  void SetSoundEnabled(bool on);
  float GetScrollbarKnobValue();
  void ExitApp();

  // level grid and skater chooser
  void CreateLevelSelectButtons();
  std::array<float, 4> GetLevelAchievementCoords(int levelNum);
  void SetLevelSelectButtonsVisible(bool show);
  bool CheckLevelSelectButtonHit();

  // games-service sign-in results
  void playerAuthenticated();
  void playerFailedToAuthenticate(const std::string& message);

  // Read by tests and tools.
  int CurrentMenuMode() const { return currentMenuMode; }
  int CurrentButtonID() const { return currentButtonID; }
  bool ButtonPressed() const { return buttonPressed; }
  int LevelSelectPageNumber() const { return levelSelectPageNumber; }
  ObjectId LevelSelectButton(int index) const { return levelSelectButtons[static_cast<size_t>(index)]; }
  int LevelSelectButtonCount() const { return static_cast<int>(levelSelectButtons.size()); }
  ObjectId LevelSelectAchievementButton(int index) const {
    return levelSelectAchievementButtons[static_cast<size_t>(index)];
  }
  bool authenticatingThisRoundForTest() const { return authenticatingThisRound; }

 private:
  bool Tapped() const;
  engine::Vec2 PointerPosition() const;
  int FindTappedButton();
  // What a released press does, screen by screen (MenuScript_Actions.cpp).
  void DispatchStageOne(bool escape);
  void DispatchStageTwo(bool escape);
  bool BackToMainScreen(bool escape);
  void PressOnMainScreen(int id, bool escape);
  void OpenGamesService(bool leaderboard);
  void DispatchSelectControls(bool escape, bool gameOfSkate);
  void PressOnLevelGrid(int id, bool escape);
  void PressOnSkaterChooser(int id, bool escape);
  void PressOnSkateInstructions(int id, bool escape);
  void PressOnSkateChooser(int id, bool escape);
  void PressOnCareerChooser(int id, bool escape);
  void PressOnControlsHelp(int id, bool escape);
  void PressOnOptions(int id, bool escape);
  void UpdateVolumeSlider();
  void SetTint(ObjectId item, engine::Color color);
  void SetGuiUV(ObjectId item, float x1, float y1, float x2, float y2, float atlasSize);
  void ShowAtlasRect(ObjectId item, const engine::AtlasRect& r);
  void ShowLoading();
  void LoadSceneIndex(int index);
  std::vector<ObjectId> ButtonItems() const;
  std::vector<ObjectId> ScreenItems() const;

  int currentMenuMode = 0;
  // Starts on a real screen, unlike currentMenuMode, so it holds a usable screen even before the
  // first change.
  int prevMenuMode = MENU_MAIN;
  // -1 stands for no button, since 0 is already BUTTON_START_GAME.
  int currentButtonID = -1;
  bool buttonPressed = false;
  float buttonPressedTimer = 0;
  // At 60 frames a second 0.2 s is 12 frames, long enough for the tint to be seen before the
  // action runs.
  float buttonPressedDelay = 0.2f;
  bool firstLoad = true;
  bool keysEnabled = false;
  bool authenticatingThisRound = false;
  bool playerClickedOnLeaderboards = false;
  // Alpha is 1 here and in the released colour, so a press changes brightness and not
  // transparency.
  engine::Color buttonPressedColor{0.3f, 0.3f, 0.3f, 1};
  engine::Color buttonReleasedColor{1, 1, 1, 1};

  int levelSelectIconsWide = 6;
  int levelSelectIconsHigh = 4;
  int levelSelectPageCount = 2;
  float levelSelectTileGapX = 2.5f;
  float levelSelectTileGapY = 2;
  float levelSelectButtonPixelWidth = 128;
  float levelSelectButtonPixelHeight = 128;
  std::array<float, 4> levelSelectTile1Coords{1, 1, 1, 1};
  int levelSelectPageNumber = 1;
  std::vector<ObjectId> levelSelectButtons;
  std::vector<ObjectId> levelSelectAchievementButtons;
  bool createdLevelSelectButtons = false;
  // List indexes start at 0, so -1 can mean that no level was hit.
  int levelButtonHit = -1;
  ObjectId levelSelectButtonTransform, levelSelectAchievementButtonTransform;
};

}  // namespace game
