// The trick vocabulary, the rules that let a trick start or chain, and the
// skater's frame animation from his sprite sheet.
#include <algorithm>

#include "engine/core/TimeWindow.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"
#include "game/state/SkaterFrames.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

namespace {
// Sheet cells of each trick, by trick code.
const std::vector<int> kNone{};
// Each animation step shows one entry, so a repeated number holds the picture: cell 14 stays for
// three steps here. The length of the list is also the length of the trick, nine steps for the
// Ollie.
const std::vector<int> kOllie{11, 12, 13, 14, 14, 14, 15, 16, 17};
const std::vector<int> kKickflip{11, 22, 23, 24, 25, 26, 27, 27, 27, 16, 17};
const std::vector<int> kFiveO{110, 111, 112};
const std::vector<int> kKrooked{113, 114, 115};
const std::vector<int> kNollie{33, 34, 35, 15, 16, 17};
const std::vector<int> kNollieFlip{34, 35, 36, 37, 38, 39, 40, 41, 16, 17};
const std::vector<int> kBlunt{110, 119, 120};
const std::vector<int> kPush{1, 2, 3, 4, 5, 6, 7, 7, 7, 8, 9};
const std::vector<int> k360Ollie{11, 12, 99, 100, 101, 102, 103, 104, 105, 106, 16, 17};
const std::vector<int> k360Kickflip{11, 12, 13, 44, 45, 46, 47, 48, 49, 50, 51, 52, 16, 17};
const std::vector<int> kLandSoft{53};
const std::vector<int> kLandHard{53, 54, 53};
const std::vector<int> kNollie360Kickflip{34, 35, 66, 67, 68, 69, 70, 71, 72, 73, 74, 16, 17};
const std::vector<int> kNollie360Ollie{34, 35, 99, 100, 101, 102, 103, 104, 105, 106, 107, 16, 17};
const std::vector<int> kPopshuvit{11, 12, 13, 77, 78, 79, 80, 81, 82, 83, 16, 17};
const std::vector<int> kNolliePopshuvit{33, 34, 88, 89, 90, 91, 92, 93, 94, 16, 17};
const std::vector<int> kBackSmith{116, 117, 118};
const std::vector<int> kPushOff{28, 28, 29, 30, 31, 32};
const std::vector<int> kVictory{11, 12, 13, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 75, 76};
const std::vector<int> kFiftyFifty{43};
const std::vector<int> kBoardslide{86, 87};
const std::vector<int> kNoseSlide{116, 84, 85};
const std::vector<int> kDarkSlide{95, 96, 97};
const std::vector<int> kBackLip{20, 21};

// The position in this array is the trick code, and trickDescriptions follows the same order, so a
// new trick needs its place in both. A slot left without an entry would be a null pointer, which
// FramesOf would dereference.
const std::vector<int>* const kFrames[SkaterControl::numberOfTricks] = {
    &kNone,       &kOllie,           &kKickflip,    &kFiveO,        &kKrooked,         &kNollie,
    &kNollieFlip, &kBlunt,           &kPush,        &k360Ollie,     &k360Kickflip,     &kLandSoft,
    &kLandHard,   &kNollie360Kickflip, &kNollie360Ollie, &kPopshuvit, &kNolliePopshuvit, &kBackSmith,
    &kPushOff,    &kVictory,         &kFiftyFifty,  &kBoardslide,   &kNoseSlide,       &kDarkSlide,
    &kBackLip};

// The animation frame from which a grind may follow an air trick; -1 for none.
int ChainFrame(int trick) {
  // currentFrame counts the steps already shown, so 8 lets a grind follow an Ollie once entries 0
  // to 7 of its nine have been on screen.
  switch (trick) {
    case SkaterControl::TRICK_OLLIE: return 8;
    case SkaterControl::TRICK_KICKFLIP:
    case SkaterControl::TRICK_NOLLIE_FLIP:
    case SkaterControl::TRICK_360_KICKFLIP:
    case SkaterControl::TRICK_360_OLLIE:
    case SkaterControl::TRICK_POPSHUV:
    case SkaterControl::TRICK_NOLLIE_360_KICKFLIP:
    case SkaterControl::TRICK_NOLLIE_360_OLLIE:
    case SkaterControl::TRICK_NOLLIE_POPSHUV: return 9;
    default: return -1;  // the Nollie has none
  }
}

bool IsLanding(int t) { return t == SkaterControl::TRICK_LAND_SOFT || t == SkaterControl::TRICK_LAND_HARD; }

// A trick in the stance a grind leaves the skater in: nose grinds turn
// regular flips into their nollie twins, tail grinds turn them back.
int InStance(int trick, int current) {
  using S = SkaterControl;
  static const std::pair<int, int> twins[] = {{S::TRICK_KICKFLIP, S::TRICK_NOLLIE_FLIP},
                                              {S::TRICK_POPSHUV, S::TRICK_NOLLIE_POPSHUV},
                                              {S::TRICK_360_KICKFLIP, S::TRICK_NOLLIE_360_KICKFLIP},
                                              {S::TRICK_360_OLLIE, S::TRICK_NOLLIE_360_OLLIE},
                                              {S::TRICK_OLLIE, S::TRICK_NOLLIE}};
  // After a Krooks a Kickflip becomes a Nollieflip; after a Boardslide a Nollieflip becomes a
  // Kickflip. The 50-50 is neither a nose nor a tail grind, so it leaves the trick as asked.
  for (const auto& [regular, nollie] : twins) {
    if (S::IsNoseGrind(current) && trick == regular) return nollie;
    if (S::IsTailGrind(current) && trick == nollie) return regular;
  }
  return trick;
}
}  // namespace

