// One palette and one character per skate location. Location numbers are
// the game's: 1 CARLSBAD, 2 HOLLYWOOD, 3 DOGTOWN, 4 WILSHIRE, 5 LOVE PARK,
// 6 TAMPA.
#pragma once

#include "ArtCommon.h"

#include <string>

namespace art {

enum class BodyKind { Brick, Sandstone, Terracotta, Granite, Slabs, ParkConcrete };
enum class FenceKind { Rope, Iron, ChainLink, Glass, Balustrade };
enum class PlantKind { Agave, Palm, BeachGrass, Boxwood, Flowers };
enum class LampKind { Lantern, Ornate, Street, Modern, Park, Flood };

struct LocationStyle {
    int number = 0;
    std::string name;
    uint64_t seed = 0;
    bool night = false;

    Colour outline;      // the dark line around every shape

    // Ground material: the body below every surface and the fill cells.
    BodyKind body = BodyKind::Brick;
    Colour bodyBase, bodyLight, bodyDark, mortar;
    // The walkable top face ("cap") drawn just below every ground edge.
    Colour capTop, capBase, capShadow;

    // Concrete of ledges, stairs, blocks of code 56.
    Colour concrete, concreteDark;
    // Steel of rails, copings and posts.
    Colour metal, metalLight, metalDark;
    // Painted rails (a location may colour its rails).
    Colour railPaint;
    bool paintedRails = false;

    // Smooth park surface of the variant banks 50 and 51.
    Colour bankTop, bankBase;

    Colour accent, accent2; // flags, booster, signs
    Colour carBody, carTrim;
    Colour obstacleA, obstacleB;

    // Decorations in the air cells.
    FenceKind fence = FenceKind::ChainLink;
    PlantKind plant = PlantKind::Palm;
    LampKind lamp = LampKind::Street;
    std::string signText;
    Colour signBoard, signText1;
    Colour wallBase, wallLight, wallDark, wallCap;
};

const LocationStyle& StyleFor(int location); // 1..6

} // namespace art
