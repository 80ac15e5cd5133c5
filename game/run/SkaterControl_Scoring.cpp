// Tricks between leaving the ground and landing make one combo: listed on
// screen while it runs, scored on landing, lost on a slam.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TimeWindow.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Collects tricks into a combo, turns it into points when the skater lands, and keeps the trick
// and score labels in step. AddTrickToCombo opens or extends the list, UpdateTrickDisplay runs the
// timers and brings in a waiting grind trick, and EndTrickCombo scores the list; CancelCombo
// throws it away instead. The shared state is combo_: inTrickCombo tells a running combo from a
// finished one still on screen, while comboList remembers landed combos so that repeats pay less.
// Points go to the current run's score, or to a player's round score in game of skate.
float& SkaterControl::LevelScore() { return GS::CurrentRun().score; }

float SkaterControl::CalculateTrickScore(int trickType) {
  float score;
  if (GS::autoMode) {
    // Auto mode pays one flat score for any trick, with a quarter of it for a 5050.
    score = trickType == TRICK_5050 ? autoModeTrickScore / 4 : autoModeTrickScore;
  } else {
    switch (trickType) {
      case TRICK_OLLIE: score = 50; break;
      case TRICK_NOLLIE: score = 75; break;
      case TRICK_KICKFLIP: score = 100; break;
      case TRICK_POPSHUV: score = 150; break;
      case TRICK_360_KICKFLIP: score = 200; break;
      case TRICK_360_OLLIE: score = 250; break;
      case TRICK_NOLLIE_POPSHUV: score = 250; break;
      case TRICK_NOLLIE_FLIP: score = 350; break;
      case TRICK_NOLLIE_360_OLLIE: score = 350; break;
      case TRICK_NOLLIE_360_KICKFLIP: score = 400; break;
      case TRICK_MANUAL: score = 200; break;
      case TRICK_BACK_SMITH: score = 200; break;
      case TRICK_KROOKED_GRIND: score = 250; break;
      case TRICK_DARKSLIDE: score = 250; break;
      case TRICK_BOARDSLIDE: score = 250; break;
      case TRICK_NOSE_SLIDE: score = 250; break;
      case TRICK_BACK_LIP: score = 250; break;
      case TRICK_NOSE_BLUNT: score = 350; break;
      case TRICK_5050: score = 100; break;
      default:
        Log::Info("WHAT TRICK IS THIS:" + std::to_string(trickType));
        score = 0;
        break;
    }
  }
  // The hang time bonus is used up by the call that grants it: a kickflip worth 100 returns 150
  // and the timer restarts. Calling this method just to look up a score would therefore spend the
  // bonus.
  if (TimeReached(combo_.timeInAirSinceLastTrick, bigGapHangTime)) {
    combo_.timeInAirSinceLastTrick = 0;
    return score * 1.5f;
  }
  return score;
}

void SkaterControl::AddTrickToCombo(int trickType) {
  if (trickType == TRICK_VICTORY || trickType == TRICK_PUSH_OFF) return;
  if (IsGrindTrick(trickType) && motion_.currentMoveType != MOVE_GRINDING) {
    // Only one trick can wait; choosing another grind trick in the air replaces it.
    combo_.fillerTrickInWaiting = trickType;  // joins when the grind begins
    return;
  }
  if (combo_.inTrickCombo) combo_.currentComboScore += CalculateTrickScore(trickType);
  else StartTrickCombo();
  combo_.currentScoringTrick = trickType;
  // Must follow StartTrickCombo, which empties this list.
  combo_.currentComboList.push_back(trickType);
  RefreshTrickDisplay();
}

void SkaterControl::StartTrickCombo() {
  FlushDisplayTricks();
  SetLabelColor(scene_.GUI_tricks3DText, guiTextColor);
  // Set last, because the flush above runs ResetCombo and that clears the flag.
  combo_.inTrickCombo = true;
}

void SkaterControl::FlushDisplayTricks() {
  SetLabelText(scene_.GUI_tricks3DText, "");
  if (!motion_.boosting) combo_.boostingCombo = false;  // a boost still going names its ollie BOOST
  ResetCombo();
}

