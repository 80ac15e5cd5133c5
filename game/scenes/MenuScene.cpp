// The menu scene as authored: one orthographic camera, a picture per item
// (each tinted through its own material), colliders where a finger taps, the
// level-grid templates and the three sounds. Items are laid out for phones
// held in landscape from 4:3 to 19.5:9: the view is 12 units high, so from
// 16 to 26 units wide, and everything not anchored to a corner stays within
// x ±7.8.
#include "game/frontend/DecorativeBehaviours.h"
#include "game/frontend/FrontEndSoundTable.h"
#include "game/frontend/GhostMenuItems.h"
#include "game/frontend/MenuScript.h"
#include "game/frontend/ParkedItems.h"
#include "game/scenes/Scenes.h"
#include "assets/Menu/menu_heading_atlas.uv.h"
#include "assets/Menu/menu_button_atlas.uv.h"
#include "assets/Menu/menu_skater.uv.h"
#include "assets/Menu/menu_skater_heads.uv.h"

namespace game {

using namespace engine;

namespace {

// The menu skater's spin listens to every one-finger drag; while he is
// parked off screen (another screen is up) it is held, so a drag on the
// options' volume knob does not turn him out of sight.
class SpinWhileShown : public engine::BehaviourOf<SpinWhileShown> {
 public:
  engine::ObjectId skater;
  void Update() override {
    MenuScript* menu = engine().FindBehaviour<MenuScript>();
    if (ModelSpin* spin = engine().GetBehaviour<ModelSpin>(skater)) spin->enabled = menu && IsItemVisible(world(), skater);
  }
};

constexpr float kCameraZ = -10;
// Depths: backdrops far back, pictures in the middle, what lies on a picture
// in front of it.
constexpr float kMainBackgroundZ = 40;
constexpr float kCityBackgroundZ = 39;
constexpr float kChooseBackgroundZ = 38;
constexpr float kPanelZ = 10;
constexpr float kItemZ = 0;
constexpr float kOnPanelZ = -1;
constexpr float kOnItemZ = -2;
constexpr float kTopZ = -4;

struct Builder {
  Engine& e;
  World& w;

