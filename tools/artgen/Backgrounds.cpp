/*
 * Allocates a surface of the shared background size, lets the coast painters fill it for locations
 * up to 3 and the city painters for higher ones, and returns it to the caller, who must destroy
 * it.
 */
#include "Backgrounds.h"

namespace art {

cairo_surface_t* MakeBackground(int location) {
    cairo_surface_t* s = NewSurface(kBackgroundW, kBackgroundH);
    cairo_t* cr = cairo_create(s);
    if (location <= 3)
        PaintCoastBackground(cr, location);
    else
        PaintCityBackground(cr, location);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* MakeMidground(int location) {
    cairo_surface_t* s = NewSurface(kBackgroundW, kBackgroundH);
    cairo_t* cr = cairo_create(s);
    if (location <= 3)
        PaintCoastMidground(cr, location);
    else
        PaintCityMidground(cr, location);
    if (location == 4) {
        // Night air: the layer sinks a little into the dark behind the map.
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        // ATOP keeps the layer's own alpha, so the tint touches painted pixels only and the gaps
        // stay see-through.
        SetColour(cr, WithAlpha(Hex("#1a2150"), 0.3));
        cairo_paint(cr);
    }
    cairo_destroy(cr);
    return s;
}

} // namespace art
