// Level tokens (five a level, 2000 points each), 3x tokens that triple the
// running combo, and the life counter.
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

int& SkaterControl::LevelTokens() { return GS::CurrentRun().tokensCollectedLevel; }

int& SkaterControl::Lives() { return GS::CurrentRun().lives; }

void SkaterControl::TriggerTokenHit(int mapX, int mapY) {
  LevelSetup* level = Level();
  if (!level || !level->levelMap.Contains(mapX, mapY)) return;
  int& cell = level->levelMap.at(mapY, mapX);
  const int c = cell;
  if (c != kCellTokenLife && c != kCellToken3x) return;
  cell = c - kTakenTokenOffset;
  auto it = level->tokenHash.find(std::to_string(mapX) + "_" + std::to_string(mapY));
  if (it != level->tokenHash.end() && world().Alive(it->second)) {
    ObjectId token = it->second;
    Vec3 p = world().Position(token);
    if (world().Alive(tokenEmitter)) {
      world().SetPosition(tokenEmitter, p);
      engine().EmitParticles(tokenEmitter);
    }
    world().SetPosition(token, p - Vec3{99999, 99999, 99999});
    hiddenTokens.push_back(token);
    hiddenTokenMapCoords.push_back({static_cast<float>(mapX), static_cast<float>(mapY)});
  }
  if (c == kCellToken3x) {
    tokenMultiplier = 3;
    ++multiplierTokensTaken;
    PlaySound(soundToken);
  } else {
    if (LevelTokens() <= 4) {
      ++LevelTokens();
      LevelScore() += 2000;
    }
    PlaySound(soundToken);
    RefreshTokenDisplay();
  }
}

void SkaterControl::ResetTokens() {
  LevelSetup* level = Level();
  for (size_t i = 0; i < hiddenTokens.size(); ++i) {
    ObjectId token = hiddenTokens[i];
    if (!world().Alive(token) || world().Position(token).x >= 0) continue;  // already back
    world().SetPosition(token, world().Position(token) + Vec3{99999, 99999, 99999});
    int col = static_cast<int>(hiddenTokenMapCoords[i].x), row = static_cast<int>(hiddenTokenMapCoords[i].y);
    if (level && level->levelMap.Contains(col, row)) level->levelMap.at(row, col) += kTakenTokenOffset;
  }
  RefreshTokenDisplay();
}

void SkaterControl::RefreshTokenDisplay() { SetLabelText(GUI_tokens3DText, std::to_string(LevelTokens()) + "/5"); }

void SkaterControl::AddLife() {
  ++Lives();
  SetLabelText(GUI_lives3DText, std::to_string(Lives()));
  PlaySound(soundExtraLife);
}

void SkaterControl::SubtractLife() {
  if (Lives() == 0) {
    OnGameOver();
    return;
  }
  --Lives();
  SetLabelText(GUI_lives3DText, std::to_string(Lives()));
}

void SkaterControl::RefreshLives() { SetLabelText(GUI_lives3DText, std::to_string(Lives())); }

}  // namespace game
