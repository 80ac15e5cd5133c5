#pragma once
// The game scene's fourteen audio sources as authored: the clip each one plays,
// its volume before the player's volume setting, and whether it loops.
// Volumes are balanced by loudness: the surface loops sit under the one-shots,
// and the one-shots carry the moments the player should notice.
#include <array>
#include <string_view>

struct GameSoundTable {
    struct Entry {
        std::string_view fieldName;
        std::string_view resourcePath;
        float volume;
        bool loops;
    };

    static constexpr std::array<Entry, 14> entries = {{
        {"soundRolling", "Sounds/soundRolling", 0.34f, true},
        {"soundAir", "Sounds/soundAir", 0.12f, true},
        {"soundRailGrind", "Sounds/soundRailGrind", 0.15f, true},
        {"soundLedgeGrind", "Sounds/soundLedgeGrind", 0.3f, true},
        {"soundOllieHit", "Sounds/soundOllieHit", 0.9f, false},
        {"soundRailHit", "Sounds/soundRailHit", 0.5f, false},
        {"soundLand", "Sounds/soundLand", 0.86f, false},
        {"soundSlam", "Sounds/soundSlam", 0.72f, false},
        {"soundToken", "Sounds/soundToken", 0.4f, false},
        {"soundExtraLife", "Sounds/soundExtraLife", 0.42f, false},
        {"soundAchievement", "Sounds/soundAchievement", 0.53f, false},
        {"soundBoost", "Sounds/soundBoost", 0.4f, false},
        {"soundCarHorn", "Sounds/soundCarHorn", 0.22f, false},
        {"soundCheckPoint", "Sounds/soundCheckPoint", 0.36f, false},
    }};
};
