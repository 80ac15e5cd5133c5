// The front-end screens hide an item by parking it far to the left, out of
// every view, and show it by bringing it back: an item keeps its authored
// place and its children, and a screen is the set of items not parked.
// Hiding a parked item or showing a shown one does nothing; a dead handle is
// neither shown nor hidden.
#pragma once

#include "engine/core/World.h"

namespace game {

void HideItem(engine::World& world, engine::ObjectId item);
void ShowItem(engine::World& world, engine::ObjectId item);
bool IsItemVisible(const engine::World& world, engine::ObjectId item);

}  // namespace game
