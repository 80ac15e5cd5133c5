#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Platform.h"
#include "engine/platform/WindowSize.h"

using namespace engine;

namespace {

struct Trace {
  static std::vector<std::string>& lines() {
    static std::vector<std::string> l;
    return l;
  }
};

class Named : public BehaviourOf<Named> {
 public:
  explicit Named(std::string n, int loadAt = -1, int target = -1) : name(std::move(n)), loadAtStep(loadAt), targetScene(target) {}
  std::string name;
  int loadAtStep, targetScene;
  void Start() override { Trace::lines().push_back(name + ".Start@" + std::to_string(time().frameCount)); }
  void Update() override {
    Trace::lines().push_back(name + ".Update@" + std::to_string(time().frameCount));
    if (time().frameCount == loadAtStep) engine().LoadScene(targetScene);
  }
};

// Rolls a ball with random kicks: state spread over objects, fields and the RNG.
class Roller : public BehaviourOf<Roller> {
 public:
  ObjectId ball;
  float speed = 0;
  void Start() override {
    ball = world().Create("ball");
    world().Get(ball).collider = BoxCollider{};
  }
  void Update() override {
    speed += random().Range(-1.0f, 2.0f);
    for (const Touch& t : input().touches())
      if (t.phase == TouchPhase::Began) speed = -speed;
    Vec3 p = world().Get(ball).localPosition;
    world().Get(ball).localPosition = {p.x + speed * static_cast<float>(time().deltaTime), p.y, p.z};
    if (static_cast<int>(p.x) % 7 == 3) world().Create("spark");
  }
};

std::string StateOf(Engine& e) {
  auto* r = e.FindBehaviour<Roller>();
  Vec3 p = e.world().Get(r->ball).localPosition;
  return std::to_string(p.x) + "/" + std::to_string(r->speed) + "/" + std::to_string(e.world().ObjectCount()) + "/" +
         std::to_string(e.time().frameCount);
}

}  // namespace

TEST(Engine, SceneSwitchTakesEffectBetweenSteps) {
  Trace::lines().clear();
  Engine e(EngineConfig{}, nullptr);
  e.RegisterScene("first", [](Engine& en) {
    en.AddBehaviour<Named>(en.world().Create("a"), "a", 2, 1);
    en.AddBehaviour<Named>(en.world().Create("b"), "b");
  });
  e.RegisterScene("second", [](Engine& en) { en.AddBehaviour<Named>(en.world().Create("c"), "c"); });
  ASSERT_TRUE(e.LoadScene("first"));
  EXPECT_FALSE(e.LoadScene("nope"));
  EXPECT_FALSE(e.LoadScene(7));
  e.Step();
  e.Step();  // a asks for scene 1 here; b still updates in this step
  EXPECT_EQ(e.activeSceneName(), "first");
  e.Step();
  EXPECT_EQ(e.activeSceneName(), "second");
  EXPECT_FALSE(e.world().Find("a"));
  std::vector<std::string> expected = {"a.Start@1", "b.Start@1", "a.Update@1", "b.Update@1", "a.Update@2",
                                       "b.Update@2", "c.Start@3", "c.Update@3"};
  EXPECT_EQ(Trace::lines(), expected);
}

TEST(Engine, PersistentBehaviourSurvivesSceneChanges) {
  Trace::lines().clear();
  Engine e(EngineConfig{}, nullptr);
  e.RegisterScene("one", [](Engine& en) {
    ObjectId keeper = en.world().Create("keeper");
    en.AddBehaviour<Named>(keeper, "k");
    en.DontDestroyOnLoad(keeper);
    en.AddBehaviour<Named>(en.world().Create("x"), "x", 1, 1);
  });
  e.RegisterScene("two", [](Engine&) {});
  e.LoadScene(0);
  e.Step();
  e.Step();
  EXPECT_NE(e.FindBehaviour<Named>(), nullptr);
  EXPECT_EQ(e.FindBehaviour<Named>()->name, "k");
  EXPECT_EQ(e.behaviourCount(), 1u);
  EXPECT_TRUE(e.world().Find("keeper"));
}

TEST(Engine, SnapshotRestoreReproducesTheNextSteps) {
  auto run = [](Engine& e, int steps) {
    std::vector<std::string> out;
    for (int i = 0; i < steps; ++i) {
      if (i == 5) e.input().FingerDown(0, {1, 1});
      if (i == 6) e.input().FingerUp(0, {1, 1});
      e.Step();
      out.push_back(StateOf(e));
    }
    return out;
  };
  Engine e(EngineConfig{}, nullptr);
  e.RegisterScene("roll", [](Engine& en) { en.AddBehaviour<Roller>(en.world().Create("roller")); });
  e.LoadScene(0);
  for (int i = 0; i < 30; ++i) e.Step();
  auto snap = e.TakeSnapshot();
  auto first = run(e, 40);
  e.RestoreSnapshot(*snap);
  auto second = run(e, 40);
  EXPECT_EQ(first, second);
  e.RestoreSnapshot(*snap);  // a snapshot can be restored again
  EXPECT_EQ(run(e, 40), first);
}

