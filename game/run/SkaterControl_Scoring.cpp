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

float& SkaterControl::LevelScore() { return GS::CurrentRun().score; }

float SkaterControl::CalculateTrickScore(int trickType) {
  float score;
  if (GS::autoMode) {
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
  if (TimeReached(timeInAirSinceLastTrick, bigGapHangTime)) {
    timeInAirSinceLastTrick = 0;
    return score * 1.5f;
  }
  return score;
}

void SkaterControl::AddTrickToCombo(int trickType) {
  if (trickType == TRICK_VICTORY || trickType == TRICK_PUSH_OFF) return;
  if (IsGrindTrick(trickType) && currentMoveType != MOVE_GRINDING) {
    fillerTrickInWaiting = trickType;  // joins when the grind begins
    return;
  }
  if (inTrickCombo) currentComboScore += CalculateTrickScore(trickType);
  else StartTrickCombo();
  currentScoringTrick = trickType;
  currentComboList.push_back(trickType);
  RefreshTrickDisplay();
}

void SkaterControl::StartTrickCombo() {
  FlushDisplayTricks();
  SetLabelColor(GUI_tricks3DText, guiTextColor);
  inTrickCombo = true;
}

void SkaterControl::FlushDisplayTricks() {
  tricksDisplayText.clear();
  SetLabelText(GUI_tricks3DText, "");
  if (!boosting) boostingCombo = false;
  currentComboList.clear();
  vehicleBonus = comboBonus = false;
  tokenMultiplier = 0;
  currentComboScore = 0;
  inTrickCombo = false;
  timeInAirSinceLastTrick = 0;
  trickDisplayTimer = 0;
  fillerTrickInWaiting = TRICK_NONE;
  currentScoringTrick = TRICK_NONE;
}

void SkaterControl::UpdateTrickDisplay() {
  if (inTrickCombo) {
    if (currentMoveType == MOVE_GRINDING) {
      timeInAirSinceLastTrick = 0;
      if (fillerTrickInWaiting != TRICK_NONE) {
        int waiting = fillerTrickInWaiting;
        fillerTrickInWaiting = TRICK_NONE;
        AddTrickToCombo(waiting);
      }
    } else {
      timeInAirSinceLastTrick += static_cast<double>(currentDelta);
    }
  } else {
    trickDisplayTimer += static_cast<double>(currentDelta);
    if (TimeReached(trickDisplayTimer, trickDisplayDelay)) {
      trickDisplayTimer = 0;
      FlushDisplayTricks();
    }
  }
}

void SkaterControl::EndTrickCombo() {
  if (!inTrickCombo) return;
  inTrickCombo = false;
  currentComboScore += CalculateTrickScore(currentScoringTrick);
  SetLabelColor(GUI_tricks3DText, guiComboLandedColor);
  trickDisplayTimer = 0;
  AddCurrentComboScore();
  RefreshTrickDisplay();
  comboList.push_back(ArrayListToString(currentComboList));
  currentComboList.clear();
}

std::string SkaterControl::ArrayListToString(const std::vector<int>& list) {
  std::string key;
  for (int t : list) key += std::to_string(t) + "_";
  return key;
}

void SkaterControl::AddCurrentComboScore() {
  const float n = static_cast<float>(currentComboList.size());
  const std::string key = ArrayListToString(currentComboList);
  const float r = static_cast<float>(std::count(comboList.begin(), comboList.end(), key));
  const float m = std::max(n * 0.5f, 1.0f);
  currentComboScore = m * currentComboScore / (r + 1);
  if (m > 1) comboBonus = true;
  if (tokenMultiplier >= 1) currentComboScore *= static_cast<float>(tokenMultiplier);
  if (vehicleBonus) currentComboScore *= 1.5f;
  if (GS::gameOfSkateMode) {
    if (GS::locationSkateCount == 1 || GS::locationSkateCount == 2) {
      int& roundScore = GS::isBlueSkater ? GS::currentScoreSkatePlayer1 : GS::currentScoreSkatePlayer2;
      roundScore = static_cast<int>(currentComboScore);
    }
  } else {
    float& score = LevelScore();
    const float old = score;
    score += std::trunc(currentComboScore);
    if (std::trunc(old / extraLifeScore) < std::trunc(score / extraLifeScore)) AddLife();
  }
  UpdateCurrentScore();
}

void SkaterControl::RefreshTrickDisplay() {
  tricksDisplayText.clear();
  for (size_t i = 0; i < currentComboList.size(); ++i) {
    int t = currentComboList[i];
    tricksDisplayText += " + ";
    tricksDisplayText += t == TRICK_OLLIE && boostingCombo ? std::string("BOOST") : trickDescriptions[static_cast<size_t>(t)];
    if ((i + 1) % 2 == 0) tricksDisplayText += "\n";
  }
  if (comboBonus) {
    comboBonus = false;
    if (currentComboList.size() % 2 == 1) tricksDisplayText += " OUT. ";
  }
  if (!inTrickCombo) {
    if (tricksDisplayText.empty() || tricksDisplayText.back() != '\n') tricksDisplayText += "\n";
    tricksDisplayText += "   " + std::to_string(static_cast<long long>(currentComboScore)) + " pts";
  }
  SetLabelText(GUI_tricks3DText, tricksDisplayText);
}

void SkaterControl::CancelCombo() {
  SetLabelColor(GUI_tricks3DText, guiComboFailedColor);
  SetLabelText(GUI_tricks3DText, LabelText(GUI_tricks3DText) + " - BAILED!");
  boostingCombo = false;
  tricksDisplayText.clear();
  currentComboList.clear();
  vehicleBonus = comboBonus = false;
  tokenMultiplier = 0;
  currentComboScore = 0;
  inTrickCombo = false;
  timeInAirSinceLastTrick = 0;
  trickDisplayTimer = 0;
  fillerTrickInWaiting = TRICK_NONE;
  currentScoringTrick = TRICK_NONE;
}

void SkaterControl::UpdateCurrentScore() {
  if (GS::gameOfSkateMode) {
    SetLabelText(GUI_score3DText, GS::isBlueSkater ? "LETTERS:\n" + GS::GetPlayerLetters(1)
                                                   : "LETTERS:\n " + GS::GetPlayerLetters(2));
    return;
  }
  const float score = std::trunc(LevelScore());
  SetLabelText(GUI_score3DText, std::to_string(static_cast<long long>(score)));
  for (ObjectId star : GUI_stars) HideGUIPart(star);
  const int level = GS::levelSelectMode ? GS::levelSelectCurrentLevelNumber : GS::currentLevelNumber;
  const int index = std::clamp(level - 1, 0, static_cast<int>(GS::levelScoresToBeat.size()) - 1);
  const float toBeat = static_cast<float>(GS::levelScoresToBeat[static_cast<size_t>(index)]);
  const float f = toBeat > 0 ? score / toBeat : 1;
  int star = 8;
  const float bands[8] = {0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1.0f};
  for (int k = 0; k < 8; ++k)
    if (f < bands[k]) {
      star = k;
      break;
    }
  ShowGUIPart(GUI_stars[static_cast<size_t>(star)]);
}

}  // namespace game
