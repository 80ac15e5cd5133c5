// Pitched signals: pickups, rewards, the boost spring, the car horn.
#include "Sounds.h"

namespace sfx {

namespace {

// A bright bell-like blip: a sine whose phase is modulated by its own third
// harmonic, the modulation dying quickly so only the strike is brassy.
void AddFmNote(Buffer& out, std::size_t at, double hz, double amp, double tau, double index, double indexTau)
{
    const std::size_t len = SamplesFor(tau * 9.0);
    for (std::size_t i = 0; i < len && at + i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double mod = (index * Exp(-t / indexTau) + 0.15) * SinCycles(3.0 * hz * t);
        out[at + i] += amp * AttackDecay(t, 0.001, tau) * SinCycles(hz * t + mod / kTwoPi);
    }
}

// A plucked synth note for the arpeggio: pulse and triangle, a filter that
// closes after the pluck, and vibrato on a held note.
void AddPluck(Buffer& out, std::size_t at, double hz, double amp, double tau, bool held)
{
    Oscillator pulse, tri(0.25);
    Svf filter;
    const std::size_t len = SamplesFor(tau * 8.0);
    for (std::size_t i = 0; i < len && at + i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double vib = held ? 1.0 + 0.009 * SmoothStep(t, 0.08, 0.25) * SinCycles(6.0 * t) : 1.0;
        pulse.Advance(hz * vib);
        tri.Advance(hz * vib);
        const double raw = 0.5 * pulse.PulseValue(0.3) + 0.7 * tri.TriangleValue();
        const double cutoff = hz * 1.5 + 5000.0 * Exp(-t / 0.09);
        const double v = filter.Process(raw, cutoff, 0.8).low;
        out[at + i] += amp * AttackDecay(t, 0.003, tau) * v;
    }
}

// A brass voice: three detuned saws with a small pitch scoop at the onset and
// a filter that opens with the breath, so the note "speaks".
void AddBrass(Buffer& out, std::size_t at, double midi, double seconds, double amp, double release)
{
    const double hz = MidiToHz(midi);
    Oscillator saws[3] = {Oscillator(0.0), Oscillator(0.33), Oscillator(0.71)};
    const double detune[3] = {Cents(-7.0), 1.0, Cents(7.0)};
    Svf filter;
    const std::size_t len = SamplesFor(seconds + release + 0.02);
    for (std::size_t i = 0; i < len && at + i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double scoop = Cents(-40.0 * Exp(-t / 0.025));
        const double vib = Cents(10.0 * SmoothStep(t, 0.22, 0.45) * SinCycles(5.5 * t));
        double v = 0.0;
        for (int k = 0; k < 3; ++k) {
            saws[k].Advance(hz * detune[k] * scoop * vib);
            v += saws[k].SawValue();
        }
        const double breath = SmoothStep(t, 0.0, 0.03) * (0.6 + 0.4 * Exp(-t / 0.08));
        const double cutoff = hz * (1.2 + 4.5 * breath);
        v = filter.Process(v / 3.0, cutoff, 0.9).low;
        out[at + i] += amp * Gate(t, 0.0, seconds, 0.015, release) * v;
    }
}

}  // namespace

// Token pickup: two quick bright notes a fifth apart with a glint of air.
Buffer RenderToken(std::size_t, std::size_t total)
{
    Rng rng(0x70CE);
    Buffer out(total, 0.0);
    AddFmNote(out, 0, 1318.5, 0.7, 0.07, 1.6, 0.02);
    const std::size_t second = SamplesFor(0.06);
    AddFmNote(out, second, 1975.5, 1.0, 0.16, 1.4, 0.025);
    AddPartial(out, second, 3951.0, 0.12, 0.05, 0.001);
    AddNoiseBurst(out, rng, 0, 8000.0, 0.9, 0.5, 0.015, 0.001);
    AddNoiseBurst(out, rng, second, 9000.0, 0.9, 0.5, 0.02, 0.001);
    return out;
}

// Extra life: a quick rising major arpeggio that lands on a held top note.
Buffer RenderExtraLife(std::size_t, std::size_t total)
{
    Buffer out(total, 0.0);
    const double notes[] = {72, 76, 79, 84, 88};
    for (int i = 0; i < 5; ++i) {
        const bool last = i == 4;
        const std::size_t at = SamplesFor(0.07 * i);
        const double hz = MidiToHz(notes[i]);
        AddPluck(out, at, hz, last ? 1.0 : 0.8, last ? 0.32 : 0.15, last);
        AddPartial(out, at, 2.0 * hz, last ? 0.12 : 0.08, 0.08, 0.002);
    }
    return out;
}

// Award fanfare: three brass pickups climbing into a held major chord, with a
// cymbal swell under the chord.
Buffer RenderAchievement(std::size_t, std::size_t total)
{
    Rng rng(0xACE);
    Buffer out(total, 0.0);
    AddBrass(out, 0, 67, 0.09, 0.8, 0.03);
    AddBrass(out, SamplesFor(0.12), 72, 0.09, 0.8, 0.03);
    AddBrass(out, SamplesFor(0.24), 76, 0.09, 0.85, 0.03);
    const std::size_t chord = SamplesFor(0.38);
    const double voices[] = {72, 76, 79, 84};
    const double level[] = {0.55, 0.5, 0.5, 0.6};
    for (int i = 0; i < 4; ++i) AddBrass(out, chord, voices[i], 0.85, level[i], 0.3);

    Biquad hp = Biquad::Highpass(6000.0, 0.7);
    for (std::size_t i = chord; i < total; ++i) {
        const double t = TimeOf(i - chord);
        out[i] += 0.18 * hp.Process(rng.Bipolar()) * AttackDecay(t, 0.004, 0.4);
    }
    return out;
}

// Boost pad: a spring twanging upward under a rising whoosh of air.
Buffer RenderBoost(std::size_t, std::size_t total)
{
    Rng rng(0xB005);
    Buffer out(total, 0.0);
    Svf whoosh;
    double springPhase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = TimeOf(i);
        const double wobble = 1.0 + 0.1 * Exp(-t / 0.15) * SinCycles(17.0 * t);
        const double springHz = 220.0 * (1.0 + 1.15 * (1.0 - Exp(-t / 0.09))) * wobble;
        springPhase += springHz / kSampleRate;
        const double spring = SinCycles(springPhase) + 0.3 * SinCycles(2.0 * springPhase);
        out[i] += 0.55 * AttackDecay(t, 0.003, 0.22) * spring;

        const double centre = 350.0 * Exp(kLn10 * SmoothStep(t, 0.0, 0.5));
        const double air = whoosh.Process(rng.Bipolar(), centre, 1.4).band;
        out[i] += 3.0 * Gate(t, 0.0, 0.35, 0.1, 0.4) * air;
    }
    AddGlide(out, 0, 120.0, 70.0, 0.02, 0.5, 0.001, 0.04);
    AddPartial(out, 0, 1230.0, 0.08, 0.06);
    AddPartial(out, 0, 2710.0, 0.06, 0.05);
    return out;
}

