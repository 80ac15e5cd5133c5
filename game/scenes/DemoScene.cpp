// An engine showcase: a tinted textured quad that follows the finger, an
// outlined label, a sound and a particle burst on every touch.
#include "engine/core/Engine.h"
#include "game/scenes/Scenes.h"

namespace game {
namespace {

using namespace engine;

// BuildDemoScene fills in the five ids right after AddBehaviour returns. Update uses them
// unchecked, so all must be set, and label must carry a text, before the first frame.
class DemoBehaviour : public BehaviourOf<DemoBehaviour> {
 public:
  ObjectId quad;
  ObjectId label;
  ObjectId burst;
  ObjectId sound;
  ObjectId cameraObject;
  // Counts fingers put down, not frames: a finger held or dragged adds one, when its touch begins.
  int touches = 0;

  void Update() override {
    for (const Touch& t : input().touches()) {
      // A lifted finger moves nothing, so the quad stays where it was last held.
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
      // The depth of 10 matches the camera at z = -10, so the point falls on the z = 0 plane.
      Vec3 p = CameraMath::ScreenToWorldPoint(world(), cameraObject, engine().screen(), {t.position.x, t.position.y, 10});
      // With several fingers down, each one moves the quad in turn and the last in the list wins.
      world().SetPosition(quad, {p.x, p.y, 0});
      if (t.phase == TouchPhase::Began) {
        ++touches;
        // The emitter is moved before it emits, so that the sparks start under the finger.
        world().SetPosition(burst, {p.x, p.y, 0});
        engine().EmitParticles(burst);
        audio().Play(sound);
        world().Get(label).text->text = "TOUCHES: " + std::to_string(touches);
      }
    }
    // A slow spin shows the rotation path.
    float angle = static_cast<float>(time().time) * 30.0f;
    // The angle comes from the total time instead of growing each frame, so the speed doesn't
    // depend on the frame rate.
    world().Get(quad).localRotation = Quat::Euler(0, 0, angle);
  }
};

// A grey square with a lighter frame: 128 grey inside so the tint is easy to check.
TextureId MakeDemoTexture(Resources& r) {
  const int n = 64;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The frame is 4 texels wide: columns and rows 0 to 3 and 60 to 63.
      bool frame = x < 4 || y < 4 || x >= n - 4 || y >= n - 4;
      uint8_t v = frame ? 255 : 128;
      // Rows are stored one after another, 4 bytes a texel: x = 1, y = 2 starts at byte (2 * 64 +
      // 1) * 4 = 516.
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = v;
      p[3] = 255;
    }
  return r.CreateTexture("demo:square", n, n, std::move(px));
}

// Draws a round white spot that fades evenly from the middle to nothing at the edge.
TextureId MakeSparkTexture(Resources& r) {
  const int n = 32;
  std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Maps texel centres to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875, so the spot is
      // symmetric.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      // Corners lie about 1.37 from the middle; the clamp turns their negative value into 0 before
      // the cast to a byte.
      float a = Clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0, 1);
      uint8_t v = static_cast<uint8_t>(a * 255);
      uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
      p[0] = p[1] = p[2] = p[3] = v;  // premultiplied white
    }
  return r.CreateTexture("demo:spark", n, n, std::move(px));
}

}  // namespace

void BuildDemoScene(Engine& engine) {
  World& w = engine.world();
  Resources& r = engine.resources();

  ObjectId cam = w.Create("MainCamera");
  w.Get(cam).localPosition = {0, 0, -10};
  Camera c;
  c.orthographicSize = 20.8f;
  c.nearClip = 0.3f;
  c.farClip = 100;
  c.backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  w.Get(cam).camera = c;

  Material quadMat;
  quadMat.name = "demoQuad";
  quadMat.mainTexture = MakeDemoTexture(r);
  quadMat.color = {1.9f, 0.5f, 0.4f, 1};  // over-bright tint: 128 grey x 1.9 reads 243
  ObjectId quad = w.Create("demoQuad");
  w.Get(quad).localScale = {12, 12, 1};
  w.Get(quad).renderer = MeshRenderer{true, {}, w.CreateMaterial(quadMat), 0};
  w.Get(quad).collider = BoxCollider{};

  Material halfMat;
  halfMat.name = "demoHalf";
  halfMat.color = {1, 1, 1, 0.5f};
  ObjectId half = w.Create("demoHalf");
  w.Get(half).localPosition = {-22, -10, 1};
  w.Get(half).localScale = {8, 8, 1};
  w.Get(half).renderer = MeshRenderer{true, {}, w.CreateMaterial(halfMat), 0};

  // A check on depth clipping: the square lies behind the camera, so it should never be seen
  // although its renderer is set up like the others.
  ObjectId hidden = w.Create("demoHidden");
  w.Get(hidden).localPosition = {22, -10, -9999999};  // hidden the game's way: far out of depth range
  w.Get(hidden).localScale = {8, 8, 1};
  w.Get(hidden).renderer = MeshRenderer{true, {}, w.CreateMaterial(halfMat), 0};

  ObjectId label = w.Create("demoLabel");
  // Nearer to the camera than the quad at z = 0, so the text stays in front when the quad passes.
  w.Get(label).localPosition = {0, 15, -1};
  TextLabel t;
  t.text = "VANDRO\nTOUCH ANYWHERE";
  t.font = FontId::Heading;
  t.characterSize = 4;
  t.color = {1, 0.85f, 0.2f, 1};
  t.outlineWidth = 0.25f;
  t.outlineColor = {0.1f, 0.05f, 0.2f, 1};
  w.Get(label).text = t;

  Material sparkMat;
  sparkMat.name = "demoSpark";
  sparkMat.mainTexture = MakeSparkTexture(r);
  sparkMat.color = {1, 0.9f, 0.4f, 1};
  ObjectId burst = w.Create("demoBurst");
  ParticleEmitter pe;
  pe.material = w.CreateMaterial(sparkMat);
  w.Get(burst).particles = pe;

  ObjectId sound = w.Create("demoSound");
  AudioSource a;
  a.clip = r.LoadClip("Sounds/soundToken");
  w.Get(sound).audio = a;

  auto& b = engine.AddBehaviour<DemoBehaviour>(w.Create("demo"));
  b.quad = quad;
  b.label = label;
  b.burst = burst;
  b.sound = sound;
  b.cameraObject = cam;
}

}  // namespace game
