/*
 * Synthesizes notes sample by sample from oscillators, noise, filters and envelopes, and processes
 * streams with delay-line effects. A voice is a plain function that fills a fresh buffer, with the
 * tail past the note's nominal end included in its length, and AddWrapped then mixes such a buffer
 * into a loop. Voices given an Rng advance the caller's generator, so changing the order of calls
 * changes their sound. The effects instead keep their state between calls: feed one object a
 * single stream, one Process call per sample, in time order.
 */
#include "MusicVoices.h"

#include <cmath>

namespace sfx::music {

namespace {

// Silences a voice's last `fade` seconds so a note's buffer never ends on a step.
void FadeTail(Buffer& b, double fade)
{
    // The end is the time just past the last sample, so that sample keeps a sliver of gain. A
    // buffer shorter than `fade` is already being turned down at its first sample.
    const double end = TimeOf(b.size());
    for (std::size_t i = 0; i < b.size(); ++i) b[i] *= 1.0 - SmoothStep(TimeOf(i), end - fade, end);
}

}  // namespace

Buffer Kick(double vel)
{
    Rng rng(0x4B1C);  // the same beater every time, as a drum machine plays it
    Buffer out(SamplesFor(0.5));
    Biquad beater = Biquad::Bandpass(3200.0, 0.9);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double body = SinCycles(phase) * AttackDecay(t, 0.0012, 0.12);
        // The second harmonic is what a phone speaker plays of a kick.
        const double knock = 0.25 * SinCycles(2.0 * phase) * AttackDecay(t, 0.0012, 0.04);
        const double click = 0.8 * beater.Process(rng.Bipolar()) * AttackDecay(t, 0.0004, 0.0025);
        // The pitch falls from 160 Hz towards 50 Hz, so phase is summed step by step; multiplying
        // the current frequency by t would give the wrong pitch while it moves.
        phase += (50.0 + 110.0 * Exp(-t / 0.032)) / kSampleRate;
        // Velocity sits outside the saturation, so it changes level but not tone. Dividing by
        // Tanh(1.5) maps a sum of 1 to exactly `vel`; larger sums level off near 1.1 times `vel`.
        out[i] = vel * Tanh(1.5 * (body + knock + click)) / Tanh(1.5);
    }
    FadeTail(out, 0.1);
    return out;
}

Buffer Snare(Rng& rng, double vel)
{
    Buffer out(SamplesFor(0.5));
    Biquad wiresHp = Biquad::Highpass(1100.0, 0.7), wiresLp = Biquad::Lowpass(6000.0, 0.7);
    Biquad snap = Biquad::Bandpass(4300.0, 1.0);
    double low = 0.0, high = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Both shell modes start 12% sharp, the lower at about 204 Hz before settling to 182, and
        // keep their interval because they share the factor.
        const double drop = 1.0 + 0.12 * Exp(-t / 0.01);  // the head is tighter for a moment after the hit
        const double shell = 0.7 * SinCycles(low) * AttackDecay(t, 0.0008, 0.045) +
                             0.4 * SinCycles(high) * AttackDecay(t, 0.0008, 0.028);
        low += 182.0 * drop / kSampleRate;
        high += 331.0 * drop / kSampleRate;
        // One draw per sample feeds both the wires and the crack, so the two stay correlated as
        // parts of one hit.
        const double n = rng.Bipolar();
        const double wires = wiresLp.Process(wiresHp.Process(n)) *
                             (AttackDecay(t, 0.0008, 0.07) + 0.16 * AttackDecay(t, 0.003, 0.2));
        const double crack = 0.5 * snap.Process(n) * AttackDecay(t, 0.0004, 0.006);
        out[i] = vel * (shell + 0.9 * wires + crack);
    }
    FadeTail(out, 0.08);
    return out;
}

namespace {

// Six square waves at clashing frequencies, filtered to their top: the metal
// of a cymbal without its noise.
Buffer Metal(Rng& rng, double seconds, double scale, double bandHz)
{
    // Fundamentals in Hz before `scale`; a scale of 1.45 moves 800 to 1160. They lie far below the
    // band, so what gets through is mainly their upper harmonics.
    const double ratios[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    Oscillator osc[6] = {Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform()),
                         Oscillator(rng.Uniform()), Oscillator(rng.Uniform()), Oscillator(rng.Uniform())};
    Biquad band = Biquad::Bandpass(bandHz, 1.2), floor = Biquad::Highpass(0.7 * bandHz, 0.7);
    Buffer out(SamplesFor(seconds));
    for (double& v : out) {
        double sum = 0.0;
        for (int k = 0; k < 6; ++k) {
            osc[k].Advance(ratios[k] * scale);
            sum += osc[k].PulseValue(0.5);
        }
        v = floor.Process(band.Process(sum / 6.0));
    }
    return out;
}

}  // namespace

