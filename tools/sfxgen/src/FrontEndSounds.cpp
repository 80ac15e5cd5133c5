// The front end's short sounds: two button clicks and the volume preview.
// They play over the menu music many times a visit, so they are short, round
// at the onset and free of hiss.
#include "Sounds.h"

namespace sfx {

// Menu buttons: a small plastic tick, a bright point over a softer knock.
Buffer RenderButtonPress(std::size_t, std::size_t total)
{
    Rng rng(0xB7);
    Buffer out(total, 0.0);
    AddPartial(out, 0, 1450.0, 1.0, 0.007, 0.0006);
    AddPartial(out, 0, 2890.0, 0.2, 0.003, 0.0004);
    AddPartial(out, 0, 520.0, 0.55, 0.012, 0.0008);
    AddNoiseBurst(out, rng, 0, 5000.0, 1.0, 0.35, 0.0015, 0.0003);
    return out;
}

// Cut-scene buttons: a tick and, a moment later, a fuller knock with a short
// ring, so the press reads as "done" rather than "touched".
Buffer RenderMenuClick(std::size_t, std::size_t total)
{
    Rng rng(0xC11C);
    Buffer out(total, 0.0);
    AddPartial(out, 0, 1750.0, 0.55, 0.006, 0.0005);
    AddNoiseBurst(out, rng, 0, 4200.0, 1.0, 0.3, 0.0012, 0.0003);
    const std::size_t knock = SamplesFor(0.032);
    AddGlide(out, knock, 640.0, 430.0, 0.012, 1.0, 0.0008, 0.03);
    AddPartial(out, knock, 1290.0, 0.3, 0.045, 0.001);
    AddPartial(out, knock, 2580.0, 0.08, 0.02, 0.001);
    AddNoiseBurst(out, rng, knock, 2600.0, 0.9, 0.35, 0.002, 0.0004);
    return out;
}

// Volume preview: one warm mallet note in the middle of the range, where a
// phone speaker is most even, so its loudness says what the setting does.
// It repeats while the knob is dragged, so it has no attack to tire of.
Buffer RenderSampleSfx(std::size_t, std::size_t total)
{
    Rng rng(0x5A5);
    Buffer out(total, 0.0);
    const double hz = 880.0;
    // A tuned bar's modes: the fundamental, then about 3.9 and 9.2 times it.
    AddPartial(out, 0, hz, 1.0, 0.14, 0.0015);
    AddPartial(out, 0, 2.0 * hz, 0.08, 0.08, 0.0015);
    AddPartial(out, 0, 3.93 * hz, 0.22, 0.03, 0.001);
    AddPartial(out, 0, 9.2 * hz, 0.05, 0.008, 0.0008);
    AddPartial(out, 0, 0.5 * hz, 0.12, 0.07, 0.003);  // the resonator under the bar
    AddNoiseBurst(out, rng, 0, 2200.0, 1.2, 0.15, 0.0025, 0.0005);
    return out;
}

}  // namespace sfx
