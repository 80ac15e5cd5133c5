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

// `tableNamespace` names the header's namespace, `origin` says in its
// comment what wrote it. Fails (atlas null) when a trimmed piece is empty.
PackedAtlas Pack(const std::vector<Piece>& pieces, const std::string& tableNamespace, const std::string& origin);

// Writes the header, creating parent folders; false on failure.
bool WriteTable(const std::string& text, const std::string& path);

} // namespace art
