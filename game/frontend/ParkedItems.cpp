#include "game/frontend/ParkedItems.h"

namespace game {

namespace {
// Parked items sit this far to the left; anything left of the line is parked.
constexpr float kParkDistance = 10000;
constexpr float kParkedBelowX = -100;
}  // namespace

void HideItem(engine::World& world, engine::ObjectId item) {
  if (!world.Alive(item)) return;
  const engine::Vec3 p = world.Position(item);
  if (p.x > kParkedBelowX) world.SetPosition(item, {p.x - kParkDistance, p.y, p.z});
}

void ShowItem(engine::World& world, engine::ObjectId item) {
  if (!world.Alive(item)) return;
  const engine::Vec3 p = world.Position(item);
  if (p.x < kParkedBelowX) world.SetPosition(item, {p.x + kParkDistance, p.y, p.z});
}

bool IsItemVisible(const engine::World& world, engine::ObjectId item) {
  return world.Alive(item) && world.Position(item).x >= kParkedBelowX;
}

}  // namespace game
