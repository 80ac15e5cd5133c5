// Until the real start scene is built, this stand-in shows a title for a
// moment and then opens the menu.
#include "game/scenes/Scenes.h"
#include "game/services/AdsManager.h"

namespace game {

using namespace engine;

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

class StartTitle : public BehaviourOf<StartTitle> {
 public:
  float timer = 0;
  void Update() override {
    timer += static_cast<float>(time().deltaTime);
    if (timer > 2.2f) engine().LoadScene(kSceneMenu);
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

}  // namespace game