// Leaves comboList and boostingCombo alone: the first must outlive each combo for the repeat
// count, and the second is dropped by the callers that mean to.
void SkaterControl::ResetCombo() {
  combo_.tricksDisplayText.clear();
  combo_.currentComboList.clear();
  combo_.vehicleBonus = combo_.comboBonus = false;
  combo_.tokenMultiplier = 0;
  combo_.currentComboScore = 0;
  combo_.inTrickCombo = false;
  combo_.timeInAirSinceLastTrick = 0;
  combo_.trickDisplayTimer = 0;
  combo_.fillerTrickInWaiting = TRICK_NONE;
  combo_.currentScoringTrick = TRICK_NONE;
}

void SkaterControl::UpdateTrickDisplay() {
  if (combo_.inTrickCombo) {
    if (motion_.currentMoveType == MOVE_GRINDING) {
      combo_.timeInAirSinceLastTrick = 0;
      if (combo_.fillerTrickInWaiting != TRICK_NONE) {
        int waiting = combo_.fillerTrickInWaiting;
        // Cleared before the hand-over so that the trick joins once and not on every call of the
        // grind.
        combo_.fillerTrickInWaiting = TRICK_NONE;
        AddTrickToCombo(waiting);
      }
    } else {
      combo_.timeInAirSinceLastTrick += static_cast<double>(run_.currentDelta);
    }
  } else {
    // No combo is running, so this timer measures how long the landed or bailed text has been up
    // before it is wiped.
    combo_.trickDisplayTimer += static_cast<double>(run_.currentDelta);
    if (TimeReached(combo_.trickDisplayTimer, trickDisplayDelay)) {
      combo_.trickDisplayTimer = 0;
      FlushDisplayTricks();
    }
  }
}

void SkaterControl::EndTrickCombo() {
  if (!combo_.inTrickCombo) return;
  // Cleared first because RefreshTrickDisplay adds the points line only when no combo is running.
  combo_.inTrickCombo = false;
  combo_.currentComboScore += CalculateTrickScore(combo_.currentScoringTrick);
  SetLabelColor(scene_.GUI_tricks3DText, guiComboLandedColor);
  combo_.trickDisplayTimer = 0;
  AddCurrentComboScore();
  RefreshTrickDisplay();
  // Recorded after scoring, so the combo does not count itself as a repeat.
  combo_.comboList.push_back(ArrayListToString(combo_.currentComboList));
  combo_.currentComboList.clear();
}

std::string SkaterControl::ArrayListToString(const std::vector<int>& list) {
  std::string key;
  // The separator keeps lists apart: {1, 12} becomes "1_12_" and {11, 2} becomes "11_2_", where
  // bare digits would both read 112.
  for (int t : list) key += std::to_string(t) + "_";
  return key;
}

void SkaterControl::AddCurrentComboScore() {
  const float n = static_cast<float>(combo_.currentComboList.size());
  const std::string key = ArrayListToString(combo_.currentComboList);
  const float r = static_cast<float>(std::count(combo_.comboList.begin(), combo_.comboList.end(), key));
  const float m = std::max(n * 0.5f, 1.0f);
  // Length multiplies and repetition divides. Three tricks worth 300 that were landed once before
  // give 1.5 * 300 / 2 = 225. One or two tricks have a multiplier of 1, so the combo bonus starts
  // at three.
  combo_.currentComboScore = m * combo_.currentComboScore / (r + 1);
  if (m > 1) combo_.comboBonus = true;
  // A multiplier of 0 means none was earned and must not wipe out the score.
  if (combo_.tokenMultiplier >= 1) combo_.currentComboScore *= static_cast<float>(combo_.tokenMultiplier);
  if (combo_.vehicleBonus) combo_.currentComboScore *= 1.5f;
  if (GS::gameOfSkateMode) {
    if (GS::locationSkateCount == 1 || GS::locationSkateCount == 2) {
      int& roundScore = GS::isBlueSkater ? GS::currentScoreSkatePlayer1 : GS::currentScoreSkatePlayer2;
      // Assigned, not added: the round score is that of the latest landed combo.
      roundScore = static_cast<int>(combo_.currentComboScore);
    }
  } else {
    float& score = LevelScore();
    const float old = score;
    score += std::trunc(combo_.currentComboScore);
    // Compares whole multiples before and after. If extraLifeScore were 1000, going from 950 to
    // 1150 would cross one and add a life; crossing several at once still adds only one.
    if (std::trunc(old / extraLifeScore) < std::trunc(score / extraLifeScore)) AddLife();
  }
  UpdateCurrentScore();
}

