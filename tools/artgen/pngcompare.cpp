// artgen_pngcompare NEW_DIR OLD_DIR
// Every PNG under NEW_DIR must decode to exactly the same pixels as the
// file with the same relative path under OLD_DIR, and every generated uv
// table (.h) must be byte for byte the committed one. Exit 0 only if all
// match and at least one PNG was compared.
#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ok stays false until a picture has been decoded, which tells a failed load from a real one.
struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    bool ok = false;
};

// Binary mode keeps line endings as stored, which the byte for byte comparison of the tables
// depends on.
bool ReadAll(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

Image Load(const fs::path& p) {
    Image img;
    int n = 0;
    // The final 4 asks for RGBA whatever the file stores, so an RGB picture equals an RGBA one
    // with the same colours and full alpha. The pixel loop in main relies on four bytes per pixel.
    unsigned char* data = stbi_load(p.string().c_str(), &img.w, &img.h, &n, 4);
    if (!data) return img;
    img.rgba.assign(data, data + static_cast<size_t>(img.w) * img.h * 4);
    stbi_image_free(data);
    img.ok = true;
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: artgen_pngcompare NEW_DIR OLD_DIR\n");
        return 2;
    }
    fs::path fresh = argv[1], committed = argv[2];
    if (!fs::is_directory(fresh)) {
        std::fprintf(stderr, "not a folder: %s\n", argv[1]);
        return 2;
    }
    int compared = 0, failed = 0;
    // Only the new folder is walked, so the output of a partial artgen run can be checked against
    // a full old folder.
    for (const auto& entry : fs::recursive_directory_iterator(fresh)) {
        if (!entry.is_regular_file()) continue;
        fs::path rel = fs::relative(entry.path(), fresh);
        if (entry.path().extension() == ".h") {
            std::string a, b;
            // A table that cannot be read on either side counts as differing. Tables add to failed
            // but not to compared.
            if (!ReadAll(entry.path(), a) || !ReadAll(committed / rel, b) || a != b) {
                std::fprintf(stderr, "%s: differs from the committed table\n", rel.string().c_str());
                ++failed;
            }
            continue;
        }
        if (entry.path().extension() != ".png") continue;
        ++compared;
        Image a = Load(entry.path()), b = Load(committed / rel);
        if (!a.ok || !b.ok) {
            std::fprintf(stderr, "%s: %s\n", rel.string().c_str(),
                         a.ok ? "missing or unreadable committed file" : "unreadable new file");
            ++failed;
            continue;
        }
        // Equal sizes must be settled first, because the loop below uses offsets from a to index
        // b.
        if (a.w != b.w || a.h != b.h) {
            std::fprintf(stderr, "%s: size %dx%d, committed %dx%d\n", rel.string().c_str(), a.w, a.h,
                         b.w, b.h);
            ++failed;
            continue;
        }
        size_t differing = 0;
        int worst = 0;
        // Counts pixels, not channels, while worst keeps the largest single channel gap. For
        // example, (10, 20, 30, 255) against (10, 23, 29, 255) adds one pixel and raises worst to
        // at least 3.
        for (size_t i = 0; i < a.rgba.size(); i += 4) {
            bool diff = false;
            for (int c = 0; c < 4; ++c) {
                int d = std::abs(static_cast<int>(a.rgba[i + c]) - static_cast<int>(b.rgba[i + c]));
                if (d) diff = true;
                if (d > worst) worst = d;
            }
            differing += diff;
        }
        if (differing) {
            std::fprintf(stderr, "%s: %zu pixels differ (largest channel difference %d)\n",
                         rel.string().c_str(), differing, worst);
            ++failed;
        }
    }
    // Without this, an empty folder would pass as a match. Tables alone do not satisfy it.
    if (compared == 0) {
        std::fprintf(stderr, "no PNG files under %s\n", argv[1]);
        return 1;
    }
    if (!failed) std::printf("all regenerated pictures match\n");
    return failed ? 1 : 0;
}
