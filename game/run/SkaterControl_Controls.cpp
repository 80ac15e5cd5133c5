// Touches into pushes and tricks. The left half of the screen pushes; the
// right half takes swipes (manual scheme) or taps for a random trick
// (automatic scheme). Positions are pixels from the bottom-left.
#include <cmath>

#include "engine/core/TimeWindow.h"
#include "game/run/SkaterControl.h"
#include "game/services/AdsManager.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Turns touches, and keys while developmentKeys is on, into tricks and keeps the on-screen control
// pictures in step. UpdateControls is the way in: it runs the push picture's timer, gives up while
// slamming or behind an ad, then runs one scheme by GS::autoMode. A manual swipe lives in
// controls_ across frames: Began stores its start and finger, Moved picks a trick by direction,
// and Ended turns one still open into an ollie. The automatic scheme chooses its trick on Began.
// Knob moves are measured from joystickKnobCenter, which CreateGeneratedSprites must have set
// first.
bool SkaterControl::IsPushArea(Vec2 p) const { return p.x <= static_cast<float>(GS::GetScreenWidth()) / 2; }
// The two halves meet without overlap, and the midline itself pushes. On a width of 1001 the
// border is 500.5, so x = 500 pushes and x = 501 swipes.
bool SkaterControl::IsSwipeArea(Vec2 p) const { return p.x > static_cast<float>(GS::GetScreenWidth()) / 2; }

bool SkaterControl::CheckHit(ObjectId buttonCheck) {
  if (!world().Alive(buttonCheck) || !world().Alive(scene_.mainCamera)) return false;
  Vec2 pointer = input().touchCount() > 0 ? input().GetTouch(0).position : input().mousePosition();
  RayHit hit;
  return engine().RaycastFromScreen(scene_.mainCamera, pointer, hit) && hit.object == buttonCheck;
}

// Callers check first that a push is allowed. The flag and timer are set even with the controls
// hidden, because AdvancePushTimer needs them to release the button and forget its finger.
void SkaterControl::PressPushButton() {
  DoTrick(TRICK_PUSH);
  controls_.pushButtonDownTimer = 0;
  controls_.pushButtonDown = true;
  if (GS::showControls) {
    HideGUIPart(hud_.GUI_buttonPushUpTransform);
    ShowGUIPart(hud_.GUI_buttonPushDownTransform);
  }
}

void SkaterControl::PressTrickButton() {
  controls_.trickButtonDownTimer = 0;
  controls_.trickButtonDown = true;
  if (GS::showControls) {
    HideGUIPart(hud_.GUI_buttonTrickUpTransform);
    ShowGUIPart(hud_.GUI_buttonTrickDownTransform);
  }
}

// The push button's pressed picture; its timer runs in every scheme step.
void SkaterControl::AdvancePushTimer(double dt) {
  if (!controls_.pushButtonDown) return;
  controls_.pushButtonDownTimer += dt;
  if (TimeExceeded(controls_.pushButtonDownTimer, buttonDownDelay)) {
    controls_.pushButtonDown = false;
    controls_.pushButtonDownTimer = 0;
    if (GS::showControls) {
      ShowGUIPart(hud_.GUI_buttonPushUpTransform);
      HideGUIPart(hud_.GUI_buttonPushDownTransform);
    }
    // With -1 stored, a later lift of that finger no longer matches the push button.
    controls_.pushButtonTouchID = -1;
  }
}

void SkaterControl::UpdateControls() {
  const double dt = time().deltaTime;
  // Runs before the early returns, so a pressed button can still come up during a slam or an ad.
  AdvancePushTimer(dt);
  if (motion_.currentMoveType == MOVE_SLAMMING) return;  // no input while slamming
  if (AdsManager::IsShowingAd()) return;
  if (GS::autoMode) UpdateAutoModeButtons();
  else UpdateJoystick();
  if (scene_.developmentKeys) UpdateDevelopmentKeys();
}

