// The collectable tokens: the level token (tokenLIFE) and the 3x token
// (token3x). Both are coins with a thick rim and a face that stays readable
// while the coin spins about its vertical axis.
#pragma once

#include <cairo.h>

namespace art {

void DrawLevelToken(cairo_t* cr, double cx, double cy, double r);
void DrawMultiplierToken(cairo_t* cr, double cx, double cy, double r);
void DrawSparkle(cairo_t* cr, double cx, double cy, double r);

} // namespace art