Buffer Hat(Rng& rng, double vel, double tau)
{
    // Length follows the decay: a tau of 0.03 gives 0.22 s. The extra 0.01 s is the stretch that
    // FadeTail uses below. Metal takes its six draws before the hiss starts drawing.
    Buffer out = Metal(rng, tau * 7.0 + 0.01, 1.0, 9000.0);
    Biquad hiss = Biquad::Highpass(7000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        out[i] = vel * (0.6 * out[i] + 0.5 * hiss.Process(rng.Bipolar())) * AttackDecay(t, 0.0005, tau);
    }
    FadeTail(out, 0.01);
    return out;
}

Buffer Crash(Rng& rng, double vel)
{
    Buffer out = Metal(rng, 2.6, 1.45, 6200.0);
    Biquad hissHp = Biquad::Highpass(4000.0, 0.7), hissLp = Biquad::Lowpass(11000.0, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double wash = hissLp.Process(hissHp.Process(rng.Bipolar()));
        out[i] = vel * (0.5 * out[i] + 0.6 * wash) * (0.6 * AttackDecay(t, 0.003, 0.09) + 0.4 * AttackDecay(t, 0.003, 0.7));
    }
    FadeTail(out, 0.3);
    return out;
}

Buffer Bass(double midi, double seconds, double vel)
{
    const double hz = MidiToHz(midi);
    // The 0.06 s past `seconds` leaves room for the gate's 0.035 s release, so no FadeTail is
    // needed.
    Buffer out(SamplesFor(seconds + 0.06));
    Oscillator saw, sine;
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        saw.Advance(hz);
        sine.Advance(hz);
        const double raw = 0.6 * saw.SawValue() + 0.6 * sine.SineValue();
        // For a 55 Hz note at full velocity the cutoff starts at 1630 Hz and sinks towards 330.
        // Softer notes open the filter less, so velocity changes tone as well as level.
        const double cutoff = 220.0 + 2.0 * hz + 1300.0 * vel * Exp(-t / 0.06);
        const double v = filter.Process(raw, cutoff, 0.8).low;
        const double env = Gate(t, 0.0, seconds, 0.003, 0.035) * (0.7 + 0.3 * Exp(-t / 0.3));
        out[i] = vel * env * Tanh(1.6 * v) / 1.6;
    }
    return out;
}

Buffer String(Rng& rng, double midi, double seconds, double vel, double ring, double brightness)
{
    const double hz = MidiToHz(midi);
    // The loop's delay: the line, half a sample of the averaging filter, and
    // the allpass that tunes the remainder.
    const double delay = kSampleRate / hz - 0.5;
    std::size_t n = static_cast<std::size_t>(std::floor(delay));
    double frac = delay - static_cast<double>(n);
    // Keeps `frac` in 0.3 to 1.3 and so `c` between about -0.13 and 0.54, away from 1, where the
    // allpass would settle very slowly. A delay of 400.1 becomes 399 samples plus 1.1, with the
    // total unchanged.
    if (frac < 0.3) {
        --n;
        frac += 1.0;
    }
    const double c = (1.0 - frac) / (1.0 + frac);

    // Pluck: a burst of noise as bright as the pick, with the notch of where it struck.
    Buffer line(n);
    OnePole pick(brightness);
    for (double& v : line) v = pick.Process(rng.Bipolar());
    const std::size_t strike = n / 6 + 1;
    Buffer struck(n);
    double mean = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // Subtracting a copy shifted by about a sixth of the period weakens harmonics near each
        // multiple of six. Adding n before subtracting keeps the unsigned index from going below
        // zero.
        struck[i] = line[i] - line[(i + n - strike) % n];
        mean += struck[i];
    }
    mean /= static_cast<double>(n);
    for (std::size_t i = 0; i < n; ++i) line[i] = struck[i] - mean;

    // The loss applies once per trip round the loop, and there are `hz` trips a second. With ring
    // 2 and 110 Hz, 220 trips at about 0.969 each multiply to 0.001.
    const double loss = Exp(-6.9078 / (ring * hz));  // -60 dB after `ring` seconds
    Buffer out(SamplesFor(seconds + 0.04));
    std::size_t at = 0;
    double last = 0.0, apIn = 0.0, apOut = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double y = line[at];
        const double avg = 0.5 * (y + last);
        last = y;
        const double ap = c * avg + apIn - c * apOut;
        apIn = avg;
        apOut = ap;
        // The filtered sample replaces the one just read and returns n samples later. The
        // averaging dulls high overtones a little more on each trip; the gate below shapes only
        // the output, never the loop.
        line[at] = loss * ap;
        if (++at == n) at = 0;
        out[i] = vel * y * Gate(TimeOf(i), 0.0, seconds, 0.0015, 0.03);
    }
    return out;
}

