#pragma once
// The fourteen game sounds as recipes. A one-shot recipe returns its samples;
// a loop recipe renders `total` samples whose sources repeat every `period`
// samples, and the finisher keeps one settled period.
#include <cstddef>
#include <string_view>

#include "Dsp.h"

namespace sfx {

struct Recipe {
    std::string_view name;
    bool loops;
    double seconds;   // loop length, or the one-shot's length
    double fadeOut;   // one-shots: tail fade in seconds
    Buffer (*render)(std::size_t period, std::size_t total);
};

// Loops: LoopSounds.cpp
Buffer RenderRolling(std::size_t period, std::size_t total);
Buffer RenderAir(std::size_t period, std::size_t total);
Buffer RenderRailGrind(std::size_t period, std::size_t total);
Buffer RenderLedgeGrind(std::size_t period, std::size_t total);

// Impacts: ImpactSounds.cpp
Buffer RenderOllieHit(std::size_t, std::size_t);
Buffer RenderRailHit(std::size_t, std::size_t);
Buffer RenderLand(std::size_t, std::size_t);
Buffer RenderSlam(std::size_t, std::size_t);

// Tones: ToneSounds.cpp
Buffer RenderToken(std::size_t, std::size_t);
Buffer RenderExtraLife(std::size_t, std::size_t);
Buffer RenderAchievement(std::size_t, std::size_t);
Buffer RenderBoost(std::size_t, std::size_t);
Buffer RenderCarHorn(std::size_t, std::size_t);
Buffer RenderCheckPoint(std::size_t, std::size_t);

inline constexpr Recipe kRecipes[] = {
    {"soundRolling", true, 2.4, 0.0, RenderRolling},
    {"soundAir", true, 2.7, 0.0, RenderAir},
    {"soundRailGrind", true, 2.0, 0.0, RenderRailGrind},
    {"soundLedgeGrind", true, 2.2, 0.0, RenderLedgeGrind},
    {"soundOllieHit", false, 0.22, 0.05, RenderOllieHit},
    {"soundRailHit", false, 1.1, 0.25, RenderRailHit},
    {"soundLand", false, 0.4, 0.1, RenderLand},
    {"soundSlam", false, 1.35, 0.25, RenderSlam},
    {"soundToken", false, 0.6, 0.15, RenderToken},
    {"soundExtraLife", false, 1.1, 0.25, RenderExtraLife},
    {"soundAchievement", false, 1.7, 0.3, RenderAchievement},
    {"soundBoost", false, 0.85, 0.2, RenderBoost},
    {"soundCarHorn", false, 0.75, 0.04, RenderCarHorn},
    {"soundCheckPoint", false, 1.3, 0.3, RenderCheckPoint},
};

}  // namespace sfx