void SkaterControl::UpdateJoystick() {
  const double dt = time().deltaTime;
  AdvancePushTimer(dt);
  if (controls_.movedJoy) {
    controls_.joystickTimer += dt;
    if (TimeReached(controls_.joystickTimer, joystickDelay)) {
      ResetJoystick();
      controls_.movedJoy = false;
      controls_.joystickTimer = 0;
    }
  }
  // A swipe that outlives swipeTimeout is dropped: its finger gives neither a swipe trick nor an
  // ollie until it comes down again.
  if (controls_.startedSwipe) {
    controls_.timeSinceSwipeStart += dt;
    if (TimeExceeded(controls_.timeSinceSwipeStart, swipeTimeout)) {
      controls_.timeSinceSwipeStart = 0;
      controls_.swipeButtonTouchID = -1;
      controls_.startedSwipe = false;
    }
  }
  for (const Touch& t : input().touches()) {
    switch (t.phase) {
      case TouchPhase::Began:
        // One finger owns the swipe; another landing on the right half is ignored while
        // startedSwipe holds.
        if (IsSwipeArea(t.position) && !controls_.startedSwipe) {
          controls_.startedSwipe = true;
          controls_.startSwipePos = t.position;
          controls_.swipeButtonTouchID = t.fingerId;
          controls_.timeSinceSwipeStart = 0;
          ResetJoystick();
          controls_.movedJoy = false;
          controls_.joystickTimer = 0;
        }
        // Tested apart from the swipe, so one thumb can push while the other swipes. The last test
        // keeps a second tap from restarting a push under way.
        if (IsPushArea(t.position) && CanDoFirstLevelTrick() && motion_.currentMoveType != MOVE_GRINDING &&
            tricks_.currentTrick != TRICK_PUSH)
          PressPushButton();
        break;
      case TouchPhase::Moved: {
        if (!controls_.startedSwipe || t.fingerId != controls_.swipeButtonTouchID) break;
        // Crossing into the push half cancels the swipe, and the lift that follows gives no ollie.
        if (!IsSwipeArea(t.position)) {
          controls_.swipeButtonTouchID = -1;
          controls_.startedSwipe = false;
          controls_.timeSinceSwipeStart = 0;
          break;
        }
        Vec2 d = t.position - controls_.startSwipePos;
        // The distance is in points: the same finger travel on any screen.
        if (d.Length() / engine().pixelsPerPoint() <= minSwipeDistance) break;
        // 0..180 from +x, up and down alike. The ranges are closed at the top;
        // a swipe meant as exactly 25° may come out a hair above in floats.
        float theta = std::atan2(std::fabs(d.y), d.x) * kRad2Deg - 1e-3f;
        // Theta has lost the sign of y, so up is taken from the positions. Equal heights count as
        // down, which changes nothing: a level swipe falls in the first or last sector, where up
        // is not asked.
        const bool up = t.position.y > controls_.startSwipePos.y;
        const bool ground = CanDoFirstLevelTrick();
        int trick, joy;
        // Worked example: d = (30, -40) gives atan2(40, 30), about 53 degrees, with up false. That
        // passes 25 and stops at 65, so the ground trick is TRICK_360_KICKFLIP and the knob goes
        // south-east. The sectors to the sides and straight up or down span 50 degrees, the
        // diagonals 40.
        if (theta <= 25) {
          trick = ground ? TRICK_360_OLLIE : TRICK_BACK_LIP;
          joy = JOY_EAST;
        } else if (theta <= 65) {
          trick = ground ? (up ? TRICK_KICKFLIP : TRICK_360_KICKFLIP) : (up ? TRICK_BACK_SMITH : TRICK_KROOKED_GRIND);
          joy = up ? JOY_NORTH_EAST : JOY_SOUTH_EAST;
        } else if (theta <= 115) {
          trick = ground ? (up ? TRICK_NOLLIE_POPSHUV : TRICK_POPSHUV) : (up ? TRICK_DARKSLIDE : TRICK_BOARDSLIDE);
          joy = up ? JOY_NORTH : JOY_SOUTH;
        } else if (theta <= 155) {
          trick =
              ground ? (up ? TRICK_NOLLIE_FLIP : TRICK_NOLLIE_360_KICKFLIP) : (up ? TRICK_NOSE_BLUNT : TRICK_MANUAL);
          joy = up ? JOY_NORTH_WEST : JOY_SOUTH_WEST;
        } else {
          trick = ground ? TRICK_NOLLIE_360_OLLIE : TRICK_NOSE_SLIDE;
          joy = JOY_WEST;
        }
        DoTrick(trick);
        SetJoystickPosition(joy);  // the knob moves even when the trick is refused
        // Closing the swipe here gives one trick for each press: further moves and the lift find
        // startedSwipe false.
        controls_.startedSwipe = false;
        controls_.timeSinceSwipeStart = 0;
        controls_.swipeButtonTouchID = -1;
        break;
      }
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        ResetJoystick();
        if (t.fingerId == controls_.swipeButtonTouchID) controls_.swipeButtonTouchID = -1;
        // For a swipe still open at the lift, no Moved has carried it past minSwipeDistance, so it
        // counts as a tap.
        if (controls_.startedSwipe && IsSwipeArea(t.position) && CanDoFirstLevelTrick()) {
          DoTrick(TRICK_OLLIE);  // a tap on the right half
          controls_.startedSwipe = false;
          controls_.timeSinceSwipeStart = 0;
        }
        break;
      case TouchPhase::Stationary: break;
    }
  }
}

