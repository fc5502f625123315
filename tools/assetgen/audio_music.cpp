// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The music's sequencer: instruments made of oscillators, filters and envelopes, a drum kit
// made of noise and sines, an echo and a reverb, and the looping render of a song.
#include <cassert>
#include <cstdio>
#include <sstream>

#include "audio.h"
#include "audio_dsp.h"
#include "audio_music.h"

namespace audio::music {
namespace {

using namespace dsp;

/// Music sits below the effects: its peak is lower and it is dense.
constexpr double kMusicPeak = 0.5;

int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

// "C#5" -> 73; -1 when the text is not a note.
int ParseNote(const std::string& s) {
    if (s.empty() || PitchClass(s[0]) < 0) return -1;
    int pc = PitchClass(s[0]);
    size_t i = 1;
    if (i < s.size() && s[i] == '#')
        ++pc, ++i;
    else if (i < s.size() && s[i] == 'b')
        --pc, ++i;
    if (i >= s.size() || s[i] < '0' || s[i] > '9') return -1;
    return 12 * (s[i] - '0' + 1) + pc;
}

void Add(Track& t, int step, int length, double midi, double velocity) {
    t.notes.push_back(Note{step, std::max(1, length), midi, velocity});
}

// Length in steps of a note that starts at `i` of a pattern and is held by the '-' after it.
int HeldSteps(const std::string& pattern, size_t i) {
    // The scan stops at the end of the pattern, so a note is not held over into the next bar. In
    // "R-------5---R---" the note at 0 lasts 8 steps and the one at 8 lasts 4.
    int n = 1;
    while (i + n < pattern.size() && pattern[i + n] == '-') ++n;
    return n;
}

std::vector<int> ChordTonesFrom(const Chord& c, int low, int count) {
    // Moves the root to the lowest pitch of its class at or above `low`. The second % is needed
    // because the first can be negative: for C with low 57, -57 % 12 is -9, which becomes 3 and
    // gives 60.
    int root = low + ((c.root - low) % 12 + 12) % 12;
    std::vector<int> out;
    // Once the intervals run out they start again an octave higher, so tone 3 of a triad is the
    // root plus 12. With five intervals, as in a ninth chord, tone 4 (+14) lies above tone 5
    // (+12).
    for (int i = 0; static_cast<int>(out.size()) < count; ++i)
        out.push_back(root + c.intervals[i % c.intervals.size()] + 12 * (i / static_cast<int>(c.intervals.size())));
    return out;
}

}  // namespace

Chord ParseChord(const std::string& name) {
    Chord c;
    assert(!name.empty() && PitchClass(name[0]) >= 0);
    c.root = PitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == '#')
        ++c.root, ++i;
    else if (i < name.size() && name[i] == 'b')
        --c.root, ++i;
    c.root = (c.root + 12) % 12;
    const std::string q = name.substr(i);
    if (q == "")
        c.intervals = {0, 4, 7};
    else if (q == "m")
        c.intervals = {0, 3, 7};
    else if (q == "7")
        c.intervals = {0, 4, 7, 10};
    else if (q == "m7")
        c.intervals = {0, 3, 7, 10};
    else if (q == "maj7")
        c.intervals = {0, 4, 7, 11};
    else if (q == "m9")
        c.intervals = {0, 3, 7, 10, 14};
    else if (q == "sus4")
        c.intervals = {0, 5, 7};
    else if (q == "sus2")
        c.intervals = {0, 2, 7};
    else if (q == "add9")
        c.intervals = {0, 4, 7, 14};
    else if (q == "dim")
        c.intervals = {0, 3, 6};
    else {
        // With asserts compiled in, an unknown chord stops the program; without them, the message
        // is printed and the song goes on with a major triad.
        std::fprintf(stderr, "audio: unknown chord %s\n", name.c_str());
        assert(false);
        c.intervals = {0, 4, 7};
    }
    return c;
}