Buffer ElectricPiano(double midi, double seconds, double vel)
{
    const double hz = MidiToHz(midi);
    const double partner = hz * Cents(4.0);
    Buffer out(SamplesFor(seconds + 0.3));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double index = vel * (1.5 * Exp(-t / 0.3) + 0.25);  // harder strikes sound brighter
        // The index is in radians while SinCycles counts cycles, hence the division by two pi.
        const double mod = index * SinCycles(hz * t) / kTwoPi;
        const double tone = 0.6 * SinCycles(hz * t + mod) + 0.4 * SinCycles(partner * t + 0.8 * mod);
        const double tine = 0.05 * vel * SinCycles(7.0 * hz * t) * Exp(-t / 0.012);
        const double env = AttackDecay(t, 0.002, 1.1) * Gate(t, 0.0, seconds, 0.001, 0.25);
        out[i] = vel * env * (tone + tine);
    }
    return out;
}

Buffer Pad(const std::vector<double>& midis, double seconds, double vel)
{
    Buffer out(SamplesFor(seconds + 0.8));
    std::vector<Oscillator> saws;
    std::vector<double> hz;
    for (std::size_t k = 0; k < midis.size(); ++k) {
        for (int side = 0; side < 2; ++side) {
            // Entries 2k and 2k+1 of `saws` and `hz` belong to chord note k, one 9 cents flat and
            // one 9 cents sharp. Different starting values keep the saws from beginning in step.
            saws.emplace_back(0.37 * static_cast<double>(2 * k + side));
            hz.push_back(MidiToHz(midis[k]) * Cents(side == 0 ? -9.0 : 9.0));
        }
    }
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        double sum = 0.0;
        for (std::size_t k = 0; k < saws.size(); ++k) {
            saws[k].Advance(hz[k]);
            sum += saws[k].SawValue();
        }
        // Dividing by the number of saws keeps big chords from getting louder, and requires at
        // least one note in `midis`.
        const double v = filter.Process(sum / static_cast<double>(saws.size()), 1000.0, 0.7).low;
        out[i] = vel * v * Gate(t, 0.0, seconds, 0.4, 0.7);
    }
    return out;
}

Buffer Lead(const std::vector<LeadNote>& notes)
{
    // Notes must be in order of start time: the last one sets the buffer length, and the index
    // below only moves forward.
    if (notes.empty()) return {};
    const LeadNote& lastNote = notes.back();
    Buffer out(SamplesFor(lastNote.start + lastNote.length + 0.3));
    Oscillator pulse, tri(0.25);
    Svf filter;
    // Per-sample smoothing steps: each covers about 63% of the remaining distance in its time
    // constant, here 8 ms for attack.
    const double attack = 1.0 - Exp(-1.0 / (0.008 * kSampleRate));
    const double release = 1.0 - Exp(-1.0 / (0.045 * kSampleRate));
    const double glide = 1.0 - Exp(-1.0 / (0.03 * kSampleRate));
    std::size_t idx = 0;
    double hz = MidiToHz(notes[0].midi), env = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        while (idx + 1 < notes.size() && t >= notes[idx + 1].start) {
            // Measured before the index moves on, since it needs the end of the outgoing note. A
            // note ending at 1.5 s followed by one at 1.55 glides; one at 1.6 jumps to pitch.
            // Phase, filter and envelope carry over either way.
            const double gap = notes[idx + 1].start - (notes[idx].start + notes[idx].length);
            ++idx;
            if (gap > 0.08) hz = MidiToHz(notes[idx].midi);  // a new phrase starts on pitch
        }
        const LeadNote& note = notes[idx];
        hz += (MidiToHz(note.midi) - hz) * glide;
        const double target = t >= note.start && t < note.start + note.length ? note.vel : 0.0;
        env += (target - env) * (target > env ? attack : release);
        const double since = t - note.start;
        const double vibrato = Cents(16.0 * SmoothStep(since, 0.16, 0.4) * SinCycles(5.3 * since));
        pulse.Advance(hz * vibrato);
        tri.Advance(hz * vibrato);
        const double raw = 0.35 * pulse.PulseValue(0.5) + 0.8 * tri.TriangleValue();
        const double cutoff = 1500.0 + 2200.0 * Exp(-since / 0.09);
        out[i] = env * filter.Process(raw, cutoff, 0.7).low;
    }
    // The release only approaches zero, so the tail still needs an explicit fade.
    FadeTail(out, 0.05);
    return out;
}