// A code outside the table gives the empty list instead of reading past the end.
const std::vector<int>& SkaterControl::FramesOf(int trick) {
  return trick >= 0 && trick < numberOfTricks ? *kFrames[trick] : kNone;
}

void SkaterControl::BuildTrickDescriptions() {
  tricks_.trickDescriptions = {"",          "Ollie",       "Kickflip",     "5-0 Grind",       "Krooks",
                       "Nollie",    "Nollieflip",  "Noseblunt",    "",                "360 Ollie",
                       "Tre Flip",  "",            "",             "Nollie Tre Flip", "Nollie 360",
                       "Popshuvit", "Nollie Popshuv", "Back Smith", "",                "",
                       "50-50 Grind", "Boardslide", "Noseslide",   "Darkslide",       "Back Lip"};
}

bool SkaterControl::IsGrindTrick(int t) {
  switch (t) {
    case TRICK_MANUAL: case TRICK_KROOKED_GRIND: case TRICK_NOSE_BLUNT: case TRICK_BACK_SMITH: case TRICK_5050:
    case TRICK_BOARDSLIDE: case TRICK_NOSE_SLIDE: case TRICK_DARKSLIDE: case TRICK_BACK_LIP: return true;
    default: return false;
  }
}

bool SkaterControl::IsAirTrick(int t) {
  switch (t) {
    case TRICK_OLLIE: case TRICK_KICKFLIP: case TRICK_NOLLIE: case TRICK_NOLLIE_FLIP: case TRICK_360_OLLIE:
    case TRICK_360_KICKFLIP: case TRICK_NOLLIE_360_KICKFLIP: case TRICK_NOLLIE_360_OLLIE: case TRICK_POPSHUV:
    case TRICK_NOLLIE_POPSHUV: return true;
    default: return false;
  }
}

bool SkaterControl::IsNoseGrind(int t) {
  return t == TRICK_KROOKED_GRIND || t == TRICK_NOSE_BLUNT || t == TRICK_NOSE_SLIDE;
}

bool SkaterControl::IsTailGrind(int t) {
  return t == TRICK_BACK_SMITH || t == TRICK_MANUAL || t == TRICK_DARKSLIDE || t == TRICK_BOARDSLIDE ||
         t == TRICK_BACK_LIP;
}

// Grinds, pushes and landings do not count, which lets a new trick start out of them. Victory and
// push-off do count, so DoTrick refuses other tricks while they play.
bool SkaterControl::IsTricking() const {
  return tricks_.currentTrick != TRICK_NONE && tricks_.currentTrick != TRICK_PUSH && !IsLanding(tricks_.currentTrick) &&
         !IsGrindTrick(tricks_.currentTrick);
}

// A yes while falling or jumping uses up trickBufferAllowed, so asking twice within the window
// gives true, then false. Ask only when the trick will really be tried. Rolling and grinding leave
// the buffer alone.
bool SkaterControl::CanDoFirstLevelTrick() {
  if (IsTricking()) return false;
  switch (motion_.currentMoveType) {
    case MOVE_ROLLING:
    case MOVE_GRINDING: return true;
    case MOVE_FALLING:
      if (TimeWithin(time().time - tricks_.lastFallTime, trickTimeBuffer) && motion_.trickBufferAllowed) {
        motion_.trickBufferAllowed = false;  // the buffer serves one trick
        return true;
      }
      return false;
    case MOVE_JUMPING:
      if (TimeWithin(time().time - tricks_.lastJumpTime, trickTimeBuffer) && motion_.trickBufferAllowed) {
        motion_.trickBufferAllowed = false;
        return true;
      }
      return false;
    default:
      return tricks_.currentTrick == TRICK_LAND_SOFT || tricks_.currentTrick == TRICK_LAND_HARD ||
             tricks_.currentTrick == TRICK_PUSH;
  }
}

