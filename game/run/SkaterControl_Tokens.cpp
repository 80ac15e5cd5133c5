// Level tokens (five a level, 2000 points each), 3x tokens that triple the
// running combo, and the life counter.
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

int& SkaterControl::LevelTokens() { return GS::CurrentRun().tokensCollectedLevel; }

int& SkaterControl::Lives() { return GS::CurrentRun().lives; }

// The cell is lowered by kTakenTokenOffset, and ResetTokens adds the same amount to bring the
// token back. The reward is given even when no live token object is found for the cell.
void SkaterControl::TriggerTokenHit(int mapX, int mapY) {
  LevelSetup* level = Level();
  if (!level || !level->levelMap.Contains(mapX, mapY)) return;
  // Contains takes the column first, at takes the row first.
  int& cell = level->levelMap.at(mapY, mapX);
  const int c = cell;
  if (c != kCellTokenLife && c != kCellToken3x) return;
  cell = c - kTakenTokenOffset;
  auto it = level->tokenHash.find(std::to_string(mapX) + "_" + std::to_string(mapY));
  if (it != level->tokenHash.end() && world().Alive(it->second)) {
    ObjectId token = it->second;
    Vec3 p = world().Position(token);
    if (world().Alive(scene_.tokenEmitter)) {
      world().SetPosition(scene_.tokenEmitter, p);
      engine().EmitParticles(scene_.tokenEmitter);
    }
    // The token is moved away, not destroyed: x = 50 becomes -99949, and ResetTokens reads a
    // negative x as still hidden.
    world().SetPosition(token, p - Vec3{99999, 99999, 99999});
    tokens_.hiddenTokens.push_back(token);
    tokens_.hiddenTokenMapCoords.push_back({static_cast<float>(mapX), static_cast<float>(mapY)});
  }
  if (c == kCellToken3x) {
    combo_.tokenMultiplier = 3;
    ++tokens_.multiplierTokensTaken;
    PlaySound(scene_.soundToken);
  } else {
    // A count of 4 becomes 5 and earns 2000; at 5 neither the count nor the score moves.
    if (LevelTokens() <= 4) {
      ++LevelTokens();
      LevelScore() += 2000;
    }
    PlaySound(scene_.soundToken);
    RefreshTokenDisplay();
  }
}

void SkaterControl::ResetTokens() {
  LevelSetup* level = Level();
  for (size_t i = 0; i < tokens_.hiddenTokens.size(); ++i) {
    ObjectId token = tokens_.hiddenTokens[i];
    // The lists are not emptied, so a token taken, restored and taken again has two entries. The
    // first moves it back; the second finds x at 0 or above and is skipped, so the cell is not
    // raised twice.
    if (!world().Alive(token) || world().Position(token).x >= 0) continue;  // already back
    world().SetPosition(token, world().Position(token) + Vec3{99999, 99999, 99999});
    int col = static_cast<int>(tokens_.hiddenTokenMapCoords[i].x),
        row = static_cast<int>(tokens_.hiddenTokenMapCoords[i].y);
    if (level && level->levelMap.Contains(col, row)) level->levelMap.at(row, col) += kTakenTokenOffset;
  }
  RefreshTokenDisplay();
}

void SkaterControl::RefreshTokenDisplay() {
  SetLabelText(scene_.GUI_tokens3DText, std::to_string(LevelTokens()) + "/5");
}

void SkaterControl::AddLife() {
  ++Lives();
  SetLabelText(scene_.GUI_lives3DText, std::to_string(Lives()));
  PlaySound(scene_.soundExtraLife);
}

void SkaterControl::SubtractLife() {
  // Going from 1 to 0 does not end the game; the next loss does.
  if (Lives() == 0) {
    OnGameOver();
    return;
  }
  --Lives();
  SetLabelText(scene_.GUI_lives3DText, std::to_string(Lives()));
}

void SkaterControl::RefreshLives() { SetLabelText(scene_.GUI_lives3DText, std::to_string(Lives())); }

}  // namespace game
