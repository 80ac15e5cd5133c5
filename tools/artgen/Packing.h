// Packs pieces of pictures drawn in a loose layout into one tight atlas and
// writes the table the game reads their places from, so no uv rectangle is
// typed by hand.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

namespace art {

struct Piece {
    std::string name;        // the table's name, a C++ identifier
    int index = -1;          // >= 0: element of the array `name` (consecutive pieces)
    cairo_surface_t* source; // not owned
    int x, y, w, h;          // the piece's frame in the source, pixels from the top left
    bool trim;               // keep only the part of the frame that shows anything
};

struct PackedAtlas {
    cairo_surface_t* atlas = nullptr;
    std::string table; // a C++ header
};

struct PackOptions {
    // Each kept part starts on this texel grid, in its frame and in the atlas,
    // so a renderer that looks at the picture in aligned blocks sees the same
    // blocks as in the loose layout.
    int align = 1;
    // A trimmed piece that shows nothing is written with no size (w == 0)
    // instead of failing the pack.
    bool allowEmpty = false;
    // When above zero, no layout taller than this (the width is always at
    // most 2048): a picture a phone must load whole stays within the
    // texture size every device takes.
    int maxHeight = 0;
};

// `tableNamespace` names the header's namespace, `origin` says in its
// comment what wrote it. Fails (atlas null) when a trimmed piece is empty.
PackedAtlas Pack(const std::vector<Piece>& pieces, const std::string& tableNamespace, const std::string& origin);

// Several pictures drawn in the same loose layout (the six locations' tile
// sheets, say) packed into one shared layout, so one table serves them all:
// each piece keeps what shows in any of them. The pieces' `source` is
// ignored. Fails (no atlases) as Pack does.
struct PackedSet {
    std::vector<cairo_surface_t*> atlases; // one per source, same order
    std::string table;
};
PackedSet PackAlike(const std::vector<Piece>& layout, const std::vector<cairo_surface_t*>& sources,
                    const PackOptions& options, const std::string& tableNamespace, const std::string& origin);

// Writes the header, creating parent folders; false on failure.
bool WriteTable(const std::string& text, const std::string& path);

} // namespace art
