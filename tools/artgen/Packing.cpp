#include "Packing.h"

#include "ArtCommon.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>

namespace art {

namespace {

// Texels copied around each piece from its source: bilinear filtering at the
// piece's edge reads one texel beyond it, and these are what the loose layout
// had there (a neighbour, or the picture's edge repeated as the clamp does),
// so the packed piece samples exactly as before.
constexpr int kMargin = 2;

struct Box {
    int x, y, w, h;
};

uint32_t Texel(cairo_surface_t* s, int x, int y) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    x = std::clamp(x, 0, w - 1);
    y = std::clamp(y, 0, h - 1);
    const unsigned char* row = cairo_image_surface_get_data(s) + static_cast<size_t>(y) * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x];
}

// The part of the frame to keep: with trimming, the texels that show
// anything and one more all round (a pixel drawn just outside them still
// picks up their edge through the filter), within the frame.
bool Kept(const Piece& p, cairo_surface_t* source, Box& out) {
    if (!p.trim) {
        out = {p.x, p.y, p.w, p.h};
        return true;
    }
    int x0 = p.x + p.w, y0 = p.y + p.h, x1 = p.x - 1, y1 = p.y - 1;
    for (int y = p.y; y < p.y + p.h; ++y)
        for (int x = p.x; x < p.x + p.w; ++x)
            if (Texel(source, x, y) >> 24) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    if (x1 < x0) return false;
    x0 = std::max(p.x, x0 - 1), y0 = std::max(p.y, y0 - 1);
    x1 = std::min(p.x + p.w - 1, x1 + 1), y1 = std::min(p.y + p.h - 1, y1 + 1);
    out = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

// The union of two boxes (an empty box has w == 0).
Box Union(const Box& a, const Box& b) {
    if (a.w == 0) return b;
    if (b.w == 0) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

int RoundUp(int v, int step) { return (v + step - 1) / step * step; }

// Shelves, tallest first, at a given width: each piece's kept part starts on
// the `align` grid with kMargin texels free around it. The height it takes,
// -1 when a piece does not fit the width.
int Shelve(const std::vector<Box>& kept, const std::vector<size_t>& order, int width, int align,
           std::vector<Box>* places) {
    int cursor = 0, top = 0, bottom = 0;
    for (size_t i : order) {
        const int w = kept[i].w, h = kept[i].h;
        int x = RoundUp(cursor + kMargin, align);
        if (x + w + kMargin > width) {
            if (cursor == 0) return -1;
            top = bottom;
            cursor = 0;
            x = RoundUp(kMargin, align);
            if (x + w + kMargin > width) return -1;
        }
        const int y = RoundUp(top + kMargin, align);
        if (places) (*places)[i] = {x, y, w, h};
        cursor = x + w + kMargin;
        bottom = std::max(bottom, y + h + kMargin);
    }
    return bottom;
}

// Packs `pieces` once and copies them out of `atlasCount` pictures drawn in
// the same layout, `source(k, i)` being piece i's picture in the k-th.
template <class Source>
PackedSet PackCore(const std::vector<Piece>& pieces, int atlasCount, const Source& source, const PackOptions& options,
                   const std::string& tableNamespace, const std::string& origin) {
    PackedSet out;
    const int align = std::max(1, options.align);
    std::vector<Box> kept(pieces.size(), Box{0, 0, 0, 0});
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        for (int k = 0; k < atlasCount; ++k) {
            Box b{};
            if (Kept(p, source(k, i), b)) kept[i] = Union(kept[i], b);
        }
        if (kept[i].w == 0) {
            if (options.allowEmpty) continue;
            std::fprintf(stderr, "artgen: piece %s of %s shows nothing\n", p.name.c_str(), origin.c_str());
            return out;
        }
        // Out to the grid, measured from the frame's corner, within the frame.
        Box& b = kept[i];
        const int x0 = p.x + (b.x - p.x) / align * align, y0 = p.y + (b.y - p.y) / align * align;
        const int x1 = std::min(p.x + p.w, p.x + RoundUp(b.x + b.w - p.x, align));
        const int y1 = std::min(p.y + p.h, p.y + RoundUp(b.y + b.h - p.y, align));
        b = {x0, y0, x1 - x0, y1 - y0};
    }
    std::vector<size_t> order;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (kept[i].w > 0) order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return kept[a].h > kept[b].h; });

    // The width (a multiple of 32) that leaves the smallest picture; the
    // height is rounded up to a multiple of 4 (and of the grid).
    const int heightStep = std::lcm(4, align);
    int bestW = 0, bestH = 0;
    for (int width = 32; width <= 2048; width += 32) {
        int h = Shelve(kept, order, width, align, nullptr);
        if (h < 0) continue;
        h = RoundUp(std::max(h, 1), heightStep);
        if (options.maxHeight > 0 && h > options.maxHeight) continue;
        if (bestW == 0 || static_cast<long>(width) * h < static_cast<long>(bestW) * bestH) bestW = width, bestH = h;
    }
    if (bestW == 0) {
        std::fprintf(stderr, "artgen: the pieces of %s do not fit a 2048-texel atlas%s\n", origin.c_str(),
                     options.maxHeight > 0 ? " of the height allowed" : "");
        return out;
    }
    std::vector<Box> places(pieces.size(), Box{0, 0, 0, 0});
    Shelve(kept, order, bestW, align, &places);

    for (int k = 0; k < atlasCount; ++k) {
        cairo_surface_t* atlas = NewSurface(bestW, bestH);
        cairo_surface_flush(atlas);
        unsigned char* data = cairo_image_surface_get_data(atlas);
        const int stride = cairo_image_surface_get_stride(atlas);
        for (size_t i : order)
            for (int y = -kMargin; y < places[i].h + kMargin; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(places[i].y + y) * stride);
                for (int x = -kMargin; x < places[i].w + kMargin; ++x)
                    row[places[i].x + x] = Texel(source(k, i), kept[i].x + x, kept[i].y + y);
            }
        cairo_surface_mark_dirty(atlas);
        out.atlases.push_back(atlas);
    }

    std::string& t = out.table;
    char line[256];
    t += "// Generated by tools/artgen (" + origin + "); do not edit, rerun artgen.\n";
    t += "// Where each picture lies in the packed atlas and which part of its own\n"
         "// frame it is (a trimmed picture keeps only the part that shows anything).\n";
    if (options.allowEmpty) t += "// A picture that shows nothing has no size (w == 0).\n";
    if (atlasCount > 1) t += "// One layout for every atlas packed with it.\n";
    t += "#pragma once\n\n#include \"engine/render/AtlasRect.h\"\n\n";
    t += "namespace atlas::" + tableNamespace + " {\n\n";
    t += "using engine::AtlasRect;\n";
    std::snprintf(line, sizeof line, "constexpr int kWidth = %d, kHeight = %d;\n", bestW, bestH);
    t += line;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        if (kept[i].w == 0)
            std::snprintf(line, sizeof line, "{0, 0, 0, 0, 0, 0, %d, %d, kWidth, kHeight}", p.w, p.h);
        else
            std::snprintf(line, sizeof line, "{%d, %d, %d, %d, %d, %d, %d, %d, kWidth, kHeight}", places[i].x,
                          places[i].y, kept[i].w, kept[i].h, kept[i].x - p.x, kept[i].y - p.y, p.w, p.h);
        if (p.index < 0) {
            t += "constexpr AtlasRect " + p.name + line + ";\n";
            continue;
        }
        const bool first = i == 0 || pieces[i - 1].name != p.name;
        const bool last = i + 1 == pieces.size() || pieces[i + 1].name != p.name;
        if (first) {
            size_t n = 0;
            while (i + n < pieces.size() && pieces[i + n].name == p.name) ++n;
            t += "constexpr AtlasRect " + p.name + "[" + std::to_string(n) + "] = {\n";
        }
        t += std::string("    ") + line + (last ? "};\n" : ",\n");
    }
    t += "\n}  // namespace atlas::" + tableNamespace + "\n";
    return out;
}

} // namespace

PackedAtlas Pack(const std::vector<Piece>& pieces, const std::string& tableNamespace, const std::string& origin) {
    PackedSet set = PackCore(
        pieces, 1, [&](int, size_t i) { return pieces[i].source; }, PackOptions{}, tableNamespace, origin);
    PackedAtlas out;
    if (set.atlases.empty()) return out;
    out.atlas = set.atlases[0];
    out.table = std::move(set.table);
    return out;
}

PackedSet PackAlike(const std::vector<Piece>& layout, const std::vector<cairo_surface_t*>& sources,
                    const PackOptions& options, const std::string& tableNamespace, const std::string& origin) {
    return PackCore(
        layout, static_cast<int>(sources.size()), [&](int k, size_t) { return sources[static_cast<size_t>(k)]; },
        options, tableNamespace, origin);
}

bool WriteTable(const std::string& text, const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && !MakeDirs(path.substr(0, slash))) return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace art
