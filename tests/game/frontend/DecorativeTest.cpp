/*
 * Checks small decorative scripts by stepping a bare engine with no scene file and comparing what
 * they do to objects over time. Each test builds a Scene, which supplies an orthographic camera,
 * adds quads and attaches one behaviour by hand, then reads rotations, material offsets or script
 * fields between steps. Input for the spin and slider tests is fed in before the step that should
 * see it. Durations are counted in steps, 60 to the second, so expected values follow from step
 * counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "game/frontend/DecorativeBehaviours.h"
#include "game/frontend/OrvaneLogoScript.h"

using namespace engine;
using namespace game;

namespace {

// Member order matters: w binds to engine.world(), so engine has to be constructed first and
// therefore declared first.
struct Scene {
  Engine engine{EngineConfig{}, nullptr};
  World& w = engine.world();
  Scene() {
    ObjectId cam = w.Create("MainCamera");
    w.Get(cam).localPosition = {0, 0, -10};
    Camera c;
    c.orthographicSize = 10;
    w.Get(cam).camera = c;
  }
  // Gives each quad a material of its own, so a script that shifts a texture offset changes one
  // quad and not its neighbours.
  ObjectId Quad(const char* name, Vec3 pos) {
    ObjectId o = w.Create(name);
    w.Get(o).localPosition = pos;
    w.Get(o).renderer = MeshRenderer{true, {}, w.CreateMaterial(Material{}), 0};
    return o;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step();
  }
};

// Returns the angle in degrees, from 0 to 180, of the turn that leads from b to a. The absolute
// value of w makes q and -q, which are the same rotation, give the same angle.
float AngleBetween(Quat a, Quat b) {
  Quat r = b.Inverse() * a;  // atan2 keeps small angles exact where acos would not
  double v = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
  return static_cast<float>(2 * std::atan2(v, std::fabs(double(r.w))) * 180.0 / 3.14159265358979);
}

}  // namespace

TEST(HeadBlink, OneHeadAtATimeWithGapsOfFiveToTenSeconds) {
  Scene s;
  ObjectId heads[3] = {s.Quad("h1", {}), s.Quad("h2", {}), s.Quad("h3", {})};
  auto& b = s.engine.AddBehaviour<HeadBlink>(s.w.Create("face"));
  b.blinkHead1 = heads[0];
  b.blinkHead2 = heads[1];
  b.blinkHead3 = heads[2];
  int blinks = 0;
  double lastEnd = -1;
  bool wasShowing = false;
  for (int step = 0; step < 60 * 120; ++step) {
    s.engine.Step();
    int shown = 0;
    for (ObjectId h : heads) shown += s.w.Get(h).active ? 1 : 0;
    ASSERT_LE(shown, 1);
    double t = s.engine.time().time;
    if (shown && !wasShowing) {
      ++blinks;
      if (lastEnd >= 0) {
        // Time is sampled once a step, so an edge can be seen up to 1/60 s (0.0167 s) late; 0.02 s
        // covers that.
        EXPECT_GE(t - lastEnd, 5 - 0.02);
        EXPECT_LE(t - lastEnd, 10 + 0.02);
      } else {
        EXPECT_EQ(step, 0);  // the first blink comes on the first frame
      }
    }
    if (!shown && wasShowing) lastEnd = t;
    wasShowing = shown;
  }
  // Integer division makes this 9, the number of whole 13 s cycles in the 120 s run. A gap takes
  // at most 10 s of such a cycle.
  EXPECT_GE(blinks, 120 / 13);
}

TEST(BackImageJitter, ChangesOnlyOnItsTicksAndTiltsAtMostAQuarterDegree) {
  Scene s;
  ObjectId pic = s.Quad("back", {});
  s.engine.AddBehaviour<BackImageJitter>(pic);
  MaterialId m = s.w.Get(pic).renderer->material;
  Vec2 last = s.w.GetMaterial(m).textureOffset;
  int changes = 0;
  for (int step = 1; step <= 120; ++step) {
    s.engine.Step();
    Vec2 now = s.w.GetMaterial(m).textureOffset;
    // Only a change of value counts, so a tick that lands on the same offset again is missed; the
    // lower bound leaves room for that.
    if (now != last) ++changes;
    last = now;
    EXPECT_LE(now.x, 0.005f);
    EXPECT_LE(now.y, 0.005f);
    EXPECT_LE(AngleBetween(s.w.Rotation(pic), Quat::Identity()), 0.2501f);
  }
  EXPECT_GE(changes, 15);  // 2 s of ticks every 0.1 s (at 60 steps a second: every 6th or 7th)
  EXPECT_LE(changes, 20);
}

TEST(TokenRotationScript, TurnsOnlyWhileACameraSeesIt) {
  Scene s;
  ObjectId seen = s.Quad("seen", {0, 0, 0});
  ObjectId away = s.Quad("away", {500, 0, 0});
  s.engine.AddBehaviour<TokenRotationScript>(seen);
  s.engine.AddBehaviour<TokenRotationScript>(away);
  s.Steps(60);
  // Sixty steps are one second, so this pins the speed at 75 degrees a second.
  EXPECT_NEAR(AngleBetween(s.w.Rotation(seen), Quat::Identity()), 75, 0.1);
  EXPECT_EQ(s.w.Rotation(away), Quat::Identity());
}

TEST(ModelSpin, AFlickKeepsTurningWithDampingFor75Turns) {
  Scene s;
  ObjectId model = s.Quad("model", {});
  s.engine.AddBehaviour<ModelSpin>(model);
  Input& in = s.engine.input();
  in.FingerDown(0, {100, 100});
  s.engine.Step();
  Quat before = s.w.Rotation(model);
  in.FingerMove(0, {150, 100});
  s.engine.Step();
  EXPECT_NEAR(AngleBetween(s.w.Rotation(model), before), 10, 1e-3);
  // Lifting at the last position adds no movement of its own, so the turns that follow come from
  // the leftover spin alone.
  in.FingerUp(0, {150, 100});
  int turns = 1;
  float expected = 10;
  for (int i = 0; i < 200; ++i) {
    Quat prev = s.w.Rotation(model);
    s.engine.Step();
    float turn = AngleBetween(s.w.Rotation(model), prev);
    // The spin has to stop dead, not fade for ever: turn 75, the 74th after the drag, is still
    // about 10 * 0.95^74 = 0.22 degrees, and the next is exactly zero.
    if (turn == 0) break;
    expected *= 0.95f;
    EXPECT_NEAR(turn, expected, 0.01f);
    ++turns;
  }
  EXPECT_EQ(turns, 75);
}

// The same drag by the mouse and by a finger (a phone has no mouse).
TEST(MoveSlider, DraggingPastTheEndStopsAtMaximum) {
  for (bool finger : {false, true}) {
    SCOPED_TRACE(finger ? "finger" : "mouse");
    Scene s;
    ObjectId bar = s.w.Create("bar"), knob = s.w.Create("knob");
    s.w.Get(bar).picture = ScreenPicture{true, {}, 100, 50, 200, 20};
    // The bar spans x 100 to 300 and the knob is 20 wide, so its centre starts at 100, the
    // minimum. A drag to 200 gives (200 - 100) / 200 = 0.5.
    s.w.Get(knob).picture = ScreenPicture{true, {}, 90, 45, 20, 30};
    auto& slider = s.engine.AddBehaviour<MoveSlider>(knob);
    slider.sliderBar = bar;
    slider.sliderWidget = knob;
    slider.minValue = 0;
    slider.maxValue = 1;
    Input& in = s.engine.input();
    auto press = [&](Vec2 p) {
      if (finger) {
        in.FingerDown(0, p);
      } else {
        in.MouseMove(p);
        in.MouseButton(0, true);
      }
    };
    auto move = [&](Vec2 p) { finger ? in.FingerMove(0, p) : in.MouseMove(p); };
    auto release = [&](Vec2 p) { finger ? in.FingerUp(0, p) : in.MouseButton(0, false); };
    press({100, 60});
    s.engine.Step();
    move({200, 60});  // half way
    s.engine.Step();
    EXPECT_NEAR(slider.currentValue, 0.5f, 1e-5);
    EXPECT_NEAR(s.engine.audio().masterVolume(), 0.5f, 1e-5);
    move({900, 60});
    s.engine.Step();
    EXPECT_EQ(slider.currentValue, 1.0f);
    EXPECT_FLOAT_EQ(s.w.Get(knob).picture->x + 10, 300);  // the knob's centre at the bar's end
    release({900, 60});
    s.engine.Step();
    if (finger) s.engine.Step();  // the finger is gone the step after it lifts
    // The knob now covers x 290 to 310, so x = 100 is on the bar but well clear of it.
    press({100, 60});             // a press off the knob does not grab it
    s.engine.Step();
    move({150, 60});
    s.engine.Step();
    EXPECT_EQ(slider.currentValue, 1.0f);
  }
}

TEST(OrvaneLogoScript, RunsItsTrickSequenceAndHoplessTricksGiveWayAtOnce) {
  Scene s;
  ObjectId skater = s.Quad("logoSkater", {-20, 0, 0});
  auto& logo = s.engine.AddBehaviour<OrvaneLogoScript>(s.w.Create("logo"));
  logo.theSkater = skater;
  // Left of -5 it only rides: (-20 → -5) at 9 units a second takes 1.67 s.
  s.Steps(90);
  EXPECT_EQ(logo.currentTrick, 0);
  EXPECT_FALSE(logo.isTricking);
  std::vector<int> started;
  std::vector<int> startStep;
  int prevTrick = 0;
  for (int i = 0; i < 60 * 20 && started.size() < 13; ++i) {
    s.engine.Step();
    // A start is a change to a nonzero trick, so the same trick twice running with no 0 between
    // would count once. The expected list has no such pair.
    if (logo.currentTrick != 0 && logo.currentTrick != prevTrick) {
      started.push_back(logo.currentTrick);
      startStep.push_back(i);
    }
    prevTrick = logo.currentTrick;
  }
  std::vector<int> expected = {18, 1, 2, 10, 15, 5, 19, 18, 14, 6, 13, 19, 18};
  EXPECT_EQ(started, expected);
  // The victory has no hop: the next trick replaces it a frame or two later.
  ASSERT_EQ(startStep.size(), 13u);
  // Entries 6 and 11 are both trick 19, and the 18 after each must start within two steps.
  EXPECT_LE(startStep[7] - startStep[6], 2);
  EXPECT_LE(startStep[12] - startStep[11], 2);
}
