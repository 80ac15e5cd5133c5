// Building blocks of the tile pictures. Every tile is drawn in cell units:
// x from 0 (left edge) to 10 (right edge), y from 0 (top edge) down to 10
// (bottom edge), the same 10 units a map cell has in the world. A surface
// at the cell centre is y = 5, one at the cell top is y = 0.
#pragma once

#include "ArtCommon.h"
#include "LocationStyle.h"

#include <vector>

namespace art {

constexpr double kCell = 10.0;
constexpr double kOutline = 0.34;  // main outline width in cell units (~3 px)
constexpr double kThin = 0.2;      // detail lines
constexpr double kCapDepth = 1.25; // visible depth of a walkable top face
constexpr double kInset = 0.12;    // ~1 px: objects keep this far from edges
constexpr double kRailTop = 0.3;   // top of a rail drawn "at the cell top"
constexpr double kRailThick = 0.85;

struct Pt {
    double x, y;
};

enum class CapKind { Ground, Concrete, Bank, Hazard, Checker, Checkpoint, None };

// Paints the ground material over the whole cell inside the current clip.
// The pattern repeats exactly from cell to cell, so neighbours join; a
// variant reshades only the blocks wholly inside the cell.
void PaintBody(cairo_t* cr, const LocationStyle& st, int variant = 0);

// Ground darkens with depth below its surface and is fully dark at the
// cell's bottom edge, where the fill cells (uniformly dark) continue it.
constexpr double kShadeDepth = 5.0, kShadeEdge = 2.0, kShadeAlpha = 0.3;
void ShadeBelow(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top);
void ShadeFill(cairo_t* cr, const LocationStyle& st);

// A solid piece of ground whose top outline runs through `top` from left to
// right (vertical steps allowed); it fills everything below down to the cell
// bottom. Points on x = 0 or x = 10 continue seamlessly into the neighbour.
void DrawGroundSolid(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top,
                     CapKind cap = CapKind::Ground);

// The walkable band along one top segment, for solids drawn by hand.
void DrawCapSegment(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, CapKind cap);

// Stair flight across the cell: four steps of 2.5 run whose treads are
// centred on the 1 : 2 line from (0, y0) to (10, y1), the first and last
// half treads level with the neighbours; ground material below.
void DrawStairs(cairo_t* cr, const LocationStyle& st, double y0, double y1);

// Round steel tube whose top runs through `top` (points past the cell edges
// where the rail continues into the neighbour), `thick` deep.
void DrawRailTube(cairo_t* cr, const LocationStyle& st, const std::vector<Pt>& top,
                  bool capLeft, bool capRight, double thick = kRailThick);
// Vertical post from the rail down to y = yBottom with a foot plate.
void DrawRailPost(cairo_t* cr, const LocationStyle& st, double x, double yTop, double yBottom,
                  bool footPlate);

// Concrete ledge block: top edge through a-b with a steel coping, its face
// down to y = yBottom(x) given as the straight line c-d.
void DrawLedgeBlock(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, double yBottom,
                    bool faceLeft, bool faceRight);
// Sloped ledge: a slab whose top runs along a-b, `slab` deep, with ground
// material below it.
void DrawLedgeSlab(cairo_t* cr, const LocationStyle& st, Pt a, Pt b, double slab);

// Hazard stripes (yellow/black) inside the current path.
void PaintHazardStripes(cairo_t* cr, double x0, double y0, double x1, double y1);
// Row of steel spikes standing on y = base between x0 and x1.
void DrawSpikes(cairo_t* cr, const LocationStyle& st, double x0, double x1, double base,
                double height, int count);

// Features buried in the fill cells (kept well inside the cell).
void DrawFillFeature(cairo_t* cr, const LocationStyle& st, int code);

} // namespace art
