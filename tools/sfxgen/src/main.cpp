// sfxgen OUTDIR [name...]
// Synthesises the game's and the front end's sounds into OUTDIR/Sounds/<name>.wav
// (16-bit PCM mono; 44100 Hz, the music 32000 Hz). With names, renders only those.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Finish.h"
#include "Sounds.h"
#include "Wav.h"
#include "frontend/FrontEndSoundTable.h"
#include "run/GameSoundTable.h"

namespace {

// Returns a pointer into kRecipes itself, or null when no recipe has that path. The loop must stay
// by reference, since TablesMatchRecipes compares these addresses to find unused recipes.
const sfx::Recipe* RecipeFor(std::string_view resourcePath)
{
    for (const auto& r : sfx::kRecipes)
        if (resourcePath == "Sounds/" + std::string(r.name)) return &r;
    return nullptr;
}

// The tables the game reads and the recipes here must name the same clips, or
// the game would load a file we never write, and we would ship one it never plays.
template <typename Table>
bool TableMatchesRecipes(const char* table, std::vector<const sfx::Recipe*>& used)
{
    // A mismatch is reported and the loop goes on, so one run lists every fault in the table.
    bool ok = true;
    for (const auto& entry : Table::entries) {
        const std::string field(entry.fieldName), path(entry.resourcePath);
        const sfx::Recipe* found = RecipeFor(entry.resourcePath);
        if (!found) {
            std::fprintf(stderr, "sfxgen: %s: no recipe for %s (%s)\n", table, field.c_str(), path.c_str());
            ok = false;
        } else if (found->loops != entry.loops) {
            std::fprintf(stderr, "sfxgen: %s: %s loops in one place and not the other\n", table, field.c_str());
            ok = false;
        } else {
            // Only entries that agree on looping are recorded, so a recipe whose sole entry
            // disagrees is also reported as played by no table.
            used.push_back(found);
        }
    }
    return ok;
}

bool TablesMatchRecipes()
{
    std::vector<const sfx::Recipe*> used;
    bool ok = TableMatchesRecipes<GameSoundTable>("GameSoundTable", used);
    // The call stands left of && so that the second table is checked, and its recipes recorded,
    // even after the first has failed.
    ok = TableMatchesRecipes<FrontEndSoundTable>("FrontEndSoundTable", used) && ok;
    for (const auto& r : sfx::kRecipes) {
        bool found = false;
        for (const sfx::Recipe* u : used) found = found || u == &r;
        if (!found) {
            std::fprintf(stderr, "sfxgen: no table plays %s\n", std::string(r.name).c_str());
            ok = false;
        }
    }
    return ok;
}

// Chooses the finishing path; a recipe with a music sample rate takes the first branch whether or
// not it is marked as looping. Music is rendered for three periods and other loops for four, so a
// 2-second loop yields 8 seconds of raw signal for FinishLoop to work on. One-shots have no period
// and pass 0.
sfx::Finished Render(const sfx::Recipe& r)
{
    if (r.music.sampleRate != 0) {
        // The song's notes wrap around the loop already; one pass settles the bus effects.
        const std::size_t period = sfx::SamplesFor(r.seconds);
        return sfx::FinishMusic(r.render(period, period * 3), period, sfx::SamplesFor(r.music.startWindow),
                                r.music.sampleRate, r.music.rmsDbfs);
    }
    if (r.loops) {
        const std::size_t period = sfx::SamplesFor(r.seconds);
        return sfx::FinishLoop(r.render(period, period * 4), period);
    }
    return sfx::FinishOneShot(r.render(0, sfx::SamplesFor(r.seconds)), r.fadeOut, r.peakDbfs);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: sfxgen OUTDIR [name...]\n");
        return 2;
    }
    // Runs before the folder is created, so a mismatch between tables and recipes writes nothing.
    if (!TablesMatchRecipes()) return 1;
    const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Sounds";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    // With no names after OUTDIR this list is empty, which selects every recipe below.
    const std::vector<std::string> only(argv + 2, argv + argc);
    int failures = 0;
    for (const auto& r : sfx::kRecipes) {
        const std::string name(r.name);
        bool wanted = only.empty();
        for (const auto& o : only) wanted = wanted || o == name;
        if (!wanted) continue;

        const sfx::Finished f = Render(r);
        // A recipe that fails to finish or to be written is counted and skipped; the others are
        // still rendered, and the exit code becomes 1 at the end.
        if (!f.problem.empty()) {
            std::fprintf(stderr, "sfxgen: %s: %s\n", name.c_str(), f.problem.c_str());
            ++failures;
            continue;
        }
        const std::string path = (dir / (name + ".wav")).string();
        if (!sfx::WriteWav(path, f.samples, f.sampleRate)) {
            std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
            ++failures;
            continue;
        }
        if (r.loops)
            std::printf("%-18s %7zu samples  loop, period drift %.2e\n", name.c_str(), f.samples.size(),
                        f.periodicityError);
        else
            std::printf("%-18s %7zu samples\n", name.c_str(), f.samples.size());
    }
    return failures == 0 ? 0 : 1;
}