// The index of a token is its step, so rests and holds must be written out to keep later notes in
// place. Tokens past the sixteenth run on into the following bar.
Writer& Writer::Melody(int bar, const std::string& tokens, double velocity, int transpose) {
    std::istringstream in(tokens);
    std::vector<std::string> t;
    for (std::string s; in >> s;) t.push_back(s);
    for (size_t i = 0; i < t.size(); ++i) {
        // A "-" is skipped because the note before it has already counted it below. At the start
        // of the string it has no note to hold and stays silent.
        if (t[i] == "-" || t[i] == ".") continue;
        const int midi = ParseNote(t[i]);
        assert(midi >= 0);
        size_t n = 1;
        while (i + n < t.size() && t[i + n] == "-") ++n;
        Add(track_, bar * 16 + static_cast<int>(i), static_cast<int>(n), midi + transpose, velocity);
    }
    return *this;
}

// Hits are one step long at pitch 60. The drum voices have fixed lengths of their own and ignore
// the step count, but Tom does read the pitch, so tuned toms go through Melody instead.
Writer& Writer::Drums(int bar, int bars, const std::string& pattern) {
    for (int b = 0; b < bars; ++b)
        for (size_t i = 0; i < pattern.size(); ++i)
            if (pattern[i] == 'x' || pattern[i] == 'o')
                Add(track_, (bar + b) * 16 + static_cast<int>(i), 1, 60, pattern[i] == 'x' ? 1.0 : 0.5);
    return *this;
}

Writer& Writer::Chords(int bar, const std::vector<std::string>& chords, int centre, double velocity) {
    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord c = ParseChord(chords[b]);
        // Each tone is moved by octaves on its own into the same twelve semitones, so successive
        // chords stay close together whatever their roots.
        for (int iv : c.intervals) {
            int p = c.root + iv;
            // Adding 120 keeps the dividend positive, so the division rounds down, and the loops
            // settle the last octave. With centre 62 the range is 56 to 67: F starts at 5, gets 48
            // to make 53, then 12 more to make 65.
            p += 12 * ((centre - 6 - p + 120) / 12 - 10);  // into [centre - 6, centre + 6)
            while (p < centre - 6) p += 12;
            while (p >= centre + 6) p -= 12;
            Add(track_, (bar + static_cast<int>(b)) * 16, 16, p, velocity);
        }
    }
    return *this;
}

Writer& Writer::Bass(int bar, const std::vector<std::string>& chords, const std::string& rhythm, int low,
                     double velocity) {
    for (size_t b = 0; b < chords.size(); ++b) {
        const Chord c = ParseChord(chords[b]);
        const int root = low + ((c.root - low) % 12 + 12) % 12;
        for (size_t i = 0; i < rhythm.size(); ++i) {
            int p = -1;
            switch (rhythm[i]) {
                case 'R': p = root; break;
                case 'O': p = root + 12; break;
                case '3': p = root + c.intervals[1]; break;
                case '5': p = root + 7; break;
                // A triad has no fourth interval, so a minor seventh, 10 semitones, is used: over
                // "Cm" with low 36, '7' plays 46.
                case '7': p = root + (c.intervals.size() > 3 ? c.intervals[3] : 10); break;
                default: break;
            }
            if (p < 0) continue;
            const double accent = (i % 4 == 0) ? 1.0 : 0.8;
            Add(track_, (bar + static_cast<int>(b)) * 16 + static_cast<int>(i), HeldSteps(rhythm, i), p,
                velocity * accent);
        }
    }
    return *this;
}

Writer& Writer::Arp(int bar, const std::vector<std::string>& chords, const std::string& pattern, int low,
                    double velocity) {
    for (size_t b = 0; b < chords.size(); ++b) {
        // Ten tones, one for each digit '0' to '9', so the lookup below stays in range.
        const std::vector<int> tones = ChordTonesFrom(ParseChord(chords[b]), low, 10);
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] < '0' || pattern[i] > '9') continue;
            const double accent = (i % 4 == 0) ? 1.0 : 0.75;
            Add(track_, (bar + static_cast<int>(b)) * 16 + static_cast<int>(i), HeldSteps(pattern, i),
                tones[pattern[i] - '0'], velocity * accent);
        }
    }
    return *this;
}