// Both buttons act as the finger lands; lifting it only changes pictures. The timers, not the
// lift, clear the down flags.
void SkaterControl::UpdateAutoModeButtons() {
  const double dt = time().deltaTime;
  if (controls_.trickButtonDown) {
    controls_.trickButtonDownTimer += dt;
    if (TimeExceeded(controls_.trickButtonDownTimer, buttonDownDelay)) {
      controls_.trickButtonDown = false;
      controls_.trickButtonDownTimer = 0;
      if (GS::showControls) {
        ShowGUIPart(hud_.GUI_buttonTrickUpTransform);
        HideGUIPart(hud_.GUI_buttonTrickDownTransform);
      }
      controls_.trickButtonTouchID = -1;
    }
  }
  AdvancePushTimer(dt);
  for (const Touch& t : input().touches()) {
    if (t.phase == TouchPhase::Began) {
      if (IsPushArea(t.position) && CanDoFirstLevelTrick() && motion_.currentMoveType != MOVE_GRINDING &&
          tricks_.currentTrick != TRICK_PUSH) {
        PressPushButton();
        controls_.pushButtonTouchID = t.fingerId;
      }
      if (IsSwipeArea(t.position)) {
        if (CanDoFirstLevelTrick()) DoRandomTrick();
        else DoRandomGrind();
        PressTrickButton();
        controls_.trickButtonTouchID = t.fingerId;
      }
    } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      // Only the up picture comes back here; the pressed one stays until its timer hides it. The
      // timer's own ShowGUIPart then finds the part already shown and leaves it.
      if (t.fingerId == controls_.trickButtonTouchID) {
        if (GS::showControls) ShowGUIPart(hud_.GUI_buttonTrickUpTransform);
      } else if (t.fingerId == controls_.pushButtonTouchID) {
        if (GS::showControls) ShowGUIPart(hud_.GUI_buttonPushUpTransform);
      }
    }
  }
}

void SkaterControl::UpdateDevelopmentKeys() {
  Input& in = input();
  if (in.GetKeyDown(Key::M)) {
    ShowIngameMenu();
    return;
  }
  if (in.GetKeyDown(Key::O)) {
    engine().time().timeScale -= 0.1;
    return;
  }
  if (in.GetKeyDown(Key::P)) {
    engine().time().timeScale += 0.1;
    return;
  }
  // Stands in for a tap on the right half under either scheme. In the manual scheme it can also
  // start TRICK_5050, which no swipe direction gives.
  if (in.GetKeyDown(Key::A)) {
    if (CanDoFirstLevelTrick()) {
      if (GS::autoMode) {
        DoRandomTrick();
        PressTrickButton();
      } else {
        DoTrick(TRICK_OLLIE);
      }
    } else if (GS::autoMode) {
      DoRandomGrind();
      PressTrickButton();
    } else {
      DoTrick(TRICK_5050);
    }
  }
  if (in.GetKeyDown(Key::S) && CanDoFirstLevelTrick() && motion_.currentMoveType != MOVE_GRINDING &&
      tricks_.currentTrick != TRICK_PUSH)
    PressPushButton();
  struct Arrow {
    Key key;
    int groundTrick, groundJoy, grindTrick, grindJoy;
  };
  // The ground pairs are those of the swipe table: Left gives TRICK_360_OLLIE and the east knob,
  // as a swipe to the right does. The grind pairs are the keys' own.
  const Arrow arrows[] = {{Key::Left, TRICK_360_OLLIE, JOY_EAST, TRICK_DARKSLIDE, JOY_WEST},
                          {Key::Right, TRICK_360_KICKFLIP, JOY_SOUTH_EAST, TRICK_BACK_LIP, JOY_SOUTH_WEST},
                          {Key::Up, TRICK_POPSHUV, JOY_SOUTH, TRICK_NOSE_SLIDE, JOY_SOUTH_WEST},
                          {Key::Down, TRICK_KICKFLIP, JOY_NORTH_EAST, TRICK_BOARDSLIDE, JOY_SOUTH_WEST}};
  for (const Arrow& a : arrows) {
    if (!in.GetKeyDown(a.key)) continue;
    if (CanDoFirstLevelTrick()) {
      DoTrick(a.groundTrick);
      SetJoystickPosition(a.groundJoy);
    } else if (tricks_.currentTrick != a.grindTrick) {
      DoTrick(a.grindTrick);
      SetJoystickPosition(a.grindJoy);
    }
    break;  // at most one arrow per frame
  }
}

