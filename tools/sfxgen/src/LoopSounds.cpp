// The four surface loops. Every source here repeats exactly every `period`
// samples (noise tables, whole-cycle modulators, events placed per period), so
// once the filters have settled, one period joins itself without a click.
#include <cmath>

#include "Sounds.h"

namespace sfx {

namespace {

// Sparse impulses of random size and sign, `perSecond` on average, one
// period long: grit, pebbles, crackle.
Buffer PeriodicCrackle(Rng& rng, std::size_t period, double perSecond, double sharpness)
{
    Buffer out(period, 0.0);
    const double chance = perSecond / kSampleRate;
    for (double& v : out) {
        if (rng.Uniform() < chance) {
            const double u = rng.Uniform();
            double a = u;
            for (int i = 1; i < static_cast<int>(sharpness); ++i) a *= u;  // most grains small, a few large
            v = rng.Uniform() < 0.5 ? -a : a;
        }
    }
    return out;
}

// Bursts of friction, `perSecond` on average with jittered spacing: the
// stick-slip of a truck scraping along.
Buffer PeriodicStickSlip(Rng& rng, std::size_t period, double perSecond, double tau)
{
    Buffer out(period, 0.0);
    const std::size_t tail = SamplesFor(tau * 8.0);
    double at = 0.0;
    const double spacing = kSampleRate / perSecond;
    while (at < static_cast<double>(period)) {
        const double amp = rng.Range(0.35, 1.0);
        const std::size_t start = static_cast<std::size_t>(at);
        for (std::size_t i = 0; i < tail; ++i)
            out[(start + i) % period] += amp * AttackDecay(TimeOf(i), 0.0006, tau);
        at += spacing * rng.Range(0.45, 1.55);
    }
    return out;
}

Buffer Layer(std::size_t total) { return Buffer(total, 0.0); }

}  // namespace

// Urethane wheels on concrete: a low roar with slab-to-slab texture, the
// faint flutter of the wheels turning, fine grit, and the double click of both
// trucks crossing each expansion joint.
Buffer RenderRolling(std::size_t period, std::size_t total)
{
    Rng rng(0x2011);
    PeriodicNoise roarNoise(rng, period), bodyNoise(rng, period), hissNoise(rng, period);
    const Buffer slabs = PeriodicWander(rng, period, 5.0);
    const Buffer texture = PeriodicWander(rng, period, 40.0);  // the "rrr" of the aggregate
    const Buffer grit = PeriodicCrackle(rng, period, 320.0, 3);

    Buffer roar = Layer(total), body = Layer(total), hiss = Layer(total), pebbles = Layer(total), hum = Layer(total);
    Biquad roarA = Biquad::Lowpass(260.0, 0.7), roarB = Biquad::Lowpass(260.0, 0.7), roarC = Biquad::Highpass(70.0, 0.7);
    Biquad bodyBp = Biquad::Bandpass(520.0, 0.8);
    Biquad hissHp = Biquad::Highpass(1700.0, 0.7), hissLp = Biquad::Lowpass(6000.0, 0.7);
    Biquad gritHi = Biquad::Bandpass(3100.0, 1.4), gritLo = Biquad::Bandpass(950.0, 1.2);
    Biquad humBp = Biquad::Bandpass(96.0, 3.0);
    for (std::size_t n = 0; n < total; ++n) {
        roar[n] = roarC.Process(roarB.Process(roarA.Process(roarNoise.At(n))));
        body[n] = bodyBp.Process(bodyNoise.At(n));
        hiss[n] = hissLp.Process(hissHp.Process(hissNoise.At(n)));
        const double g = grit[n % period];
        pebbles[n] = gritHi.Process(g) + 0.6 * gritLo.Process(g);
        hum[n] = humBp.Process(roarNoise.At(n + period / 2));
    }
    const std::size_t settled = period;
    for (Buffer* b : {&roar, &body, &hiss, &pebbles, &hum}) NormaliseRms(*b, settled);

    Buffer out = Layer(total);
    for (std::size_t n = 0; n < total; ++n) {
        // About 23 wheel turns a second at cruising speed; whole cycles per loop.
        const double wheel = 1.0 + 0.14 * PeriodicSin(n, period, 55) + 0.05 * PeriodicSin(n, period, 110, 0.3);
        const double slab = (1.0 + 0.22 * slabs[n % period]) * (1.0 + 0.25 * texture[n % period]);
        out[n] = (roar[n] + 0.55 * body[n] + 0.12 * hiss[n] + 0.4 * hum[n]) * wheel * slab + 0.2 * pebbles[n];
    }
    double bedPeak = 1e-12;
    for (std::size_t n = settled; n < total; ++n) bedPeak = std::fmax(bedPeak, std::fabs(out[n]));

    // Expansion joints: front truck, then the rear one a wheelbase later.
    Buffer joints = Layer(total);
    const double jointTimes[] = {0.31, 1.12, 1.93};
    const double wheelbase = 0.074;
    for (std::size_t k = 0; k < total / period; ++k) {
        for (int j = 0; j < 3; ++j) {
            for (int truck = 0; truck < 2; ++truck) {
                Rng click(0x7000 + 16 * j + truck);  // same click in every period
                const std::size_t at = k * period + SamplesFor(jointTimes[j] + truck * wheelbase);
                const double amp = truck == 0 ? 1.0 : 0.75;
                const double shade = 1.0 + 0.08 * j;
                AddNoiseBurst(joints, click, at, 2000.0 * shade, 0.9, amp, 0.0012);
                AddNoiseBurst(joints, click, at, 650.0 * shade, 1.3, 0.9 * amp, 0.0035);
                AddPartial(joints, at, 118.0, 0.05 * amp, 0.030, 0.001);
                AddPartial(joints, at, 245.0 * shade, 0.03 * amp, 0.018, 0.0008);
            }
        }
    }
    double jointPeak = 1e-12;
    for (std::size_t n = settled; n < total; ++n) jointPeak = std::fmax(jointPeak, std::fabs(joints[n]));
    MixInto(out, joints, 1.6 * bedPeak / jointPeak);

    Biquad top = Biquad::Lowpass(7500.0, 0.7), floor = Biquad::Highpass(50.0, 0.7);
    for (double& s : out) s = floor.Process(top.Process(s));
    return out;
}

// Wind past the ears. Authored low and slow: the game plays it at 1.8 times
// its speed, which lifts it into a soft airy band and quickens the gusts.
Buffer RenderAir(std::size_t period, std::size_t total)
{
    Rng rng(0xA1E);
    PeriodicNoise windNoise(rng, period), bodyNoise(rng, period), whistleNoise(rng, period);
    const Buffer gusts = PeriodicWander(rng, period, 1.5);

    Buffer wind = Layer(total), body = Layer(total), whistle = Layer(total);
    Svf windSvf, whistleSvf;
    Biquad bodyA = Biquad::Lowpass(420.0, 0.6), bodyB = Biquad::Lowpass(420.0, 0.6);
    for (std::size_t n = 0; n < total; ++n) {
        const double sweep = 1.0 + 0.2 * PeriodicSin(n, period, 1) + 0.1 * PeriodicSin(n, period, 3, 0.3);
        wind[n] = windSvf.Process(windNoise.At(n), 290.0 * sweep, 1.1).band;
        body[n] = bodyB.Process(bodyA.Process(bodyNoise.At(n)));
        const double drift = 1.0 + 0.05 * PeriodicSin(n, period, 3, 0.1) + 0.025 * gusts[n % period];
        whistle[n] = whistleSvf.Process(whistleNoise.At(n), 700.0 * drift, 7.0).band;
    }
    const std::size_t settled = period;
    for (Buffer* b : {&wind, &body, &whistle}) NormaliseRms(*b, settled);

    Buffer out = Layer(total);
    Biquad top = Biquad::Lowpass(2600.0, 0.6), floor = Biquad::Highpass(90.0, 0.7);
    for (std::size_t n = 0; n < total; ++n) {
        const double gust = 0.78 + 0.22 * gusts[n % period];
        double sing = 0.5 + 0.5 * PeriodicSin(n, period, 1, 0.62);
        sing = sing * sing;
        out[n] = floor.Process(top.Process((wind[n] + 0.6 * body[n] + 0.2 * sing * whistle[n]) * gust));
    }
    return out;
}

// Steel on steel: friction bursts ringing the inharmonic modes of rail and
// truck, a wandering squeal riding on top, bright sizzle and a dull body.
Buffer RenderRailGrind(std::size_t period, std::size_t total)
{
    Rng rng(0x5A11);
    PeriodicNoise frictionNoise(rng, period), sizzleNoise(rng, period), bodyNoise(rng, period);
    const Buffer slip = PeriodicStickSlip(rng, period, 95.0, 0.004);
    const Buffer wander = PeriodicWander(rng, period, 3.0);

    struct Mode {
        double hz, q, gain;
    };
    const Mode modes[] = {{587, 60, 1.0},   {1312, 90, 0.9},  {2096, 110, 0.75}, {2731, 90, 0.8},
                          {3529, 120, 0.55}, {4712, 80, 0.45}, {6033, 70, 0.3}};
    std::vector<Biquad> bank;
    for (const Mode& m : modes) bank.push_back(Biquad::Bandpass(m.hz, m.q));

    Buffer ring = Layer(total), squeal = Layer(total), sizzle = Layer(total), body = Layer(total);
    Biquad sizzleHp = Biquad::Highpass(4200.0, 0.7), sizzleLp = Biquad::Lowpass(11000.0, 0.7);
    Biquad bodyBp = Biquad::Bandpass(330.0, 1.5);
    const double squealCycles = std::floor(2370.0 * TimeOf(period) + 0.5);
    for (std::size_t n = 0; n < total; ++n) {
        const double contact = 0.45 + slip[n % period];
        const double excite = frictionNoise.At(n) * contact;
        double sum = 0.0;
        for (std::size_t m = 0; m < bank.size(); ++m) sum += modes[m].gain * bank[m].Process(excite);
        ring[n] = sum;
        // Whole cycles per period keep the squeal periodic; vibrato rides on the phase.
        const double pos = static_cast<double>(n % period) / static_cast<double>(period);
        const double phase = squealCycles * pos + squealCycles * 0.012 / (kTwoPi * 11.0) * PeriodicSin(n, period, 11) +
                             0.6 * wander[n % period];
        squeal[n] = SinCycles(phase) + 0.25 * SinCycles(2.0 * phase);
        double swell = 0.5 + 0.5 * PeriodicSin(n, period, 3, 0.2);
        squeal[n] *= swell * swell * swell;
        sizzle[n] = sizzleLp.Process(sizzleHp.Process(sizzleNoise.At(n))) * contact;
        body[n] = bodyBp.Process(bodyNoise.At(n)) * (0.7 + 0.3 * slip[n % period]);
    }
    const std::size_t settled = period;
    for (Buffer* b : {&ring, &squeal, &sizzle, &body}) NormaliseRms(*b, settled);

    Buffer out = Layer(total);
    Biquad floor = Biquad::Highpass(90.0, 0.7);
    for (std::size_t n = 0; n < total; ++n) {
        const double x = ring[n] + 0.22 * squeal[n] + 0.4 * sizzle[n] + 0.4 * body[n];
        out[n] = floor.Process(Tanh(0.35 * x) / 0.35);  // mild saturation adds grit
    }
    return out;
}

// Concrete and wax: a coarse broadband scrape, crackling grit, the board's
// low rumble, the dull body of an aluminium hanger and a faint ring from it.
// Darker and rougher than the rail.
Buffer RenderLedgeGrind(std::size_t period, std::size_t total)
{
    Rng rng(0x1ED6E);
    PeriodicNoise scrapeNoise(rng, period), rumbleNoise(rng, period), hangerNoise(rng, period);
    const Buffer grit = PeriodicCrackle(rng, period, 1400.0, 3);
    const Buffer stick = PeriodicWander(rng, period, 14.0);
    const Buffer rough = PeriodicWander(rng, period, 60.0);
    const Buffer drift = PeriodicWander(rng, period, 2.0);
    PeriodicNoise ringNoise(rng, period);

    Buffer scrape = Layer(total), crackle = Layer(total), rumble = Layer(total), hanger = Layer(total);
    Buffer ring = Layer(total);
    Biquad ringA = Biquad::Bandpass(1850.0, 25.0), ringB = Biquad::Bandpass(3100.0, 30.0);
    Biquad scrapeBp = Biquad::Bandpass(850.0, 0.7);
    Biquad gritHi = Biquad::Bandpass(2400.0, 1.1), gritLo = Biquad::Bandpass(700.0, 1.5);
    Biquad rumbleA = Biquad::Lowpass(160.0, 0.7), rumbleB = Biquad::Lowpass(160.0, 0.7);
    Biquad hangerBp = Biquad::Bandpass(240.0, 6.0);
    for (std::size_t n = 0; n < total; ++n) {
        scrape[n] = scrapeBp.Process(scrapeNoise.At(n));
        const double g = grit[n % period];
        crackle[n] = gritHi.Process(g) + 0.7 * gritLo.Process(g);
        rumble[n] = rumbleB.Process(rumbleA.Process(rumbleNoise.At(n)));
        hanger[n] = hangerBp.Process(hangerNoise.At(n));
        const double r = ringNoise.At(n);
        ring[n] = ringA.Process(r) + 0.7 * ringB.Process(r);
    }
    const std::size_t settled = period;
    for (Buffer* b : {&scrape, &crackle, &rumble, &hanger, &ring}) NormaliseRms(*b, settled);

    Buffer out = Layer(total);
    Biquad top = Biquad::Lowpass(5500.0, 0.7), floor = Biquad::Highpass(55.0, 0.7);
    for (std::size_t n = 0; n < total; ++n) {
        const double s = (1.0 + 0.35 * stick[n % period]) * (1.0 + 0.4 * rough[n % period]);
        const double d = 1.0 + 0.15 * drift[n % period];
        const double x =
            (scrape[n] * s + 0.7 * crackle[n] * s + 0.7 * rumble[n] + 0.35 * hanger[n] + 0.12 * ring[n] * s) * d;
        out[n] = floor.Process(top.Process(x));
    }
    return out;
}

}  // namespace sfx