Reverb::Reverb(double size, double damping) : feedback(size), damp(damping)
{
    // Mutually prime lengths so the echoes never line up into a pitch.
    const std::size_t combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const std::size_t allpassLengths[4] = {556, 441, 341, 225};
    for (std::size_t l : combLengths) combs.push_back({Buffer(l, 0.0)});
    for (std::size_t l : allpassLengths) allpasses.push_back({Buffer(l, 0.0)});
}

double Reverb::Process(double x)
{
    double out = 0.0;
    for (Comb& c : combs) {
        const double y = c.line[c.at];
        // Damping is a one-pole lowpass inside the feedback path, so highs die sooner than lows.
        // It passes steady levels unchanged, so `feedback` must stay below 1 for the tail to
        // decay.
        c.store = y * (1.0 - damp) + c.store * damp;
        c.line[c.at] = x + c.store * feedback;
        if (++c.at == c.line.size()) c.at = 0;
        out += y;
    }
    out *= 0.125;
    for (Allpass& a : allpasses) {
        const double b = a.line[a.at];
        // Store this stage's input before the next statement overwrites `out` with its output,
        // which then feeds the following stage.
        a.line[a.at] = out + 0.5 * b;
        out = b - out;
        if (++a.at == a.line.size()) a.at = 0;
    }
    return out;
}

Echo::Echo(std::size_t delaySamples, double feedbackGain, double toneHz)
    : line(delaySamples, 0.0), feedback(feedbackGain), tone(toneHz)
{
}

double Echo::Process(double x)
{
    const double y = line[at];
    // The tone filter acts only on what is fed back: the first repeat returns unfiltered, the
    // second has passed it once, the third twice.
    line[at] = x + feedback * tone.Process(y);
    if (++at == line.size()) at = 0;
    return y;
}

double Wobble::Process(double x, double delay)
{
    const std::size_t size = line.size();
    line[at] = x;
    const double whole = std::floor(delay);
    const double f = delay - whole;
    const std::size_t back = static_cast<std::size_t>(whole);
    // Tap 1 is `back` samples old, tap 0 one newer, taps 2 and 3 older. A delay of 10.25 reads
    // ages 9 to 12 and blends a quarter of the way from 10 to 11. Delays must run from 1, as tap 0
    // would otherwise wrap to the oldest sample, up to the constructor's maximum.
    auto tap = [&](std::size_t k) { return line[(at + size * 2 - back - k + 1) % size]; };
    // Cubic Hermite through four neighbours: smooth enough that the moving
    // read adds no grit.
    const double p0 = tap(0), p1 = tap(1), p2 = tap(2), p3 = tap(3);
    const double c1 = 0.5 * (p2 - p0);
    const double c2 = p0 - 2.5 * p1 + 2.0 * p2 - 0.5 * p3;
    const double c3 = 0.5 * (p3 - p0) + 1.5 * (p1 - p2);
    if (++at == size) at = 0;
    return ((c3 * f + c2) * f + c1) * f + p1;
}

Compressor::Compressor(double thresholdDb, double ratio, double attack, double release)
    : threshold(thresholdDb),
      slope(1.0 - 1.0 / ratio),
      attackCoef(1.0 - Exp(-1.0 / (attack * kSampleRate))),
      releaseCoef(1.0 - Exp(-1.0 / (release * kSampleRate)))
{
}

double Compressor::Process(double x)
{
    const double p = x * x;
    power += (p - power) * (p > power ? attackCoef : releaseCoef);
    // Power is a squared level, hence 10 rather than 20 times the base-10 logarithm. The floor
    // avoids taking the logarithm of zero in silence.
    const double levelDb = power > 1e-20 ? 10.0 * Log(power) / kLn10 : -200.0;
    const double over = levelDb - threshold;
    return over > 0.0 ? x * DbToGain(-over * slope) : x;
}

void AddWrapped(Buffer& out, std::size_t at, const Buffer& note, double gain)
{
    const std::size_t size = out.size();
    // `out` must not be empty. In a loop of 1000, a 100-sample note placed at 950 puts its last 50
    // samples at the start; a note longer than the loop keeps wrapping and adds onto itself.
    std::size_t k = at % size;
    for (double v : note) {
        out[k] += gain * v;
        if (++k == size) k = 0;
    }
}

}  // namespace sfx::music