namespace {

// ---- Instruments: one note as samples, starting at its onset ------------------------------

struct Voice {
    // A reference, so a Voice must not outlive its note; RenderSong makes a fresh one for each
    // note it renders.
    const Note& note;
    double held;  ///< seconds the note is held
    double rate;
    uint32_t seed;
};

using Samples = std::vector<float>;

template <class Fn>
Samples Make(double seconds, double rate, Fn fn) {
    // fn is called once per sample in rising time. The instruments rely on this, as their
    // oscillators, filters and noise carry state from one call to the next.
    Samples s(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(fn(i / rate));
    return s;
}

Samples Pad(const Voice& v, bool warm) {
    const double hz = NoteHz(v.note.midi);
    const Adsr env = warm ? Adsr{0.9, 1.0, 0.8, 1.8} : Adsr{0.3, 0.6, 0.75, 1.0};
    Osc o[3], sub;
    o[1].phase = 0.33;
    o[2].phase = 0.67;
    // Detuned by -9 and +8 cents: 440 Hz gives about 437.7 and 442.0. The unequal distances make
    // the layers beat at different speeds, which gives the pad its slow movement.
    const double detuned[3] = {hz * std::pow(2.0, -9 / 1200.0), hz, hz * std::pow(2.0, 8 / 1200.0)};
    Svf f;
    return Make(env.Length(v.held), v.rate, [&](double t) {
        double x = 0;
        for (int k = 0; k < 3; ++k) {
            const double h = detuned[k];
            x += warm ? (k == 1 ? 0.5 * o[k].Saw(h, v.rate) : o[k].Triangle(h, v.rate)) : o[k].Saw(h, v.rate);
        }
        x += 0.3 * sub.Sine(hz * 0.5, v.rate);
        // The cutoff swings between 600 and 1200 Hz when warm, else between 800 and 1800, about
        // every 7.7 s. t counts from the onset, so the sweep starts anew with each note.
        const double cutoff = (warm ? 900 : 1300) + (warm ? 300 : 500) * std::sin(kTwoPi * 0.13 * t);
        return f.Low(x, cutoff, 0.7, v.rate) * env.Level(t, v.held) * v.note.velocity * 0.28;
    });
}

Samples Bass(const Voice& v, bool acid) {
    const double hz = NoteHz(v.note.midi);
    const Adsr env = acid ? Adsr{0.002, 0.1, 0.8, 0.03} : Adsr{0.003, 0.2, 0.75, 0.05};
    Osc saw, sub;
    Svf f;
    return Make(env.Length(v.held), v.rate, [&](double t) {
        if (acid) {
            // In the acid voice, velocity sets how far the filter opens and does not scale the
            // level, so accents are heard as brightness. The tanh then bounds the resonant signal
            // to between -1 and 1 before the envelope.
            const double cutoff = 250 + 2600 * v.note.velocity * Decay(t, 0.12);
            return std::tanh(1.8 * f.Low(saw.Saw(hz, v.rate), cutoff, 5.0, v.rate)) * env.Level(t, v.held) * 0.6;
        }
        const double cutoff = 220 + 1400 * v.note.velocity * Decay(t, 0.09);
        const double x = 0.8 * saw.Saw(hz, v.rate) + 0.6 * sub.Sine(hz, v.rate);
        return f.Low(x, cutoff, 1.1, v.rate) * env.Level(t, v.held) * v.note.velocity * 0.7;
    });
}

Samples Pluck(const Voice& v) {
    const double hz = NoteHz(v.note.midi);
    const Adsr env{0.002, 0.05, 1.0, 0.08};
    Osc a, b;
    Svf f;
    // The extra 0.3 s goes into both the sample count and the envelope's hold below, so that a
    // one-step note still rings. The two must be changed together.
    return Make(env.Length(v.held) + 0.3, v.rate, [&](double t) {
        const double x = 0.6 * a.Pulse(hz, v.rate, 0.3) + 0.4 * b.Saw(hz * 1.003, v.rate);
        const double cutoff = 350 + 4200 * Decay(t, 0.07);
        return f.Low(x, cutoff, 1.0, v.rate) * Decay(t, 0.3) * env.Level(t, v.held + 0.3) * v.note.velocity * 0.4;
    });
}

Samples Lead(const Voice& v, bool soft) {
    const double hz = NoteHz(v.note.midi);
    const Adsr env = soft ? Adsr{0.05, 0.3, 0.7, 0.35} : Adsr{0.01, 0.25, 0.7, 0.18};
    Osc a, b, c, lfo;
    Svf f, breathFilter;
    Noise n(v.seed);
    return Make(env.Length(v.held), v.rate, [&](double t) {
        // Vibrato is absent for the first 0.2 s, reaches half depth at 0.35 s and full depth at
        // 0.5 s, so quick notes stay steady. Full depth is about 6 cents, or 9 for the soft lead.
        const double depth = (soft ? 0.005 : 0.0035) * std::clamp((t - 0.2) / 0.3, 0.0, 1.0);
        const double h = hz * (1.0 + depth * lfo.Sine(5.3, v.rate));
        double x;
        if (soft) {
            x = a.Sine(h, v.rate) + 0.35 * b.Triangle(h, v.rate) +
                0.05 * breathFilter.Band(n.Next(), 2500, 1.0, v.rate);
            x = f.Low(x, 3000, 0.7, v.rate);
        } else {
            x = 0.5 * a.Saw(h * 1.0035, v.rate) + 0.5 * b.Saw(h * 0.9965, v.rate) + 0.3 * c.Pulse(h, v.rate, 0.5);
            x = f.Low(x, 2300 + 1400 * Decay(t, 0.2), 1.0, v.rate);
        }
        return x * env.Level(t, v.held) * v.note.velocity * 0.35;
    });
}

Samples Bell(const Voice& v) {
    const double hz = NoteHz(v.note.midi);
    Osc car, mod, oct;
    // Up to 600 Hz the index stays at 2.2; at 1200 Hz it is down to 1.1.
    const double index = 2.2 * std::min(1.0, 600.0 / hz);  // keeps the sidebands below Nyquist
    return Make(2.5, v.rate, [&](double t) {
        const double m = mod.Sine(hz * 3.5, v.rate) * index * Decay(t, 0.4);
        const double x = std::sin(kTwoPi * car.Step(hz, v.rate) + m) * Decay(t, 1.0) +
                         0.15 * oct.Sine(hz * 2, v.rate) * Decay(t, 0.3);
        return x * std::min(1.0, t / 0.002) * v.note.velocity * 0.3;
    });
}

// Six detuned squares: the metal of the hi-hats and the cymbal.
double Metal(Osc (&o)[6], double rate) {
    const double f[6] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    double x = 0;
    for (int k = 0; k < 6; ++k) x += o[k].Pulse(f[k] * 1.7, rate, 0.5);
    return x / 6;
}

Samples Kick(const Voice& v) {
    Osc o;
    Noise n(v.seed);
    return Make(0.45, v.rate, [&](double t) {
        // The pitch falls towards 46 Hz, which makes the thump, and the 1 ms ramp avoids a jump at
        // the onset.
        const double body = o.Sine(46 + 120 * Decay(t, 0.028), v.rate) * Decay(t, 0.22) * std::min(1.0, t / 0.001);
        return (body + 0.3 * n.Next() * Decay(t, 0.0015)) * v.note.velocity * 0.9;
    });
}

Samples Snare(const Voice& v) {
    Osc o;
    Noise n(v.seed);
    Svf f;
    return Make(0.3, v.rate, [&](double t) {
        const double tone = o.Sine(190 * (1 + 0.3 * Decay(t, 0.01)), v.rate) * Decay(t, 0.045) * 0.55;
        const double hiss = f.High(n.Next(), 1200, 0.7, v.rate) * Decay(t, 0.085) * 0.8;
        return (tone + hiss) * v.note.velocity * 0.6;
    });
}

Samples Hat(const Voice& v, double tau, double seconds) {
    Osc metal[6];
    Noise n(v.seed);
    Svf f;
    return Make(seconds, v.rate, [&](double t) {
        const double x = 0.6 * Metal(metal, v.rate) + 0.5 * n.Next();
        return f.High(x, 6000, 0.8, v.rate) * Decay(t, tau) * v.note.velocity * 0.35;
    });
}

Samples Clap(const Voice& v) {
    Noise n(v.seed);
    Svf f;
    return Make(0.35, v.rate, [&](double t) {
        double env = 0;
        // Three short bursts 11 ms apart imitate several hands, and the longer tail starts at 30
        // ms. Taking the larger value rather than the sum keeps overlaps from raising the level.
        for (double at : {0.0, 0.011, 0.022})
            if (t >= at) env = std::max(env, Decay(t - at, 0.004));
        if (t >= 0.03) env = std::max(env, 0.6 * Decay(t - 0.03, 0.09));
        return f.Band(n.Next(), 1100, 1.5, v.rate) * env * v.note.velocity * 0.9;
    });
}

Samples Shaker(const Voice& v) {
    Noise n(v.seed);
    Svf f;
    return Make(0.12, v.rate, [&](double t) {
        const double env = std::min(1.0, t / 0.012) * Decay(std::max(0.0, t - 0.012), 0.03);
        return f.High(n.Next(), 4500, 0.7, v.rate) * env * v.note.velocity * 0.25;
    });
}

Samples Tom(const Voice& v) {
    Osc o;
    const double hz = NoteHz(v.note.midi);
    return Make(0.5, v.rate, [&](double t) {
        return o.Sine(hz * (1 + 0.5 * Decay(t, 0.03)), v.rate) * Decay(t, 0.2) * std::min(1.0, t / 0.001) *
               v.note.velocity * 0.7;
    });
}

Samples Crash(const Voice& v) {
    Osc metal[6];
    Noise n(v.seed);
    Svf f;
    return Make(2.0, v.rate, [&](double t) {
        const double x = 0.4 * Metal(metal, v.rate) + 0.8 * n.Next();
        return f.High(x, 3500, 0.7, v.rate) * Decay(t, 0.7) * std::min(1.0, t / 0.002) * v.note.velocity * 0.3;
    });
}

Samples RenderVoice(Instrument inst, const Voice& v) {
    switch (inst) {
        case Instrument::Pad: return Pad(v, false);
        case Instrument::WarmPad: return Pad(v, true);
        case Instrument::Bass: return Bass(v, false);
        case Instrument::AcidBass: return Bass(v, true);
        case Instrument::Pluck: return Pluck(v);
        case Instrument::Lead: return Lead(v, false);
        case Instrument::SoftLead: return Lead(v, true);
        case Instrument::Bell: return Bell(v);
        case Instrument::Kick: return Kick(v);
        case Instrument::Snare: return Snare(v);
        case Instrument::HatClosed: return Hat(v, 0.018, 0.09);
        case Instrument::HatOpen: return Hat(v, 0.15, 0.45);
        case Instrument::Clap: return Clap(v);
        case Instrument::Shaker: return Shaker(v);
        case Instrument::Tom: return Tom(v);
        case Instrument::Crash: return Crash(v);
    }
    return {};
}

// ---- Effects, run round the loop ------------------------------------------------------------

/// A feedback echo with a darkening repeat.
struct Echo {
    std::vector<float> line;
    size_t pos = 0;
    double feedback;
    OnePole tone;
    double rate;
    Echo(size_t length, double fb, double r) : line(std::max<size_t>(1, length), 0.0f), feedback(fb), rate(r) {}
    double Process(double x) {
        // The slot is read before it is overwritten, so a sample comes back exactly one line
        // length later. The result holds just the echoes; RenderSong adds the dry signal.
        const double out = line[pos];
        line[pos] = static_cast<float>(x + feedback * tone.Low(out, 3500, rate));
        pos = (pos + 1) % line.size();
        return out;
    }
};

/// Schroeder-Moorer reverb: four damped combs in parallel, two all-passes in series.
struct Reverb {
    struct Comb {
        std::vector<float> buf;
        size_t pos = 0;
        double store = 0;
        double Process(double x, double feedback, double damp) {
            const double out = buf[pos];
            // A low-pass inside the loop, so high tones die away faster than low ones. Its gain is
            // 1 for a steady input, so the 0.84 feedback keeps the loop below 1 and the tail
            // fading.
            store = out * (1 - damp) + store * damp;
            buf[pos] = static_cast<float>(x + store * feedback);
            pos = (pos + 1) % buf.size();
            return out;
        }
    };
    struct AllPass {
        std::vector<float> buf;
        size_t pos = 0;
        double Process(double x) {
            const double b = buf[pos];
            buf[pos] = static_cast<float>(x + b * 0.5);
            pos = (pos + 1) % buf.size();
            return b - x;
        }
    };
    Comb combs[4];
    AllPass passes[2];
    explicit Reverb(double rate) {
        const double scale = rate / 44100.0;
        const int combLengths[4] = {1116, 1188, 1277, 1356};
        const int passLengths[2] = {556, 441};
        // Lengths scale with the rate to keep the same times: at 22050 Hz scale is 0.5 and 1116
        // becomes 781 samples, about 35 ms. Differing lengths keep the combs' echoes from falling
        // together.
        for (int i = 0; i < 4; ++i) combs[i].buf.assign(static_cast<size_t>(combLengths[i] * scale * 1.4), 0.0f);
        for (int i = 0; i < 2; ++i) passes[i].buf.assign(static_cast<size_t>(passLengths[i] * scale), 0.0f);
    }
    double Process(double x) {
        double sum = 0;
        for (Comb& c : combs) sum += c.Process(x * 0.25, 0.84, 0.3);
        for (AllPass& p : passes) sum = p.Process(sum);
        return sum;
    }
};

/// High-pass that keeps the mix free of offset and rumble.
struct DcBlock {
    double x1 = 0, y1 = 0;
    double Process(double x) {
        const double y = x - x1 + 0.995 * y1;
        x1 = x;
        y1 = y;
        return y;
    }
};

/// Runs an effect once round the loop to settle, then again for the output, so that the end
/// of the loop flows into its start.
template <class Fx>
std::vector<float> AroundTheLoop(const std::vector<float>& in, Fx& fx) {
    // The output of this first round is dropped; it is run to fill the effect's memory with what
    // rings on from the loop's end. The effect keeps that state, so each signal needs an effect of
    // its own.
    for (float v : in) fx.Process(v);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = static_cast<float>(fx.Process(in[i]));
    return out;
}

}  // namespace

std::vector<float> RenderSong(const Song& song, int rate) {
    // A step must be a whole number of samples or the grid would drift. At 22050 Hz, 90 bpm gives
    // 330750 / 90 = 3675; 120 bpm would give 2756.25 and trip the assert.
    assert((rate * 15) % song.bpm == 0);
    const size_t stepSamples = static_cast<size_t>(rate * 15 / song.bpm);
    const double stepSeconds = 15.0 / song.bpm;
    const size_t total = stepSamples * 16 * static_cast<size_t>(song.bars);

    // Under the kick, ducked tracks dip and swell back.
    std::vector<float> duck(total, 1.0f);
    for (const Track& t : song.tracks) {
        if (t.instrument != Instrument::Kick) continue;
        for (const Note& n : t.notes) {
            const size_t start = n.step * stepSamples;
            for (size_t i = 0; i < static_cast<size_t>(0.3 * rate); ++i) {
                // A full-velocity hit drops the gain to 0.55, and after 0.3 s it is back to about
                // 0.98.
                const double d = 1.0 - 0.45 * n.velocity * std::exp(-static_cast<double>(i) / (0.09 * rate));
                float& slot = duck[(start + i) % total];
                // Where dips overlap the deeper one counts; they do not multiply.
                slot = std::min(slot, static_cast<float>(d));
            }
        }
    }

    std::vector<float> dry(total, 0.0f), reverbBus(total, 0.0f), delayBus(total, 0.0f);
    std::vector<float> track(total);
    uint32_t seed = 1;
    for (const Track& t : song.tracks) {
        std::fill(track.begin(), track.end(), 0.0f);
        for (const Note& n : t.notes) {
            // Every note gets its own seed, so repeated noise hits differ, while counting from 1
            // keeps each render of a song the same. Multiplying by an odd number modulo 2^32 keeps
            // the seeds distinct.
            const Voice v{n, n.length * stepSeconds, static_cast<double>(rate), seed++ * 2654435761u};
            const Samples s = RenderVoice(t.instrument, v);
            size_t at = (n.step * stepSamples) % total;
            // Samples past the end go on at the start, so the tails of the last bar ring over the
            // first one when the song loops.
            for (size_t i = 0; i < s.size(); ++i) {
                track[at] += s[i];
                if (++at == total) at = 0;
            }
        }
        for (size_t i = 0; i < total; ++i) {
            // The sends are taken after gain and ducking, so what goes to the echo and reverb
            // pumps with the track.
            const double x = track[i] * t.gain * (t.duckedByKick ? duck[i] : 1.0f);
            dry[i] += static_cast<float>(x);
            reverbBus[i] += static_cast<float>(x * t.reverbSend);
            delayBus[i] += static_cast<float>(x * t.delaySend);
        }
    }

    Reverb reverb(rate);
    // Three steps at 90 bpm are 3 * 3675 = 11025 samples, half a second at 22050 Hz, so the echoes
    // land on the grid.
    Echo echo(stepSamples * static_cast<size_t>(song.delaySteps), song.delayFeedback, rate);
    const std::vector<float> wet = AroundTheLoop(reverbBus, reverb);
    const std::vector<float> echoes = AroundTheLoop(delayBus, echo);
    std::vector<float> mix(total);
    for (size_t i = 0; i < total; ++i) mix[i] = static_cast<float>(dry[i] + song.reverbMix * wet[i] + 0.5 * echoes[i]);
    DcBlock dc;
    mix = AroundTheLoop(mix, dc);

    // Glue: a soft saturation of the peaks, then the level.
    Normalize(mix, 1.0);
    const double drive = 1.6;
    // Dividing by tanh(drive) keeps 1 at 1, while 0.5 rises to about 0.72, so the quieter parts
    // gain on the peaks.
    for (float& x : mix) x = static_cast<float>(std::tanh(drive * x) / std::tanh(drive));
    Normalize(mix, kMusicPeak);
    return mix;
}

}  // namespace audio::music

namespace audio {

Clip RenderMusic(int index) {
    // A change of rate must still satisfy the assert in RenderSong; at this one, 90, 126, 105 and
    // 135 bpm all do.
    constexpr int kRate = 22050;
    // The order must match the switch below, as name and song are picked separately by the same
    // index.
    static const char* const kNames[kMusicTrackCount] = {"musmenu.wav", "musgame1.wav", "musgame2.wav", "musgame3.wav"};
    music::Song song;
    switch (index) {
        case 0: song = music::MenuSong(); break;
        case 1: song = music::GameSong1(); break;
        case 2: song = music::GameSong2(); break;
        default: song = music::GameSong3(); break;
    }
    const int i = std::clamp(index, 0, kMusicTrackCount - 1);
    return Clip{kNames[i], kRate, dsp::ToPcm(music::RenderSong(song, kRate))};
}

}  // namespace audio
