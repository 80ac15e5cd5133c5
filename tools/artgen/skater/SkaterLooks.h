// The six selectable skaters: hair, skin, clothes and board colours.
#pragma once

#include "SkaterPaint.h"

namespace skater {

enum class HairStyle { Short, Spiky, Ponytail, Curly, Buzz };
enum class HeadWear { None, Cap, CapBackwards, Beanie, Helmet };
enum class ShirtMark { None, Band, TwoBands, Disc, Chevron };
enum class DeckArt { Stripes, Disc, Chevrons, Flame, Split };

struct BoardLook {
    Rgb graphic;        // underside base colour
    Rgb graphicAccent;  // underside art
    Rgb ply;            // the deck's edge
    Rgb grip;
    Rgb truck;
    Rgb wheel;
    DeckArt art = DeckArt::Stripes;
};

struct SkaterLook {
    Rgb skin;
    Rgb hair;
    HairStyle hairStyle = HairStyle::Short;
    HeadWear headWear = HeadWear::None;
    Rgb hat;
    Rgb hatAccent;
    Rgb shirt;
    Rgb shirtAccent;
    ShirtMark shirtMark = ShirtMark::None;
    bool longSleeves = false;
    Rgb pants;
    bool shorts = false;
    Rgb socks;
    Rgb shoe;
    Rgb shoeSole;
    BoardLook board;
};

constexpr int kSkaterCount = 6;

// Skater 0 is drawn in light colours only: the two-player mode tints it blue or red by
// multiplying its colours, which only reads as a strong colour on light ones.
const SkaterLook& GetSkaterLook(int skater);

}  // namespace skater
