// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// Small synthesis kit of the audio generator: oscillators, envelopes, filters, noise and the
// conversion to 16-bit samples. Everything is deterministic (no clocks, no global state).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace audio::dsp {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

/// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
inline double NoteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

/// xorshift32: the same noise on every run.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x1234567u) {}
    uint32_t NextU() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    /// Uniform in [-1, 1).
    double Next() { return static_cast<double>(NextU()) / 2147483648.0 - 1.0; }
    /// Uniform in [0, 1).
    double Unit() { return static_cast<double>(NextU()) / 4294967296.0; }
};

/// PolyBLEP correction for a step at phase 0 of a wave whose phase advances `dt` a sample.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

/// Band-limited oscillator; phase in cycles (0..1).
struct Osc {
    double phase = 0;
    /// Advances by `hz` at `rate` and returns the phase before the step.
    double Step(double hz, double rate) {
        const double p = phase;
        phase += hz / rate;
        phase -= std::floor(phase);
        return p;
    }
    double Sine(double hz, double rate) { return std::sin(kTwoPi * Step(hz, rate)); }
    double Saw(double hz, double rate) {
        const double dt = hz / rate;
        const double p = Step(hz, rate);
        return 2.0 * p - 1.0 - PolyBlep(p, dt);
    }
    double Pulse(double hz, double rate, double width) {
        const double dt = hz / rate;
        const double p = Step(hz, rate);
        double v = p < width ? 1.0 : -1.0;
        v += PolyBlep(p, dt);
        double q = p - width;
        if (q < 0) q += 1.0;
        v -= PolyBlep(q, dt);
        return v - (2.0 * width - 1.0);  // without its offset, so narrow pulses stay centred
    }
    double Triangle(double hz, double rate) {
        const double p = Step(hz, rate);
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    }
};

/// Attack-decay-sustain-release level at time `t` (s) of a note held for `held` s.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    double Level(double t, double held) const {
        auto before = [&](double u) {
            if (u < attack) return u / attack;
            u -= attack;
            if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
            return sustain;
        };
        if (t < held) return before(t);
        const double r = t - held;
        if (r >= release) return 0.0;
        return before(held) * (1.0 - r / release);
    }
    double Length(double held) const { return held + release; }
};

/// Topology-preserving state-variable filter (stable under fast cutoff changes).
struct Svf {
    double ic1 = 0, ic2 = 0;
    double low = 0, band = 0, high = 0;
    // Coefficients, recomputed only when the cutoff moves by more than 0.2 % (a few cents).
    double lastCutoff = -1, lastQ = -1, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    void Run(double x, double cutoff, double q, double rate) {
        cutoff = std::clamp(cutoff, 10.0, rate * 0.45);
        if (std::fabs(cutoff - lastCutoff) > 0.002 * cutoff || q != lastQ) {
            lastCutoff = cutoff;
            lastQ = q;
            g = std::tan(kPi * cutoff / rate);
            k = 1.0 / q;
            a1 = 1.0 / (1.0 + g * (g + k));
            a2 = g * a1;
            a3 = g * a2;
        }
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
    double Low(double x, double cutoff, double q, double rate) {
        Run(x, cutoff, q, rate);
        return low;
    }
    double Band(double x, double cutoff, double q, double rate) {
        Run(x, cutoff, q, rate);
        return band;
    }
    double High(double x, double cutoff, double q, double rate) {
        Run(x, cutoff, q, rate);
        return high;
    }
};

/// One-pole smoother / low-pass.
struct OnePole {
    double y = 0;
    double Low(double x, double cutoff, double rate) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff / rate);
        y += a * (x - y);
        return y;
    }
};

/// Exponential decay with time constant `tau` seconds.
inline double Decay(double t, double tau) { return std::exp(-t / tau); }

/// Scales so that the loudest sample reaches `peak` (0..1). Silence stays silence.
inline void Normalize(std::vector<float>& x, double peak) {
    float top = 0;
    for (float v : x) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    const float g = static_cast<float>(peak / top);
    for (float& v : x) v *= g;
}

/// Short fades at both ends so that a one-shot sound starts and stops without a click.
inline void FadeEdges(std::vector<float>& x, int in, int out) {
    const int n = static_cast<int>(x.size());
    for (int i = 0; i < in && i < n; ++i) x[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out && i < n; ++i) x[n - 1 - i] *= static_cast<float>(i) / out;
}

/// Rounds to 16-bit, clamping (the callers normalise below full scale).
inline std::vector<int16_t> ToPcm(const std::vector<float>& x) {
    std::vector<int16_t> out(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        const double v = std::clamp(static_cast<double>(x[i]) * 32767.0, -32767.0, 32767.0);
        out[i] = static_cast<int16_t>(std::lround(v));
    }
    return out;
}

}  // namespace audio::dsp
