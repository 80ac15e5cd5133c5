// Board, truck and body impacts: modal ringing struck by short noise bursts.
#include "Sounds.h"

namespace sfx {

namespace {

// A maple deck knocked: a few wooden modes that die fast, and the crack itself.
void AddWoodKnock(Buffer& out, Rng& rng, std::size_t at, double amp, double pitch)
{
    const double hz[] = {190.0, 520.0, 1130.0, 2300.0};
    const double gain[] = {0.6, 0.5, 0.35, 0.2};
    const double tau[] = {0.045, 0.025, 0.012, 0.006};
    for (int i = 0; i < 4; ++i) AddPartial(out, at, hz[i] * pitch, amp * gain[i], tau[i]);
    AddNoiseBurst(out, rng, at, 3000.0 * pitch, 0.8, 1.4 * amp, 0.0013);
}

// Struck steel: inharmonic partials, each doubled slightly sharp so it beats
// and shimmers the way a real rail does.
struct MetalModes {
    const double* hz;
    const double* gain;
    const double* tau;
    int count;
};

void AddMetalRing(Buffer& out, std::size_t at, double amp, const MetalModes& m, double pitch)
{
    for (int i = 0; i < m.count; ++i) {
        AddPartial(out, at, m.hz[i] * pitch, amp * m.gain[i], m.tau[i]);
        AddPartial(out, at, m.hz[i] * pitch * 1.0041, 0.5 * amp * m.gain[i], m.tau[i] * 0.8);
    }
}

}  // namespace

// The tail snapping on concrete: a sharp crack, the deck ringing, a low pop,
// then the front shoe scuffing up the grip tape.
Buffer RenderOllieHit(std::size_t, std::size_t total)
{
    Rng rng(0x0111E);
    Buffer out(total, 0.0);
    AddNoiseBurst(out, rng, 0, 2600.0, 0.7, 6.0, 0.003);
    AddNoiseBurst(out, rng, 0, 5200.0, 1.0, 3.0, 0.0015);
    AddNoiseBurst(out, rng, 0, 1200.0, 1.0, 3.0, 0.004);
    AddPartial(out, 0, 182.0, 0.25, 0.040, 0.0006);
    AddPartial(out, 0, 540.0, 0.50, 0.030, 0.0006);
    AddPartial(out, 0, 1150.0, 0.45, 0.018, 0.0004);
    AddPartial(out, 0, 2350.0, 0.30, 0.010, 0.0003);
    AddGlide(out, 0, 160.0, 90.0, 0.02, 0.18, 0.001, 0.03);
    // The trucks rattle as the board lifts.
    AddPartial(out, SamplesFor(0.016), 3150.0, 0.06, 0.020);
    AddPartial(out, SamplesFor(0.019), 4420.0, 0.04, 0.015);
    // The front shoe dragging up the grip tape.
    Biquad gripBp = Biquad::Bandpass(3200.0, 0.8);
    for (std::size_t n = 0; n < total; ++n) {
        const double env = Gate(TimeOf(n), 0.012, 0.05, 0.02, 0.06);
        out[n] += 0.35 * env * gripBp.Process(rng.Bipolar());
    }
    TamePeaks(out, 2.5);
    return out;
}

// Trucks striking a steel rail: a bright clank, then the rear truck a beat later.
Buffer RenderRailHit(std::size_t, std::size_t total)
{
    Rng rng(0x4A11);
    Buffer out(total, 0.0);
    static const double hz[] = {412, 1087, 1703, 2261, 2950, 3886, 5121};
    static const double gain[] = {0.5, 0.7, 0.45, 0.5, 0.3, 0.25, 0.15};
    static const double tau[] = {0.45, 0.35, 0.28, 0.22, 0.16, 0.12, 0.08};
    const MetalModes rail{hz, gain, tau, 7};

    AddNoiseBurst(out, rng, 0, 3500.0, 0.8, 2.4, 0.0012);
    AddNoiseBurst(out, rng, 0, 1200.0, 1.0, 1.2, 0.003);
    AddMetalRing(out, 0, 0.5, rail, 1.0);
    AddGlide(out, 0, 160.0, 110.0, 0.03, 0.5, 0.001, 0.06);
    AddWoodKnock(out, rng, 0, 0.4, 0.9);

    const std::size_t rear = SamplesFor(0.042);
    AddNoiseBurst(out, rng, rear, 3300.0, 0.8, 1.1, 0.0012);
    AddMetalRing(out, rear, 0.22, rail, 1.013);
    AddWoodKnock(out, rng, rear, 0.2, 0.95);
    TamePeaks(out, 1.5);
    return out;
}

// Four wheels meeting concrete: a low thud as both trucks load, the deck
// slapping, a gritty scuff and a little truck rattle.
Buffer RenderLand(std::size_t, std::size_t total)
{
    Rng rng(0x1A4D);
    Buffer out(total, 0.0);
    AddGlide(out, 0, 150.0, 80.0, 0.03, 0.45, 0.002, 0.06);
    AddGlide(out, SamplesFor(0.014), 160.0, 85.0, 0.03, 0.25, 0.002, 0.045);
    AddPartial(out, 0, 165.0, 0.35, 0.050, 0.001);
    AddPartial(out, 0, 350.0, 0.50, 0.035, 0.001);
    AddPartial(out, 0, 780.0, 0.40, 0.020, 0.0008);
    AddPartial(out, 0, 1500.0, 0.20, 0.010, 0.0006);
    AddNoiseBurst(out, rng, 0, 700.0, 0.5, 3.0, 0.03, 0.001);
    AddNoiseBurst(out, rng, 0, 1000.0, 1.0, 2.0, 0.008, 0.0006);
    AddNoiseBurst(out, rng, SamplesFor(0.002), 2600.0, 1.0, 1.5, 0.015);
    AddPartial(out, SamplesFor(0.006), 2900.0, 0.06, 0.020);
    AddPartial(out, SamplesFor(0.030), 4100.0, 0.04, 0.018);
    TamePeaks(out, 1.8);
    return out;
}

// A body hitting the ground and sliding, while the board clatters away in
// bounces that come quicker and softer.
Buffer RenderSlam(std::size_t, std::size_t total)
{
    Rng rng(0x51A3);
    Buffer out(total, 0.0);
    AddGlide(out, 0, 110.0, 60.0, 0.05, 0.8, 0.004, 0.12);
    AddNoiseBurst(out, rng, 0, 300.0, 0.6, 3.0, 0.07, 0.003);
    AddNoiseBurst(out, rng, 0, 700.0, 0.8, 2.0, 0.05, 0.002);

    // Clothes sliding over concrete.
    Biquad slideBp = Biquad::Bandpass(1100.0, 0.7);
    Biquad slideLp = Biquad::Lowpass(2500.0, 0.7);
    for (std::size_t n = 0; n < total; ++n) {
        const double env = Gate(TimeOf(n), 0.02, 0.28, 0.06, 0.18);
        out[n] += 0.8 * slideLp.Process(slideBp.Process(rng.Bipolar())) * env;
    }

    static const double hz[] = {1900.0, 3300.0, 4600.0};
    static const double gain[] = {0.5, 0.35, 0.25};
    static const double tau[] = {0.07, 0.05, 0.04};
    const MetalModes trucks{hz, gain, tau, 3};
    const double times[] = {0.09, 0.27, 0.41, 0.52, 0.60, 0.66};
    const double amps[] = {0.9, 0.7, 0.5, 0.35, 0.25, 0.15};
    for (int i = 0; i < 6; ++i) {
        const std::size_t at = SamplesFor(times[i]);
        const double pitch = (i % 2 == 0 ? 1.0 : 1.12) * rng.Range(0.97, 1.03);  // nose, tail, nose...
        AddWoodKnock(out, rng, at, amps[i], pitch);
        AddMetalRing(out, at + SamplesFor(0.003), 0.22 * amps[i], trucks, pitch);
    }
    TamePeaks(out, 1.5);
    return out;
}

}  // namespace sfx
