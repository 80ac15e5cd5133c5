/*
 * Gives the art generator its repeatable random numbers, colour arithmetic, cairo shapes and
 * gradients, centred text and PNG output. Shapes travel as callbacks that append to the current
 * path, so the shading helpers can replay one outline to measure, clip, fill and stroke it. Font
 * faces and the FreeType library are opened on first use by SetFont and stay in file-level state
 * until ShutdownFonts. Text is measured with the context's current font, so SetFont has to run
 * before DrawTextCentred.
 */
#include "ArtCommon.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sys/stat.h>

namespace art {

// ---------------------------------------------------------------- random

Rng::Rng(uint64_t seed, uint64_t stream) : state(0), inc((stream << 1u) | 1u) {
    // The increment must be odd for the generator to reach its full period, hence the forced low
    // bit. Stepping from state 0 leaves the state equal to inc; the seed is added to that and a
    // second step spreads it, so the first number handed out depends on both seed and stream.
    NextU32();
    state += seed;
    NextU32();
}

uint32_t Rng::NextU32() {
    uint64_t old = state;
    state = old * 6364136223846793005ULL + inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    // The top five bits of the old state choose a rotation of 0 to 31. The mask on the left shift
    // matters for rot 0, where a shift by 32 would be undefined; with it both halves are the same
    // value.
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

// Keeps the top 24 bits, so the largest result is 16777215/16777216 and Chance(1) holds every
// time.
double Rng::Unit() { return (NextU32() >> 8) * (1.0 / 16777216.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
// A count of zero or less returns 0 without drawing, so the sequence does not move on.
int Rng::Int(int n) { return n <= 0 ? 0 : static_cast<int>(NextU32() % static_cast<uint32_t>(n)); }
bool Rng::Chance(double p) { return Unit() < p; }

double Hash01(int a, int b, int c) {
    // Unsigned arithmetic wraps, so negative indices work too. Each later argument is mixed with
    // shifted copies of h, which makes the order of a, b and c count.
    uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(b) * 0x85EBCA77u + (h << 6) + (h >> 2);
    h ^= static_cast<uint32_t>(c) * 0xC2B2AE3Du + (h << 6) + (h >> 2);
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (h >> 8) * (1.0 / 16777216.0);
}

// --------------------------------------------------------------- colours

Colour Hex(const char* hex, double alpha) {
    // Expects six digits: "#1a2150" gives 26/255, 33/255 and 80/255. Text that does not parse
    // leaves v at 0, which is black.
    unsigned v = 0;
    std::sscanf(hex[0] == '#' ? hex + 1 : hex, "%x", &v);
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha};
}

Colour Mix(const Colour& x, const Colour& y, double t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}

// The white carries c's own alpha, so mixing moves the colour and leaves the opacity alone.
Colour Lighter(const Colour& c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Colour Darker(const Colour& c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Colour WithAlpha(const Colour& c, double a) { return {c.r, c.g, c.b, a}; }

void SetColour(cairo_t* cr, const Colour& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// ---------------------------------------------------------------- shapes

void FillPath(cairo_t* cr, const PathFn& path, const Colour& c) {
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
}

void StrokePath(cairo_t* cr, const PathFn& path, const Colour& c, double width) {
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void DrawShadedBox(cairo_t* cr, const PathFn& path, const ShadeStyle& s, double top,
                   double bottom) {
    // The clip confines the gradient, which is painted everywhere, to the shape. It has to be
    // undone before the outline, because a stroke straddles the path and its outer half would be
    // cut away. The fill uses up the path, so StrokePath builds it again.
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, s.fill);
    cairo_fill(cr);
    double h = bottom - top;
    if (h > 0) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
        Colour hi = WithAlpha({1, 1, 1, 1}, s.highlight);
        Colour lo = WithAlpha({0, 0, 0, 1}, s.shadow);
        cairo_pattern_add_color_stop_rgba(g, 0.0, hi.r, hi.g, hi.b, hi.a);
        // Between 45% and 60% of the height both stops are fully transparent, so the plain fill
        // shows: on a box from y 0 to 100 that is the band from 45 to 60.
        cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 1.0, lo.r, lo.g, lo.b, lo.a);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_restore(cr);
    if (s.outlineWidth > 0) StrokePath(cr, path, s.outline, s.outlineWidth);
}

void DrawShaded(cairo_t* cr, const PathFn& path, const ShadeStyle& s) {
    cairo_new_path(cr);
    path(cr);
    double x0, y0, x1, y1;
    // The extents cover the filled area without the outline. An empty path measures zero height,
    // and DrawShadedBox then skips the gradient.
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_new_path(cr);
    DrawShadedBox(cr, path, s, y0, y1);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so opposite corners cannot overlap: a 40 by 10
    // box asked for radius 8 gets 5.
    r = std::fmin(r, std::fmin(w, h) * 0.5);
    // A fresh sub-path stops cairo from joining the previous point to the first arc; the straight
    // sides come from cairo linking each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<double>& xy) {
    // Fewer than two points draw nothing, and the loop bound ignores an unpaired last number.
    if (xy.size() < 4) return;
    cairo_move_to(cr, xy[0], xy[1]);
    for (size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and goes clockwise, as y grows downwards. With 5 points the 10 corners
        // lie 36 degrees apart, alternating between ro and ri.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? ro : ri;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void PaintVertical(cairo_t* cr, double y0, const Colour& c0, double y1, const Colour& c1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void PaintVertical3(cairo_t* cr, double y0, const Colour& c0, double ym, const Colour& cm,
                    double y1, const Colour& c1) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    // Position of the middle colour as a fraction of the span: y0 = 0, ym = 60 and y1 = 100 give
    // 0.6. y1 must differ from y0.
    double t = (ym - y0) / (y1 - y0);
    cairo_pattern_add_color_stop_rgba(g, 0, c0.r, c0.g, c0.b, c0.a);
    cairo_pattern_add_color_stop_rgba(g, t, cm.r, cm.g, cm.b, cm.a);
    cairo_pattern_add_color_stop_rgba(g, 1, c1.r, c1.g, c1.b, c1.a);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
}

void PaintGlow(cairo_t* cr, double x, double y, double r, const Colour& c) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(g, 0.4, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    Circle(cr, x, y, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// ----------------------------------------------------------------- fonts

namespace {

FT_Library ftLibrary = nullptr;
std::map<Font, cairo_font_face_t*> faces;
// Only the address of this key counts; cairo uses it to tell user data entries apart.
const cairo_user_data_key_t ftKey = {};

const char* FontPath(Font f) {
    switch (f) {
    case Font::SpartanBlack: return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";
    case Font::SpartanBold: return "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
    case Font::Leckerli: return "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf";
    }
    return "";
}

// Opens each font once and keeps the cairo face in the map, which holds the reference. Failure
// ends the program, so callers need no null check.
cairo_font_face_t* FaceFor(Font f) {
    auto it = faces.find(f);
    if (it != faces.end()) return it->second;
    if (!ftLibrary && FT_Init_FreeType(&ftLibrary) != 0) {
        std::fprintf(stderr, "artgen: FreeType failed to start\n");
        std::exit(1);
    }
    FT_Face face = nullptr;
    if (FT_New_Face(ftLibrary, FontPath(f), 0, &face) != 0) {
        std::fprintf(stderr, "artgen: cannot open font %s\n", FontPath(f));
        std::exit(1);
    }
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // Cairo may keep using the FreeType face after the map lets go, so it is freed only when cairo
    // drops the last reference.
    cairo_font_face_set_user_data(cf, &ftKey, face, [](void* p) {
        FT_Done_Face(static_cast<FT_Face>(p));
    });
    faces[f] = cf;
    return cf;
}

} // namespace

void SetFont(cairo_t* cr, Font f, double size) {
    cairo_set_font_face(cr, FaceFor(f));
    cairo_set_font_size(cr, size);
    // Hinting would make glyph shapes depend on the pixel grid; keep outlines exact.
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

void DrawTextCentred(cairo_t* cr, const std::string& text, double x, double y,
                     const Colour& fill, const Colour& outline, double outlineWidth) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearing is the distance from the text origin to the ink. For x = 100, a bearing of 2 and
    // a width of 40 the origin goes to 78, so the ink runs from 80 to 120.
    double tx = x - (e.x_bearing + e.width / 2);
    double ty = y - (e.y_bearing + e.height / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, tx, ty);
    cairo_text_path(cr, text.c_str());
    // The stroke comes first and the fill then covers its inner half, so with an opaque fill a
    // width of 4 shows 2 outside the letters.
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    SetColour(cr, fill);
    cairo_fill(cr);
}

void ShutdownFonts() {
    for (auto& kv : faces) cairo_font_face_destroy(kv.second);
    faces.clear();
    // Cairo's caches can still hold faces; emptying them runs the FT_Done_Face callbacks, which
    // need the library alive. No cairo object may be in use at this point.
    cairo_debug_reset_static_data();
    if (ftLibrary) FT_Done_FreeType(ftLibrary);
    ftLibrary = nullptr;
}

// --------------------------------------------------------------- output

cairo_surface_t* NewSurface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    return s;
}

bool MakeDirs(const std::string& dir) {
    if (dir.empty()) return true;
    std::string part;
    // Creates each prefix in turn: "a/b/c" tries "a", "a/b" and "a/b/c". A leading slash gives an
    // empty part, which is skipped.
    for (size_t i = 0; i <= dir.size(); ++i) {
        if (i == dir.size() || dir[i] == '/') {
            if (!part.empty()) {
                struct stat st;
                if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0755) != 0) return false;
            }
        }
        if (i < dir.size()) part += dir[i];
    }
    return true;
}

bool WritePng(cairo_surface_t* s, const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) {
        std::fprintf(stderr, "artgen: cannot create folder for %s\n", path.c_str());
        return false;
    }
    // Pending drawing must reach the pixels before they are read for the file.
    cairo_surface_flush(s);
    if (cairo_surface_write_to_png(s, path.c_str()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace art
