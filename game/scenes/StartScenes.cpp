// The start scene (the publisher's splash, the studio logo with its little
// skater, a loading line) and the credits scene.
#include "game/frontend/FrontEndSoundTable.h"
#include "game/frontend/OrvaneLogoScript.h"
#include "game/frontend/StartAndCredits.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/Scenes.h"
#include "game/services/AdsManager.h"

namespace game {

using namespace engine;

namespace {

// The callers match their backdrops to this view: size 10 goes with a picture 40 by 20 and size 12
// with one 48 by 24, so the height is twice the size. From z -10, those backdrops at z 20 and 30
// lie 30 and 40 units away, well within the far clip of 100.
ObjectId Camera2D(World& w, float size, Color background) {
  ObjectId cam = w.Create("theCamera");
  w.Get(cam).localPosition = {0, 0, -10};
  Camera c;
  c.orthographicSize = size;
  c.farClip = 100;
  c.backgroundColor = background;
  w.Get(cam).camera = c;
  return cam;
}


// A label with its text and colour.
ObjectId TextLine(World& w, const std::string& name, const std::string& text, Vec3 pos, float size, FontId font,
                  Color color, ObjectId parent = {}) {
  ObjectId o = Label(w, name, pos, size, font, TextAnchor::MiddleCenter, TextAlignment::Center, parent);
  w.Get(o).text->text = text;
  w.Get(o).text->color = color;
  return o;
}

// Takes the clip path, volume and looping from the first table row whose field name matches, and
// names the new object after that field. A name with no row creates nothing and gives back an
// empty id.
ObjectId Sound(Engine& e, std::string_view field) {
  for (const auto& entry : FrontEndSoundTable::entries) {
    if (entry.fieldName != field) continue;
    ObjectId s = e.world().Create(std::string(field));
    AudioSource a;
    a.clip = e.resources().LoadClip(entry.resourcePath);
    a.volume = entry.volume;
    a.loop = entry.loops;
    e.world().Get(s).audio = a;
    return s;
  }
  return {};
}

}  // namespace

void BuildStartScene(Engine& e) {
  World& w = e.world();
  const ObjectId cam = Camera2D(w, 10, {0.07f, 0.06f, 0.12f, 1});
  AddBackdropSides(e, Picture(e, "pemmickBackground", "Start/publisher_splash", {0, 0, 20}, {40, 20}), cam);
  Picture(e, "studioLogo", "Start/studio_logo", {0, 0.5f, 10}, {16, 8});
  ObjectId loading = TextLine(w, "loadingPanel3DText", "LOADING...", {0, -7.6f, 0}, 1.1f, FontId::UI, {1, 1, 1, 0.85f});
  (void)loading;

  // The logo's skater rides along the bottom of the logo.
  Material sheet;
  sheet.name = "skaterFrames";
  sheet.mainTexture = e.resources().LoadTexture("Start/logo_skater_sheet");
  sheet.textureScale = {0.0625f, 0.0625f};
  ObjectId skater = w.Create("theSkater");
  w.Get(skater).localPosition = {-12, -4.5f, 5};  // riding the line under the logo
  w.Get(skater).localScale = {3.2f, 3.2f, 1};
  w.Get(skater).renderer = MeshRenderer{true, {}, w.CreateMaterial(sheet), 0};
  e.AddBehaviour<OrvaneLogoScript>(w.Create("logo")).theSkater = skater;

  e.AddBehaviour<StartSceneScript>(w.Create("start"));
  if (!AdsManager::Find()) AdsManager::AddTo(e, w.Create("AdsManager"));  // lives for the whole run
}

void BuildCreditsScene(Engine& e) {
  World& w = e.world();
  const ObjectId cam = Camera2D(w, 12, {0.05f, 0.05f, 0.1f, 1});
  auto& script = e.AddBehaviour<EndGameScript>(w.Create("credits"));
  script.endgameBackground = Picture(e, "endgameBackground", "Start/credits_background", {0, 0, 30}, {48, 24});
  AddBackdropSides(e, script.endgameBackground, cam);
  script.theCamera = cam;
  // The text scrolls up the quiet middle of the backdrop, between its lamp
  // posts; it starts with the title near the top so that its last line has
  // come up into view when the scroll ends.
  script.scrollingTextParent = w.Create("scrollingTextParent");
  w.Get(script.scrollingTextParent).localPosition = {0, 2, 0};
  const ObjectId parent = script.scrollingTextParent;
  script.textTitle = TextLine(w, "textTitle", "CREDITS", {0, 6, -1}, 3.2f, FontId::Heading, {1, 0.85f, 0.3f, 1}, parent);
  script.textTitleShadow = TextLine(w, "textTitleShadow", "", {0.15f, 5.85f, -0.5f}, 3.2f, FontId::Heading, Color::Black(), parent);
  script.textBody = TextLine(w, "textBody", "", {0, 3.6f, -1}, 1.1f, FontId::UI, Color::White(), parent);
  script.textBodyShadow = TextLine(w, "textBodyShadow", "", {0.08f, 3.52f, -0.5f}, 1.1f, FontId::UI, Color::Black(), parent);
  for (ObjectId body : {script.textBody, script.textBodyShadow}) {
    w.Get(body).text->anchor = TextAnchor::UpperCenter;
    w.Get(body).text->lineSpacing = 1.2f;
  }
  script.loadingHourglass = Picture(e, "loadingHourglass", "GUI/loading_icon", {17, -8.5f, -2}, {3, 3});
  script.backIcon = Picture(e, "creditsBackIcon", "Menu/home_icon", {0, 0, -2}, {3.2f, 3.2f});
  script.backText = TextLine(w, "creditsBackText", "TAP TO GO BACK", {0, 0, -2}, 0.8f, FontId::UI, Color::White());
  w.Get(script.backText).text->anchor = TextAnchor::MiddleLeft;
  w.Get(script.backText).text->alignment = TextAlignment::Left;
  w.Get(script.backText).text->outlineWidth = 0.08f;
  w.Get(script.backText).text->outlineColor = {0.05f, 0.05f, 0.15f, 1};
  script.soundMenuMusic = Sound(e, "soundMenuMusic");
  script.soundButtonPress = Sound(e, "soundButtonPress");
}

}  // namespace game
