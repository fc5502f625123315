// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The game's sound effects: every short sound the bat, balls, blocks, bonuses, enemies, the
// level flow and the menu buttons play. 44100 Hz mono; each one normalised to its own peak so
// that the set sits together (menu ticks quiet, the explosion loud).
#include <functional>

#include "audio.h"
#include "audio_dsp.h"

namespace audio {
namespace {

using namespace dsp;

// Finish must hand this rate to the Clip, whose default is 22050. Render's time step and the
// oscillator and filter calls below use the same constant, since a mismatch would shift pitches
// and cutoffs.
constexpr int kRate = 44100;
constexpr double kDt = 1.0 / kRate;

using Wave = std::vector<float>;

/// `seconds` of samples from fn(t), t in seconds.
Wave Render(double seconds, const std::function<double(double)>& fn) {
    // The length is truncated to whole samples: 0.25 s gives 11025. fn runs once per sample in
    // time order, which the callers rely on, because their lambdas step oscillators, filters and
    // noise held outside.
    Wave w(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < w.size(); ++i) w[i] = static_cast<float>(fn(i * kDt));
    return w;
}

// Adds src into dst from `at` seconds on, padding dst with silence when src runs past its end, so
// a sound can start from an empty Wave. The start is truncated to a sample (0.055 s gives 2425)
// and `at` must not be negative, as it becomes an unsigned index. Sums may pass 1.0 here; Finish
// scales them back.
void MixInto(Wave& dst, const Wave& src, double at, double gain) {
    const size_t start = static_cast<size_t>(at * kRate);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += static_cast<float>(src[i] * gain);
}

Clip Finish(const char* name, Wave w, double peak) {
    // Scaling has to follow all mixing, since layers add up past full scale. The fades come after
    // it and only lower samples, so `peak` stays an upper bound: 0.75 allows at most 24575 in 16
    // bits. They last 16 samples (0.4 ms) in and 64 (1.5 ms) out.
    Normalize(w, peak);
    FadeEdges(w, 16, 64);
    return Clip{name, kRate, ToPcm(w)};
}

// A click of filtered noise: the attack of knocks and mechanical parts.
Wave NoiseClick(uint32_t seed, double centre, double q, double tau, double seconds) {
    Noise n(seed);
    Svf f;
    // The noise is cut off hard at `seconds`, so that should be several times tau: 0.03 s with a
    // tau of 0.004 ends at e^-7.5, under a thousandth of the start.
    return Render(seconds, [&](double t) { return f.Band(n.Next(), centre, q, kRate) * Decay(t, tau); });
}

// One struck-bar note: inharmonic partials, the higher ones dying first.
Wave Bar(double hz, double seconds, double tau, double brightness) {
    // The top partial lies at 8.933 times hz, so hz has to stay below about 2460 or that partial
    // passes half the sample rate and folds back as a false tone. The highest bar used here, 1800
    // Hz, reaches about 16080.
    const double ratios[] = {1.0, 2.756, 5.404, 8.933};
    const double amps[] = {1.0, 0.5 * brightness, 0.28 * brightness, 0.15 * brightness};
    Osc o[4];
    return Render(seconds, [&](double t) {
        double v = 0;
        // The time constants are divided by 1, 2.3, 3.6 and 4.9: a tau of 0.16 s becomes 0.16,
        // 0.070, 0.044 and 0.033 s, so the note turns from bright to nearly pure as it rings.
        for (int k = 0; k < 4; ++k) v += amps[k] * o[k].Sine(hz * ratios[k], kRate) * Decay(t, tau / (1 + k * 1.3));
        return v * std::min(1.0, t / 0.0015);
    });
}

// A soft square-ish lead note for jingles: pulse and sine through a low-pass, light vibrato.
Wave LeadNote(double midi, double held, double release, double width, double cutoff, double vibrato) {
    const double hz = NoteHz(midi);
    Osc a, b, lfo;
    Svf f;
    // A note held for less than the 0.086 s of attack and decay is released from the level it has
    // reached, not from the sustain: held 0.05 s, it starts its release at about 0.81.
    Adsr env{0.006, 0.08, 0.65, release};
    return Render(env.Length(held), [&](double t) {
        // The vibrato grows over the first quarter second, so short notes stay nearly steady. It
        // is a fraction of the pitch: 0.012 swings it by 1.2 % either way.
        const double vib = 1.0 + vibrato * std::min(1.0, t / 0.25) * lfo.Sine(5.5, kRate);
        const double v = 0.6 * a.Pulse(hz * vib, kRate, width) + 0.5 * b.Sine(hz * vib, kRate);
        return f.Low(v, cutoff, 0.8, kRate) * env.Level(t, held);
    });
}

// A two-operator FM bell.
Wave Bell(double midi, double seconds, double tau, double ratio, double index) {
    const double hz = NoteHz(midi);
    // For note 96 (2093 Hz) the factor is 0.57, which turns an index of 1.6 into about 0.92.
    index *= std::min(1.0, 1200.0 / hz);  // high bells get fewer sidebands, none past Nyquist
    Osc car, mod;
    return Render(seconds, [&](double t) {
        // The modulation, in radians, fades twice as fast as the loudness, so the bell starts
        // bright and ends close to a plain sine. It is added outside the carrier's stored phase
        // and leaves the pitch in place.
        const double m = mod.Sine(hz * ratio, kRate) * index * Decay(t, tau * 0.5);
        return std::sin(kTwoPi * car.Step(hz, kRate) + m) * Decay(t, tau) * std::min(1.0, t / 0.002);
    });
}

Clip BatHit() {
    Osc body, over;
    Wave w = Render(0.25, [&](double t) {
        // The pitch drops from 550 Hz towards 170, passing 310 after 14 ms; this quick fall is
        // what makes a sine sound like a knock.
        const double hz = 170 + 380 * Decay(t, 0.014);
        return (body.Sine(hz, kRate) + 0.25 * over.Triangle(hz * 2.01, kRate)) * Decay(t, 0.065) *
               std::min(1.0, t / 0.001);
    });
    MixInto(w, NoiseClick(11, 2600, 0.9, 0.004, 0.03), 0, 0.6);
    return Finish("Bita_Sound.wav", w, 0.75);
}

Clip BlockHit() {
    Wave w = Bar(NoteHz(83), 0.45, 0.16, 0.9);  // B5, glassy
    MixInto(w, NoiseClick(21, 4200, 1.2, 0.005, 0.03), 0, 0.35);
    Osc thock;
    MixInto(w, Render(0.2, [&](double t) { return thock.Sine(230 + 150 * Decay(t, 0.01), kRate) * Decay(t, 0.02); }), 0,
            0.5);
    return Finish("Block1.wav", w, 0.7);
}

Clip WallHit() {
    Osc body;
    Wave w = Render(0.2, [&](double t) {
        const double hz = 120 + 160 * Decay(t, 0.012);
        return body.Sine(hz, kRate) * Decay(t, 0.05) * std::min(1.0, t / 0.001);
    });
    MixInto(w, NoiseClick(31, 900, 1.5, 0.018, 0.2), 0, 0.9);
    MixInto(w, NoiseClick(32, 2400, 2.0, 0.004, 0.03), 0, 0.3);
    return Finish("Block10.wav", w, 0.65);
}

Clip Explosion() {
    // The crackles draw from their own generator, so changing their odds leaves the rumble's
    // samples as they are.
    Noise n(41), crackleNoise(42);
    Svf lp, lp2, crackleFilter;
    Osc boom;
    double crackle = 0;
    Wave w = Render(2.0, [&](double t) {
        const double cutoff = 180 + 5200 * Decay(t, 0.22);
        // Two low-passes in a row give a steeper slope than one, and the falling cutoff darkens
        // the blast from about 5400 Hz towards 180.
        const double rumble = lp2.Low(lp.Low(n.Next(), cutoff, 0.7, kRate), cutoff * 1.2, 0.6, kRate);
        // The two weights sum to 1. The fast decay shapes the blast and the slow one the tail:
        // after one second they give 0.07 and 0.14.
        const double env = std::min(1.0, t / 0.004) * (0.65 * Decay(t, 0.45) + 0.35 * Decay(t, 1.1));
        const double sub = boom.Sine(32 + 45 * Decay(t, 0.12), kRate) * Decay(t, 0.35) * std::min(1.0, t / 0.003);
        // Sparse crackles during the first second.
        if (crackleNoise.Unit() < 0.0025 * Decay(t, 0.35)) crackle = crackleNoise.Next() > 0 ? 1.0 : -1.0;
        // A crackle halves in about ten samples, so each is a tiny spike that the band-pass turns
        // into a tick. With the odds above, about 38 are expected in the whole sound.
        crackle *= 0.93;
        const double sparks = crackleFilter.Band(crackle, 2500, 1.0, kRate);
        return 1.4 * rumble * env + 0.9 * sub + 0.6 * sparks;
    });
    return Finish("bita_explo.wav", w, 0.92);
}

Clip BonusPickup() {
    Wave w;
    const int notes[] = {84, 88, 91, 96};  // C major, rising
    // Notes start 55 ms apart but last 0.27 s, so they overlap into a chord.
    for (int i = 0; i < 4; ++i) MixInto(w, LeadNote(notes[i], 0.05, 0.22, 0.25, 5200, 0.004), i * 0.055, 1.0);
    MixInto(w, Bell(96, 0.5, 0.18, 3.5, 1.6), 0.22, 0.3);
    return Finish("Bonus1.wav", w, 0.7);
}

Clip ExtraLife() {
    Wave w;
    const int notes[] = {79, 84, 88, 91};  // G C E G, then a held C with its fifth
    for (int i = 0; i < 4; ++i) MixInto(w, LeadNote(notes[i], 0.06, 0.18, 0.3, 4800, 0.004), i * 0.08, 0.9);
    MixInto(w, LeadNote(96, 0.45, 0.35, 0.5, 4200, 0.012), 0.32, 0.8);
    MixInto(w, LeadNote(91, 0.45, 0.35, 0.5, 3000, 0.012), 0.32, 0.5);
    for (int i = 0; i < 5; ++i) MixInto(w, Bell(91 + (i % 3) * 4, 0.4, 0.12, 3.5, 1.4), 0.34 + i * 0.09, 0.2);
    return Finish("Bonus6.wav", w, 0.75);
}

Clip Shot() {
    Osc o, sub;
    Svf f;
    Noise n(71);
    Wave w = Render(0.26, [&](double t) {
        const double hz = 280 + 1500 * Decay(t, 0.045);
        const double v =
            0.7 * o.Pulse(hz, kRate, 0.35) + 0.5 * sub.Sine(hz * 0.5, kRate) + 0.15 * n.Next() * Decay(t, 0.02);
        return f.Low(v, 6000 * Decay(t, 0.12) + 600, 1.2, kRate) * Decay(t, 0.07) * std::min(1.0, t / 0.001);
    });
    return Finish("Bita_Shot.wav", w, 0.6);
}

Clip EnemyHit() {
    Osc o, o2;
    Svf wah;
    Wave w = Render(0.24, [&](double t) {
        const double hz = 150 + 170 * Decay(t, 0.06);
        const double v = o.Saw(hz, kRate) + 0.6 * o2.Saw(hz * 1.5, kRate);
        return wah.Low(v, 400 + 2200 * Decay(t, 0.05), 5.0, kRate) * Decay(t, 0.07) * std::min(1.0, t / 0.002);
    });
    return Finish("EnemyHit.wav", w, 0.65);
}

Clip EnemyDeath() {
    Osc o, lfo, sub;
    Svf f;
    Wave w = Render(0.85, [&](double t) {
        // Falls from 1 to 0.28 in 0.75 s and then holds. It drives pitch (620 to about 174 Hz
        // before the warble) and cutoff together, so the voice darkens as it sinks.
        const double fall = 1.0 - 0.72 * std::min(1.0, t / 0.75);
        const double hz = 620 * fall * (1.0 + 0.22 * lfo.Sine(17, kRate));
        const double v = 0.7 * o.Pulse(hz, kRate, 0.4) + 0.5 * sub.Sine(hz * 0.5, kRate);
        return f.Low(v, 3200 * fall + 300, 2.0, kRate) * Decay(t, 0.3) * std::min(1.0, t / 0.003);
    });
    MixInto(w, NoiseClick(81, 1500, 0.7, 0.03, 0.15), 0, 0.8);
    // A few bubbles popping on the way out.
    Noise n(82);
    for (int i = 0; i < 6; ++i) {
        // Each bubble takes two draws, first its time and then its pitch; swapping or adding draws
        // changes all that follow. The last one ends by 0.78 s, inside the 0.85 s already
        // rendered.
        const double at = 0.25 + 0.09 * i + 0.03 * n.Unit();
        Osc b;
        const double base = 700 + 500 * n.Unit();
        MixInto(w, Render(0.05, [&](double t) { return b.Sine(base * (1 + 8 * t), kRate) * Decay(t, 0.012); }), at,
                0.35);
    }
    return Finish("Enemy1.wav", w, 0.7);
}

Clip LevelComplete() {
    Wave w;
    // Triplet run up to a held tonic chord.
    const int run[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) MixInto(w, LeadNote(run[i], 0.08, 0.12, 0.3, 4500, 0.003), i * 0.1, 0.9);
    const int chord[] = {72, 76, 79, 84, 88};
    for (int n : chord) MixInto(w, LeadNote(n, 1.0, 0.7, 0.5, 2600, 0.01), 0.52, n == 88 ? 0.7 : 0.45);
    for (int i = 0; i < 4; ++i) MixInto(w, Bell(88 + (i % 2) * 7, 0.8, 0.3, 3.5, 1.2), 0.52 + i * 0.16, 0.2);
    Osc bass;
    MixInto(w,
            Render(1.8,
                   [&](double t) {
                       // The envelope reaches zero at 1.7 s, before the 1.8 s render ends, so the
                       // bass is not cut off.
                       return bass.Triangle(NoteHz(48), kRate) * Adsr{0.01, 0.3, 0.6, 0.6}.Level(t, 1.1);
                   }),
            0.52, 0.55);
    return Finish("level_complete.wav", w, 0.8);
}

Clip GameOver() {
    Wave w;
    // Four sighing notes down by semitones, the last one long and wobbling.
    const int notes[] = {64, 63, 62, 61};
    for (int i = 0; i < 4; ++i) {
        const double held = i == 3 ? 1.2 : 0.3;
        const double hz = NoteHz(notes[i]);
        Osc a, b, lfo;
        Svf f;
        Adsr env{0.02, 0.1, 0.8, i == 3 ? 0.6 : 0.12};
        Wave note = Render(env.Length(held), [&](double t) {
            const double wob = i == 3 ? 1.0 + 0.012 * std::min(1.0, t / 0.3) * lfo.Sine(6, kRate) : 1.0;
            const double v = a.Saw(hz * wob, kRate) + 0.5 * b.Saw(hz * 1.004 * wob, kRate);
            // Half a sine cycle opens the filter from 500 to 1900 Hz in 0.45 s; the min then keeps
            // it open, where the sine would otherwise close it again during the long last note.
            const double wah = 500 + 1400 * (0.5 + 0.5 * std::sin(kTwoPi * std::min(t, 0.45) / 0.9 - kPi / 2));
            return f.Low(v, wah, 2.5, kRate) * env.Level(t, held);
        });
        // The step of 0.42 s equals a short note's 0.3 s hold plus 0.12 s release, so each note
        // starts as the one before falls silent.
        MixInto(w, note, i * 0.42, 0.8);
    }
    return Finish("game_over.wav", w, 0.75);
}

Clip OutOfTime() {
    // One second: a sharp beep on the second and a tick on the half; it repeats while the
    // clock runs out.
    Wave w(kRate, 0.0f);
    Osc a, b;
    MixInto(w,
            Render(0.11,
                   [&](double t) {
                       return (0.7 * a.Sine(1480, kRate) + 0.3 * b.Pulse(1480, kRate, 0.5)) *
                              Adsr{0.002, 0.02, 0.7, 0.03}.Level(t, 0.08);
                   }),
            0.0, 1.0);
    MixInto(w, NoiseClick(121, 3200, 2.0, 0.003, 0.02), 0.5, 0.6);
    // The length sets the repeat period, so it must be exactly one second. The layers end by 0.52
    // s; this also trims any that are made longer.
    w.resize(kRate);
    return Finish("out_time.wav", w, 0.6);
}

Clip WheelTurn() {
    Wave w;
    // A ratchet slowing down.
    double at = 0;
    for (int i = 0; i < 6; ++i) {
        MixInto(w, NoiseClick(131 + i, 2600, 3.0, 0.004, 0.03), at, 1.0);
        MixInto(w, Bar(1800 - 60 * i, 0.04, 0.01, 0.3), at, 0.3);
        // The gaps grow from 35 to 83 ms, which puts the last click at 0.295 s.
        at += 0.035 + 0.012 * i;
    }
    return Finish("roundbtnmove.WAV", w, 0.5);
}

Clip WheelClick() {
    Osc thump;
    Wave w = Render(0.6, [&](double t) { return thump.Sine(70 + 90 * Decay(t, 0.02), kRate) * Decay(t, 0.08); });
    MixInto(w, NoiseClick(141, 1200, 1.2, 0.01, 0.06), 0, 0.8);
    // The monitor's motor starting to run.
    Osc m1, m2;
    Svf f;
    // The motor starts under the thump and outlasts it, stretching the clip from 0.6 to 0.75 s.
    MixInto(w,
            Render(0.7,
                   [&](double t) {
                       const double hz = 180 + 120 * std::min(1.0, t / 0.4);
                       const double env = std::min(1.0, t / 0.08) * Decay(t, 0.35);
                       return f.Low(m1.Saw(hz, kRate) + 0.5 * m2.Pulse(hz * 2, kRate, 0.3), 900, 1.0, kRate) * env;
                   }),
            0.05, 0.35);
    return Finish("roundbtnclk.wav", w, 0.6);
}

Clip LinkMove() {
    Osc o;
    Wave w = Render(0.06, [&](double t) { return o.Sine(2200, kRate) * Decay(t, 0.008); });
    MixInto(w, NoiseClick(151, 5000, 2.0, 0.002, 0.01), 0, 0.3);
    return Finish("downbtnmove.WAV", w, 0.4);
}

Clip LinkClick() {
    // Two knocks 30 ms apart, the second lower, heard as one mechanical press.
    Wave w = Bar(1200, 0.06, 0.012, 0.5);
    MixInto(w, NoiseClick(161, 2000, 1.5, 0.004, 0.02), 0, 0.7);
    MixInto(w, Bar(900, 0.08, 0.015, 0.5), 0.03, 0.9);
    MixInto(w, NoiseClick(162, 1500, 1.5, 0.005, 0.03), 0.03, 0.7);
    return Finish("downbtnclk.wav", w, 0.55);
}

Clip MonitorMove() {
    Osc a, b;
    Wave w = Render(0.08, [&](double t) {
        // Glides up a fifth, from 880 to 1320 Hz, in 40 ms and then holds.
        const double hz = 880 * (1 + 0.5 * std::min(1.0, t / 0.04));
        return (0.8 * a.Sine(hz, kRate) + 0.2 * b.Pulse(hz, kRate, 0.5)) * Adsr{0.003, 0.02, 0.6, 0.03}.Level(t, 0.045);
    });
    return Finish("monitorbtnmove.WAV", w, 0.4);
}

Clip MonitorClick() {
    Wave w;
    const double tones[] = {1320, 1760};
    for (int i = 0; i < 2; ++i) {
        Osc a, b;
        Svf f;
        const double held = i == 0 ? 0.045 : 0.065;
        // The extra 0.04 s matches the envelope's release. The second tone starts at 0.055 s,
        // while the first is still fading, so the two join without a gap.
        MixInto(w,
                Render(held + 0.04,
                       [&](double t) {
                           const double v = 0.6 * a.Sine(tones[i], kRate) + 0.4 * b.Pulse(tones[i], kRate, 0.5);
                           return f.Low(v, 4000, 0.7, kRate) * Adsr{0.002, 0.02, 0.7, 0.04}.Level(t, held);
                       }),
                i * 0.055, 1.0);
    }
    return Finish("monitorbtnclk.wav", w, 0.5);
}

}  // namespace

// A new effect has to be listed here to be returned. Each builder owns its oscillators, filters
// and seeded noise, so the order does not affect the samples. File names keep the game's spelling,
// including the three that end in .WAV.
std::vector<Clip> RenderEffects() {
    return {BatHit(),    BlockHit(),   WallHit(),    Explosion(),     BonusPickup(), ExtraLife(),
            Shot(),      EnemyHit(),   EnemyDeath(), LevelComplete(), GameOver(),    OutOfTime(),
            WheelTurn(), WheelClick(), LinkMove(),   LinkClick(),     MonitorMove(), MonitorClick()};
}

}  // namespace audio
