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
    cairo_destroy(cr);
    return s;
}

} // namespace art
