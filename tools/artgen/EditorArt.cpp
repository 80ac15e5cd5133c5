// The level editor's pictures: a 16 x 16 tile atlas per location, cut from
// the game's tile drawing, and the on-screen buttons.
#include "EditorArt.h"

#include "LocationStyle.h"
#include "Tiles.h"
#include "UiKit.h"

#include <cmath>
#include <string>

namespace art {

using namespace ui;

namespace {

// Copies one cell of the loose tile sheet out on its own, so the scaling filter sees
// its edge pixels repeated rather than the neighbouring cell.
cairo_surface_t* GameCell(cairo_surface_t* atlas, int code, bool& empty) {
    const int px = static_cast<int>(kAtlasCellPx);
    int sx = (code % kAtlasCells) * px, sy = (code / kAtlasCells) * px;
    cairo_surface_t* cell = NewSurface(px, px);
    cairo_t* cr = cairo_create(cell);
    cairo_set_source_surface(cr, atlas, -sx, -sy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(cell);
    empty = true;
    const unsigned char* data = cairo_image_surface_get_data(cell);
    int stride = cairo_image_surface_get_stride(cell);
    for (int y = 0; y < px && empty; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < px; ++x)
            if (row[x] >> 24) {
                empty = false;
                break;
            }
    }
    return cell;
}

// The code in the cell's top left corner: small white digits on a dim tag,
// readable over any tile without hiding it.
void CodeTag(cairo_t* cr, int code, double x, double y) {
    std::string label = std::to_string(code);
    SetFont(cr, Font::SpartanBold, 11);
    cairo_text_extents_t e;
    cairo_text_extents(cr, label.c_str(), &e);
    double w = std::ceil(e.width) + 6, h = 13;
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x + 1, y + 1, w, h, 4); }, WithAlpha(kInk, 0.55));
    TextStyle t;
    t.font = Font::SpartanBold;
    t.size = 11;
    Text(cr, label, x + 1 + w / 2, y + 1 + h / 2, t);
}

// ------------------------------------------------------------- buttons

// A square key: a raised face with a lip, the editor's own colour.
void KeyFace(cairo_t* cr, const Colour& base) {
    const double ow = 6, lip = 10, r = 22;
    const double x = 8, y = 6, w = 112, h = 106;
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x, y + lip + 3, w, h, r); }, WithAlpha(Hex("#000000"), 0.22));
    auto side = [&](cairo_t* c) { RoundedRect(c, x, y + lip, w, h, r); };
    FillPath(cr, side, Darker(base, 0.42));
    StrokePath(cr, side, kInk, ow);
    auto face = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, r); };
    cairo_save(cr);
    cairo_new_path(cr);
    face(cr);
    cairo_clip(cr);
    PaintVertical3(cr, y, Lighter(base, 0.3), y + h / 2, base, y + h, Darker(base, 0.12));
    FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x + 10, y + 8, w - 20, h * 0.32, r * 0.6); },
             WithAlpha(kWhite, 0.22));
    cairo_restore(cr);
    StrokePath(cr, face, kInk, ow);
}

constexpr double kIconX = 64, kIconY = 59; // centre of the key's face

// White shape with the ink outline outside it.
void Ink(cairo_t* cr, const PathFn& path, const Colour& fill, double ow = 5) {
    cairo_new_path(cr);
    path(cr);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, ow * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
}

void PaletteIcon(cairo_t* cr) {
    // Four tiles of a palette.
    const char* colours[] = {"#f2b33d", "#4cc38a", "#e8583d", "#4a8cf0"};
    for (int i = 0; i < 4; ++i) {
        double x = kIconX - 31 + (i % 2) * 33, y = kIconY - 31 + (i / 2) * 33;
        Ink(cr, [&](cairo_t* c) { RoundedRect(c, x, y, 29, 29, 5); }, Hex(colours[i]), 3.5);
    }
}

void PencilIcon(cairo_t* cr, double cx, double cy, double len) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -M_PI / 4);
    double w = len * 0.26, body = len * 0.62;
    Ink(cr, [&](cairo_t* c) {
        Polygon(c, {-len / 2, 0, -len / 2 + len * 0.22, -w / 2, -len / 2 + len * 0.22, w / 2});
    }, Hex("#f3d9a4"), 3);
    Ink(cr, [&](cairo_t* c) { cairo_rectangle(c, -len / 2 + len * 0.22, -w / 2, body, w); },
        Hex("#ffd23a"), 3);
    Ink(cr, [&](cairo_t* c) { RoundedRect(c, len / 2 - len * 0.16, -w / 2, len * 0.16, w, 3); },
        Hex("#f27fa0"), 3);
    FillPath(cr, [&](cairo_t* c) { Circle(c, -len / 2 + 2, 0, 2.6); }, kInk);
    cairo_restore(cr);
}

