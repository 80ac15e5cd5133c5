#pragma once
// The game's and the front end's sounds as recipes. A one-shot recipe returns
// its samples; a loop recipe renders `total` samples whose sources repeat every
// `period` samples, and the finisher keeps one settled period.
#include <cstddef>
#include <string_view>

#include "Dsp.h"
#include "Finish.h"

namespace sfx {

// How a music loop is finished; a rate of 0 marks a recipe that is not music.
struct MusicFinish {
    int sampleRate = 0;
    double rmsDbfs = 0.0;
    double startWindow = 0.0;  // seconds before the first downbeat in which the file may start
};

struct Recipe {
    std::string_view name;
    bool loops;
    double seconds;   // loop length, or the one-shot's length
    double fadeOut;   // one-shots: tail fade in seconds
    Buffer (*render)(std::size_t period, std::size_t total);
    double peakDbfs = kPeakDbfs;  // one-shots whose level lives in the file sit lower
    MusicFinish music = {};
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

// Front end: MenuMusic.cpp, FrontEndSounds.cpp
constexpr double kMenuMusicSeconds = 48.0;  // 20 bars at 100 beats a minute
constexpr double kMenuMusicLeadIn = 0.006;  // the render's first downbeat comes this late
Buffer RenderMenuMusic(std::size_t period, std::size_t total);
Buffer RenderButtonPress(std::size_t, std::size_t);
Buffer RenderMenuClick(std::size_t, std::size_t);
Buffer RenderSampleSfx(std::size_t, std::size_t);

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
    {"menuMusic", true, kMenuMusicSeconds, 0.0, RenderMenuMusic, kPeakDbfs, {32000, -20.0, kMenuMusicLeadIn}},
    {"soundButtonPress", false, 0.09, 0.03, RenderButtonPress, -12.0},
    {"menuClick", false, 0.2, 0.05, RenderMenuClick, -8.0},
    {"sampleSFX", false, 0.34, 0.08, RenderSampleSfx, -7.8},
};

}  // namespace sfx
