// Shared drawing helpers of the art generator: seeded random numbers,
// colours, outlined cartoon shapes on cairo, text through FreeType.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace art {

// PCG32: small, fast and identical on every platform, unlike the library
// distributions whose output differs between standard libraries.
class Rng {
public:
    explicit Rng(uint64_t seed, uint64_t stream = 0x5bd1e995u);
    uint32_t NextU32();
    double Unit();                      // [0, 1)
    double Range(double lo, double hi); // [lo, hi)
    int Int(int n);                     // [0, n)
    bool Chance(double p);

private:
    uint64_t state;
    uint64_t inc;
};

// Stateless hash to a value in [0, 1); used where a pattern must repeat
// exactly from cell to cell (the same brick index gives the same shade).
double Hash01(int a, int b, int c = 0);

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour Hex(const char* hex, double alpha = 1.0);
Colour Mix(const Colour& x, const Colour& y, double t);
Colour Lighter(const Colour& c, double t); // towards white
Colour Darker(const Colour& c, double t);  // towards black
Colour WithAlpha(const Colour& c, double a);

void SetColour(cairo_t* cr, const Colour& c);

using PathFn = std::function<void(cairo_t*)>;

// Fills a path flat, adds a soft top highlight and a bottom shadow inside
// it (light from the upper left), then strokes the dark outline.
struct ShadeStyle {
    Colour fill;
    Colour outline;
    double outlineWidth = 0.3;
    double highlight = 0.18; // lightening at the top edge of the shape
    double shadow = 0.16;    // darkening at the bottom edge of the shape
};
void DrawShaded(cairo_t* cr, const PathFn& path, const ShadeStyle& s);
void DrawShadedBox(cairo_t* cr, const PathFn& path, const ShadeStyle& s,
                   double top, double bottom);

void FillPath(cairo_t* cr, const PathFn& path, const Colour& c);
void StrokePath(cairo_t* cr, const PathFn& path, const Colour& c, double width);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double x, double y, double r);
void Polygon(cairo_t* cr, const std::vector<double>& xy); // x0,y0,x1,y1,...
void Star(cairo_t* cr, double cx, double cy, double rOuter, double rInner,
          int points, double rotation);

// Linear gradient fill of the current clip between two y values.
void PaintVertical(cairo_t* cr, double y0, const Colour& c0, double y1,
                   const Colour& c1);
void PaintVertical3(cairo_t* cr, double y0, const Colour& c0, double ym,
                    const Colour& cm, double y1, const Colour& c1);
// Radial glow centred at (x, y).
void PaintGlow(cairo_t* cr, double x, double y, double r, const Colour& c);

// Fonts: League Spartan for UI and numbers, Leckerli One for headings.
enum class Font { SpartanBlack, SpartanBold, Leckerli };
void SetFont(cairo_t* cr, Font f, double size);
// Draws text centred on (x, y) with an outline of the given width around it.
void DrawTextCentred(cairo_t* cr, const std::string& text, double x, double y,
                     const Colour& fill, const Colour& outline,
                     double outlineWidth);
void ShutdownFonts();

cairo_surface_t* NewSurface(int w, int h);
// Writes the surface as PNG, creating parent folders; false on failure.
bool WritePng(cairo_surface_t* s, const std::string& path);
bool MakeDirs(const std::string& dir);

} // namespace art