// The running trick decides whether the request is accepted, and a refused one returns before
// anything is changed. An accepted one restarts currentFrame at 0 and sets prevTrick. Landings,
// pushes and push-offs stop there; the others go on to seat the skater and join the combo.
void SkaterControl::DoTrick(int trickType) {
  if (IsGrindTrick(trickType) && !IsInRangeOfGrindableTile()) return;
  trickType = InStance(trickType, tricks_.currentTrick);
  const int cur = tricks_.currentTrick;

  bool seat = true;  // go on to seating the skater (step 6)
  if (IsAirTrick(cur) && ChainFrame(cur) >= 0) {
    // Only a grind may follow here, and only from the chain frame on. A Nollie has no chain frame,
    // so it falls through to the last branch, where IsTricking refuses everything until its
    // animation ends.
    if (tricks_.currentFrame < ChainFrame(cur) || !IsGrindTrick(trickType)) return;
    tricks_.currentFrame = 0;
    tricks_.prevTrick = cur;
    tricks_.currentTrick = trickType;
  } else if (cur == TRICK_PUSH) {
    if (IsGrindTrick(trickType)) return;
    // An air trick can cut a push short at once, but another push has to wait for pushComboFrame.
    if (trickType == TRICK_PUSH && tricks_.currentFrame < pushComboFrame) return;
    tricks_.currentFrame = 0;
    tricks_.prevTrick = cur;
    tricks_.currentTrick = trickType;
    if (IsLanding(trickType) || trickType == TRICK_PUSH) return;
  } else if (cur == TRICK_LAND_HARD) {
    if (trickType == TRICK_NONE) return;
    tricks_.currentFrame = 0;
    // Unlike the other branches, this one does not pass the old trick on: after a hard landing
    // prevTrick is none.
    tricks_.prevTrick = TRICK_NONE;
    tricks_.currentTrick = trickType;
    if (IsLanding(trickType) || trickType == TRICK_PUSH) return;
  } else {
    // Rest, a grind or a soft landing gets past this test. Asking for the grind already running is
    // refused, so holding it does not add it to the combo again.
    if (trickType == cur || IsTricking()) return;
    tricks_.currentFrame = 0;
    tricks_.prevTrick = cur;
    tricks_.currentTrick = trickType;
    if (IsLanding(trickType) || trickType == TRICK_PUSH || trickType == TRICK_PUSH_OFF) return;
    motion_.trickBufferAllowed = false;
    seat = false;  // straight to seating, past the push-off check
  }
  // Only a push-off begun from a push or a hard landing gets this far; the last branch has already
  // returned for its own.
  if (seat && trickType == TRICK_PUSH_OFF) return;

  // Seat the skater for the new trick at the normal depth, then set the
  // depth the trick grinds at.
  Tile::grindDepth = Tile::normalGrindDepth;
  if (motion_.currTile) {
    SkaterBody skater = LookupSkater();
    motion_.currTile->CheckCollision(skater);
  }
  switch (trickType) {
    case TRICK_BACK_SMITH: Tile::grindDepth = Tile::ledgeSmithGrindDepth; break;
    case TRICK_BOARDSLIDE:
    case TRICK_BACK_LIP:
    case TRICK_DARKSLIDE: Tile::grindDepth = Tile::ledgeBoardSlideGrindDepth; break;
    case TRICK_NOSE_SLIDE: Tile::grindDepth = Tile::ledgeNoseSlideGrindDepth; break;
    // Air tricks come here too, so an Ollie leaves the plain ledge depth behind.
    default: Tile::grindDepth = Tile::ledgeGrindDepth; break;
  }
  AddTrickToCombo(trickType);
}

