/*
 * Pins how World treats handles that no longer name anything. An object handle is a slot index
 * plus a generation, so a slot can be used again while older handles to it stay dead. TryGet
 * answers such a handle with null, whereas Get aborts with a message that names it; mesh and
 * material handles are checked in the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

using namespace engine;

namespace {

// A world whose first object was destroyed and its slot handed to a second.
struct ReusedSlot {
  World world;
  ObjectId stale, current;
  ReusedSlot() {
    stale = world.Create("first");
    world.Destroy(stale);
    current = world.Create("second");
  }
};

TEST(WorldHandles, AReusedSlotKeepsTheOldHandleDead) {
  ReusedSlot w;
  ASSERT_EQ(w.stale.index, w.current.index);
  EXPECT_NE(w.stale.generation, w.current.generation);
  EXPECT_FALSE(w.world.Alive(w.stale));
  EXPECT_EQ(w.world.TryGet(w.stale), nullptr);
  EXPECT_EQ(w.world.Get(w.current).name, "second");
}

// These checks must hold in the release build the suite runs, not only
// where assert is compiled in.
TEST(WorldHandlesDeathTest, BadHandlesAbortWithTheHandleNamed) {
  // This style runs the test binary afresh for each death check instead of only forking it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ReusedSlot w;
  const World& constWorld = w.world;
  // Generations start at 1 here, so the reused slot 0 reads 0#1, then 0#2, and a default 0#0 never
  // matches. The expected text is a regular expression, hence the escaped brackets.
  EXPECT_DEATH(w.world.Get(w.stale), "stale object handle 0#1: its slot now holds \"second\" \\(#2\\)");
  EXPECT_DEATH(constWorld.Get(w.stale), "stale object handle 0#1");
  EXPECT_DEATH(w.world.Get(ObjectId{}), "stale object handle 0#0: it names no object");
  EXPECT_DEATH(w.world.Get(ObjectId{9, 1}), "stale object handle 9#1: the world has 1 slots");
  const ObjectId gone = w.current;
  w.world.Destroy(gone);
  EXPECT_DEATH(w.world.Get(gone), "stale object handle 0#2: its object was destroyed");

  const MaterialId material = w.world.CreateMaterial(Material{});
  EXPECT_NO_FATAL_FAILURE(w.world.GetMaterial(material));
  EXPECT_DEATH(w.world.GetMaterial(MaterialId{}), "bad material handle 0: the world holds 1");
  EXPECT_DEATH(constWorld.GetMaterial(MaterialId{material.index + 1}), "bad material handle 2");
  EXPECT_DEATH(w.world.GetMesh(MeshId{1}), "bad mesh handle 1: the world holds 0");
  EXPECT_DEATH(w.world.SetMesh(MeshId{3}, MeshData{}), "bad mesh handle 3");
}

}  // namespace
