// Until the real start scene, menu and cut scene are built, these keep the
// game a loop a player can ride: a title, a tap to ride the next unlocked
// level, and the level's result in between.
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

class NextLevel : public BehaviourOf<NextLevel> {
 public:
  bool left = false;
  void Start() override {
    if (AdsManager* ads = AdsManager::Find(); ads && ads->ShouldShowInterstitial()) ads->ShowInterstitial();
  }
  void Update() override {
    if (AdsManager::IsShowingAd() || left || !Tapped(input())) return;
    left = true;
    if (GS::levelSelectMode) {
      GS::resetStartLevel = std::min(GS::levelSelectCurrentLevelNumber, GS::numberOfLevels);
      GS::ResetLevelSelectGame();
    }
    engine().LoadScene(GS::levelSelectMode || !GS::gameOfSkateMode ? kSceneGame : kSceneMenu);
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

void BuildInterimCutScene(Engine& e) {
  World& w = e.world();
  Camera2D(w, {0.15f, 0.25f, 0.4f, 1});
  const int finished = GS::levelSelectMode ? GS::levelSelectCurrentLevelNumber - 1 : GS::currentLevelNumber - 1;
  Text(w, "levelCompleteTitle", "LEVEL " + std::to_string(std::max(1, finished)) + " COMPLETE", {0, 8, 0}, 6,
       FontId::Heading, {1, 0.85f, 0.3f, 1});
  Text(w, "levelCompleteScore", "SCORE " + std::to_string(GS::lastLevelOnlyScore), {0, 0, 0}, 4, FontId::UI,
       Color::White());
  Text(w, "tapToContinue", "TAP TO CONTINUE", {0, -9, 0}, 3, FontId::UI, {0.85f, 0.9f, 1, 1});
  e.AddBehaviour<NextLevel>(w.Create("cut"));
}

}  // namespace game
