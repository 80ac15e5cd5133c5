// Building blocks of the front-end pictures (menus, cut scene, start scene):
// bold outlined text, glossy buttons, panels, icons and backdrop patterns, in
// pixel units, in the same outlined cartoon style as the HUD.
#pragma once

#include "ArtCommon.h"

#include <string>
#include <vector>

namespace art {
namespace ui {

extern const Colour kInk;   // outline of every front-end shape
extern const Colour kWhite;

struct Box {
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    Box Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
};

// Largest size (up to maxSize) at which the text fits w x h.
double FitSize(cairo_t* cr, Font f, const std::string& text, double w, double h, double maxSize);

struct TextStyle {
    Font font = Font::SpartanBlack;
    double size = 40;
    Colour fill{1, 1, 1, 1};
    Colour fillBottom{1, 1, 1, 1};  // vertical gradient to this colour when `gradient`
    bool gradient = false;
    Colour outline{0.11, 0.13, 0.21, 1};
    double outlineWidth = 0;        // drawn outside the glyphs only (twice this stroke)
    Colour outer{1, 1, 1, 0};       // a second, wider rim outside the outline
    double outerWidth = 0;
    double shadow = 0;              // drop shadow offset straight down, px
    double shine = 0;               // white gloss over the upper part of the glyphs (alpha)
};

// Text centred on (cx, cy) (its ink box, not its baseline); `align` -1 puts
// the left edge at cx, +1 the right edge. Returns the ink width.
double Text(cairo_t* cr, const std::string& text, double cx, double cy, const TextStyle& st,
            int align = 0);
// Several lines centred on cy, `lineGap` between baselines.
void TextLines(cairo_t* cr, const std::vector<std::string>& lines, double cx, double cy,
               double lineGap, const TextStyle& st, int align = 0);

enum class Icon {
    Play, Plus, TwoPlayers, Gamepad, FastForward, Grid, Home, ArrowRight, ArrowLeft, Gear,
    Info, Shirt, Trophy, Podium, Lock, Check, Star, Heart, Coin, Hand, Swipe, Question, Speaker,
    Grip,
};
// Icon filling a square of `size` centred on (cx, cy), white with an ink
// outline unless `fill` says otherwise.
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double size,
              const Colour& fill = {1, 1, 1, 1});

// Glossy pill button with a raised lip, a label and an icon at its left.
void PillButton(cairo_t* cr, Box b, const Colour& base, const std::string& label, Icon icon,
                bool withIcon = true);
// Round glossy button with an icon (home, arrows, options).
void RoundButton(cairo_t* cr, double cx, double cy, double r, const Colour& base, Icon icon);

// Card with a thick outline, a lighter inner rim and a soft drop shadow.
void Panel(cairo_t* cr, Box b, double radius, const Colour& fill, const Colour& rim,
           double outline = 8, double shadow = 12);
// The same card filled with a vertical gradient.
void PanelGradient(cairo_t* cr, Box b, double radius, const Colour& top, const Colour& bottom,
                   const Colour& rim, double outline = 8, double shadow = 12);

// Ribbon banner across (cx, cy) with folded tails, `w` wide, `h` high.
void Ribbon(cairo_t* cr, double cx, double cy, double w, double h, const Colour& base);

// Rays of alternating colours from (cx, cy) over the current clip.
void Sunburst(cairo_t* cr, double cx, double cy, double r, const Colour& a, const Colour& b,
              int rays, double rotation);
// Dots on a diagonal grid growing from nothing at t0 to `maxR` at t1 along x.
void Halftone(cairo_t* cr, Box b, const Colour& c, double spacing, double maxR, bool growRight);
// Diagonal stripes inside the current clip.
void Stripes(cairo_t* cr, Box b, const Colour& c, double width, double gap, double slope);

// Level-award badges, the same symbols everywhere they appear: no slams (a
// heart), high score (a star), all tokens (the token coin).
enum class Award { NoSlams, HighScore, Tokens };
void AwardBadge(cairo_t* cr, Award a, double cx, double cy, double r, bool lit);

// Skateboard seen from the side, deck centre (cx, cy), `len` long.
void SideBoard(cairo_t* cr, double cx, double cy, double len, double angle, const Colour& deck,
               const Colour& wheel);

// City skyline silhouette across [0, w] standing on baseY.
void Skyline(cairo_t* cr, uint64_t seed, double w, double baseY, double minH, double maxH,
             const Colour& wall, const Colour& lit, double litChance);

} // namespace ui
} // namespace art
