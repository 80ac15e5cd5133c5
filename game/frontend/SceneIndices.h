// The scenes the front end loads by index, in the order the game registers
// them (game/scenes/Scenes.cpp): 0 the start scene, 1 the menu
// ("SceneMenu"), 2 the game scene, 3 the cut scene; the scenes after them
// are loaded by name.
#pragma once

namespace game {

constexpr int kSceneStart = 0;
constexpr int kSceneMenu = 1;
constexpr int kSceneGame = 2;
constexpr int kSceneCut = 3;

}  // namespace game
