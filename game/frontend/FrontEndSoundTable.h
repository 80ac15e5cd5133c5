#pragma once
// The front-end scenes' audio sources as authored: the menu, the cut scene and
// the credits. Their scripts set a source's volume to the player's volume
// setting before playing it, which would throw an authored volume away, so
// these clips carry their level in the file and are authored at 1: the tick
// sits under the music, the confirm click just above the tick, and the slider
// preview is as loud as a typical game effect, so it shows what the setting
// will do in a run. The award sound is the game scene's clip and keeps its
// game-scene volume, the level it is balanced for.
#include <array>
#include <string_view>

struct FrontEndSoundTable {
    struct Entry {
        std::string_view fieldName;
        std::string_view resourcePath;
        float volume;
        bool loops;
    };

    static constexpr std::array<Entry, 6> entries = {{
        {"menuMusic", "Sounds/menuMusic", 1.0f, true},
        {"soundMenuMusic", "Sounds/menuMusic", 1.0f, true},  // the credits scene's name for it
        {"soundButtonPress", "Sounds/soundButtonPress", 1.0f, false},
        {"menuClick", "Sounds/menuClick", 1.0f, false},
        {"sampleSFX", "Sounds/sampleSFX", 1.0f, false},
        {"soundAchievement", "Sounds/soundAchievement", 0.53f, false},
    }};
};
