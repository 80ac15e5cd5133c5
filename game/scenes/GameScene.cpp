// The game scene as authored: camera, background and midground, the skater,
// the level loader with its token templates, the HUD root with its labels,
// the in-game menu items, the token burst and the fourteen sounds.
#include "engine/render/CameraMath.h"
#include "game/editor/EditorPlay.h"
#include "game/frontend/DecorativeBehaviours.h"
#include "game/run/GameSoundTable.h"
#include "game/run/GhostControl.h"
#include "game/scenes/DirectStart.h"
#include "game/run/KeyTouches.h"
#include "game/run/SkaterControl.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/Scenes.h"
#include "game/state/GlobalSettings.h"
#include "game/world/LevelSetup.h"

namespace game {

using namespace engine;

namespace {

// Depths along the camera's view (the camera sits at z = -10 looking +z).
constexpr float kCameraZ = -10;
constexpr float kBackgroundZ = 150;
constexpr float kMidgroundZ = 90;
constexpr float kSkaterZ = -0.5f;
constexpr float kHudTextZ = -1.5f;
constexpr float kMenuZ = -4;
// Templates wait far to the left, out of every view.
constexpr float kTemplateParkX = -10000;




ObjectId MenuItem(World& w, const std::string& name, const std::string& text, Vec3 pos, float size, Color color,
                  Vec2 hitSize) {
  ObjectId o = Label(w, name, pos, size, FontId::Heading, TextAnchor::MiddleCenter, TextAlignment::Center);
  TextLabel& t = *w.Get(o).text;
  t.text = text;
  t.color = color;
  t.outlineWidth = size * 0.06f;
  t.outlineColor = {0.12f, 0.06f, 0.1f, 1};
  w.Get(o).collider = BoxCollider{true, {0, 0, 0}, {hitSize.x, hitSize.y, 1}};
  return o;
}

// A level or 3x token: the picture stands on the cell's bottom edge and
// spins while it is on screen (its copies spin too).
ObjectId TokenTemplate(Engine& e, const std::string& name, MaterialId material) {
  World& w = e.world();
  ObjectId root = w.Create(name);
  w.Get(root).localPosition = {kTemplateParkX, 0, 0};
  ObjectId pic = Quad(w, name + "Picture", {0, 5, 0}, {7, 7}, material, root);
  e.AddBehaviour<TokenRotationScript>(pic);
  return root;
}

// The master volume under the pause menu: a bar and knob in screen pixels
// (MoveSlider drags them), laid out from the HUD's own units so it sits
// under the menu items at any screen size. Shown only while the pause menu
// is, and the volume is kept in the store when the menu closes.
class PauseVolumeSlider : public BehaviourOf<PauseVolumeSlider> {
 public:
  ObjectId group, label, bar, knob, camera, hud;

  void Update() override {
    const SkaterControl* control = engine().FindBehaviour<SkaterControl>();
    const bool shown = control && control->View().menus.currentMenuMode == SkaterControl::MENU_INGAME &&
                       control->IsGUIPartShown(control->View().scene.ingameMenuResumeGame);
    if (shown) Layout();
    world().Get(group).active = shown;
    world().Get(label).active = shown;
    if (wasShown_ && !shown && store().GetFloat(kMasterVolumeKey, 1) != audio().masterVolume()) {
      store().SetFloat(kMasterVolumeKey, audio().masterVolume());
      store().Save();
    }
    wasShown_ = shown;
  }

 private:
  void Layout() {
    const ScreenSize screen = engine().screen();
    const Vec3 hudPos = world().Position(hud);
    const Vec3 centre = CameraMath::WorldToScreenPoint(world(), camera, screen, hudPos + Vec3{0, -17, 0});
    const Vec3 right = CameraMath::WorldToScreenPoint(world(), camera, screen, hudPos + Vec3{14, -17, 0});
    const float halfWidth = right.x - centre.x;
    if (halfWidth <= 0) return;
    ScreenPicture& b = *world().Get(bar).picture;
    ScreenPicture& k = *world().Get(knob).picture;
    // Keep the knob's place along the bar when the screen changes size.
    const float along = b.width > 0 ? (k.x + k.width / 2 - b.x) / b.width : audio().masterVolume();
    b.width = 2 * halfWidth;
    b.height = b.width / 8;  // the bar art is 8:1
    b.x = centre.x - halfWidth;
    b.y = centre.y - b.height / 2;
    k.width = k.height = b.height * 1.7f;
    k.x = b.x + along * b.width - k.width / 2;
    k.y = centre.y - k.height / 2;
  }

