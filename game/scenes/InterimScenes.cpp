// Until the real start scene and menu are built, these keep the game a loop
// a player can ride: a title and a tap to ride the next unlocked level.
#include <algorithm>

#include "game/scenes/Scenes.h"
#include "game/services/AdsManager.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {

ObjectId Camera2D(World& w, Color background) {
  ObjectId cam = w.Create("theCamera");
  w.Get(cam).localPosition = {0, 0, -10};
  Camera c;
  c.orthographicSize = 20.8f;
  c.farClip = 100;
  c.backgroundColor = background;
  w.Get(cam).camera = c;
  return cam;
}

ObjectId Text(World& w, const char* name, const std::string& text, Vec3 pos, float size, FontId font, Color color) {
  ObjectId o = w.Create(name);
  w.Get(o).localPosition = pos;
  TextLabel t;
  t.text = text;
  t.font = font;
  t.characterSize = size;
  t.color = color;
  t.outlineWidth = size * 0.05f;
  t.outlineColor = {0.1f, 0.05f, 0.15f, 1};
  w.Get(o).text = t;
  return o;
}

bool Tapped(const Input& in) {
  if (in.GetMouseButtonDown(0) || in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::Space)) return true;
  for (const Touch& t : in.touches())
    if (t.phase == TouchPhase::Began) return true;
  return false;
}

class StartTitle : public BehaviourOf<StartTitle> {
 public:
  float timer = 0;
  void Update() override {
    timer += static_cast<float>(time().deltaTime);
    if (timer > 2.2f) engine().LoadScene(kSceneMenu);
  }
};

class TapToRide : public BehaviourOf<TapToRide> {
 public:
  ObjectId prompt;
  bool left = false;
  void Start() override {
    LoadSavedDataAtMenuStart();
    int level = std::clamp(GS::levelSelectCurrentLevelNumber, 1, std::max(1, GS::numberOfLevelsUnlocked));
    world().Get(prompt).text->text = "TAP TO RIDE LEVEL " + std::to_string(level);
  }
  void Update() override {
    if (AdsManager::IsShowingAd()) return;
    if (input().GetKeyDown(Key::Escape)) engine().Quit();  // Back leaves the app from its first screen
    if (left || !Tapped(input())) return;
    left = true;
    GS::levelSelectMode = true;
    GS::gameOfSkateMode = false;
    GS::resetStartLevel = std::clamp(GS::levelSelectCurrentLevelNumber, 1, std::max(1, GS::numberOfLevelsUnlocked));
    GS::ResetLevelSelectGame();
    engine().LoadScene(kSceneGame);
  }
};

}  // namespace

void BuildInterimStartScene(Engine& e) {
  World& w = e.world();
  Camera2D(w, {0.12f, 0.1f, 0.2f, 1});
  Text(w, "studioTitle", "VANDRO", {0, 2, 0}, 11, FontId::Heading, {1, 0.8f, 0.25f, 1});
  e.AddBehaviour<StartTitle>(w.Create("start"));
  if (!AdsManager::Find()) AdsManager::AddTo(e, w.Create("AdsManager"));  // lives for the whole run
}

void BuildInterimMenuScene(Engine& e) {
  World& w = e.world();
  Camera2D(w, {0.2f, 0.45f, 0.7f, 1});
  Text(w, "titleMain", "VANDRO", {0, 7, 0}, 12, FontId::Heading, {1, 0.8f, 0.25f, 1});
  ObjectId prompt = Text(w, "tapToRide", "", {0, -7, 0}, 3.4f, FontId::UI, Color::White());
  e.AddBehaviour<TapToRide>(w.Create("menu")).prompt = prompt;
}

}  // namespace game
