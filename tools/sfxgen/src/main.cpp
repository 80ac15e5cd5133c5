// sfxgen OUTDIR [name...]
// Synthesises the game sounds into OUTDIR/Sounds/<name>.wav (16-bit PCM mono,
// 44100 Hz). With names, renders only those.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Finish.h"
#include "Sounds.h"
#include "Wav.h"
#include "run/GameSoundTable.h"

namespace {

// The table the game reads and the recipes here must name the same clips, or
// the game would load a file we never write.
bool TableMatchesRecipes()
{
    bool ok = true;
    for (const auto& entry : GameSoundTable::entries) {
        const sfx::Recipe* found = nullptr;
        for (const auto& r : sfx::kRecipes)
            if (r.name == entry.fieldName) found = &r;
        const std::string name(entry.fieldName);
        if (!found) {
            std::fprintf(stderr, "sfxgen: no recipe for %s\n", name.c_str());
            ok = false;
        } else if (found->loops != entry.loops) {
            std::fprintf(stderr, "sfxgen: %s loops in one place and not the other\n", name.c_str());
            ok = false;
        } else if (entry.resourcePath != "Sounds/" + name) {
            std::fprintf(stderr, "sfxgen: %s has resource path %s\n", name.c_str(),
                         std::string(entry.resourcePath).c_str());
            ok = false;
        }
    }
    if (std::size(sfx::kRecipes) != GameSoundTable::entries.size()) {
        std::fprintf(stderr, "sfxgen: %zu recipes for %zu table entries\n", std::size(sfx::kRecipes),
                     GameSoundTable::entries.size());
        ok = false;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfxgen OUTDIR [name...]\n");
        return 2;
    }
    if (!TableMatchesRecipes()) return 1;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const auto& r : sfx::kRecipes) {
        const std::string name(r.name);
        bool wanted = only.empty();
        for (const auto& o : only) wanted = wanted || o == name;
        if (!wanted) continue;

        sfx::Finished f;
        if (r.loops) {
            const std::size_t period = sfx::SamplesFor(r.seconds);
            const std::size_t periods = 4;
            f = sfx::FinishLoop(r.render(period, period * periods), period);
        } else {
            f = sfx::FinishOneShot(r.render(0, sfx::SamplesFor(r.seconds)), r.fadeOut);
        }
        const std::string path = (dir / (name + ".wav")).string();
        if (!sfx::WriteWav(path, f.samples, static_cast<int>(sfx::kSampleRate))) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        if (r.loops)
            std::printf("%-18s %6zu samples  loop, period drift %.2e\n", name.c_str(), f.samples.size(),
                        f.periodicityError);
        else
            std::printf("%-18s %6zu samples\n", name.c_str(), f.samples.size());
    }
    return failures == 0 ? 0 : 1;
}
