/*
 * Builds the fixed set of skater looks and hands them out by number. Each builder starts from a
 * default SkaterLook and overwrites what differs, so a colour left unset stays black and an unset
 * style keeps the default from the header. The lookup fills one shared table on its first call and
 * afterwards only returns references into it.
 */
#include "SkaterLooks.h"

namespace skater {

namespace {

SkaterLook MakeNeutral() {
    // The first skater every player rides, and the one the two-player game
    // tints: a finished look in light colours only (white tee with a print,
    // pale denim, a coral-pink cap), so each part still reads when multiplied into
    // blue or red.
    SkaterLook k;
    // Hex splits a 0xRRGGBB value into channels from 0 to 1: 0xF6D5BE gives 246/255, 213/255 and
    // 190/255, about 0.96, 0.84 and 0.75.
    k.skin = Hex(0xF6D5BE);
    k.hair = Hex(0x9A6A48);
    k.hairStyle = HairStyle::Short;
    k.headWear = HeadWear::Cap;
    k.hat = Hex(0xFF6F91);
    k.hatAccent = Hex(0xFFFFFF);
    // When PaintPart gets a white base, LightOf returns white again, so the light rim disappears
    // and only the shadow rim gives the part its form.
    k.shirt = Hex(0xFFFFFF);
    k.shirtAccent = Hex(0xFF8A65);
    k.shirtMark = ShirtMark::Disc;
    k.pants = Hex(0xBCD3EE);
    k.socks = Hex(0xFFFFFF);
    k.shoe = Hex(0xF4F4F6);
    k.shoeSole = Hex(0xFF8A65);
    // The values fill BoardLook by position: graphic, graphicAccent, ply, grip, truck, wheel, art.
    // Swapping two colours still compiles, so a change to the struct's field order must be
    // repeated in every builder.
    k.board = {Hex(0xFFF1C9), Hex(0xFF8A65), Hex(0xE8E1D6), Hex(0x74757E), Hex(0xD8DAE0),
               Hex(0xFFFFFF), DeckArt::Disc};
    return k;
}

SkaterLook MakeHoodie() {
    SkaterLook k;
    k.skin = Hex(0x8D5A3B);
    k.hair = Hex(0x231A17);
    k.hairStyle = HairStyle::Buzz;
    k.headWear = HeadWear::Beanie;
    k.hat = Hex(0x2E3440);
    k.hatAccent = Hex(0xF2C14E);
    k.shirt = Hex(0xD9433B);
    k.shirtAccent = Hex(0xF5E9DA);
    k.shirtMark = ShirtMark::Disc;
    k.longSleeves = true;
    k.pants = Hex(0x3D5A8C);
    k.socks = Hex(0xF4F4F4);
    k.shoe = Hex(0x2B2B33);
    k.shoeSole = Hex(0xF2F2F2);
    k.board = {Hex(0xF29E38), Hex(0x7A3DB8), Hex(0xE3C89A), Hex(0x4B4C57), Hex(0xB9BCC6),
               Hex(0xF2E8C9), DeckArt::Disc};
    return k;
}

SkaterLook MakePonytail() {
    SkaterLook k;
    k.skin = Hex(0xF1C7A5);
    k.hair = Hex(0x7A3F1E);
    k.hairStyle = HairStyle::Ponytail;
    // With no headwear, hat and hatAccent are left at their black default; set both when giving
    // this look a hat.
    k.headWear = HeadWear::None;
    k.shirt = Hex(0x2FB3A6);
    k.shirtAccent = Hex(0xFFFFFF);
    k.shirtMark = ShirtMark::Chevron;
    k.pants = Hex(0x6B4FA0);
    k.shorts = false;
    k.socks = Hex(0xFFFFFF);
    k.shoe = Hex(0xF6F1E7);
    k.shoeSole = Hex(0xE0506A);
    k.board = {Hex(0xF7D23E), Hex(0xE0506A), Hex(0xE7D3AE), Hex(0x4B4C57), Hex(0xC4C7CF),
               Hex(0xFFFFFF), DeckArt::Chevrons};
    return k;
}

SkaterLook MakeHero() {
    SkaterLook k;
    k.skin = Hex(0xE9B58E);
    k.hair = Hex(0x3B2719);
    k.hairStyle = HairStyle::Short;
    k.headWear = HeadWear::CapBackwards;
    k.hat = Hex(0x2F6FD6);
    k.hatAccent = Hex(0xFFFFFF);
    k.shirt = Hex(0xF2673A);
    k.shirtAccent = Hex(0xFFF3DE);
    k.shirtMark = ShirtMark::Band;
    k.pants = Hex(0x2C3E66);
    k.socks = Hex(0xFFFFFF);
    k.shoe = Hex(0xFFFFFF);
    k.shoeSole = Hex(0xD63C3C);
    k.board = {Hex(0x3CC47C), Hex(0x1E6B8F), Hex(0xEAD6AE), Hex(0x4B4C57), Hex(0xC2C5CE),
               Hex(0xFBEFD0), DeckArt::Flame};
    return k;
}

SkaterLook MakeCurly() {
    SkaterLook k;
    k.skin = Hex(0x9A6442);
    k.hair = Hex(0x1C1412);
    k.hairStyle = HairStyle::Curly;
    k.headWear = HeadWear::None;
    k.shirt = Hex(0xF4C531);
    k.shirtAccent = Hex(0x2D7D46);
    k.shirtMark = ShirtMark::Band;
    k.pants = Hex(0x6E7448);
    k.shorts = true;
    k.socks = Hex(0xFFFFFF);
    k.shoe = Hex(0xD8412F);
    k.shoeSole = Hex(0xFFFFFF);
    k.board = {Hex(0x2D2F3A), Hex(0x4FD1C5), Hex(0xE2CBA0), Hex(0x4B4C57), Hex(0xCACDD4),
               Hex(0x4FD1C5), DeckArt::Split};
    return k;
}

SkaterLook MakeSpiky() {
    SkaterLook k;
    k.skin = Hex(0xF6D2B8);
    k.hair = Hex(0xF2D04B);
    k.hairStyle = HairStyle::Spiky;
    k.headWear = HeadWear::None;
    k.shirt = Hex(0x7B4FC9);
    k.shirtAccent = Hex(0x9EE34F);
    k.shirtMark = ShirtMark::Chevron;
    k.longSleeves = true;
    k.pants = Hex(0x2A2A33);
    k.socks = Hex(0x9EE34F);
    k.shoe = Hex(0x9EE34F);
    k.shoeSole = Hex(0xFFFFFF);
    k.board = {Hex(0xF0418C), Hex(0xFFE45C), Hex(0xE8D2AA), Hex(0x4B4C57), Hex(0xBFC3CC),
               Hex(0xFFE45C), DeckArt::Stripes};
    return k;
}

}  // namespace

const SkaterLook& GetSkaterLook(int skater) {
    // The position in this list is the skater's number, so reordering it changes who each number
    // selects. The size comes from kSkaterCount: raising that without adding a builder leaves an
    // all-black default look at the end, while an extra builder does not compile. The table lives
    // until the program ends, so callers may keep the reference.
    static const SkaterLook looks[kSkaterCount] = {MakeNeutral(), MakeHoodie(), MakePonytail(),
                                                   MakeHero(),    MakeCurly(),  MakeSpiky()};
    // Any number outside 0 to 5 falls back to the neutral look, so -1 and 6 both give skater 0
    // instead of reading past the table.
    if (skater < 0 || skater >= kSkaterCount) skater = 0;
    return looks[skater];
}

}  // namespace skater