  bool wasShown_ = false;
};

// The ghost of the level's best run, just behind the skater, and its texts.
// The texts ride with the camera (a replay hides the player's HUD); their
// places are here, in the camera's units from the centre of the view.
constexpr Vec3 kGhostSplitPlace{0, 13.5f, kHudTextZ - kCameraZ};
constexpr Vec3 kGhostReplayTitlePlace{0, 18.5f, kHudTextZ - kCameraZ};
// The replay's trick text: x is kept this far in from the left edge of the view.
constexpr Vec3 kGhostTrickTextPlace{3, 15, kHudTextZ - kCameraZ};
constexpr float kGhostDepthBehindSkater = 0.05f;

void AddGhost(Engine& e, ObjectId cam, ObjectId hud) {
  World& w = e.world();
  Material m;
  m.name = "ghostSkaterMaterial";
  ObjectId ghost = Quad(w, "ghostSkater", {kTemplateParkX, 0, kSkaterZ + kGhostDepthBehindSkater},
                        Vec2{10, 10}, w.CreateMaterial(m));
  auto text = [&](const char* name, Vec3 place, float size, FontId font, TextAnchor anchor, TextAlignment align) {
    ObjectId o = Label(w, name, place, size, font, anchor, align, cam);
    w.Get(o).text->color = {1, 1, 1, 1};
    w.Get(o).text->outlineWidth = size * 0.06f;
    w.Get(o).text->outlineColor = {0.1f, 0.08f, 0.18f, 1};
    return o;
  };
  auto& g = e.AddBehaviour<GhostControl>(w.Create("GhostControl"));
  g.ghostSkater = ghost;
  g.ghostSplitText = text("ghostSplitText", kGhostSplitPlace, 3.2f, FontId::Heading, TextAnchor::MiddleCenter,
                          TextAlignment::Center);
  g.ghostReplayText = text("ghostReplayText", kGhostReplayTitlePlace, 2.8f, FontId::Heading,
                           TextAnchor::UpperCenter, TextAlignment::Center);
  g.ghostTrickText = text("ghostTrickText", kGhostTrickTextPlace, 1.9f, FontId::UI, TextAnchor::UpperLeft,
                          TextAlignment::Left);
  g.replayHiddenHud = hud;
  // Maps from disk and the level editor's runs are no level of the game's own.
  g.eligible = DirectStartMapFile().empty() && !EditorPlay::Active();
}

}  // namespace

namespace {

// Camera: orthographic, 20.8 units up from the centre.
ObjectId AddCamera(World& w) {
  ObjectId cam = w.Create("MainCamera");
  w.Get(cam).localPosition = {32, -10.7f, kCameraZ};
  Camera c;
  c.orthographicSize = 20.8f;
  c.nearClip = 0.3f;
  c.farClip = 200;
  c.backgroundColor = {0.55f, 0.75f, 0.9f, 1};
  w.Get(cam).camera = c;
  return cam;
}

// Background fills the view and rides with the camera; the midground drifts.
// Their pictures are the level's location's, set with the tiles when the
// level loads. Then the level: map material and token templates.
void AddBackdropAndLevel(Engine& e, ObjectId cam, SkaterControl::Wiring& wiring) {
  World& w = e.world();
  MaterialId backgroundMaterial = TexturedMaterial(e, "backgroundMaterial", "");
  Quad(w, "background", {0, 0, kBackgroundZ - kCameraZ}, {112, 56}, backgroundMaterial, cam);
  MaterialId midMaterial = TexturedMaterial(e, "midgroundMaterial", "");
  wiring.midgroundLayer = Quad(w, "midgroundLayer", {40, -18, kMidgroundZ}, {120, 60}, midMaterial);

  wiring.levelSetupScript = w.Create("LevelSetup");
  auto& level = e.AddBehaviour<LevelSetup>(wiring.levelSetupScript);
  Material tiles;
  tiles.name = "tileMaterial";
  level.tileMaterial = w.CreateMaterial(tiles);
  level.backgroundMaterial = backgroundMaterial;
  level.midgroundMaterial = midMaterial;
  level.tokenLIFE = TokenTemplate(e, "tokenLIFE", TexturedMaterial(e, "tokenLifeMaterial", "GUI/token_life"));
  level.token3x = TokenTemplate(e, "token3x", TexturedMaterial(e, "token3xMaterial", "GUI/token_3x"));
}

// The skater and the token burst.
void AddSkaterAndTokenBurst(Engine& e, SkaterControl::Wiring& wiring) {
  World& w = e.world();
  Material sheet;
  sheet.name = "skaterFrames";
  wiring.skaterFrames = w.CreateMaterial(sheet);
  wiring.theSkater = Quad(w, "theSkater", {24, -5.7f, kSkaterZ}, {10, 10}, wiring.skaterFrames);

  wiring.tokenEmitter = w.Create("tokenEmitter");
  ParticleEmitter pe;
  pe.material = TexturedMaterial(e, "tokenParticleMaterial", "GUI/token_particle", {1, 0.95f, 0.6f, 1});
  pe.burstCount = 18;
  pe.sizeMin = 1.2f;
  pe.sizeMax = 2.6f;
  pe.speedMin = 8;
  pe.speedMax = 22;
  w.Get(wiring.tokenEmitter).particles = pe;
}

// HUD: a root that follows the camera, with the labels the controller anchors.
void AddHud(Engine& e, SkaterControl::Wiring& wiring) {
  World& w = e.world();
  ObjectId hud = w.Create("inGameGuiParent");
  wiring.inGameGuiParent = hud;
  w.Get(hud).localPosition = {32, -10.7f, 0};
  const Color hudText{0.1f, 0.1f, 0.2f, 1};
  auto hudLabel = [&](const char* name, float size, TextAnchor anchor, TextAlignment align) {
    ObjectId o = Label(w, name, {0, 0, kHudTextZ}, size, FontId::UI, anchor, align, hud);
    w.Get(o).text->color = hudText;
    w.Get(o).text->outlineWidth = 0.12f;
    w.Get(o).text->outlineColor = {1, 1, 1, 0.85f};
    return o;
  };
  wiring.GUI_score3DText = hudLabel("GUI_score3DText", 2.6f, TextAnchor::UpperRight, TextAlignment::Right);
  wiring.GUI_lives3DText = hudLabel("GUI_lives3DText", 2.6f, TextAnchor::UpperLeft, TextAlignment::Left);
  wiring.GUI_tokens3DText = hudLabel("GUI_tokens3DText", 2.2f, TextAnchor::UpperRight, TextAlignment::Right);
  // Trick names read at a glance: as large as the score, with a full white rim.
  ObjectId tricks = hudLabel("GUI_tricks3DText", 2.6f, TextAnchor::UpperLeft, TextAlignment::Left);
  w.Get(tricks).text->outlineWidth = 0.2f;
  w.Get(tricks).text->outlineColor = Color::White();
  wiring.GUI_tricks3DText = tricks;
  // The message line hangs from just under the skater's feet (the camera
  // frames him 8 left of and 5 above its centre), over the calm face of the
  // ground, clear of him and of the HUD corners.
  // The bold sans face: the script face's thin capitals blur into their
  // outline and shadow over a busy ground. The shadow carries the same
  // outline, so it reads as one solid drop behind the letters.
  ObjectId info = Label(w, "GUI_levelInfo", {0, -2.2f, kHudTextZ - 0.2f}, 3.8f, FontId::UI,
                        TextAnchor::UpperCenter, TextAlignment::Center, hud);
  w.Get(info).text->outlineWidth = 0.23f;
  w.Get(info).text->outlineColor = {0.15f, 0.08f, 0.2f, 1};
  ObjectId infoShadow = Label(w, "GUI_levelInfoShadow", {0.4f, -2.65f, kHudTextZ - 0.1f}, 3.8f, FontId::UI,
                              TextAnchor::UpperCenter, TextAlignment::Center, hud);
  w.Get(infoShadow).text->outlineWidth = 0.23f;
  w.Get(infoShadow).text->outlineColor = {0, 0, 0, 1};
  // Hiding and showing shift z by millions, which rounds the two labels to
  // one depth: the sorting order keeps the shadow behind at equal depth.
  w.Get(infoShadow).text->sortingOrder = -1;
  wiring.GUI_levelInfo = info;
  wiring.GUI_levelInfoShadow = infoShadow;
  wiring.loadingIcon = Quad(w, "loadingIcon", {0, 0, -1.2f}, {5, 5},
                            TexturedMaterial(e, "loadingMaterial", "GUI/loading_icon"), hud);
}

// In-game menus: pause (resume, new game, main menu) and continue.
void AddInGameMenus(World& w, SkaterControl::Wiring& wiring) {
  const Color item{0.9f, 0.8f, 0.4f, 1};
  auto menuObj = [&](ObjectId o) {
    w.SetParent(o, wiring.inGameGuiParent, false);
    return o;
  };
  Material backdrop;
  backdrop.name = "menuBackdrop";
  backdrop.color = {0.05f, 0.04f, 0.1f, 0.78f};
  wiring.ingameMenuBackground =
      menuObj(Quad(w, "ingameMenuBackground", {0, 0, kMenuZ + 0.5f}, {140, 70}, w.CreateMaterial(backdrop)));
  wiring.ingameMenuResumeGame =
      menuObj(MenuItem(w, "ingameMenuResumeGame", "RESUME GAME", {0, 8, kMenuZ}, 5, item, {40, 6}));
  wiring.ingameMenuNewGame =
      menuObj(MenuItem(w, "ingameMenuNewGame", GlobalSettings::gameOfSkateMode ? "NEW MATCH" : "NEW GAME",
                       {0, 0, kMenuZ}, 5, item, {40, 6}));
  wiring.ingameMenuMainMenu =
      menuObj(MenuItem(w, "ingameMenuMainMenu", "MAIN MENU", {0, -8, kMenuZ}, 5, item, {40, 6}));
  wiring.ingameMenuContinueGame = menuObj(MenuItem(w, "ingameMenuContinueGame", "CONTINUE?", {0, 13, kMenuZ}, 6.5f,
                                                   {0.8f, 0.9f, 0.9f, 1}, {0.01f, 0.01f}));
  wiring.ingameMenuContinueContinue =
      menuObj(MenuItem(w, "ingameMenuContinueContinue", "WATCH A VIDEO", {0, 3, kMenuZ}, 4.6f, item, {44, 6}));
  ObjectId contText = menuObj(Label(w, "ingameMenuContinueText", {0, -2.5f, kMenuZ}, 2.2f, FontId::UI,
                                    TextAnchor::MiddleCenter, TextAlignment::Center));
  w.Get(contText).text->text = "KEEP YOUR CHECKPOINT AND CARRY ON\nWITH FRESH LIVES";
  w.Get(contText).text->color = {0.85f, 0.88f, 0.95f, 1};
  wiring.ingameMenuContinueText = contText;
  ObjectId timerText = menuObj(Label(w, "continuerTimerText", {0, -8, kMenuZ}, 4, FontId::UI, TextAnchor::MiddleCenter,
                                     TextAlignment::Center));
  w.Get(timerText).text->color = {1, 0.95f, 0.7f, 1};
  wiring.continuerTimerText = timerText;
  wiring.ingameMenuContinueMenu =
      menuObj(MenuItem(w, "ingameMenuContinueMenu", "CONTINUE LATER", {0, 2, kMenuZ}, 4.6f, item, {44, 6}));
  wiring.ingameMenuContinueRestart =
      menuObj(MenuItem(w, "ingameMenuContinueRestart", "RESTART", {0, -4, kMenuZ}, 4.6f, item, {44, 6}));
}

// The master volume, under the pause menu's items.
void AddPauseVolume(Engine& e, ObjectId cam, ObjectId hud) {
  World& w = e.world();
  ObjectId volumeLabel = Label(w, "ingameMenuVolumeText", {0, -13.2f, kMenuZ}, 2.4f, FontId::UI,
                               TextAnchor::MiddleCenter, TextAlignment::Center);
  w.SetParent(volumeLabel, hud, false);
  w.Get(volumeLabel).text->text = "VOLUME";
  w.Get(volumeLabel).text->color = {0.85f, 0.88f, 0.95f, 1};
  ObjectId volumeGroup = w.Create("ingameMenuVolume");
  ObjectId volumeBar = w.Create("ingameMenuVolumeBar", volumeGroup);
  ObjectId volumeKnob = w.Create("ingameMenuVolumeKnob", volumeGroup);
  ScreenPicture barPicture;
  barPicture.texture = e.resources().LoadTexture("Menu/scrollbar_background");
  barPicture.width = 0;  // laid out when first shown
  barPicture.depth = 1;
  w.Get(volumeBar).picture = barPicture;
  ScreenPicture knobPicture;
  knobPicture.texture = e.resources().LoadTexture("Menu/scrollbar_knob");
  knobPicture.depth = 2;
  w.Get(volumeKnob).picture = knobPicture;
  auto& slider = e.AddBehaviour<MoveSlider>(volumeKnob);
  slider.sliderBar = volumeBar;
  slider.sliderWidget = volumeKnob;
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.currentValue = e.audio().masterVolume();
  w.Get(volumeGroup).active = false;
  w.Get(volumeLabel).active = false;
  auto& volume = e.AddBehaviour<PauseVolumeSlider>(w.Create("pauseVolumeSlider"));
  volume.group = volumeGroup;
  volume.label = volumeLabel;
  volume.bar = volumeBar;
  volume.knob = volumeKnob;
  volume.camera = cam;
  volume.hud = hud;
}

// Sounds, as authored in the sound table.
void AddSounds(Engine& e, SkaterControl::Wiring& wiring) {
  World& w = e.world();
  ObjectId* soundFields[] = {&wiring.soundRolling,   &wiring.soundAir,       &wiring.soundRailGrind,
                             &wiring.soundLedgeGrind, &wiring.soundOllieHit,  &wiring.soundRailHit,
                             &wiring.soundLand,      &wiring.soundSlam,      &wiring.soundToken,
                             &wiring.soundExtraLife, &wiring.soundAchievement, &wiring.soundBoost,
                             &wiring.soundCarHorn,   &wiring.soundCheckPoint};
  for (size_t i = 0; i < GameSoundTable::entries.size(); ++i) {
    const auto& entry = GameSoundTable::entries[i];
    ObjectId s = w.Create(std::string(entry.fieldName));
    AudioSource a;
    a.clip = e.resources().LoadClip(entry.resourcePath);
    a.volume = entry.volume;
    a.loop = entry.loops;
    w.Get(s).audio = a;
    *soundFields[i] = s;
  }
}

}  // namespace

// The objects are made in this order on purpose: their ids and the order
// of their behaviours' steps are part of what the replays pin.
void BuildGameScene(Engine& e) {
  World& w = e.world();
  SkaterControl::Wiring wiring;
  wiring.mainCamera = AddCamera(w);
  AddBackdropAndLevel(e, wiring.mainCamera, wiring);
  AddSkaterAndTokenBurst(e, wiring);
  AddHud(e, wiring);
  AddInGameMenus(w, wiring);
  AddPauseVolume(e, wiring.mainCamera, wiring.inGameGuiParent);

  auto& control = e.AddBehaviour<SkaterControl>(w.Create("SkaterControl"));
  AddSounds(e, wiring);
  Material gui;
  gui.name = "inGameGuiAtlasMaterial";
  gui.mainTexture = e.resources().LoadTexture("GUI/ingame_gui_atlas");
  wiring.inGameGuiAtlasMaterial = w.CreateMaterial(gui);
  wiring.developmentKeys = GameOptions().dev;
  wiring.mapFile = DirectStartMapFile();
  wiring.mapLocation = DirectStartRequest().location;
  control.Wire(wiring);

  // Keys and pads play like fingers; with --dev the developers' keys have them instead.
  if (!wiring.developmentKeys) e.AddBehaviour<KeyTouches>(w.Create("keyTouches"));
  AddGhost(e, wiring.mainCamera, wiring.inGameGuiParent);
  // A run started from the level editor goes back to it; last, so it sees
  // the controller's step.
  if (EditorPlay::Active()) AddEditorReturn(e);
}

}  // namespace game
