// The cut scene as authored: a poster backdrop with the results board, its
// skater and grind box, the location postcards and award pictures, and the
// Game of SKATE pages over their own backdrop. Every item is placed right of
// x = -100 so that parking works; CutSceneScript shows and parks them.
#include <string>

#include "game/frontend/CutSceneScript.h"
#include "game/frontend/FrontEndSoundTable.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/Scenes.h"

namespace game {

using namespace engine;

namespace {

// Depths along the camera's view (the camera sits at z = -10 looking +z):
// backdrops at the back, the board, pictures on it, texts in front.
constexpr float kPosterZ = 60;
constexpr float kBoardZ = 50;
constexpr float kPictureZ = 40;
constexpr float kIconZ = 30;
constexpr float kTextZ = 20;
constexpr float kButtonZ = 10;
constexpr float kCoverZ = 5;
constexpr float kLoadingZ = 0;

// Pictures come from Picture, a material each: the script tints items one by one.

// A label with its text.
ObjectId TextLine(World& w, const std::string& name, const std::string& text, Vec3 pos, float size, FontId font,
                  TextAnchor anchor = TextAnchor::MiddleCenter, TextAlignment align = TextAlignment::Center) {
  ObjectId o = Label(w, name, pos, size, font, anchor, align);
  w.Get(o).text->text = text;
  return o;
}

// A corner button's label: the anchor sits on its outer corner, so the hit
// box is offset into the label.
ObjectId Button(World& w, const std::string& name, const std::string& text, float size, bool right) {
  // The bold sans face: the script face runs "IN" together at this size.
  ObjectId o = TextLine(w, name, text, {0, 0, kButtonZ}, size, FontId::UI,
                        right ? TextAnchor::LowerRight : TextAnchor::LowerLeft,
                        right ? TextAlignment::Right : TextAlignment::Left);
  TextLabel& t = *w.Get(o).text;
  t.outlineWidth = size * 0.07f;
  t.outlineColor = {0.12f, 0.06f, 0.1f, 1};
  const float width = size * 0.62f * static_cast<float>(text.size()) + 2;
  w.Get(o).collider = BoxCollider{true, {right ? -width / 2 : width / 2, size * 0.55f, 0}, {width, size * 1.6f, 1}};
  return o;
}

ObjectId AddCamera(World& w) {
  ObjectId cam = w.Create("theCamera");
  w.Get(cam).localPosition = {0, 0, -10};
  Camera c;
  c.orthographicSize = 20.8f;
  c.nearClip = 0.3f;
  c.farClip = 100;
  c.backgroundColor = {0.95f, 0.55f, 0.3f, 1};
  w.Get(cam).camera = c;
  return cam;
}

// Career and level-select pages: the board on the poster with a postcard
// of the next spot pinned in its free lower right (where the award
// pictures go on the results page), the skater and his grind box beside it.
void AddCareerBoard(Engine& e, CutSceneScript& s) {
  const ObjectId cam = s.theCamera;
  s.backgroundPanelPoster = Picture(e, "backgroundPanelPoster", "CutScene/background_panel_poster", {0, 0, kPosterZ},
                                    {88, 44});
  AddBackdropSides(e, s.backgroundPanelPoster, cam);
  s.backgroundPanel = Picture(e, "backgroundPanel", "CutScene/background_panel", {-8, 0, kBoardZ}, {40, 28.6f});
  s.grindBoxFlavor = Picture(e, "grindBoxFlavor", "CutScene/grind_box_flavor", {19, -12.5f, kPictureZ}, {22, 8.25f});
  s.skaterFlavor = Picture(e, "skaterFlavor", "CutScene/skater_flavor", {21, -2.5f, kPictureZ - 1}, {15, 15});
  ObjectId* postcards[6] = {&s.locationImage1, &s.locationImage2, &s.locationImage3,
                            &s.locationImage4, &s.locationImage5, &s.locationImage6};
  for (int i = 0; i < 6; ++i)
    *postcards[i] = Picture(e, "locationImage" + std::to_string(i + 1),
                            "CutScene/location" + std::to_string(i + 1) + "_postcard", {0.3f, -6.4f, kPictureZ - 2},
                            {16, 10});
}

// The board's title and text, and the three award pictures of a results page.
void AddBoardTextsAndAwards(Engine& e, CutSceneScript& s) {
  World& w = e.world();
  s.helpTitle = TextLine(w, "helpTitle", "", {-8, 10.1f, kTextZ}, 3.6f, FontId::Heading);
  s.helpText = TextLine(w, "helpText", "", {-24, 5.6f, kTextZ}, 2.5f, FontId::UI, TextAnchor::UpperLeft,
                     TextAlignment::Left);
  s.achieveNoSlams = Picture(e, "achieveNoSlams", "CutScene/achieve_no_slams", {-18, -8.6f, kIconZ}, {5.5f, 6.6f});
  s.achieveHighScore =
      Picture(e, "achieveHighScore", "CutScene/achieve_high_score", {-8, -8.6f, kIconZ}, {5.5f, 6.6f});
  s.achieveTokens = Picture(e, "achieveTokens", "CutScene/achieve_tokens", {2, -8.6f, kIconZ}, {5.5f, 6.6f});
}

// Buttons, anchored to the view's corners at start; the magazine cover and
// the loading wheel over everything.
void AddButtonsAndCovers(Engine& e, CutSceneScript& s) {
  World& w = e.world();
  s.continueText = Button(w, "continueText", "CONTINUE", 3.4f, true);
  s.retryText = Button(w, "retryText", "RETRY", 3.4f, false);
  ObjectId home = w.Create("homeIcon");
  w.Get(home).localPosition = {0, 0, kButtonZ};
  w.Get(home).collider = BoxCollider{true, {2.6f, -2.6f, 0}, {5.2f, 5.2f, 1}};
  ObjectId homePicture = Picture(e, "homeIconPicture", "Menu/home_icon", {0, 0, kButtonZ}, {5.2f, 5.2f});
  w.SetParent(homePicture, home, false);
  w.Get(homePicture).localPosition = {2.6f, -2.6f, 0};
  s.homeIcon = home;

  s.wingameTex = Picture(e, "wingameTex", "CutScene/wingame", {0, 0, kCoverZ}, {30, 40});
  s.loadingIcon = Picture(e, "loadingIcon", "GUI/loading_icon", {0, 0, kLoadingZ}, {5, 5});
}

// The Game of SKATE pages' backdrop and headings.
void AddSkateHeadings(Engine& e, CutSceneScript& s) {
  s.skateBackground = Picture(e, "skateBackground", "CutScene/skate_background", {0, 0, kPosterZ}, {88, 44});
  AddBackdropSides(e, s.skateBackground, s.theCamera);
  auto heading = [&](const char* name) {
    return Picture(e, name, "CutScene/skate_heading_atlas", {0, 15, kIconZ}, {30, 7.5f});
  };
  s.skateResults = heading("skateResults");
  s.skateScoresTied = heading("skateScoresTied");
  s.skateCongratulations = heading("skateCongratulations");
  s.skateGetReady = heading("skateGetReady");
}

// Results: a panel per player with his letters, score and outcome, his
// skater standing beside it.
void AddSkateResults(Engine& e, CutSceneScript& s) {
  World& w = e.world();
  s.skateBluePanel = Picture(e, "skateBluePanel", "CutScene/skate_blue_panel", {-13, -3.5f, kBoardZ}, {21, 21});
  s.skateRedPanel = Picture(e, "skateRedPanel", "CutScene/skate_red_panel", {13, -3.5f, kBoardZ}, {21, 21});
  s.skateBlueDude = Picture(e, "skateBlueDude", "CutScene/skate_blue_dude", {-27, -8, kPictureZ}, {11, 11});
  s.skateRedDude = Picture(e, "skateRedDude", "CutScene/skate_red_dude", {27, -8, kPictureZ}, {11, 11});
  s.skateBlueS_K_A_T_E = TextLine(w, "skateBlueS_K_A_T_E", "", {-13, -1, kTextZ}, 3.4f, FontId::UI);
  s.skateRedS_K_A_T_E = TextLine(w, "skateRedS_K_A_T_E", "", {13, -1, kTextZ}, 3.4f, FontId::UI);
  s.skateBlueText = TextLine(w, "skateBlueText", "", {-13, -5.5f, kTextZ}, 2.3f, FontId::UI);
  s.skateRedText = TextLine(w, "skateRedText", "", {13, -5.5f, kTextZ}, 2.3f, FontId::UI);
  s.skateBlueSmallText = TextLine(w, "skateBlueSmallText", "", {-13, -9, kTextZ}, 2, FontId::UI);
  s.skateRedSmallText = TextLine(w, "skateRedSmallText", "", {13, -9, kTextZ}, 2, FontId::UI);
}

// Ready and winner pages: the player's panel, his skater (or victory
// picture) at its left.
void AddSkateReadyPages(Engine& e, CutSceneScript& s) {
  World& w = e.world();
  s.skateBluePanelReady =
      Picture(e, "skateBluePanelReady", "CutScene/skate_blue_panel_ready", {6, -3.5f, kBoardZ}, {28, 21});
  s.skateRedPanelReady =
      Picture(e, "skateRedPanelReady", "CutScene/skate_red_panel_ready", {6, -3.5f, kBoardZ}, {28, 21});
  s.skateReadyBlueDude =
      Picture(e, "skateReadyBlueDude", "CutScene/skate_ready_blue_dude", {-18, -4, kPictureZ}, {17, 17});
  s.skateReadyRedDude = Picture(e, "skateReadyRedDude", "CutScene/skate_ready_red_dude", {-18, -4, kPictureZ}, {17, 17});
  s.skateBlueVictory = Picture(e, "skateBlueVictory", "CutScene/skate_blue_victory", {-18, -4, kPictureZ}, {17, 17});
  s.skateRedVictory = Picture(e, "skateRedVictory", "CutScene/skate_red_victory", {-18, -4, kPictureZ}, {17, 17});
  s.skateReadyText = TextLine(w, "skateReadyText", "", {6, 0, kTextZ}, 3.3f, FontId::UI);
  s.skateReadyTextScoreToBeat = TextLine(w, "skateReadyTextScoreToBeat", "", {6, -5, kTextZ}, 2.6f, FontId::UI);
  s.skateReadyTextScore = TextLine(w, "skateReadyTextScore", "", {6, -9, kTextZ}, 3.4f, FontId::Heading);
}

// Sounds, as authored in the front-end sound table.
void AddSounds(Engine& e, CutSceneScript& s) {
  World& w = e.world();
  for (const auto& entry : FrontEndSoundTable::entries) {
    ObjectId* field = entry.fieldName == "menuMusic"          ? &s.menuMusic
                      : entry.fieldName == "menuClick"        ? &s.menuClick
                      : entry.fieldName == "soundAchievement" ? &s.soundAchievement
                                                              : nullptr;
    if (!field) continue;
    ObjectId o = w.Create(std::string(entry.fieldName));
    AudioSource a;
    a.clip = e.resources().LoadClip(std::string(entry.resourcePath));
    a.volume = entry.volume;
    a.loop = entry.loops;
    w.Get(o).audio = a;
    *field = o;
  }
}

}  // namespace

void BuildCutScene(Engine& e) {
  World& w = e.world();
  const ObjectId cam = AddCamera(w);
  auto& s = e.AddBehaviour<CutSceneScript>(w.Create("CutSceneScript"));
  s.theCamera = cam;
  AddCareerBoard(e, s);
  AddBoardTextsAndAwards(e, s);
  AddButtonsAndCovers(e, s);
  AddSkateHeadings(e, s);
  AddSkateResults(e, s);
  AddSkateReadyPages(e, s);
  AddSounds(e, s);
}

}  // namespace game