void SkaterControl::RefreshTrickDisplay() {
  combo_.tricksDisplayText.clear();
  for (size_t i = 0; i < combo_.currentComboList.size(); ++i) {
    int t = combo_.currentComboList[i];
    combo_.tricksDisplayText += " + ";
    combo_.tricksDisplayText += t == TRICK_OLLIE && combo_.boostingCombo
                                    ? std::string("BOOST")
                                    : tricks_.trickDescriptions[static_cast<size_t>(t)];
    // Two tricks to a line.
    if ((i + 1) % 2 == 0) combo_.tricksDisplayText += "\n";
  }
  if (combo_.comboBonus) {
    // The flag is consumed by this one refresh. Three tricks leave the last line half full and get
    // the extra word; four do not.
    combo_.comboBonus = false;
    if (combo_.currentComboList.size() % 2 == 1) combo_.tricksDisplayText += " OUT. ";
  }
  if (!combo_.inTrickCombo) {
    if (combo_.tricksDisplayText.empty() || combo_.tricksDisplayText.back() != '\n') combo_.tricksDisplayText += "\n";
    combo_.tricksDisplayText += "   " + std::to_string(static_cast<long long>(combo_.currentComboScore)) + " pts";
  }
  SetLabelText(scene_.GUI_tricks3DText, combo_.tricksDisplayText);
}

void SkaterControl::CancelCombo() {
  SetLabelColor(scene_.GUI_tricks3DText, guiComboFailedColor);
  // Appends to what the label shows now. ResetCombo clears the stored text but not the label, so
  // the failed combo stays readable until the display timer flushes it.
  SetLabelText(scene_.GUI_tricks3DText, LabelText(scene_.GUI_tricks3DText) + " - BAILED!");
  combo_.boostingCombo = false;
  ResetCombo();
}

void SkaterControl::UpdateCurrentScore() {
  if (GS::gameOfSkateMode) {
    SetLabelText(scene_.GUI_score3DText, GS::isBlueSkater ? "LETTERS:\n" + GS::GetPlayerLetters(1)
                                                   : "LETTERS:\n " + GS::GetPlayerLetters(2));
    return;
  }
  const float score = std::trunc(LevelScore());
  SetLabelText(scene_.GUI_score3DText, std::to_string(static_cast<long long>(score)));
  for (ObjectId star : hud_.GUI_stars) HideGUIPart(star);
  const int level = GS::CurrentRun().levelNumber;
  // Levels outside the table use its first or last entry.
  const int index = std::clamp(level - 1, 0, static_cast<int>(GS::levelScoresToBeat.size()) - 1);
  const float toBeat = static_cast<float>(GS::levelScoresToBeat[static_cast<size_t>(index)]);
  // A level with nothing to beat counts as fully beaten, which also avoids dividing by zero.
  const float f = toBeat > 0 ? score / toBeat : 1;
  int star = 8;
  const float bands[8] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
  // Finds the first band above the fraction: 0.3 is not below 0.125 or 0.25 but is below 0.375, so
  // star 2 shows. At 1 or more no band matches and star 8 stays.
  for (int k = 0; k < 8; ++k)
    if (f < bands[k]) {
      star = k;
      break;
    }
  ShowGUIPart(hud_.GUI_stars[static_cast<size_t>(star)]);
}

}  // namespace game