void SkaterControl::DoRandomTrick() {
  auto draw = [this] {
    return randomTricks[static_cast<size_t>(random().Range(0, static_cast<int>(randomTricks.size())))];
  };
  // The stance is applied before the comparison, so repeats are judged by the trick that will be
  // done: out of a Krooks, a drawn Kickflip is compared as a Nollieflip.
  int trick = InStance(draw(), tricks_.currentTrick);
  // The limit of ten redraws ends the loop even if the draw keeps giving the same trick; the
  // repeat is then accepted.
  for (int redraws = 0; trick == tricks_.lastRandomTrick && redraws < 10; ++redraws) {
    trick = draw();
    if (redraws < 9) trick = InStance(trick, tricks_.currentTrick);  // the tenth redraw is used as drawn
  }
  DoTrick(trick);
  // Stored even when DoTrick refused the trick, so the next call avoids it all the same.
  tricks_.lastRandomTrick = trick;
}

void SkaterControl::DoRandomGrind() {
  // -1 matches no trick code, so the first random trick after this call may be any of them. Grinds
  // themselves may repeat.
  tricks_.lastRandomTrick = -1;
  DoTrick(randomGrinds[static_cast<size_t>(random().Range(0, static_cast<int>(randomGrinds.size())))]);
}

// Air tricks, pushes and landings play through once and fall back to rest, while a grind stays on
// its last cell until DoTrick replaces it. The frame timer runs only while a trick is active.
void SkaterControl::UpdateSkaterFrames() {
  enum class Step { Jump, Link, Push, Land, Rest } step;
  if (IsAirTrick(tricks_.currentTrick)) step = Step::Jump;
  else if (IsGrindTrick(tricks_.currentTrick)) step = Step::Link;
  else if (tricks_.currentTrick == TRICK_PUSH || tricks_.currentTrick == TRICK_VICTORY ||
           tricks_.currentTrick == TRICK_PUSH_OFF)
    step = Step::Push;
  else if (IsLanding(tricks_.currentTrick)) step = Step::Land;
  else step = Step::Rest;

  if (step == Step::Rest) {
    SetSkaterFrame(0);
    return;
  }
  tricks_.frameTimer += static_cast<double>(run_.currentDelta);
  if (!TimeReached(tricks_.frameTimer, frameDelay)) return;
  tricks_.frameTimer = 0;  // the excess is dropped: at most one cell per game frame

  const std::vector<int>& frames = FramesOf(tricks_.currentTrick);
  const int length = static_cast<int>(frames.size());
  // A trick ends one step after its last cell: an Ollie shows entries 0 to 8 in nine steps, and
  // the tenth clears the trick and shows cell 0. That step leaves currentFrame at 1, and DoTrick
  // sets it back to 0 for the next trick.
  auto showOrEnd = [&] {
    if (tricks_.currentFrame < length) {
      SetSkaterFrame(frames[static_cast<size_t>(tricks_.currentFrame)]);
    } else {
      tricks_.currentFrame = 0;
      tricks_.currentTrick = TRICK_NONE;
      SetSkaterFrame(0);
    }
    ++tricks_.currentFrame;
  };
  switch (step) {
    case Step::Jump:
      if (tricks_.currentFrame == contactFrameNumber) OnJumpStart();  // every air trick takes off at its first step
      showOrEnd();
      break;
    case Step::Push: {
      // Remembered beforehand, because showOrEnd may clear currentTrick.
      const bool pushOff = tricks_.currentTrick == TRICK_PUSH_OFF;
      // Victory and push-off pass through here as well, so they also call OnPushStart at their
      // second step.
      if (tricks_.currentFrame == 1 && motion_.currentMoveType != MOVE_SLAMMING) OnPushStart();
      showOrEnd();
      // showOrEnd has already raised currentFrame, so pushOffStartFrame is compared with the
      // number of cells shown, including this one.
      if (pushOff && tricks_.currentFrame == pushOffStartFrame && motion_.standingStill) DropBoardAndTakeOff();
      break;
    }
    case Step::Land: showOrEnd(); break;
    case Step::Link:
      // A three-cell grind shows entries 0, 1, 2, 2 and so on; the 50-50 has one cell and stays at
      // entry 0.
      SetSkaterFrame(frames[static_cast<size_t>(std::min(tricks_.currentFrame, length - 1))]);
      ++tricks_.currentFrame;
      if (tricks_.currentFrame >= length) tricks_.currentFrame = length - 1;  // a grind holds its last cell
      break;
    case Step::Rest: break;
  }
}

void SkaterControl::SetSkaterFrame(int n) {
  // Recorded even when there is no object to show the frame on.
  tricks_.shownFrame = n;
  if (!scene_.skaterFrames) return;
  ShowSkaterFrame(world().GetMaterial(scene_.skaterFrames), n);
}

}  // namespace game
