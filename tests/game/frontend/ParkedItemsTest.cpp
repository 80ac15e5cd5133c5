// Hiding and showing front-end items: a hidden item is parked out of view
// and comes back to the very place it had, however often either is asked.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/frontend/ParkedItems.h"

namespace {

using engine::ObjectId;
using engine::Vec3;
using engine::World;

TEST(ParkedItems, HidingTwiceAndShowingTwiceBringsTheItemBackWhereItWas) {
  World world;
  const ObjectId item = world.Create("item");
  world.SetPosition(item, {3, 4, 5});
  game::HideItem(world, item);
  game::HideItem(world, item);
  EXPECT_FALSE(game::IsItemVisible(world, item));
  game::ShowItem(world, item);
  EXPECT_TRUE(game::IsItemVisible(world, item));
  game::ShowItem(world, item);
  const Vec3 p = world.Position(item);
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 4);
  EXPECT_FLOAT_EQ(p.z, 5);
}

TEST(ParkedItems, AChildMovesWithItsParkedParentAndADeadHandleIsNeverShown) {
  World world;
  const ObjectId parent = world.Create("parent");
  const ObjectId child = world.Create("child");
  world.SetParent(child, parent);
  world.SetPosition(child, {1, 0, 0});
  game::HideItem(world, parent);
  EXPECT_FALSE(game::IsItemVisible(world, child));
  world.Destroy(parent);
  game::ShowItem(world, parent);  // nothing to do, and no crash
  EXPECT_FALSE(game::IsItemVisible(world, parent));
}

}  // namespace
