// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The music's sequencer: songs as tracks of notes on a 16th-note grid, and the helpers that
// the songs are written with (melody strings, drum patterns, chords, bass lines, arpeggios).
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace audio::music {

enum class Instrument {
    Pad,
    WarmPad,
    Bass,
    AcidBass,
    Pluck,
    Lead,
    SoftLead,
    Bell,
    Kick,
    Snare,
    HatClosed,
    HatOpen,
    Clap,
    Shaker,
    Tom,
    Crash,
};

struct Note {
    int step = 0;         ///< start, in 16th notes from the song's start
    int length = 1;       ///< in 16th notes
    double midi = 60;     ///< pitch (drums ignore it)
    double velocity = 1;  ///< 0..1
};

struct Track {
    Instrument instrument = Instrument::Pad;
    double gain = 1;
    double reverbSend = 0;
    double delaySend = 0;
    bool duckedByKick = false;  ///< pumps under the kick drum
    std::vector<Note> notes;
};

struct Song {
    const char* name = "";
    int bpm = 120;  ///< chosen so that a 16th note is a whole number of samples
    int bars = 32;  ///< of 16 steps
    double reverbMix = 0.25;
    int delaySteps = 3;  ///< echo time in 16ths
    double delayFeedback = 0.35;
    std::deque<Track> tracks;  ///< a deque: the songs keep references to tracks while adding more
};

/// A chord as written in the songs: "Am", "F", "Dm7", "Bbmaj7", "Esus4", "A7", "C#m", "Gm9".
struct Chord {
    int root = 0;                ///< pitch class, 0 = C
    std::vector<int> intervals;  ///< semitones above the root, root included
};
Chord ParseChord(const std::string& name);

/// Writing tracks. Bars count from 0; every pattern string has one character (or, for
/// melodies, one space-separated token) per 16th step.
class Writer {
public:
    explicit Writer(Track& track) : track_(track) {}
    /// Tokens: a note ("C5", "F#4", "Bb3"), "-" holds the previous note, "." is a rest.
    Writer& Melody(int bar, const std::string& tokens, double velocity = 0.9, int transpose = 0);
    /// 'x' full hit, 'o' soft hit, '.' nothing; `bars` copies of a one-bar pattern.
    Writer& Drums(int bar, int bars, const std::string& pattern);
    /// One chord per bar (whole bars held), voiced close around `centre`.
    Writer& Chords(int bar, const std::vector<std::string>& chords, int centre, double velocity = 0.7);
    /// Per step: 'R' root, '3' third, '5' fifth, '7' seventh, 'O' root an octave up, '-' hold,
    /// '.' rest; the chord of each bar is taken from `chords`. `low` is the lowest root allowed.
    Writer& Bass(int bar, const std::vector<std::string>& chords, const std::string& rhythm, int low,
                 double velocity = 0.9);
    /// Per step: a digit picks the chord tone (0 the root, counting upwards over octaves from
    /// `low`), '-' holds, '.' rests.
    Writer& Arp(int bar, const std::vector<std::string>& chords, const std::string& pattern, int low,
                double velocity = 0.7);

private:
    Track& track_;
};

Song MenuSong();
Song GameSong1();
Song GameSong2();
Song GameSong3();

/// The song as mono samples at `rate`, exactly its bars long, wrapped so that it loops:
/// notes and echoes that ring past the end sound again at the start.
std::vector<float> RenderSong(const Song& song, int rate);

}  // namespace audio::music