// A car's dual-tone horn, honked twice: two buzzing diaphragms a major third
// apart, shaped by the horn's resonances and driven into mild saturation.
Buffer RenderCarHorn(std::size_t, std::size_t total)
{
    Buffer out(total, 0.0);
    Oscillator lowPulse, highPulse(0.4), lowSaw(0.2), highSaw(0.6);
    Biquad formantA = Biquad::Bandpass(1650.0, 2.5), formantB = Biquad::Bandpass(2900.0, 3.0);
    Biquad direct = Biquad::Lowpass(3000.0, 0.7), top = Biquad::Lowpass(6500.0, 0.7);
    const double honks[2][2] = {{0.0, 0.15}, {0.23, 0.64}};
    for (std::size_t i = 0; i < total; ++i) {
        const double t = TimeOf(i);
        double env = 0.0, since = 10.0;
        for (const auto& h : honks) {
            env += Gate(t, h[0], h[1], 0.008, 0.025);
            if (t >= h[0]) since = t - h[0];
        }
        const double bend = 1.0 - 0.03 * Exp(-since / 0.012);  // the diaphragm comes up to pitch
        lowPulse.Advance(405.0 * bend);
        lowSaw.Advance(405.0 * bend);
        highPulse.Advance(507.0 * bend);
        highSaw.Advance(507.0 * bend);
        const double buzz = lowPulse.PulseValue(0.4) + 0.5 * lowSaw.SawValue() + highPulse.PulseValue(0.4) +
                            0.5 * highSaw.SawValue();
        const double shaped = 2.2 * formantA.Process(buzz) + 1.4 * formantB.Process(buzz) + 0.5 * direct.Process(buzz);
        out[i] = top.Process(env * Tanh(0.35 * shaped));
    }
    return out;
}

// Checkpoint: a warm two-strike bell, rising a fifth.
Buffer RenderCheckPoint(std::size_t, std::size_t total)
{
    Rng rng(0xC4EC);
    Buffer out(total, 0.0);
    const double ratio[] = {1.0, 2.0, 3.0, 4.16, 5.43};
    const double gain[] = {1.0, 0.5, 0.25, 0.12, 0.08};
    const double tau[] = {0.55, 0.30, 0.18, 0.10, 0.07};
    const struct {
        double at, hz, amp, length;
    } strikes[] = {{0.0, 880.0, 0.7, 0.5}, {0.085, 1318.5, 1.0, 1.0}};
    for (const auto& s : strikes) {
        const std::size_t at = SamplesFor(s.at);
        for (int p = 0; p < 5; ++p) AddPartial(out, at, s.hz * ratio[p], s.amp * gain[p], tau[p] * s.length, 0.001);
        AddNoiseBurst(out, rng, at, 6000.0, 1.0, 0.4 * s.amp, 0.002);
    }
    return out;
}

}  // namespace sfx
