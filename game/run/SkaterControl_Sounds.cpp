// The fourteen game sounds: four loops that follow the movement state and
// ten one-shots. At most one loop plays at a time.
#include "game/run/GameSoundTable.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Keeps the audible loop in step with what the skater is doing and sets volume and pitch.
// PlaySound is the one place that obeys soundEnabled, so muted sounds are dropped there, while
// stops go straight to the audio system. CheckForSoundDropouts derives the loop from
// currentMoveType and restarts it if it has gone quiet.
void SkaterControl::PlaySound(ObjectId target) {
  if (GS::soundEnabled) audio().Play(target);
}

void SkaterControl::StopSound(ObjectId soundSource) { audio().Stop(soundSource); }

bool SkaterControl::IsSoundPlaying(ObjectId sound) const { return engine().audio().IsPlaying(sound); }

// Stops just the four loops; one-shots already started play on.
void SkaterControl::StopAllSounds() {
  StopSound(soundRolling);
  StopSound(soundRailGrind);
  StopSound(soundLedgeGrind);
  StopSound(soundAir);
}

void SkaterControl::StopAllLoopingSounds() {
  for (ObjectId s : {soundRolling, soundRailGrind, soundLedgeGrind, soundAir})
    if (IsSoundPlaying(s)) StopSound(s);
}

void SkaterControl::SetAllSoundVolumes() {
  // The authored volume of each sound is in the scene's table.
  const std::pair<ObjectId, std::string_view> sounds[] = {
      {soundRolling, "soundRolling"},       {soundAir, "soundAir"},
      {soundRailGrind, "soundRailGrind"},   {soundLedgeGrind, "soundLedgeGrind"},
      {soundOllieHit, "soundOllieHit"},     {soundRailHit, "soundRailHit"},
      {soundLand, "soundLand"},             {soundSlam, "soundSlam"},
      {soundToken, "soundToken"},           {soundExtraLife, "soundExtraLife"},
      {soundAchievement, "soundAchievement"}, {soundBoost, "soundBoost"},
      {soundCarHorn, "soundCarHorn"},       {soundCheckPoint, "soundCheckPoint"}};
  for (const auto& [object, name] : sounds) {
    // A sound not found in the table counts as full volume. soundVolume is a percentage: 0.8
    // authored at 50 gives 0.4.
    float authored = 1;
    for (const auto& e : GameSoundTable::entries)
      if (e.fieldName == name) authored = e.volume;
    audio().SetVolume(object, authored * GS::soundVolume / 100);
  }
}

void SkaterControl::CheckForSoundDropouts() {
  ObjectId wanted;
  switch (currentMoveType) {
    case MOVE_ROLLING: wanted = soundRolling; break;
    case MOVE_JUMPING:
    case MOVE_FALLING: wanted = soundAir; break;
    case MOVE_GRINDING: wanted = currTile && currTile->IsLedge(LookupSkater()) ? soundLedgeGrind : soundRailGrind; break;
    // Slamming and standing have no loop of their own, so nothing is started.
    default: return;
  }
  if (!IsSoundPlaying(wanted)) {
    // The other loops go first, so that two never overlap.
    StopAllLoopingSounds();
    PlaySound(wanted);
  }
}

void SkaterControl::UpdateRollSoundPitch() {
  // Pitch is neutral at speed 25. At 50 rolling plays at 1.4 and grinding at 1.2; at 0 they drop
  // to 0.6 and 0.8.
  const float k = (moveVector.x - 25) / 25;
  if (currentMoveType == MOVE_GRINDING) {
    if (!currTile) return;
    audio().SetPitch(currTile->IsLedge(LookupSkater()) ? soundLedgeGrind : soundRailGrind, 1 + 0.2f * k);
  } else {
    audio().SetPitch(soundRolling, 1 + 0.4f * k);
  }
}

}  // namespace game
