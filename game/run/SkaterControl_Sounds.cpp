// The fourteen game sounds: four loops that follow the movement state and
// ten one-shots. At most one loop plays at a time.
#include "game/run/GameSoundTable.h"
#include "game/run/SkaterControl.h"
#include "game/state/GlobalSettings.h"

namespace game {

using namespace engine;
using GS = GlobalSettings;

// Plays, stops and tunes the skater's sounds through the audio engine. PlaySound obeys the
// soundEnabled setting, while stopping works regardless of it. The movement events stop the loops
// before starting a new one, and CheckForSoundDropouts works out from currentMoveType which loop
// should be heard and restarts it if it has gone quiet. UpdateRollSoundPitch, called at the end of
// UpdateMovement, ties pitch to forward speed.
void SkaterControl::PlaySound(ObjectId target) {
  if (GS::soundEnabled) audio().Play(target);
}

void SkaterControl::StopSound(ObjectId soundSource) { audio().Stop(soundSource); }

bool SkaterControl::IsSoundPlaying(ObjectId sound) const { return engine().audio().IsPlaying(sound); }

// Despite the name it stops just the four loops; one-shots already playing ring out.
void SkaterControl::StopAllSounds() {
  StopSound(scene_.soundRolling);
  StopSound(scene_.soundRailGrind);
  StopSound(scene_.soundLedgeGrind);
  StopSound(scene_.soundAir);
}

void SkaterControl::StopAllLoopingSounds() {
  for (ObjectId s : {scene_.soundRolling, scene_.soundRailGrind, scene_.soundLedgeGrind, scene_.soundAir})
    if (IsSoundPlaying(s)) StopSound(s);
}

void SkaterControl::SetAllSoundVolumes() {
  // The authored volume of each sound is in the scene's table.
  const std::pair<ObjectId, std::string_view> sounds[] = {
      {scene_.soundRolling, "soundRolling"},       {scene_.soundAir, "soundAir"},
      {scene_.soundRailGrind, "soundRailGrind"},   {scene_.soundLedgeGrind, "soundLedgeGrind"},
      {scene_.soundOllieHit, "soundOllieHit"},     {scene_.soundRailHit, "soundRailHit"},
      {scene_.soundLand, "soundLand"},             {scene_.soundSlam, "soundSlam"},
      {scene_.soundToken, "soundToken"},           {scene_.soundExtraLife, "soundExtraLife"},
      {scene_.soundAchievement, "soundAchievement"}, {scene_.soundBoost, "soundBoost"},
      {scene_.soundCarHorn, "soundCarHorn"},       {scene_.soundCheckPoint, "soundCheckPoint"}};
  for (const auto& [object, name] : sounds) {
    // Full volume stands in for a sound that has no entry of its name in the table.
    float authored = 1;
    for (const auto& e : GameSoundTable::entries)
      if (e.fieldName == name) authored = e.volume;
    // soundVolume is a percentage: an authored 0.8 at a setting of 50 plays at 0.4.
    audio().SetVolume(object, authored * GS::soundVolume / 100);
  }
}

void SkaterControl::CheckForSoundDropouts() {
  ObjectId wanted;
  switch (motion_.currentMoveType) {
    case MOVE_ROLLING: wanted = scene_.soundRolling; break;
    case MOVE_JUMPING:
    case MOVE_FALLING: wanted = scene_.soundAir; break;
    case MOVE_GRINDING:
      wanted = motion_.currTile && motion_.currTile->IsLedge(LookupSkater()) ? scene_.soundLedgeGrind
                                                                             : scene_.soundRailGrind;
      break;
    // A slam or the standing pose has no loop, so there is nothing to restore.
    default: return;
  }
  if (!IsSoundPlaying(wanted)) {
    // The state may have changed without its sound, so a loop left over from the old state is
    // silenced first.
    StopAllLoopingSounds();
    PlaySound(wanted);
  }
}

void SkaterControl::UpdateRollSoundPitch() {
  // k is 0 at speed 25, where pitch is normal. At 50 it is 1, which gives 1.4 for rolling and 1.2
  // for a grind.
  const float k = (motion_.moveVector.x - 25) / 25;
  if (motion_.currentMoveType == MOVE_GRINDING) {
    if (!motion_.currTile) return;
    audio().SetPitch(motion_.currTile->IsLedge(LookupSkater()) ? scene_.soundLedgeGrind : scene_.soundRailGrind,
                     1 + 0.2f * k);
  } else {
    // Also set in the air, so the rolling loop has a fitting pitch when he lands.
    audio().SetPitch(scene_.soundRolling, 1 + 0.4f * k);
  }
}

}  // namespace game