void EyeIcon(cairo_t* cr, double cx, double cy, double w) {
    double h = w * 0.52;
    auto lid = [&](cairo_t* c) {
        cairo_move_to(c, cx - w / 2, cy);
        cairo_curve_to(c, cx - w / 4, cy - h * 0.66, cx + w / 4, cy - h * 0.66, cx + w / 2, cy);
        cairo_curve_to(c, cx + w / 4, cy + h * 0.66, cx - w / 4, cy + h * 0.66, cx - w / 2, cy);
        cairo_close_path(c);
    };
    Ink(cr, lid, kWhite, 3.5);
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy, h * 0.34); }, Hex("#3f7fe0"));
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx, cy, h * 0.17); }, kInk);
    FillPath(cr, [&](cairo_t* c) { Circle(c, cx - h * 0.1, cy - h * 0.12, h * 0.07); }, kWhite);
}

void DrawLookIcon(cairo_t* cr) {
    // Draw mode and look mode, split by a slash: the key swaps between them.
    PencilIcon(cr, kIconX - 18, kIconY - 16, 50);
    EyeIcon(cr, kIconX + 19, kIconY + 20, 46);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [c, wdt] : {std::pair{kInk, 10.0}, {kWhite, 4.0}}) {
        cairo_move_to(cr, kIconX + 22, kIconY - 30);
        cairo_line_to(cr, kIconX - 22, kIconY + 30);
        SetColour(cr, c);
        cairo_set_line_width(cr, wdt);
        cairo_stroke(cr);
    }
}

void DumpIcon(cairo_t* cr) {
    // A sheet of map text with an arrow going into it: the map is written out.
    const double x = kIconX - 24, y = kIconY - 34, w = 48, h = 62, fold = 14;
    Ink(cr, [&](cairo_t* c) {
        Polygon(c, {x, y, x + w - fold, y, x + w, y + fold, x + w, y + h, x, y + h});
    }, kWhite, 4);
    Ink(cr, [&](cairo_t* c) { Polygon(c, {x + w - fold, y, x + w - fold, y + fold, x + w, y + fold}); },
        Hex("#c9d1de"), 2.5);
    for (int i = 0; i < 4; ++i) {
        double ly = y + 20 + i * 10;
        FillPath(cr, [&](cairo_t* c) { RoundedRect(c, x + 8, ly, (i % 2 ? 22 : 32), 4, 2); },
                 WithAlpha(kInk, 0.45));
    }
    Ink(cr, [&](cairo_t* c) {
        double ax = kIconX + 18, ay = kIconY + 8;
        Polygon(c, {ax - 7, ay - 22, ax + 7, ay - 22, ax + 7, ay, ax + 16, ay, ax, ay + 18,
                    ax - 16, ay, ax - 7, ay});
    }, Hex("#4cc38a"), 3.5);
}

void ZoomIcon(cairo_t* cr, bool in) {
    const double cx = kIconX - 7, cy = kIconY - 7, r = 24;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (auto [c, wdt] : {std::pair{kInk, 20.0}, {Hex("#c9d1de"), 10.0}}) {
        cairo_move_to(cr, cx + r * 0.75, cy + r * 0.75);
        cairo_line_to(cr, cx + r * 1.55, cy + r * 1.55);
        SetColour(cr, c);
        cairo_set_line_width(cr, wdt);
        cairo_stroke(cr);
    }
    Ink(cr, [&](cairo_t* c) { Circle(c, cx, cy, r); }, Hex("#e6f4ff"), 5);
    auto bar = [&](double w, double h) {
        return [=](cairo_t* c) { RoundedRect(c, cx - w / 2, cy - h / 2, w, h, 2.5); };
    };
    FillPath(cr, bar(26, 7), kInk);
    if (in) FillPath(cr, bar(7, 26), kInk);
}

void PlayIcon(cairo_t* cr) {
    // A play triangle: run the map being edited.
    const double cx = kIconX + 4, cy = kIconY;
    Ink(cr, [&](cairo_t* c) { Polygon(c, {cx - 20, cy - 28, cx + 28, cy, cx - 20, cy + 28}); }, kWhite, 5);
}

enum class EditorButton { Blank, Palette, DrawLook, Dump, ZoomIn, ZoomOut, Play, ModeDraw, ModeLook };

