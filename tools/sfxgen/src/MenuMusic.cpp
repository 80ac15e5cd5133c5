// The menu music: 20 bars at 100 beats a minute in A major, played behind
// every front-end screen for minutes on end. Laid-back lo-fi drums with a
// light swing, a picked bass, clean guitar strums, and a lead tune that comes
// and goes:
//
//   bars  1-4   groove: drums, bass, guitar              A  E  F#m D
//   bars  5-8   tune: the lead enters                    A  E  F#m D
//   bars  9-12  lift: open hats, electric piano, pad     Dmaj7 E6 C#m7 F#m7
//   bars 13-16  answer: a guitar melody                  Dmaj7 E  Bm7  E7sus-E7
//   bars 17-20  return: the tune climbs, guitar drives,  A  E  F#m D   -> bar 1
//               a snare fill leads round
//
// Every note is added around the loop, tails wrapping past its end into its
// start, so the last bar runs into the first as any other two bars do.
#include <array>
#include <cmath>
#include <vector>

#include "MusicVoices.h"
#include "Sounds.h"

namespace sfx {

namespace {

using namespace music;

constexpr int kBars = 20;
constexpr double kSixteenth = 0.15;  // seconds at 100 beats a minute
constexpr double kSwing = 0.018;     // seconds the off sixteenths sit late

static_assert(kBars * 16 * kSixteenth > kMenuMusicSeconds - 1e-9 && kBars * 16 * kSixteenth < kMenuMusicSeconds + 1e-9,
              "the loop is the song's length");

double When(int bar, double sixteenth)
{
    double t = kMenuMusicLeadIn + (bar * 16 + sixteenth) * kSixteenth;
    if (sixteenth == std::floor(sixteenth) && static_cast<int>(sixteenth) % 2 == 1) t += kSwing;
    return t;
}

std::size_t At(int bar, double sixteenth) { return SamplesFor(When(bar, sixteenth)); }

struct Chord {
    int root;                  // bass, MIDI
    std::array<int, 5> strum;  // guitar, low string first
    std::array<int, 4> keys;   // piano and pad, rootless
};

// The chart, bar by bar.
const Chord kA{33, {52, 57, 61, 64, 69}, {57, 61, 64, 71}};
const Chord kE{40, {52, 59, 64, 68, 71}, {56, 59, 63, 66}};
const Chord kFsm{42, {54, 61, 66, 69, 73}, {57, 61, 64, 68}};
const Chord kD{38, {50, 57, 62, 66, 69}, {54, 57, 61, 64}};
const Chord kDmaj7{38, {50, 57, 61, 66, 69}, {54, 57, 61, 64}};
const Chord kE6{40, {52, 59, 61, 64, 68}, {56, 59, 61, 66}};
const Chord kCsm7{37, {49, 56, 59, 64, 68}, {52, 56, 59, 63}};
const Chord kFsm7{42, {54, 61, 64, 69, 73}, {57, 61, 64, 68}};
const Chord kBm7{35, {47, 54, 57, 62, 66}, {57, 61, 62, 66}};
const Chord kE7{40, {52, 59, 62, 64, 68}, {56, 59, 62, 66}};
const std::array<int, 4> kE7sus{57, 59, 62, 66};

const Chord* const kChart[kBars] = {
    &kA,     &kE,  &kFsm,  &kD,     // groove
    &kA,     &kE,  &kFsm,  &kD,     // tune
    &kDmaj7, &kE6, &kCsm7, &kFsm7,  // lift
    &kDmaj7, &kE,  &kBm7,  &kE7,    // answer
    &kA,     &kE,  &kFsm,  &kD,     // return
};

enum class Section { Groove, Tune, Lift, Answer, Return };

Section SectionOf(int bar)
{
    const Section sections[] = {Section::Groove, Section::Tune, Section::Lift, Section::Answer, Section::Return};
    return sections[bar / 4];
}

// The sections on the A  E  F#m  D chords.
bool InA(Section s) { return s != Section::Lift && s != Section::Answer; }

struct Step {
    double at;  // sixteenths into the bar
    double length;
    double vel;
};

struct Stems {
    Buffer kick, snare, hats, crash, bass, guitar, keys, pad, lead, melody, duck;
    explicit Stems(std::size_t period)
        : kick(period), snare(period), hats(period), crash(period), bass(period), guitar(period), keys(period),
          pad(period), lead(period), melody(period), duck(period)
    {
    }
};

void AddKick(Stems& s, int bar, double sixteenth, double vel)
{
    const std::size_t at = At(bar, sixteenth);
    AddWrapped(s.kick, at, Kick(vel));
    // The beds dip under each kick and swell back: the breathing of a
    // side-chained mix, which keeps the low end clear.
    Buffer dip(SamplesFor(0.6));
    for (std::size_t i = 0; i < dip.size(); ++i) dip[i] = vel * AttackDecay(TimeOf(i), 0.004, 0.09);
    AddWrapped(s.duck, at, dip);
}

void Drums(Stems& s, Rng& rng)
{
    for (int bar = 0; bar < kBars; ++bar) {
        const Section sec = SectionOf(bar);
        const bool turn = bar % 4 == 3;  // the last bar of a phrase
        const bool fill = bar == kBars - 1;
        auto late = [&](double most) { return rng.Range(0.0, most); };  // played behind the beat, never ahead

        // Kick.
        if (InA(sec)) {
            AddKick(s, bar, 0, 1.0);
            AddKick(s, bar, 7, 0.7);
            AddKick(s, bar, 10, 0.9);
            if (turn && !fill) AddKick(s, bar, 13, 0.6);
        } else {
            AddKick(s, bar, 0, 1.0);
            AddKick(s, bar, 6, 0.6);
            AddKick(s, bar, 10, 0.9);
        }

        // Snare, with ghost notes that move from bar to bar.
        auto snare = [&](double sixteenth, double vel) {
            AddWrapped(s.snare, SamplesFor(When(bar, sixteenth) + late(0.004)), Snare(rng, vel));
        };
        snare(4, 1.0);
        if (fill) {
            const double roll[] = {0.4, 0.45, 0.6, 0.55, 0.75, 0.9};
            for (int k = 0; k < 6; ++k) snare(10 + k, roll[k]);
        } else {
            snare(12, 1.0);
            if (bar % 2 == 1) snare(15, 0.2);
            if (bar % 4 == 2) snare(9, 0.16);
            if (bar == 7) {
                snare(14, 0.45);
                snare(15, 0.6);
            }
        }

        // Hats: eighths, sixteenth ghosts where the song drives, open on the
        // off-beats in the lift.
        const double level = sec == Section::Groove ? 0.85 : 1.0;
        const int lastHat = fill ? 9 : 16;
        for (int p = 0; p < lastHat; ++p) {
            const double jitter = rng.Range(0.9, 1.1);
            const std::size_t at = SamplesFor(When(bar, p) + late(0.005));
            const bool even = p % 2 == 0;
            if (sec == Section::Lift || sec == Section::Answer) {
                if (p % 4 == 2)
                    AddWrapped(s.hats, at, Hat(rng, 0.6 * jitter, 0.12));
                else if (p % 4 == 0)
                    AddWrapped(s.hats, at, Hat(rng, 0.45 * jitter, 0.03));
                else if (sec == Section::Answer)
                    AddWrapped(s.hats, at, Hat(rng, 0.22 * jitter, 0.02));
                continue;
            }
            if (turn && p == 14) {
                AddWrapped(s.hats, at, Hat(rng, 0.6 * level, 0.16));
            } else if (even) {
                AddWrapped(s.hats, at, Hat(rng, (p % 4 == 0 ? 0.8 : 0.55) * level * jitter, 0.03));
            } else if (sec != Section::Groove) {
                AddWrapped(s.hats, at, Hat(rng, 0.22 * jitter, 0.02));
            }
        }
        if (bar == 15) AddWrapped(s.hats, At(bar, 14), Hat(rng, 0.6, 0.18));

        // A crash to open each section but the quiet first one's repeat.
        if (bar == 0 || bar == 8 || bar == 16)
            AddWrapped(s.crash, At(bar, 0), Crash(rng, bar == 0 ? 0.7 : bar == 8 ? 0.6 : 0.5));
    }
}

void BassLine(Stems& s)
{
    // Offsets are semitones above the root; the approach note leads into the
    // next bar's root from a semitone below.
    constexpr int kApproach = 99;
    struct Note {
        double at, length;
        int offset;
        double vel;
    };
    const std::vector<Note> simple = {{0, 6, 0, 1.0}, {6, 2, 0, 0.8}, {8, 4, 7, 0.85}, {14, 2, kApproach, 0.7}};
    const std::vector<Note> busy = {{0, 3, 0, 1.0},  {3, 1, 0, 0.55}, {6, 2, 0, 0.85},         {8, 2, 7, 0.8},
                                    {10, 2, 12, 0.7}, {12, 2, 0, 0.85}, {14, 2, kApproach, 0.7}};
    const std::vector<Note> lift = {{0, 4, 0, 1.0},  {4, 2, 7, 0.75},  {6, 2, 12, 0.8},
                                    {10, 2, 7, 0.7}, {12, 2, 0, 0.85}, {14, 2, kApproach, 0.7}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Section sec = SectionOf(bar);
        const std::vector<Note>& line = sec == Section::Groove ? simple : InA(sec) ? busy : lift;
        const int root = kChart[bar]->root, next = kChart[(bar + 1) % kBars]->root;
        for (const Note& n : line) {
            const int midi = n.offset == kApproach ? next - 1 : root + n.offset;
            const double seconds = n.length * kSixteenth * 0.9;
            AddWrapped(s.bass, At(bar, n.at), Bass(midi, seconds, n.vel));
        }
    }
}

// Down strokes from the low string, up strokes from the high one, palm-muted
// on the short chops.
void Strum(Stems& s, Rng& rng, int bar, const Step& step, bool down, bool muted)
{
    const Chord& chord = *kChart[bar];
    const double start = When(bar, step.at);
    const double length = step.length * kSixteenth - 0.01;
    const int strings = down ? 5 : 4;
    for (int k = 0; k < strings; ++k) {
        const int string = down ? k : 4 - k;
        const double spread = (down ? 0.009 : 0.007) * k;
        const double vel = step.vel * (down ? 1.0 - 0.06 * k : 0.9 - 0.08 * k);
        const Buffer note = String(rng, chord.strum[string], length - spread, vel, muted ? 0.18 : 1.6,
                                   muted ? 1800.0 : 4200.0);
        AddWrapped(s.guitar, SamplesFor(start + spread), note);
    }
}

void Guitar(Stems& s, Rng& rng)
{
    struct Stroke {
        Step step;
        bool down, muted;
    };
    // The groove: open chords on the pushes, palm-muted chops between.
    const Stroke groove[] = {{{0, 3, 1.0}, true, false},  {{3, 1, 0.5}, false, true}, {{6, 2, 0.8}, false, false},
                             {{8, 2, 0.7}, true, true},   {{10, 4, 0.85}, false, false}, {{14, 2, 0.5}, false, true}};
    // The return drives harder: muted eighths, open on the accents.
    const Stroke drive[] = {{{0, 2, 1.0}, true, false},  {{2, 2, 0.6}, true, true},   {{4, 2, 0.65}, true, true},
                            {{6, 2, 0.8}, false, false}, {{8, 2, 0.65}, true, true},  {{10, 2, 0.9}, true, false},
                            {{12, 2, 0.6}, true, true},  {{14, 2, 0.7}, false, true}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Section sec = SectionOf(bar);
        if (sec == Section::Return) {
            for (const Stroke& k : drive) Strum(s, rng, bar, k.step, k.down, k.muted);
        } else if (InA(sec)) {
            for (const Stroke& k : groove) Strum(s, rng, bar, k.step, k.down, k.muted);
        }
    }

    // The answering melody over the lift's second half: clean single notes.
    struct Note {
        int bar;
        double at, length;
        int midi;
    };
    const Note melody[] = {
        {12, 0, 3, 66}, {12, 3, 3, 69}, {12, 6, 4, 73}, {12, 10, 2, 69}, {12, 12, 4, 71},
        {13, 0, 6, 68}, {13, 6, 2, 71}, {13, 8, 4, 76}, {13, 12, 4, 73},
        {14, 0, 3, 74}, {14, 3, 3, 73}, {14, 6, 2, 71}, {14, 8, 4, 69}, {14, 12, 4, 66},
        {15, 0, 6, 69}, {15, 6, 2, 68}, {15, 8, 4, 71}, {15, 12, 2, 74}, {15, 14, 2, 76},
    };
    for (const Note& n : melody) {
        const double seconds = n.length * kSixteenth - 0.02;
        AddWrapped(s.melody, At(n.bar, n.at), String(rng, n.midi, seconds, 0.9, 2.2, 5200.0));
    }
}

void Keys(Stems& s)
{
    const Step comp[] = {{0, 6, 0.9}, {6, 2, 0.6}, {10, 6, 0.75}};
    for (int bar = 8; bar < 16; ++bar) {
        for (const Step& st : comp) {
            const std::array<int, 4>& notes = bar == 15 && st.at < 8 ? kE7sus : kChart[bar]->keys;
            for (int k = 0; k < 4; ++k) {
                const double roll = 0.006 * k;
                const double seconds = st.length * kSixteenth - 0.02 - roll;
                AddWrapped(s.keys, SamplesFor(When(bar, st.at) + roll), ElectricPiano(notes[k], seconds, st.vel));
            }
        }
    }
    for (int bar = 8; bar < kBars; ++bar) {
        const std::array<int, 4>& notes = kChart[bar]->keys;
        const std::vector<double> chord(notes.begin(), notes.end());
        AddWrapped(s.pad, At(bar, 0), Pad(chord, 16 * kSixteenth - 0.1, bar >= 16 ? 0.7 : 1.0));
    }
}

void LeadTune(Stems& s)
{
    struct Note {
        int bar;
        double at, length;
        int midi;
    };
    // The hook: E C# E F# E, answered a step lower, then climbing.
    const std::vector<Note> first = {
        {4, 0, 2, 76}, {4, 3, 1, 73}, {4, 4, 2, 76}, {4, 6, 2, 78}, {4, 8, 4, 76}, {4, 14, 2, 73},
        {5, 0, 3, 71}, {5, 3, 1, 73}, {5, 4, 2, 71}, {5, 6, 2, 68}, {5, 8, 6, 71},
        {6, 0, 2, 73}, {6, 3, 1, 69}, {6, 4, 2, 73}, {6, 6, 2, 76}, {6, 8, 4, 78}, {6, 12, 2, 76}, {6, 14, 2, 73},
        {7, 0, 2, 74}, {7, 2, 2, 73}, {7, 4, 8, 69},
    };
    // Its return: the same opening, then up to the high A before it settles.
    const std::vector<Note> second = {
        {16, 0, 2, 76}, {16, 3, 1, 73}, {16, 4, 2, 76}, {16, 6, 2, 78}, {16, 8, 4, 76}, {16, 14, 2, 73},
        {17, 0, 3, 71}, {17, 3, 1, 73}, {17, 4, 2, 71}, {17, 6, 2, 68}, {17, 8, 4, 71}, {17, 12, 2, 73}, {17, 14, 2, 76},
        {18, 0, 2, 78}, {18, 3, 1, 76}, {18, 4, 2, 78}, {18, 6, 2, 81}, {18, 8, 4, 81}, {18, 12, 2, 78}, {18, 14, 2, 76},
        {19, 0, 2, 74}, {19, 2, 2, 76}, {19, 4, 6, 73}, {19, 10, 3, 69},
    };
    for (const std::vector<Note>* phrase : {&first, &second}) {
        const double start = When(phrase->front().bar, phrase->front().at);
        std::vector<LeadNote> notes;
        for (const Note& n : *phrase) {
            const double at = When(n.bar, n.at) - start;
            notes.push_back({at, n.length * kSixteenth - 0.015, static_cast<double>(n.midi), n.length >= 4 ? 0.9 : 0.8});
        }
        AddWrapped(s.lead, SamplesFor(start), Lead(notes));
    }
}

// Loudness of a stem while it plays: K-weighted like a loudness meter, so the
// balance is by ear rather than by energy, which the kick's low end would
// dominate. `bars` is how many of the loop's bars it plays in.
double PlayingLoudness(const Buffer& b, int bars)
{
    Biquad shelf = Biquad::HighShelf(1681.0, 4.0), floor = Biquad::Highpass(38.0, 0.5);
    double sum = 0.0;
    for (double v : b) {
        const double k = floor.Process(shelf.Process(v));
        sum += k * k;
    }
    return std::sqrt(sum / static_cast<double>(b.size()) * kBars / bars);
}

}  // namespace

Buffer RenderMenuMusic(std::size_t period, std::size_t total)
{
    Rng rng(0x3E70);
    Stems s(period);
    Drums(s, rng);
    BassLine(s);
    Guitar(s, rng);
    Keys(s);
    LeadTune(s);

    // Levels while playing, in dB against the kick.
    const double kick = PlayingLoudness(s.kick, kBars);
    auto level = [&](const Buffer& b, int bars, double db) { return DbToGain(db) * kick / PlayingLoudness(b, bars); };
    const double gKick = 1.0, gSnare = level(s.snare, kBars, -1.0), gHats = level(s.hats, kBars, -13.0),
                 gCrash = level(s.crash, 3, -16.0), gBass = level(s.bass, kBars, -3.0),
                 gGuitar = level(s.guitar, 12, -6.0), gKeys = level(s.keys, 8, -6.0), gPad = level(s.pad, 12, -15.0),
                 gLead = level(s.lead, 8, -4.0), gMelody = level(s.melody, 4, -5.0);

    Reverb room(0.8, 0.35);
    Echo echo(SamplesFor(0.45), 0.3, 2500.0);  // a dotted eighth
    Wobble tape(SamplesFor(0.02));
    Biquad guitarLp = Biquad::Lowpass(4800.0, 0.7), guitarBody = Biquad::Peak(220.0, 1.0, 2.0);
    Biquad echoHp = Biquad::Highpass(500.0, 0.7);
    Biquad top = Biquad::Lowpass(9000.0, 0.7), floor = Biquad::Highpass(30.0, 0.7);

    Buffer mix(total);
    for (std::size_t n = 0; n < total; ++n) {
        const std::size_t i = n % period;
        const double dip = std::fmin(1.0, s.duck[i]);

        // The harmonic beds share one worn tape.
        const double guitar = guitarLp.Process(guitarBody.Process(Tanh(1.4 * gGuitar * s.guitar[i]) / 1.4));
        const double beds = guitar * (1.0 - 0.2 * dip) + gKeys * s.keys[i] * (1.0 - 0.25 * dip) +
                            gPad * s.pad[i] * (1.0 - 0.4 * dip);
        const double wow = 200.0 + 40.0 * PeriodicSin(i, period, 24) + 25.0 * PeriodicSin(i, period, 7, 0.3);
        const double bedsOut = tape.Process(beds, wow);

        const double lead = gLead * s.lead[i], melody = gMelody * s.melody[i];
        const double drums = gKick * s.kick[i] + gSnare * s.snare[i] + gHats * s.hats[i] + gCrash * s.crash[i];
        const double bass = gBass * s.bass[i] * (1.0 - 0.15 * dip);

        const double send = 0.3 * gSnare * s.snare[i] + 0.1 * gHats * s.hats[i] + 0.25 * bedsOut + 0.25 * lead +
                            0.3 * melody;
        const double wet = room.Process(send);
        const double echoes = echo.Process(echoHp.Process(0.6 * lead + 0.5 * melody));

        const double x = drums + bass + bedsOut + lead + melody + 0.35 * wet + 0.6 * echoes;
        mix[n] = floor.Process(top.Process(x));
    }

    // Glue: a slow, gentle compressor at the mix's own level, and a soft
    // ceiling for the odd drum peak.
    const double rms = Rms(mix, total - period);
    Scale(mix, 0.1 / rms);
    Compressor glue(-18.0, 2.0, 0.015, 0.25);
    for (double& v : mix) v = 0.7 * Tanh(glue.Process(v) / 0.7);
    return mix;
}

}  // namespace sfx
