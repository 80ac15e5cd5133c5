/*
 * Moves the skater to the right at a fixed speed and, past a certain x, starts the next trick
 * while isTricking is false. DoRandomTrick chooses the trick, UpdateTrick steps through its cells
 * and gives the upward push, and UpdateMovement clears isTricking on the ground. Movement runs
 * before animation in each Update, and the two share moveVector, currentTrick and isTricking.
 * Start has to run first, as it records the ground height and the material.
 */
#include "game/frontend/OrvaneLogoScript.h"

namespace game {

using namespace engine;

namespace {
// Cells of the logo sheet, 16 per row.
const std::vector<int> kPushOff{208, 208, 209, 210, 211, 212};
const std::vector<int> kPush{1, 2, 3, 4, 2};
// A cell listed again is held longer: 19 stands three times, so it stays for at least 3 × 0.04 =
// 0.12 s.
const std::vector<int> kOllie{16, 17, 18, 19, 19, 19, 20, 21, 22};
const std::vector<int> kKickflip{16, 32, 33, 34, 35, 36, 37, 21, 22};
const std::vector<int> kNollie{48, 49, 50, 51, 20, 21, 22};
const std::vector<int> kNollieFlip{48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 21, 22};
const std::vector<int> kTreFlip{16, 17, 18, 64, 65, 66, 67, 68, 69, 70, 71, 72, 21, 22};
const std::vector<int> k360Ollie{16, 17, 80, 81, 82, 83, 84, 21, 22};
const std::vector<int> kNollieTreFlip{48, 49, 50, 51, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 22};
const std::vector<int> kPopshuvit{16, 17, 18, 112, 113, 114, 115, 116, 21, 22};
const std::vector<int> kNolliePopshuv{50, 51, 128, 129, 130, 21, 22};
const std::vector<int> kNollie360{48, 49, 50, 51, 144, 145, 146, 147, 148, 21, 22};
const std::vector<int> kVictory{16, 17, 18, 192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204};
}  // namespace

// The pointers lead to constants that live as long as the program. TRICK_NONE and unknown numbers
// give nullptr, which UpdateSkaterFrames takes as the sign to show the resting cell.
const std::vector<int>* OrvaneLogoScript::FramesOf(int trick) {
  switch (trick) {
    case TRICK_PUSH_OFF: return &kPushOff;
    case TRICK_PUSH: return &kPush;
    case TRICK_OLLIE: return &kOllie;
    case TRICK_KICKFLIP: return &kKickflip;
    case TRICK_NOLLIE: return &kNollie;
    case TRICK_NOLLIE_FLIP: return &kNollieFlip;
    case TRICK_360_KICKFLIP: return &kTreFlip;
    case TRICK_360_OLLIE: return &k360Ollie;
    case TRICK_NOLLIE_360_KICKFLIP: return &kNollieTreFlip;
    case TRICK_POPSHUV: return &kPopshuvit;
    case TRICK_NOLLIE_POPSHUV: return &kNolliePopshuv;
    case TRICK_NOLLIE_360_OLLIE: return &kNollie360;
    case TRICK_VICTORY: return &kVictory;
    default: return nullptr;
  }
}

void OrvaneLogoScript::Start() {
  if (!world().Alive(theSkater)) return;
  skaterStartPosition = world().Position(theSkater);
  if (const SceneObject& o = world().Get(theSkater); o.renderer) skaterFrames = o.renderer->material;
}

void OrvaneLogoScript::Update() {
  if (!world().Alive(theSkater)) return;
  UpdateMovement();
  UpdateSkaterFrames();
}

void OrvaneLogoScript::UpdateMovement() {
  const float dt = static_cast<float>(time().deltaTime);
  moveVector.x = 9;
  moveVector.y -= gravityForce * dt;
  Vec3 p = world().Position(theSkater);
  if (p.x > -5 && !isTricking) DoRandomTrick();
  p += moveVector * dt;
  if (p.y < skaterStartPosition.y) {
    isTricking = false;
    p.y = skaterStartPosition.y;  // the fall speed keeps growing until the next hop sets it
  }
  world().SetPosition(theSkater, p);
}

// The order is fixed despite the name: trickIndex goes up by one and wraps from 11 to 0.
void OrvaneLogoScript::DoRandomTrick() {
  currentFrame = 0;
  isTricking = true;
  currentTrick = trickOptions[static_cast<size_t>(trickIndex)];
  trickIndex = (trickIndex + 1) % static_cast<int>(trickOptions.size());
  animationFinished = false;
  // Shown once the trick is over: the victory pose stays on its last cell, 204, and the others go
  // back to cell 0.
  currentResetFrame = currentTrick == TRICK_VICTORY ? kVictory.back() : 0;
}

void OrvaneLogoScript::UpdateSkaterFrames() {
  if (const std::vector<int>* frames = FramesOf(currentTrick)) UpdateTrick(*frames);
  else SetSkaterFrame(currentResetFrame);
}

void OrvaneLogoScript::UpdateTrick(const std::vector<int>& frames) {
  if (animationFinished) return;
  frameTimer += static_cast<float>(time().deltaTime);
  if (frameTimer < frameDelay) return;
  // Time past the delay is dropped, so at 60 frames a second a cell lasts three updates, 0.05 s.
  frameTimer = 0;
  if (currentFrame == 0) {
    // A push of 12 against a gravity of 30 rises about 12 × 12 / 60 = 2.4 units and lands after
    // some 0.8 s.
    if (currentTrick != TRICK_VICTORY && currentTrick != TRICK_PUSH_OFF) moveVector.y = popNormalForce;
    isTricking = true;
  }
  if (currentFrame < static_cast<int>(frames.size())) {
    SetSkaterFrame(frames[static_cast<size_t>(currentFrame)]);
    ++currentFrame;
  } else {
    currentTrick = TRICK_NONE;
    animationFinished = true;
    currentFrame = 1;
  }
}

void OrvaneLogoScript::SetSkaterFrame(int n) {
  shownCell = n;
  if (!skaterFrames) return;
  const int column = n % framesAcross, row = n / framesAcross;
  Material& m = world().GetMaterial(skaterFrames);
  // Cells count from the top but the offset from the bottom, hence the subtraction: cell 17 is
  // column 1, row 1, at x 0.0625 and y 1 - 0.0625 - 0.0625 = 0.875.
  m.textureOffset = {frameFraction * static_cast<float>(column), 1 - frameFraction - frameFraction * static_cast<float>(row)};
  m.textureScale = {frameFraction, frameFraction};
}

}  // namespace game