TEST(Engine, OnlyWebLinksAreOpened) {
  Engine e(EngineConfig{}, nullptr);
  EXPECT_TRUE(e.OpenURL("https://example.org/game"));
  EXPECT_TRUE(e.OpenURL("HTTP://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "-x", ""})
    EXPECT_FALSE(e.OpenURL(bad)) << bad;
  EXPECT_EQ(e.openedUrls().size(), 2u);
}

// FindBehaviour remembers its answer; it must never hand out one that is gone.
TEST(Engine, FindBehaviourFollowsAddsDestroysAndRestores) {
  Engine e(EngineConfig{}, nullptr);
  EXPECT_EQ(e.FindBehaviour<Roller>(), nullptr);
  ObjectId a = e.world().Create("a");
  Roller& first = e.AddBehaviour<Roller>(a);
  EXPECT_EQ(e.FindBehaviour<Roller>(), &first);
  auto snapshot = e.TakeSnapshot();
  ObjectId b = e.world().Create("b");
  Roller& second = e.AddBehaviour<Roller>(b);
  EXPECT_EQ(e.FindBehaviour<Roller>(), &first);  // the first one still
  e.world().Destroy(a);
  EXPECT_EQ(e.FindBehaviour<Roller>(), &second);
  e.RestoreSnapshot(*snapshot);
  Roller* restored = e.FindBehaviour<Roller>();
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(restored->gameObject, a);  // the restored copy, not the destroyed one
  e.world().Destroy(a);
  EXPECT_EQ(e.FindBehaviour<Roller>(), nullptr);
}

// Scripts tap items by name; a screen picture is tapped at its centre.
TEST(Engine, AScreenPictureIsTappedAtItsCentre) {
  Engine e(EngineConfig{}, nullptr);
  ObjectId key = e.world().Create("dumpKey");
  e.world().Get(key).picture = ScreenPicture{true, {}, 100, 40, 60, 20};
  Vec2 p;
  ASSERT_TRUE(e.ScreenPointOfObject(key, p));
  EXPECT_EQ(p, (Vec2{130, 50}));
  e.world().Get(key).picture->enabled = false;  // hidden: nowhere to tap
  EXPECT_FALSE(e.ScreenPointOfObject(key, p));
}

TEST(Random, SeededSequencesRepeatAndStayInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 1000; ++i) {
    float va = a.Value();
    EXPECT_EQ(va, b.Value());
    EXPECT_GE(va, 0.0f);
    EXPECT_LE(va, 1.0f);
    if (va != c.Value()) differs = true;
    int r = a.Range(3, 7);
    b.Range(3, 7);
    EXPECT_GE(r, 3);
    EXPECT_LT(r, 7);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(a.Range(5, 5), 5);
}

TEST(Engine, InstantiateCopiesTheBehavioursOfTheTree) {
  Trace::lines().clear();
  Engine e(EngineConfig{}, nullptr);
  e.RegisterScene("s", [](Engine& en) {
    ObjectId root = en.world().Create("template");
    ObjectId child = en.world().Create("child", root);
    en.AddBehaviour<Named>(child, "spin");
  });
  e.LoadScene(0);
  e.Step();
  ObjectId copy = e.Instantiate(e.world().Find("template"), {5, 0, 0}, Quat::Identity());
  ASSERT_TRUE(copy);
  EXPECT_EQ(e.behaviourCount(), 2u);
  e.Step();
  // The copy's behaviour is attached to the copied child and starts fresh.
  ObjectId copiedChild = e.world().Get(copy).children.at(0);
  EXPECT_NE(e.GetBehaviour<Named>(copiedChild), nullptr);
  EXPECT_EQ(std::count(Trace::lines().begin(), Trace::lines().end(), "spin.Start@2"), 1);
}

namespace {
class DensePlatform : public Platform {
 public:
  float ratio = 1;
  bool PollEvents(Engine&) override { return true; }
  ScreenSize screen() const override { return {1920, 1080}; }
  double Now() const override { return 0; }
  bool OpenUrl(const std::string&) override { return false; }
  float pixelsPerPoint() const override { return ratio; }
};
}  // namespace

TEST(Engine, PixelsPerPointComeFromThePlatformAndTheDisplaysDpi) {
  Engine headless(EngineConfig{}, nullptr);
  EXPECT_EQ(headless.pixelsPerPoint(), 1);
  DensePlatform dense;
  Engine e(EngineConfig{}, &dense);
  for (float ratio : {3.0f, 1.5f}) {
    dense.ratio = ratio;
    EXPECT_EQ(e.pixelsPerPoint(), ratio);
  }
  dense.ratio = 0;  // never a divisor of zero
  EXPECT_EQ(e.pixelsPerPoint(), 1);

  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const std::pair<float, float> dpis[] = {{160, 1}, {480, 3}, {96, 0.6f}, {0, 1}, {-72, 1}, {nan, 1}, {inf, 1}};
  for (const auto& [dpi, expected] : dpis) EXPECT_FLOAT_EQ(PixelsPerPointFromDpi(dpi), expected) << dpi;
}

namespace {

// Stands for an ad's card: it steps over a held scene and can end the hold.
class OverHold : public BehaviourOf<OverHold> {
 public:
  int releaseAtStep = -1;
  bool RunsWhileSceneHeld() const override { return true; }
  void Update() override {
    Trace::lines().push_back("card.Update@" + std::to_string(time().frameCount));
    if (time().frameCount == releaseAtStep) engine().SetSceneHeld(false);
  }
};

}  // namespace

// A held scene takes no steps: its behaviours neither start nor update, its
// clock, particles and sounds stand still, while what runs over the hold
// goes on; a switch asked for meanwhile builds the next scene, which starts
// once the hold ends, on a clock that moves again from the next step.
TEST(Engine, AHeldSceneStandsStillWhileWhatRunsOverItGoesOn) {
  Trace::lines().clear();
  Engine e(EngineConfig{VANDRO_ASSETS}, nullptr);
  e.RegisterScene("first", [](Engine& en) {
    en.AddBehaviour<Named>(en.world().Create("a"), "a");
    ObjectId card = en.world().Create("card");
    en.DontDestroyOnLoad(card);
    en.AddBehaviour<OverHold>(card);
    ObjectId fx = en.world().Create("fx");
    en.world().Get(fx).particles = ParticleEmitter{};
    AudioSource loop;
    loop.clip = en.resources().LoadClip("Sounds/soundToken");
    loop.loop = true;
    en.world().Get(fx).audio = loop;
  });
  e.RegisterScene("second", [](Engine& en) { en.AddBehaviour<Named>(en.world().Create("c"), "c"); });
  e.LoadScene(0);
  e.Step();
  const ObjectId fx = e.world().Find("fx");
  e.EmitParticles(fx);
  e.audio().Play(fx);
  e.Step();
  const auto& particles = e.world().Get(fx).particles->live;
  ASSERT_FALSE(particles.empty());
  const float age = particles.front().age;
  const double heard = e.world().Get(fx).audio->position;
  ASSERT_GT(heard, 0);
  const double clock = e.time().time, sceneClock = e.time().timeSinceSceneLoad, realClock = e.time().unscaledTime;

  e.SetSceneHeld(true);
  e.Step();
  e.Step();  // 3 and 4
  EXPECT_EQ(e.time().time, clock);
  EXPECT_EQ(e.time().timeSinceSceneLoad, sceneClock);
  EXPECT_GT(e.time().unscaledTime, realClock);
  EXPECT_EQ(e.world().Get(fx).particles->live.front().age, age);
  EXPECT_EQ(e.world().Get(fx).audio->position, heard);

  e.LoadScene(1);
  e.FindBehaviour<OverHold>()->releaseAtStep = 6;
  e.Step();  // 5: the next scene is built, and waits
  EXPECT_EQ(e.activeSceneName(), "second");
  EXPECT_TRUE(e.world().Find("c"));
  e.Step();  // 6: the hold ends during the step; the scene waits for the next one
  EXPECT_FALSE(e.sceneHeld());
  EXPECT_EQ(e.time().timeSinceSceneLoad, 0);
  e.Step();  // 7: the new scene's first step, at 0 on its clock as ever
  EXPECT_EQ(e.time().timeSinceSceneLoad, 0);
  EXPECT_DOUBLE_EQ(e.time().time, clock + 1.0 / 60);
  e.Step();
  EXPECT_DOUBLE_EQ(e.time().timeSinceSceneLoad, 1.0 / 60);
  const std::vector<std::string> expected = {
      "a.Start@1",       "a.Update@1",      "card.Update@1", "a.Update@2",      "card.Update@2", "card.Update@3",
      "card.Update@4",   "card.Update@5",   "card.Update@6", "c.Start@7",       "card.Update@7", "c.Update@7",
      "card.Update@8",   "c.Update@8"};
  EXPECT_EQ(Trace::lines(), expected);
}

// A window with no size given opens as large as the display allows at 16:9
// or wider, its frame included.
TEST(Window, DefaultSizeIsTheLargestSixteenByNineOrWiderThatFits) {
  const struct {
    ScreenSize usable, expected;
  } cases[] = {
      {{1920, 1080}, {1904, 1032}},  // a 16:9 display less its panel: a little wider than 16:9
      {{1920, 1200}, {1904, 1071}},  // 16:10: full width, 16:9 high
      {{1024, 768}, {1008, 567}},    // 4:3
      {{2560, 1080}, {2544, 1032}},  // 21:9: as wide as it is
      {{3840, 2160}, {3824, 2112}},
      {{640, 480}, {640, 360}},      // never below 640 x 360
      {{0, 0}, {1280, 720}},         // no display known
  };
  for (const auto& c : cases) {
    const ScreenSize s = DefaultWindowSize(c.usable);
    EXPECT_EQ(s.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
    EXPECT_EQ(s.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
    EXPECT_GE(s.width * 9, s.height * 16 - 16) << "narrower than 16:9";
  }
}