void SkaterControl::SetJoystickPosition(int newJoyPos) {
  controls_.movedJoy = true;
  if (!GS::showControls) return;
  // The ratio l replaces r only in the sideways part of the two lower diagonals. With d = 2, r =
  // 0.7 and l = 0.5, north-east is (1.4, 1.4) and south-east (1, -1.4).
  const float d = joystickMoveDist, h = joystickMoveDistHorizOffset, r = diagonalRatio, l = lowerHalfDiagonalRatio;
  Vec2 offset;
  switch (newJoyPos) {
    case JOY_CENTER: offset = {0, 0}; break;
    case JOY_NORTH: offset = {0, d}; break;
    case JOY_NORTH_EAST: offset = {d * r, d * r}; break;
    case JOY_EAST: offset = {d + h, 0}; break;
    case JOY_SOUTH_EAST: offset = {d * l, -d * r}; break;
    case JOY_SOUTH: offset = {0, -d}; break;
    case JOY_SOUTH_WEST: offset = {-d * l, -d * r}; break;
    case JOY_WEST: offset = {-(d + h), 0}; break;
    case JOY_NORTH_WEST: offset = {-d * r, d * r}; break;
    default: return;
  }
  controls_.currentJoyPosition = newJoyPos;
  // Measured from the stored centre, so moves do not add up. The z is kept because it holds
  // whether the knob is shown or hidden.
  if (SceneObject* knob = world().TryGet(hud_.GUI_joystickKnobTransform))
    knob->localPosition = {controls_.joystickKnobCenter.x + offset.x, controls_.joystickKnobCenter.y + offset.y,
                           knob->localPosition.z};
}

void SkaterControl::ResetJoystick() {
  // Level select has its own scheme flag; outside it autoMode decides. Under the automatic scheme
  // the knob is left alone.
  const bool manual = GS::levelSelectMode ? !GS::levelSelectAutoMode : !GS::autoMode;
  if (!manual || !GS::showControls) return;
  if (SceneObject* knob = world().TryGet(hud_.GUI_joystickKnobTransform))
    knob->localPosition = {controls_.joystickKnobCenter.x, controls_.joystickKnobCenter.y, knob->localPosition.z};
}

// Sets pictures only: the down flags, timers and finger ids stay as they are.
void SkaterControl::ResetAutoModeButtons() {
  if (!GS::showControls) return;
  ShowGUIPart(hud_.GUI_buttonTrickUpTransform);
  HideGUIPart(hud_.GUI_buttonTrickDownTransform);
  ShowGUIPart(hud_.GUI_buttonPushUpTransform);
  HideGUIPart(hud_.GUI_buttonPushDownTransform);
}

void SkaterControl::ResetManualModeButtons() {
  if (!GS::showControls) return;
  ShowGUIPart(hud_.GUI_buttonPushUpTransform);
  HideGUIPart(hud_.GUI_buttonPushDownTransform);
}

void SkaterControl::ShowControlsOfScheme() {
  const ObjectId all[] = {hud_.GUI_joystickRingTransform,  hud_.GUI_joystickKnobTransform,
                          hud_.GUI_buttonTrickUpTransform, hud_.GUI_buttonTrickDownTransform,
                          hud_.GUI_buttonPushUpTransform,  hud_.GUI_buttonPushDownTransform};
  if (!GS::showControls) {
    for (ObjectId o : all) HideGUIPart(o);
    return;
  }
  if (GS::autoMode) {
    HideGUIPart(hud_.GUI_joystickRingTransform);
    HideGUIPart(hud_.GUI_joystickKnobTransform);
    ShowGUIPart(hud_.GUI_buttonTrickUpTransform);
    HideGUIPart(hud_.GUI_buttonTrickDownTransform);
  } else {
    ShowGUIPart(hud_.GUI_joystickRingTransform);
    ShowGUIPart(hud_.GUI_joystickKnobTransform);
    HideGUIPart(hud_.GUI_buttonTrickUpTransform);
    HideGUIPart(hud_.GUI_buttonTrickDownTransform);
  }
  HideGUIPart(hud_.GUI_buttonPushDownTransform);
}

}  // namespace game
