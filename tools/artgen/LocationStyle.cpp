/*
 * Holds six fixed palettes and hands one out by location number. Each builder starts from a
 * default LocationStyle and fills in its colours, shapes and sign text. StyleFor runs all six on
 * its first call, keeps the results in one constant array and from then on only indexes it. The
 * array's order ties a number to its palette, so it has to agree with the number each builder
 * writes.
 */
#include "LocationStyle.h"

#include <array>

namespace art {

namespace {

// Like the builders below, this sets every field of the struct except night, which stays at its
// default of false. A field added to LocationStyle needs a value in all six builders, or it keeps
// the header's default without any error.
LocationStyle Carlsbad() {
    LocationStyle s;
    s.number = 1;
    s.name = "CARLSBAD";
    s.seed = 0xCA51;
    s.outline = Hex("#3b2418");
    s.body = BodyKind::Sandstone;
    s.bodyBase = Hex("#e0a66d");
    s.bodyLight = Hex("#f1c48e");
    s.bodyDark = Hex("#b97b4b");
    s.mortar = Hex("#a86b3f");
    s.capTop = Hex("#fff1d6");
    s.capBase = Hex("#ecd6b0");
    s.capShadow = Hex("#b98f62");
    s.concrete = Hex("#e7dccb");
    s.concreteDark = Hex("#b4a48e");
    s.metal = Hex("#a9b8c6");
    s.metalLight = Hex("#eef6ff");
    s.metalDark = Hex("#5d6c7c");
    s.railPaint = Hex("#2f9fb1");
    // The flag is separate from the colour: railPaint has a value here although paintedRails is
    // false. Only Hollywood and Tampa turn the flag on.
    s.paintedRails = false;
    s.bankTop = Hex("#f3e7d2");
    s.bankBase = Hex("#d9c6a6");
    s.accent = Hex("#19a7b8");
    s.accent2 = Hex("#ff7a45");
    s.carBody = Hex("#36b7b0");
    s.carTrim = Hex("#f4f1e8");
    s.obstacleA = Hex("#ff6a3d");
    s.obstacleB = Hex("#fff4e6");
    s.fence = FenceKind::Rope;
    s.plant = PlantKind::Agave;
    s.lamp = LampKind::Lantern;
    s.signText = "SURF";
    s.signBoard = Hex("#1f9fb0");
    s.signText1 = Hex("#fff6e4");
    s.wallBase = Hex("#cf9a68");
    s.wallLight = Hex("#e2b587");
    s.wallDark = Hex("#a7713f");
    s.wallCap = Hex("#efdcbc");
    return s;
}

LocationStyle Hollywood() {
    LocationStyle s;
    s.number = 2;
    s.name = "HOLLYWOOD";
    s.seed = 0x4011;
    s.outline = Hex("#33193a");
    s.body = BodyKind::Terracotta;
    s.bodyBase = Hex("#e88f8f");
    s.bodyLight = Hex("#f6b0a8");
    s.bodyDark = Hex("#c0646f");
    s.mortar = Hex("#b35463");
    // The caps are darker than the body here, while the other five palettes put a light cap on a
    // darker body.
    s.capTop = Hex("#6e5a73");
    s.capBase = Hex("#55435c");
    s.capShadow = Hex("#3a2b42");
    s.concrete = Hex("#f2d9cf");
    s.concreteDark = Hex("#c8a59b");
    s.metal = Hex("#c0b4cc");
    s.metalLight = Hex("#fff4ff");
    s.metalDark = Hex("#6a5878");
    s.railPaint = Hex("#f2b632");
    s.paintedRails = true;
    s.bankTop = Hex("#ffe2c6");
    s.bankBase = Hex("#f0b79a");
    s.accent = Hex("#ffc43a");
    s.accent2 = Hex("#e8457a");
    s.carBody = Hex("#e8457a");
    s.carTrim = Hex("#fff0f0");
    s.obstacleA = Hex("#ffc43a");
    // The same dark violet is also the outline and the sign board, and the yellow of obstacleA is
    // also the accent and the sign lettering. They are separate literals, so a change of one shade
    // has to be repeated by hand.
    s.obstacleB = Hex("#33193a");
    s.fence = FenceKind::Iron;
    s.plant = PlantKind::Palm;
    s.lamp = LampKind::Ornate;
    s.signText = "STUDIO";
    s.signBoard = Hex("#33193a");
    s.signText1 = Hex("#ffc43a");
    s.wallBase = Hex("#f0c3a6");
    s.wallLight = Hex("#fcd9c0");
    s.wallDark = Hex("#cf9a83");
    s.wallCap = Hex("#c25b4d");
    return s;
}

LocationStyle Dogtown() {
    LocationStyle s;
    s.number = 3;
    s.name = "DOGTOWN";
    s.seed = 0xD067;
    s.outline = Hex("#2c1c22");
    s.body = BodyKind::Brick;
    s.bodyBase = Hex("#e3875a");
    s.bodyLight = Hex("#f2a577");
    s.bodyDark = Hex("#bf6340");
    // Lighter than even bodyLight, so the joints stand out bright between the bricks. In the other
    // palettes the mortar is darker than bodyDark.
    s.mortar = Hex("#f2c6a4");
    s.capTop = Hex("#eceae6");
    s.capBase = Hex("#c9c6c0");
    s.capShadow = Hex("#8d8780");
    s.concrete = Hex("#d3d0c9");
    s.concreteDark = Hex("#9d988f");
    s.metal = Hex("#b2bec9");
    s.metalLight = Hex("#f4f9ff");
    s.metalDark = Hex("#5a6675");
    s.railPaint = Hex("#e2433a");
    s.paintedRails = false;
    s.bankTop = Hex("#dfe4e6");
    s.bankBase = Hex("#b9c1c5");
    s.accent = Hex("#ffcf3f");
    s.accent2 = Hex("#2f8fd8");
    s.carBody = Hex("#ffb43c");
    s.carTrim = Hex("#fbf4e6");
    s.obstacleA = Hex("#ff5a3c");
    s.obstacleB = Hex("#fdf6ec");
    s.fence = FenceKind::ChainLink;
    s.plant = PlantKind::BeachGrass;
    s.lamp = LampKind::Street;
    s.signText = "PIER";
    s.signBoard = Hex("#2f6fb8");
    s.signText1 = Hex("#ffffff");
    s.wallBase = Hex("#c77757");
    s.wallLight = Hex("#d98d6c");
    s.wallDark = Hex("#9c5a42");
    s.wallCap = Hex("#d7d2c8");
    return s;
}

LocationStyle Wilshire() {
    LocationStyle s;
    s.number = 4;
    s.name = "WILSHIRE";
    s.seed = 0x3115;
    // The only palette that sets night; the others rely on the default.
    s.night = true;
    s.outline = Hex("#0d1020");
    s.body = BodyKind::Granite;
    s.bodyBase = Hex("#4b5678");
    s.bodyLight = Hex("#5f6b90");
    s.bodyDark = Hex("#363f5c");
    s.mortar = Hex("#2a3149");
    s.capTop = Hex("#b7c4e3");
    s.capBase = Hex("#8d9bc0");
    s.capShadow = Hex("#56628a");
    s.concrete = Hex("#9aa5c2");
    s.concreteDark = Hex("#66719a");
    s.metal = Hex("#a9b7d6");
    s.metalLight = Hex("#f4f8ff");
    s.metalDark = Hex("#4c587c");
    s.railPaint = Hex("#46d7ff");
    s.paintedRails = false;
    s.bankTop = Hex("#a6b2d4");
    s.bankBase = Hex("#7480a8");
    s.accent = Hex("#46e0ff");
    s.accent2 = Hex("#ff4fa3");
    s.carBody = Hex("#ff4f6e");
    s.carTrim = Hex("#e9ecff");
    s.obstacleA = Hex("#ffcc33");
    s.obstacleB = Hex("#20263d");
    s.fence = FenceKind::Glass;
    s.plant = PlantKind::Boxwood;
    s.lamp = LampKind::Modern;
    s.signText = "METRO";
    s.signBoard = Hex("#ff4fa3");
    s.signText1 = Hex("#ffffff");
    s.wallBase = Hex("#3b4566");
    s.wallLight = Hex("#4b5679");
    s.wallDark = Hex("#2a3150");
    s.wallCap = Hex("#8a96bb");
    return s;
}

LocationStyle LovePark() {
    LocationStyle s;
    s.number = 5;
    s.name = "LOVE PARK";
    s.seed = 0x10E5;
    s.outline = Hex("#1f2a2e");
    s.body = BodyKind::Slabs;
    s.bodyBase = Hex("#a9b3b0");
    s.bodyLight = Hex("#c3ccc8");
    s.bodyDark = Hex("#87918e");
    s.mortar = Hex("#76807e");
    s.capTop = Hex("#f3eee6");
    s.capBase = Hex("#d9d0c3");
    s.capShadow = Hex("#9d9487");
    s.concrete = Hex("#e4ddd2");
    s.concreteDark = Hex("#ada395");
    s.metal = Hex("#b9c4c8");
    s.metalLight = Hex("#f6fbfc");
    s.metalDark = Hex("#5f6d72");
    // This green returns as accent2 and obstacleA, so the three have to be edited together to stay
    // matched.
    s.railPaint = Hex("#3e9a5c");
    s.paintedRails = false;
    s.bankTop = Hex("#e7e2d8");
    s.bankBase = Hex("#c8c0b2");
    s.accent = Hex("#e2345a");
    s.accent2 = Hex("#3e9a5c");
    s.carBody = Hex("#3f7fd9");
    s.carTrim = Hex("#f2f4f7");
    s.obstacleA = Hex("#3e9a5c");
    s.obstacleB = Hex("#f3eee6");
    s.fence = FenceKind::Balustrade;
    s.plant = PlantKind::Flowers;
    s.lamp = LampKind::Park;
    s.signText = "PLAZA";
    s.signBoard = Hex("#2b6e45");
    s.signText1 = Hex("#ffffff");
    s.wallBase = Hex("#b9b2a6");
    s.wallLight = Hex("#cfc9be");
    s.wallDark = Hex("#948c80");
    s.wallCap = Hex("#e8e2d8");
    return s;
}

LocationStyle Tampa() {
    LocationStyle s;
    s.number = 6;
    s.name = "TAMPA";
    s.seed = 0x7A3B;
    s.outline = Hex("#251a33");
    s.body = BodyKind::ParkConcrete;
    s.bodyBase = Hex("#c9c3cf");
    s.bodyLight = Hex("#dcd7e0");
    s.bodyDark = Hex("#a59db0");
    s.mortar = Hex("#938aa0");
    s.capTop = Hex("#f6f3f8");
    s.capBase = Hex("#dcd6e2");
    s.capShadow = Hex("#9d93aa");
    // Equal to capBase, as concreteDark is equal to bodyDark, so in this location concrete and
    // ground share their tones.
    s.concrete = Hex("#dcd6e2");
    s.concreteDark = Hex("#a59db0");
    s.metal = Hex("#b6c0cc");
    s.metalLight = Hex("#f7fbff");
    s.metalDark = Hex("#5b6577");
    s.railPaint = Hex("#ffd23a");
    s.paintedRails = true;
    s.bankTop = Hex("#f1eef4");
    s.bankBase = Hex("#d3ccda");
    s.accent = Hex("#ff8a2b");
    s.accent2 = Hex("#16b5a0");
    s.carBody = Hex("#7b5cd6");
    s.carTrim = Hex("#f6f2ff");
    s.obstacleA = Hex("#ff8a2b");
    s.obstacleB = Hex("#251a33");
    // There are five fence kinds and five plant kinds for six locations: this one shares its fence
    // with Dogtown and its plant with Hollywood.
    s.fence = FenceKind::ChainLink;
    s.plant = PlantKind::Palm;
    s.lamp = LampKind::Flood;
    s.signText = "SKATE";
    s.signBoard = Hex("#16b5a0");
    s.signText1 = Hex("#ffffff");
    s.wallBase = Hex("#b7aec3");
    s.wallLight = Hex("#c9c2d3");
    s.wallDark = Hex("#938aa3");
    s.wallCap = Hex("#e5e0ea");
    return s;
}

} // namespace

// The array is a function-local static, built once on the first call, which C++ guards against
// concurrent first calls. The returned reference stays valid until the program shuts down, so
// callers need no copy.
const LocationStyle& StyleFor(int location) {
    // Position is location - 1, so 4 reads styles[3], which is Wilshire with number 4. A seventh
    // location needs a larger array size, its builder in the last place and a higher upper limit
    // below. Raising the size alone still compiles and leaves a default style at the end.
    static const std::array<LocationStyle, 6> styles = {Carlsbad(), Hollywood(), Dogtown(),
                                                        Wilshire(), LovePark(), Tampa()};
    // Out-of-range numbers go to the nearest end: 0 gives Carlsbad and 9 gives Tampa. This has to
    // come before the cast below, where 0 - 1 would turn into a huge unsigned index.
    if (location < 1) location = 1;
    if (location > 6) location = 6;
    return styles[static_cast<size_t>(location - 1)];
}

} // namespace art
