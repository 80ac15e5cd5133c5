// Painting helpers for the backgrounds and midground layers: skies, clouds,
// ridges, water, buildings, palms and trees, all in pixel units.
#pragma once

#include "ArtCommon.h"

#include <functional>
#include <vector>

namespace art {

// Smooth 1D noise: random control points every `period` px, Catmull-Rom
// between them; periodic over `wrap` px when wrap > 0.
class Ridge {
public:
    Ridge(uint64_t seed, double period, double amplitude, double wrap = 0);
    double operator()(double x) const;

private:
    std::vector<double> pts;
    double period, amplitude, wrap;
};

using HeightFn = std::function<double(double)>;

// Closed path under the curve y = f(x) from x0 to x1, down to yBottom.
void PathUnder(cairo_t* cr, const HeightFn& f, double x0, double x1, double yBottom,
               double step = 4);

// A silhouette layer: fill with a vertical gradient, optional outline on
// the top edge only.
void FillLayer(cairo_t* cr, const HeightFn& f, double w, double h, const Colour& top,
               const Colour& bottom, const Colour& edge, double edgeWidth);

void PaintSky(cairo_t* cr, double w, double h, const Colour& top, const Colour& mid,
              double midAt, const Colour& horizon, double horizonY);

// Puffy cartoon cloud with a flat-ish bottom, centred at (x, y).
void Cloud(cairo_t* cr, Rng& rng, double x, double y, double width, const Colour& fill,
           const Colour& shade, const Colour& edge);

void Sun(cairo_t* cr, double x, double y, double r, const Colour& core, const Colour& glow);

// Sea from y0 to y1 with light streaks.
void Sea(cairo_t* cr, Rng& rng, double w, double y0, double y1, const Colour& far,
         const Colour& nearCol, const Colour& glint);

// Palm with a curved trunk from (x, baseY), height h, leaning by `lean` px.
void Palm(cairo_t* cr, double x, double baseY, double h, double lean, const Colour& trunk,
          const Colour& leaves, const Colour& edge, double edgeWidth);

// Round-headed tree.
void Tree(cairo_t* cr, Rng& rng, double x, double baseY, double h, const Colour& trunk,
          const Colour& leaves, const Colour& leavesLight, const Colour& edge, double edgeWidth);

struct Windows {
    Colour lit, dark;
    double litChance = 0.4;
    double cellW = 14, cellH = 18, winW = 7, winH = 9;
};

// Box building with a flat roof and a window grid.
void Building(cairo_t* cr, Rng& rng, double x, double w, double topY, double baseY,
              const Colour& wall, const Colour& edge, double edgeWidth, const Windows* win);

void Stars(cairo_t* cr, Rng& rng, double w, double h, int count, const Colour& c);

} // namespace art