cairo_surface_t* MakeEditorButton(EditorButton b) {
    // 128 x 128: a square key with its icon.
    cairo_surface_t* s = NewSurface(128, 128);
    cairo_t* cr = cairo_create(s);
    Colour base = b == EditorButton::Blank ? Hex("#6f7a94")
                : b == EditorButton::Dump  ? Hex("#2fa866")
                : b == EditorButton::ZoomIn || b == EditorButton::ZoomOut ? Hex("#3f6fd8")
                : b == EditorButton::Play  ? Hex("#e8763a")
                : b == EditorButton::ModeLook ? Hex("#2a9fb4")
                                                                           : Hex("#7b4fd6");
    KeyFace(cr, base);
    switch (b) {
    case EditorButton::Blank: break;
    case EditorButton::Palette: PaletteIcon(cr); break;
    case EditorButton::DrawLook: DrawLookIcon(cr); break;
    case EditorButton::Dump: DumpIcon(cr); break;
    case EditorButton::ZoomIn: ZoomIcon(cr, true); break;
    case EditorButton::ZoomOut: ZoomIcon(cr, false); break;
    case EditorButton::Play: PlayIcon(cr); break;
    case EditorButton::ModeDraw: PencilIcon(cr, kIconX, kIconY, 78); break;
    case EditorButton::ModeLook: EyeIcon(cr, kIconX, kIconY, 80); break;
    }
    cairo_destroy(cr);
    return s;
}

// The strip behind the editor's keys: a dark rounded bar, drawn at the
// shape it is shown at (six keys side by side) so its corners stay round.
cairo_surface_t* MakeToolbarBackdrop() {
    cairo_surface_t* s = NewSurface(1024, 200);
    cairo_t* cr = cairo_create(s);
    auto bar = [](cairo_t* c) { RoundedRect(c, 6, 6, 1012, 188, 34); };
    FillPath(cr, bar, WithAlpha(Hex("#141a2e"), 0.72));
    StrokePath(cr, bar, WithAlpha(Hex("#9fb3e0"), 0.55), 4);
    cairo_destroy(cr);
    return s;
}

// A map cell that can be painted but holds air: a faint square with
// rounded corners, so the paintable area reads as a grid.
cairo_surface_t* MakeBlankCell() {
    cairo_surface_t* s = NewSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    auto cell = [](cairo_t* c) { RoundedRect(c, 3, 3, 58, 58, 6); };
    FillPath(cr, cell, WithAlpha(kWhite, 0.10));
    StrokePath(cr, cell, WithAlpha(kWhite, 0.30), 2);
    cairo_destroy(cr);
    return s;
}

// The cell under the pointer, and the picked code in the palette: a bright
// frame with an ink rim so it shows over light and dark tiles alike.
cairo_surface_t* MakeCellCursor() {
    cairo_surface_t* s = NewSurface(64, 64);
    cairo_t* cr = cairo_create(s);
    auto frame = [](cairo_t* c) { RoundedRect(c, 5, 5, 54, 54, 7); };
    StrokePath(cr, frame, kInk, 9);
    StrokePath(cr, frame, Hex("#ffd23a"), 4.5);
    cairo_destroy(cr);
    return s;
}

} // namespace

cairo_surface_t* MakeEditorTileAtlas(int location) {
    cairo_surface_t* atlas = LooseTileSheet(location);
    cairo_surface_t* s = NewSurface(kEditorAtlasSize, kEditorAtlasSize);
    cairo_t* cr = cairo_create(s);
    const double scale = kEditorCellPx / kAtlasCellPx;
    for (int code = 1; code < kEditorCodes; ++code) {
        bool empty = false;
        cairo_surface_t* cell = GameCell(atlas, code, empty);
        if (!empty) {
            double x = (code % kEditorCells) * kEditorCellPx, y = (code / kEditorCells) * kEditorCellPx;
            cairo_save(cr);
            cairo_rectangle(cr, x, y, kEditorCellPx, kEditorCellPx);
            cairo_clip(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, scale, scale);
            cairo_set_source_surface(cr, cell, 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_rectangle(cr, x, y, kEditorCellPx, kEditorCellPx);
            cairo_clip(cr);
            CodeTag(cr, code, x, y);
            cairo_restore(cr);
        }
        cairo_surface_destroy(cell);
    }
    cairo_destroy(cr);
    return s;
}

void AddEditorOutputs(std::vector<Output>& out) {
    for (int n = 1; n <= 6; ++n)
        out.push_back({"location" + std::to_string(n) + "_tiles.png", "editor",
                       [n] { return MakeEditorTileAtlas(n); }});
    auto button = [&](const std::string& name, EditorButton b) {
        out.push_back({"Editor/" + name + ".png", "editor", [b] { return MakeEditorButton(b); }});
    };
    button("button_background", EditorButton::Blank);
    button("button_palette", EditorButton::Palette);
    button("button_draw_look", EditorButton::DrawLook);
    button("button_dump", EditorButton::Dump);
    button("button_zoom_in", EditorButton::ZoomIn);
    button("button_zoom_out", EditorButton::ZoomOut);
    button("button_play", EditorButton::Play);
    button("button_mode_draw", EditorButton::ModeDraw);
    button("button_mode_look", EditorButton::ModeLook);
    out.push_back({"Editor/toolbar_backdrop.png", "editor", [] { return MakeToolbarBackdrop(); }});
    out.push_back({"Editor/cell_blank.png", "editor", [] { return MakeBlankCell(); }});
    out.push_back({"Editor/cell_cursor.png", "editor", [] { return MakeCellCursor(); }});
}

} // namespace art
