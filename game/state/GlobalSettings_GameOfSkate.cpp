// The two-player Game of SKATE: the stored match record, the round-to-
// location rotation, the letter texts and the rules that move a match on.
#include <algorithm>

#include "engine/store/Store.h"
#include "game/state/GlobalSettings.h"
#include "game/state/Locations.h"
#include "game/state/SavedDataFormat.h"

namespace game {

using namespace saved;

namespace {

constexpr char kLetters[] = "SKATE";
constexpr int kLetterCount = 5;

// A damaged record may hold any count; the texts show 0 to 5 letters.
int HeldLetters(int playerNumber) {
  int held = playerNumber == 2 ? GlobalSettings::skatePlayer2Letters : GlobalSettings::skatePlayer1Letters;
  return std::clamp(held, 0, kLetterCount);
}

}  // namespace

void GlobalSettings::ResetGameOfSkate() {
  isBlueSkater = true;
  gameOfSkateMode = true;
  currentScoreSkatePlayer1 = 0;
  currentScoreSkatePlayer2 = 0;
  skateLevelNumber = 1;
  skateLocationNumber = 5;
  locationSkateCount = 0;
  skatePlayer1Letters = 0;
  skatePlayer2Letters = 0;
  levelSelectMode = false;
}

void GlobalSettings::SaveGameOfSkateData() {
  engine::Store& p = Prefs();
  SetBool("GAME_OF_SKATE_MODE", gameOfSkateMode);
  SetBool("GAME_OF_SKATE_AUTO_MODE", gameOfSkateAutoMode);
  p.SetInt("SCORE_SKATE_PLAYER_1", currentScoreSkatePlayer1);
  p.SetInt("SCORE_SKATE_PLAYER_2", currentScoreSkatePlayer2);
  p.SetInt("SKATE_PLAYER_1_LETTERS", skatePlayer1Letters);
  p.SetInt("SKATE_PLAYER_2_LETTERS", skatePlayer2Letters);
  p.SetInt("SKATE_LEVEL_NUMBER", skateLevelNumber);
  p.SetInt("SKATE_LOCATION_COUNT", locationSkateCount);
  SetBool("SKATE_IS_BLUE_PLAYER", isBlueSkater);
  p.Save();
}

void GlobalSettings::LoadGameOfSkateData() {
  engine::Store& p = Prefs();
  gameOfSkateMode = GetBool("GAME_OF_SKATE_MODE");
  gameOfSkateAutoMode = GetBool("GAME_OF_SKATE_AUTO_MODE");
  currentScoreSkatePlayer1 = p.GetInt("SCORE_SKATE_PLAYER_1", 0);
  currentScoreSkatePlayer2 = p.GetInt("SCORE_SKATE_PLAYER_2", 0);
  skatePlayer1Letters = ReadCount("SKATE_PLAYER_1_LETTERS");
  skatePlayer2Letters = ReadCount("SKATE_PLAYER_2_LETTERS");
  skateLevelNumber = ReadLevelNumber("SKATE_LEVEL_NUMBER", kSkateRoundCount);
  locationSkateCount = p.GetInt("SKATE_LOCATION_COUNT", 0);
  isBlueSkater = GetBool("SKATE_IS_BLUE_PLAYER");
}

void GlobalSettings::InitialiseGameOfSkateLevel() {
  if (skateLevelNumber < 1 || skateLevelNumber > kSkateRoundCount) return;
  skateLocationNumber = kSkateRoundLocation[skateLevelNumber - 1];
  skateLocationName = LocationName(skateLocationNumber);
}

std::string GlobalSettings::GetPlayerLetters(int playerNumber) {
  std::string text;
  for (int i = 0; i < HeldLetters(playerNumber); ++i) {
    text += kLetters[i];
    text += '.';
  }
  return text;
}

std::string GlobalSettings::GetPlayerLettersPadded(int playerNumber) {
  return GetPlayerLetters(playerNumber) + std::string(kLetterCount - HeldLetters(playerNumber), '_');
}

GameOfSkateRoundStep GlobalSettings::StepGameOfSkateRound() {
  // Saved before the step: a match interrupted on a result page repeats
  // that result when resumed.
  SaveGameOfSkateData();

  GameOfSkateRoundStep step;
  switch (locationSkateCount) {
    case 0:  // a round begins
      step.outcome = SKATE_STEP_ROUND_BEGINS;
      break;
    case 1:  // the first run is over: the other player goes
      step.scoreToBeat = isBlueSkater ? currentScoreSkatePlayer1 : currentScoreSkatePlayer2;
      isBlueSkater = !isBlueSkater;
      step.outcome = SKATE_STEP_SECOND_RUN;
      break;
    case 2: {  // both runs are over
      GamesOfSkatePlayed = GamesOfSkatePlayed + 1;
      step.roundsPlayed = GamesOfSkatePlayed;
      step.blueRoundScore = currentScoreSkatePlayer1;
      step.redRoundScore = currentScoreSkatePlayer2;
      if (currentScoreSkatePlayer1 > currentScoreSkatePlayer2) {
        // The loser takes a letter; the winner starts the next round.
        skatePlayer2Letters += 1;
        skateLevelNumber += 1;
        isBlueSkater = true;
        step.outcome = SKATE_STEP_BLUE_WON;
      } else if (currentScoreSkatePlayer2 > currentScoreSkatePlayer1) {
        skatePlayer1Letters += 1;
        skateLevelNumber += 1;
        isBlueSkater = false;
        step.outcome = SKATE_STEP_RED_WON;
      } else {
        // The same level again, started by whoever started the tied round.
        isBlueSkater = !isBlueSkater;
        step.outcome = SKATE_STEP_TIED;
      }
      locationSkateCount = -1;
      currentScoreSkatePlayer1 = 0;
      currentScoreSkatePlayer2 = 0;
      break;
    }
    default:  // a damaged count: nothing to show
      step.outcome = SKATE_STEP_NONE;
      break;
  }

  // A damaged count starts the round again; tested before adding, so even
  // the int range's end cannot overflow.
  if (locationSkateCount >= -1 && locationSkateCount <= 1) {
    locationSkateCount += 1;
  } else {
    locationSkateCount = 1;
    currentScoreSkatePlayer1 = 0;
    currentScoreSkatePlayer2 = 0;
  }
  step.nextIsBlue = isBlueSkater;
  return step;
}

int GlobalSettings::GetGameOfSkateWinner() {
  // At least, not exactly, the winning count: a damaged record past it
  // still ends the match.
  if (skatePlayer1Letters < winningLetterCount && skatePlayer2Letters < winningLetterCount) return 0;
  return skatePlayer2Letters < skatePlayer1Letters ? 2 : 1;
}

void GlobalSettings::EndGameOfSkate() {
  ResetGameOfSkate();
  gameOfSkateMode = false;
  SaveGameOfSkateData();
}

}  // namespace game
