#pragma once
// The menu music's instruments and effects. Each voice renders one note from
// its onset, tail included, so the arrangement can place it anywhere on the
// loop; the effects run over the whole mix and settle as any filter does.
#include <cstddef>
#include <vector>

#include "Dsp.h"

namespace sfx::music {

// Drums. `vel` is 0..1.
Buffer Kick(double vel);
Buffer Snare(Rng& rng, double vel);
Buffer Hat(Rng& rng, double vel, double tau);  // closed ~0.03 s, open ~0.15 s
Buffer Crash(Rng& rng, double vel);

// A fingered electric bass: a saw and a sine through a filter that closes
// after the pluck. Its overtones carry it on speakers that have no low end.
Buffer Bass(double midi, double seconds, double vel);

// A plucked string (Karplus-Strong): `ring` is how long it would ring open,
// in seconds; palm-muted strums ring short. `seconds` is when the fingers damp it.
Buffer String(Rng& rng, double midi, double seconds, double vel, double ring, double brightness);

// A mellow electric piano: a sine carrier with a decaying modulator at the
// same frequency, and a faint bell of the tine at the strike.
Buffer ElectricPiano(double midi, double seconds, double vel);

// A slow, dark pad chord of detuned saws.
Buffer Pad(const std::vector<double>& midis, double seconds, double vel);

struct LeadNote {
    double start;   // seconds from the phrase's first note
    double length;  // seconds
    double midi;
    double vel;
};
// A soft square-and-triangle lead played as one line: legato notes glide,
// longer notes get a late vibrato.
Buffer Lead(const std::vector<LeadNote>& notes);

// A room reverb after Schroeder and Moorer: parallel damped combs into
// series allpasses. Mono in, mono out, wet only.
class Reverb {
public:
    Reverb(double size, double damping);
    double Process(double x);

private:
    struct Comb {
        Buffer line;
        std::size_t at = 0;
        double store = 0.0;
    };
    struct Allpass {
        Buffer line;
        std::size_t at = 0;
    };
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
    double feedback, damp;
};

// A feedback echo whose repeats get darker.
class Echo {
public:
    Echo(std::size_t delaySamples, double feedback, double toneHz);
    double Process(double x);

private:
    Buffer line;
    std::size_t at = 0;
    double feedback;
    OnePole tone;
};

// A short delay line read at a moving, fractional position: the slow pitch
// wobble of a worn tape. `Process` takes the delay in samples for this sample.
class Wobble {
public:
    explicit Wobble(std::size_t maxDelay) : line(maxDelay + 4, 0.0) {}
    double Process(double x, double delay);

private:
    Buffer line;
    std::size_t at = 0;
};

// Feed-forward RMS compressor with a soft knee of zero width: above
// `thresholdDb` the level rises by 1/ratio.
class Compressor {
public:
    Compressor(double thresholdDb, double ratio, double attack, double release);
    double Process(double x);

private:
    double threshold, slope, attackCoef, releaseCoef;
    double power = 0.0;
};

// Adds `note` into the loop `out` starting at `at`, wrapping past the end.
void AddWrapped(Buffer& out, std::size_t at, const Buffer& note, double gain = 1.0);

}  // namespace sfx::music