  MaterialId Material(const std::string& name, const std::string& texture) {
    engine::Material m;
    m.name = name;
    if (!texture.empty()) m.mainTexture = e.resources().LoadTexture(texture);
    return w.CreateMaterial(m);
  }
  // A picture of the given size; with `tap` it takes taps over its whole quad.
  ObjectId Picture(const std::string& name, const std::string& texture, Vec3 pos, Vec2 size, bool tap = false) {
    ObjectId o = w.Create(name);
    w.Get(o).localPosition = pos;
    w.Get(o).localScale = {size.x, size.y, 1};
    w.Get(o).renderer = MeshRenderer{true, {}, Material(name + "Material", texture), 0};
    if (tap) w.Get(o).collider = BoxCollider{true, {0, 0, 0}, {1, 1, 1}};
    return o;
  }
  // A picture cut from a packed atlas, placed as its whole frame would be at
  // `pos` and `size`: the quad covers only the part the atlas keeps.
  ObjectId AtlasPicture(const std::string& name, const std::string& texture, const AtlasRect& r, Vec3 pos, Vec2 size,
                        bool tap = false) {
    const Vec2 centre = AtlasPartCentre(r, {pos.x, pos.y}, size);
    ObjectId o = Picture(name, texture, {centre.x, centre.y, pos.z}, AtlasPartSize(r, size), tap);
    engine::Material& m = w.GetMaterial(w.Get(o).renderer->material);
    m.textureOffset = AtlasOffset(r);
    m.textureScale = AtlasScale(r);
    return o;
  }
  ObjectId Sound(const FrontEndSoundTable::Entry& entry) {
    ObjectId s = w.Create(std::string(entry.fieldName));
    AudioSource a;
    a.clip = e.resources().LoadClip(entry.resourcePath);
    a.volume = entry.volume;
    a.loop = entry.loops;
    w.Get(s).audio = a;
    return s;
  }
};

const FrontEndSoundTable::Entry& SoundEntry(std::string_view field) {
  for (const auto& entry : FrontEndSoundTable::entries)
    if (entry.fieldName == field) return entry;
  return FrontEndSoundTable::entries[0];
}

// The pill-shaped buttons of the main screen and the choosers.
constexpr Vec2 kPill{5.5f, 1.5f};
constexpr const char* kButtonAtlas = "Menu/menu_button_atlas";

// The options picture: its labelled rows leave places for the controls,
// given as fractions of the picture from its top left.
struct OptionsPanel {
  static constexpr Vec3 kCentre{0, -0.4f, kPanelZ};
  static constexpr Vec2 kSize{12.8f, 8};
  static Vec3 At(float fx, float fy, float z) {
    return Vec3{kCentre.x - kSize.x / 2 + fx * kSize.x, kCentre.y + kSize.y / 2 - fy * kSize.y, z};
  }
};

ObjectId AddCamera(World& w) {
  ObjectId cam = w.Create("MainCamera");
  w.Get(cam).localPosition = {0, 0, kCameraZ};
  Camera c;
  c.orthographicSize = 6;
  c.nearClip = 0.3f;
  c.farClip = 100;
  c.backgroundColor = {0.08f, 0.06f, 0.14f, 1};
  w.Get(cam).camera = c;
  return cam;
}

// The main one is authored for screens between 0.6 and 0.7 (short side
// over long side); the menu scales it for the others. At the widest
// screens the city backdrop takes the main one's scale again.
void AddBackdrops(Builder& b, MenuScript& m) {
  m.mainBackground = b.Picture("mainBackground", "Menu/main_background", {0, 0, kMainBackgroundZ}, {29, 17.4f});
  m.cityBackground = b.Picture("cityBackground", "Menu/city_background", {0, 0, kCityBackgroundZ}, {25.4f, 12.7f});
  m.controlsChooseBackground =
      b.Picture("controlsChooseBackground", "Menu/controls_choose_background", {0, 0, kChooseBackgroundZ}, {26.6f, 13.3f});
  b.e.AddBehaviour<BackImageJitter>(m.cityBackground);
}

// The skater on the main screen's left, with the heads he blinks with.
void AddMenuSkater(Builder& b, MenuScript& m) {
  Engine& e = b.e;
  World& w = b.w;
  m.menuSkater = b.Picture("menuSkater", "Menu/menu_skater", {-4.7f, -1.3f, kItemZ}, {6.2f, 6.2f});
  {
    // His quad stays the whole frame, so he spins about its middle; the picture is cut to what shows.
    engine::Material& body = w.GetMaterial(w.Get(m.menuSkater).renderer->material);
    const AtlasRect& r = atlas::menu_skater::body;
    body.textureOffset = AtlasOffset(r);
    body.textureScale = AtlasScale(r);
    body.quadPartMin = engine::AtlasQuadPartMin(r);
    body.quadPartMax = engine::AtlasQuadPartMax(r);
  }
  const char* heads[] = {"menuSkaterHead1", "menuSkaterHead2", "menuSkaterHead3", "menuSkaterHead4"};
  ObjectId* headFields[] = {&m.menuSkaterHead1, &m.menuSkaterHead2, &m.menuSkaterHead3, &m.menuSkaterHead4};
  for (int i = 0; i < 4; ++i)
    *headFields[i] = b.AtlasPicture(heads[i], "Menu/menu_skater_heads", atlas::menu_skater_heads::head[i],
                                    {-4.7f, -1.3f, kItemZ - 0.1f - 0.01f * static_cast<float>(i)}, {6.2f, 6.2f});
  auto& blink = e.AddBehaviour<HeadBlink>(m.menuSkater);
  blink.blinkHead1 = m.menuSkaterHead1;
  blink.blinkHead2 = m.menuSkaterHead2;
  blink.blinkHead3 = m.menuSkaterHead3;
  // The frown has no place in the blink's three; it stays off.
  w.Get(m.menuSkaterHead4).active = false;
  // A flick spins the skater like a card; the heads ride along with him.
  for (ObjectId* head : headFields) w.SetParent(*head, m.menuSkater, true);
  e.AddBehaviour<ModelSpin>(m.menuSkater);
  e.AddBehaviour<SpinWhileShown>(w.Create("menuSkaterSpinGate")).skater = m.menuSkater;
}

// Title, the skater on the left, the buttons in the middle, the poster on
// the right; options and skater buttons follow the corner.
void AddMainScreen(Builder& b, MenuScript& m) {
  World& w = b.w;
  m.titleMain = b.AtlasPicture("titleMain", "Menu/menu_heading_atlas", atlas::menu_heading_atlas::title, {0, 4.4f, kItemZ},
                               {9.6f, 2.4f});
  AddMenuSkater(b, m);
  namespace buttons = atlas::menu_button_atlas;
  m.buttonStartGame = b.AtlasPicture("buttonStartGame", kButtonAtlas, buttons::start, {1.5f, 2.0f, kItemZ}, kPill, true);
  m.button2Player = b.AtlasPicture("button2Player", kButtonAtlas, buttons::twoPlayer, {1.5f, 0.35f, kItemZ}, kPill, true);
  m.buttonControls = b.AtlasPicture("buttonControls", kButtonAtlas, buttons::controls, {1.5f, -1.3f, kItemZ}, kPill, true);
  // Its own picture is a little wider than an atlas cell, so it scales the same.
  m.buttonCareer = b.Picture("buttonCareer", "Menu/button_career", {1.5f, -2.95f, kItemZ},
                             {kPill.x * 768 / 749, kPill.y * 208 / 204}, true);
  m.promoPosterButton = b.Picture("promoPosterButton", "MORE_GAMES_POSTER", {6.3f, 0.3f, kItemZ}, {2.6f, 3.9f}, true);
  m.aboutUsButton = b.Picture("aboutUsButton", "Menu/button_about", {-6.9f, 4.8f, kItemZ}, {1.4f, 1.4f}, true);
  m.buttonOptions = b.Picture("buttonOptions", "Menu/button_options", {6.5f, -5, kItemZ}, {1.5f, 1.5f}, true);
  m.buttonCosmetics = b.Picture("buttonCosmetics", "Menu/button_cosmetics", {4.75f, -5, kItemZ}, {1.5f, 1.5f}, true);
  // The games-service buttons (left and right halves of their icon texture)
  // are switched off by the menu at start.
  m.AndroidIcons = b.e.resources().LoadTexture("Menu/service_icons");
  m.buttonHighScores = b.Picture("buttonHighScores", "", {-1.6f, -5, kItemZ}, {1.4f, 1.4f}, true);
  m.buttonAchievements = b.Picture("buttonAchievements", "", {0.0f, -5, kItemZ}, {1.4f, 1.4f}, true);
  w.GetMaterial(w.Get(m.buttonHighScores).renderer->material).textureScale = {0.5f, 1};
  w.GetMaterial(w.Get(m.buttonAchievements).renderer->material).textureOffset = {0.5f, 0};
  w.GetMaterial(w.Get(m.buttonAchievements).renderer->material).textureScale = {0.5f, 1};
}

// Home (top left, anchored) and the loading hourglass serve every screen;
// the controls help has two pages, and a tap anywhere turns them.
void AddSharedItemsAndControlsHelp(Builder& b, MenuScript& m) {
  m.homeIcon = b.Picture("homeIcon", "Menu/home_icon", {-6.7f, 4.9f, kOnItemZ}, {1.5f, 1.5f}, true);
  m.loadingHourglass = b.Picture("loadingHourglass", "GUI/loading_icon", {7, -5.3f, kTopZ}, {1.3f, 1.3f});
  m.controlsAutoTex = b.Picture("controlsAutoTex", "Menu/controls_auto", {0, -0.2f, kPanelZ}, {12.8f, 8});
  m.controlsManualTex = b.Picture("controlsManualTex", "Menu/controls_manual", {0, -0.2f, kPanelZ}, {12.8f, 8});
  m.rightArrowTex = b.Picture("rightArrowTex", "Menu/arrow_right", {7.1f, -5.1f, kItemZ}, {1.4f, 1.4f}, true);
}

void AddOptions(Builder& b, MenuScript& m) {
  using P = OptionsPanel;
  m.optionsBackground = b.Picture("optionsBackground", "Menu/options_background", P::kCentre, P::kSize);
  m.soundOnCheckBox = b.Picture("soundOnCheckBox", "Menu/check_on", P::At(0.53f, 0.33f, kOnPanelZ), {1.1f, 1.1f}, true);
  m.soundOffCheckBox = b.Picture("soundOffCheckBox", "Menu/check_off", P::At(0.53f, 0.33f, kOnPanelZ), {1.1f, 1.1f}, true);
  m.controlsOnCheckBox =
      b.Picture("controlsOnCheckBox", "Menu/check_on", P::At(0.53f, 0.71f, kOnPanelZ), {1.1f, 1.1f}, true);
  m.controlsOffCheckBox =
      b.Picture("controlsOffCheckBox", "Menu/check_off", P::At(0.53f, 0.71f, kOnPanelZ), {1.1f, 1.1f}, true);
  const float barWidth = (0.60f - 0.25f) * P::kSize.x;
  Vec3 bar = P::At((0.25f + 0.60f) / 2, 0.52f, kOnPanelZ);
  m.scrollbarBackground = b.Picture("scrollbarBackground", "Menu/scrollbar_background", bar, {barWidth, barWidth / 8}, true);
  // The knob starts at the default volume of 95; it has no collider, so a
  // drag over it still reaches the bar.
  m.scrollbarKnob = b.Picture("scrollbarKnob", "Menu/scrollbar_knob",
                              {bar.x - barWidth / 2 + 0.95f * barWidth, bar.y, kOnItemZ}, {0.85f, 0.85f});
  const float card = 0.23f * P::kSize.x;
  for (int n = 0; n < MenuScript::kSkaterCount; ++n)
    m.optionsSkaters[static_cast<size_t>(n)] =
        b.Picture("optionsSkater" + std::to_string(n), "Menu/skater_" + std::to_string(n),
                  P::At(0.81f, 0.50f, kOnPanelZ), {card, card}, true);
  m.optionsChooseSkaterTitle = b.Picture("optionsChooseSkaterTitle", "Menu/options_choose_skater",
                                         P::At(0.81f, 0.83f, kOnPanelZ), {card, card * 208 / 768}, true);
}

void AddControlSchemeChooser(Builder& b, MenuScript& m) {
  m.selectControlsTitleTex = b.AtlasPicture("selectControlsTitleTex", "Menu/menu_heading_atlas",
                                            atlas::menu_heading_atlas::selectControls, {0, 4.4f, kItemZ}, {9.6f, 2.4f});
  m.selectControlsAutoPanelTex =
      b.Picture("selectControlsAutoPanelTex", "Menu/select_controls_auto", {-3.6f, -0.9f, kItemZ}, {6.6f, 6.6f}, true);
  m.selectControlsManualPanelTex =
      b.Picture("selectControlsManualPanelTex", "Menu/select_controls_manual", {3.6f, -0.9f, kItemZ}, {6.6f, 6.6f}, true);
}

// A pill button from the button atlas.
ObjectId AtlasButton(Builder& b, const char* name, Vec3 pos, const AtlasRect& r) {
  return b.AtlasPicture(name, kButtonAtlas, r, pos, kPill, true);
}

// The career and Game of SKATE choosers (NEW GAME and CONTINUE serve both).
void AddGameChoosers(Builder& b, MenuScript& m) {
  m.newGameContinueNEWGAMEbutton = AtlasButton(b, "newGameContinueNEWGAMEbutton", {0, 1.9f, kItemZ}, atlas::menu_button_atlas::newGame);
  m.newGameContinueCONTINUEbutton = AtlasButton(b, "newGameContinueCONTINUEbutton", {0, 0.1f, kItemZ}, atlas::menu_button_atlas::continueGame);
  m.newGameContinueLEVELSELECTbutton = b.Picture("newGameContinueLEVELSELECTbutton", "Menu/button_level_select",
                                                 {0, -1.7f, kItemZ}, {kPill.x * 768 / 733, kPill.x * 208 / 733}, true);
  m.SKATEInstructionsTex = b.Picture("SKATEInstructionsTex", "Menu/skate_instructions", {0, 0.45f, kPanelZ}, {11.6f, 7.25f});
  m.SKATEContinueButtonTex = AtlasButton(b, "SKATEContinueButtonTex", {0, -4.6f, kItemZ}, atlas::menu_button_atlas::continueGame);
  b.w.Get(m.SKATEContinueButtonTex).localScale = {5, 5 * 204.0f / 749, 1};
}

// The templates stand where the top-left button and its award icon go; the
// icon sits over the lower part of its button.
void AddLevelGrid(Builder& b, MenuScript& m) {
  World& w = b.w;
  m.levelSelectTitle = b.AtlasPicture("levelSelectTitle", "Menu/menu_heading_atlas", atlas::menu_heading_atlas::levelSelect,
                                      {0, 4.85f, kItemZ}, {7.2f, 1.8f});
  ObjectId awards = w.Create("levelSelectAchievementsText");
  w.Get(awards).localPosition = {0, 3.6f, kItemZ};
  TextLabel t;
  t.font = FontId::UI;
  t.characterSize = 0.55f;
  t.outlineWidth = 0.05f;
  t.outlineColor = {0.08f, 0.05f, 0.15f, 1};
  w.Get(awards).text = t;
  m.levelSelectAchievementsText = awards;
  m.buttonLevelSelectMaster =
      b.Picture("buttonLevelSelectMaster", "Menu/level_select_atlas", {-6.25f, 2.3f, kItemZ}, {1.9f, 1.9f}, true);
  m.buttonLevelSelectAchievementMaster = b.Picture("buttonLevelSelectAchievementMaster", "Menu/award_icon_atlas",
                                                   {-6.25f, 1.88f, kOnItemZ}, {1.1f, 0.55f}, true);
  m.padlockLevelMaterial = b.Material("padlockLevelMaterial", "Menu/padlock_level");
  m.levelSelectLegend =
      b.Picture("levelSelectLegend", "Menu/level_select_legend", {0, -5.35f, kItemZ}, {5.3f, 5.3f * 192 / 1024});
  m.levelSelectPrevArrow = b.Picture("levelSelectPrevArrow", "Menu/arrow_left", {-7, -5.3f, kItemZ}, {1.2f, 1.2f}, true);
  m.levelSelectNextArrow = b.Picture("levelSelectNextArrow", "Menu/arrow_right", {7, -5.3f, kItemZ}, {1.2f, 1.2f}, true);
}

// Two rows of three cards.
void AddSkaterChooser(Builder& b, MenuScript& m) {
  m.selectSkaterTitle = b.AtlasPicture("selectSkaterTitle", "Menu/menu_heading_atlas",
                                       atlas::menu_heading_atlas::selectSkater, {0, 4.6f, kItemZ}, {8.8f, 2.2f});
  for (int n = 0; n < MenuScript::kSkaterCount; ++n)
    m.selectSkaters[static_cast<size_t>(n)] =
        b.Picture("selectSkater" + std::to_string(n), "Menu/skater_" + std::to_string(n),
                  {-4.0f + 4.0f * static_cast<float>(n % 3), n < 3 ? 1.4f : -2.6f, kItemZ}, {3.3f, 3.3f}, true);
}

ObjectId AddGhostOptionText(World& w) {
  ObjectId text = w.Create("ghostOptionText");
  w.Get(text).localPosition = OptionsPanel::At(0.155f, 0.88f, kOnPanelZ);
  TextLabel t;
  t.font = FontId::UI;
  t.text = "GHOST";
  t.characterSize = 0.44f;
  t.anchor = TextAnchor::MiddleLeft;
  t.alignment = TextAlignment::Left;
  t.color = {0.12f, 0.1f, 0.2f, 1};
  w.Get(text).text = t;
  return text;
}

ObjectId AddWatchButtonTemplate(World& w) {
  ObjectId watch = w.Create("watchButtonTemplate");
  TextLabel wt;
  wt.font = FontId::UI;
  wt.text = "WATCH";
  wt.characterSize = 0.3f;
  wt.color = {1, 0.92f, 0.45f, 1};
  wt.outlineWidth = 0.06f;
  wt.outlineColor = {0.1f, 0.06f, 0.16f, 1};
  w.Get(watch).text = wt;
  w.Get(watch).collider = BoxCollider{true, {0, 0, 0}, {1.0f, 0.45f, 1}};
  w.Get(watch).localPosition = {-10000, 0, kTopZ};
  return watch;
}

// The options' GHOST row under the controls row, and the level grid's
// WATCH button, copied onto the top-right corner of each card.
void AddGhostItems(Builder& b) {
  World& w = b.w;
  auto& g = b.e.AddBehaviour<GhostMenuItems>(w.Create("GhostMenuItems"));
  g.ghostOptionText = AddGhostOptionText(w);
  g.ghostOnCheckBox =
      b.Picture("ghostOnCheckBox", "Menu/check_on", OptionsPanel::At(0.53f, 0.88f, kOnPanelZ), {1.1f, 1.1f}, true);
  g.ghostOffCheckBox =
      b.Picture("ghostOffCheckBox", "Menu/check_off", OptionsPanel::At(0.53f, 0.88f, kOnPanelZ), {1.1f, 1.1f}, true);
  g.watchButtonTemplate = AddWatchButtonTemplate(w);
  g.watchOffset = {0.3f, 0.6f, kTopZ - kItemZ};
  for (ObjectId o : {g.ghostOptionText, g.ghostOnCheckBox, g.ghostOffCheckBox}) w.Get(o).active = false;
}

void AddSounds(Builder& b, MenuScript& m) {
  m.menuMusic = b.Sound(SoundEntry("menuMusic"));
  m.sampleSFX = b.Sound(SoundEntry("sampleSFX"));
  m.soundButtonPress = b.Sound(SoundEntry("soundButtonPress"));
}

}  // namespace

// Every screen's items, in the order the menu has always made them.
void BuildMenuScene(Engine& e) {
  Builder b{e, e.world()};
  const ObjectId cam = AddCamera(b.w);
  auto& m = e.AddBehaviour<MenuScript>(b.w.Create("MenuScript"));
  m.theCamera = cam;
  AddBackdrops(b, m);
  AddMainScreen(b, m);
  AddSharedItemsAndControlsHelp(b, m);
  AddOptions(b, m);
  AddControlSchemeChooser(b, m);
  AddGameChoosers(b, m);
  AddLevelGrid(b, m);
  AddSkaterChooser(b, m);
  AddGhostItems(b);
  AddSounds(b, m);
}

}  // namespace game
