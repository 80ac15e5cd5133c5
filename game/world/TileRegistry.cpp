/*
 * Fills the table from cell code to tile object and carries a tile pointer over from one registry
 * to another. The table holds addresses inside its own registry's tiles_, so a copied registry has
 * to refill its table; copied pointers would lead into the source registry.
 */
#include "game/world/TileRegistry.h"

namespace game {

void TileRegistry::FillTileMappings() {
  Tiles& t = tiles_;
  // Codes missing from the lists below, such as 0 and 14, stay null.
  tileMappings.fill(nullptr);
  auto set = [this](std::initializer_list<int> codes, Tile& tile) {
    for (int c : codes) tileMappings[static_cast<size_t>(c)] = &tile;
  };
  set({1}, t.t1);
  set({2, 5, 15, 22, 45}, t.t2);
  set({3, 60}, t.t3);
  set({4}, t.t4);
  set({6, 13}, t.t6);
  set({7}, t.t7);
  set({8}, t.t8);
  set({9}, t.t9);
  set({10, 12}, t.t10);
  set({11}, t.t11);
  set({16}, t.t16);
  set({17}, t.t17);
  set({18}, t.t18);
  set({19}, t.t19);
  set({20}, t.t20);
  set({21}, t.t21);
  set({23}, t.t23);
  set({24}, t.t24);
  set({25}, t.t25);
  set({26}, t.t26);
  set({32}, t.t32);
  set({33}, t.t33);
  set({34}, t.t34);
  set({35}, t.t35);
  set({36}, t.t36);
  set({37}, t.t37);
  set({38}, t.t38);
  set({39}, t.t39);
  set({40}, t.t40);
  set({41}, t.t41);
  set({44}, t.t44);
  set({46}, t.t46);
  set({47}, t.t47);
  set({48}, t.t48);
  set({49}, t.t49);
  set({50}, t.t50);
  set({51}, t.t51);
  set({52}, t.t52);
  set({53}, t.t53);
  set({54}, t.t54);
  set({55}, t.t55);
  set({56}, t.t56);
  set({57}, t.t57);
  set({59}, t.t59);
  set({61}, t.t61);
  set({62}, t.t62);
  set({67, 68, 69}, t.t67);
  set({70}, t.t70);
  set({71}, t.t71);
  set({72, 73}, t.t72);
  set({74}, t.t74);
}

Tile* TileRegistry::Same(const Tile* tile, const TileRegistry& other) const {
  if (!tile) return nullptr;
  // Both tables are filled alike, so the first matching code will do: other's t2 is found at 2 and
  // gives this registry's t2.
  for (size_t i = 0; i < tileMappings.size(); ++i)
    if (other.tileMappings[i] == tile) return tileMappings[i];
  return nullptr;
}

}  // namespace game
