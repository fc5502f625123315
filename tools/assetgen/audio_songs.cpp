// SPDX-FileCopyrightText: 2026-2027 The Brindlemoss developers
// SPDX-License-Identifier: MIT
// The four songs: the menu's, and one for each of the three game backgrounds.
#include "audio_music.h"

namespace audio::music {
namespace {

using Chords = std::vector<std::string>;

// The result refers to the stored copy and not to `t`, so what a Writer adds through it lands in
// the song. Several may be held at once: GameSong2 creates the lead, then the bell, and fills both
// in one loop.
Track& NewTrack(Song& song, Instrument inst, double gain, double reverb = 0, double delay = 0, bool ducked = false) {
    Track t;
    t.instrument = inst;
    t.gain = gain;
    t.reverbSend = reverb;
    t.delaySend = delay;
    t.duckedByKick = ducked;
    song.tracks.push_back(t);
    return song.tracks.back();
}

Chords Repeat(const Chords& c, int times) {
    Chords out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), c.begin(), c.end());
    return out;
}

}  // namespace

// Menu: "Moss Garden". D minor, 90 bpm, 24 bars (64 s). Dreamy: a warm pad, a slow plucked
// arpeggio, a bell tune, then a soft flute-like lead over a brighter middle.
Song MenuSong() {
    Song s;
    s.name = "Moss Garden";
    // At 22050 Hz a step is 3675 samples, and 24 bars of 16 steps make 1411200, exactly 64 s.
    s.bpm = 90;
    s.bars = 24;
    s.reverbMix = 0.45;
    s.delaySteps = 3;
    s.delayFeedback = 0.4;
    const Chords a = {"Dm9", "Bbmaj7", "F", "C", "Dm", "Bbmaj7", "Gm7", "Asus4"};
    const Chords b = {"Bbmaj7", "C", "Am7", "Dm", "Gm7", "C", "Fmaj7", "A"};
    // The sections run a, b, a, which makes 24 chords, one per bar. The count has to agree with
    // s.bars, since RenderSong wraps notes beyond the end round to the start.
    const Chords all = [&] {
        Chords c = a;
        c.insert(c.end(), b.begin(), b.end());
        c.insert(c.end(), a.begin(), a.end());
        return c;
    }();

    Writer(NewTrack(s, Instrument::WarmPad, 0.9, 0.6)).Chords(0, all, 62, 0.8);
    // Climbs to tone 4 and back in eighth notes. Over "Dm9" from 50 the tones are 50, 53, 57, 60
    // and 64.
    Writer(NewTrack(s, Instrument::Pluck, 0.55, 0.4, 0.35)).Arp(0, all, "0.1.2.3.4.3.2.1.", 50, 0.6);
    Writer(NewTrack(s, Instrument::Bass, 0.7, 0.1)).Bass(0, all, "R-------5---R---", 38, 0.7);

    Track& bell = NewTrack(s, Instrument::Bell, 0.9, 0.5, 0.45);
    Track& flute = NewTrack(s, Instrument::SoftLead, 1.0, 0.45, 0.3);
    // Each string is one bar and needs 16 tokens: a missing one moves the rest of the bar earlier,
    // an extra one runs into the next bar. Strings are parsed singly, so a "-" cannot carry a note
    // across the bar line.
    const char* tune[8] = {
        "A5 - - - - - - - C6 - - - A5 - G5 -",  "F5 - - - - - - - . . . . . . . .",
        "A5 - - - - - C6 - F6 - - - E6 - C6 -", "G5 - - - - - - - . . . . E5 - G5 -",
        "A5 - - - - - - - D6 - - - C6 - A5 -",  "D6 - - - - - - - F6 - - - E6 - D6 -",
        "C6 - - - - - Bb5 - A5 - - - G5 - - -", "A5 - - - - - - - - - - - . . . .",
    };
    const char* middle[8] = {
        "D5 - - - F5 - - - A5 - - - - - G5 -",  "E5 - - - - - - - G5 - - - C6 - - -",
        "C6 - - - - - - - A5 - - - E5 - - -",   "F5 - - - - - - - - - - - D5 - E5 -",
        "F5 - - - G5 - - - Bb5 - - - - - A5 -", "G5 - - - - - - - E5 - - - C5 - - -",
        "A5 - - - - - - - C6 - - - E6 - - -",   "C#6 - - - - - - - - - - - . . . .",
    };
    // The bell has the tune in bars 0 to 7 and the flute the middle in 8 to 15. Bars 16 to 23
    // repeat the tune with the flute an octave down (A5, 81, becomes 69) under a quieter bell.
    for (int i = 0; i < 8; ++i) {
        Writer(bell).Melody(i, tune[i], 0.8);
        Writer(flute).Melody(8 + i, middle[i], 0.85);
        Writer(flute).Melody(16 + i, tune[i], 0.75, -12);
        Writer(bell).Melody(16 + i, tune[i], 0.45);
    }
    // A heartbeat of a rhythm: soft kick and shaker, a rim-like snare in the second half.
    Writer(NewTrack(s, Instrument::Kick, 0.5)).Drums(0, 24, "x.........x.....");
    Writer(NewTrack(s, Instrument::Shaker, 0.6, 0.2)).Drums(0, 24, "o.x.o.x.o.x.o.xo");
    Writer(NewTrack(s, Instrument::Snare, 0.3, 0.5)).Drums(8, 16, "........o.......");
    return s;
}

// Game background 1: "Bright Spores". A minor, 126 bpm, 32 bars (61 s). Driving synth-pop:
// four-on-the-floor, pumping pad, rolling bass, a catchy lead.
Song GameSong1() {
    Song s;
    s.name = "Bright Spores";
    s.bpm = 126;
    s.bars = 32;
    s.reverbMix = 0.3;
    s.delaySteps = 3;
    s.delayFeedback = 0.3;
    const Chords a = {"Am", "F", "C", "G", "Am", "F", "C", "G"};
    const Chords b = {"F", "G", "Em", "Am", "F", "G", "E", "E"};
    // The sections are a, a, b, a, eight bars each; the start bars 8, 16 and 24 below depend on
    // this.
    Chords all = Repeat(a, 2);
    all.insert(all.end(), b.begin(), b.end());
    all.insert(all.end(), a.begin(), a.end());

    Writer(NewTrack(s, Instrument::Pad, 0.55, 0.4, 0, true)).Chords(0, all, 64, 0.7);
    // No step is held, so the notes are one 16th each, about 0.12 s. Over Am, 'R' is 33 and 'O'
    // 45. Like the pad and the pluck, the bass gives way to the kick.
    Writer(NewTrack(s, Instrument::Bass, 0.85, 0, 0, true)).Bass(0, all, "R.RRO.R.R.RRO.5.", 33, 0.9);
    Writer(NewTrack(s, Instrument::Pluck, 0.45, 0.25, 0.4, true)).Arp(0, all, "0120312041203120", 57, 0.6);

    Track& lead = NewTrack(s, Instrument::Lead, 1.1, 0.3, 0.3);
    const char* hook[8] = {
        "E5 - - E5 - - D5 - C5 - D5 - E5 - - -",  "A5 - - - G5 - E5 - - - D5 - C5 - - -",
        "E5 - - E5 - - G5 - - - C6 - B5 - G5 -",  "D5 - - - - - - - . . B4 - C5 - D5 -",
        "E5 - - E5 - - D5 - C5 - D5 - E5 - A5 -", "C6 - - - B5 - A5 - - - G5 - A5 - - -",
        "G5 - - - E5 - C5 - - - E5 - G5 - C6 -",  "B5 - - - - - - - - - . . . . . .",
    };
    const char* bridge[8] = {
        "A5 - - - - - C6 - - - A5 - G5 - F5 -", "G5 - - - - - - - D5 - - - G5 - A5 -",
        "B5 - - - - - G5 - - - E5 - - - B4 -",  "C5 - - - E5 - - - A5 - - - - - - -",
        "A5 - - - - - C6 - - - A5 - G5 - F5 -", "G5 - - - B5 - - - D6 - - - C6 - B5 -",
        "G#5 - - - - - - - B5 - - - - - - -",   "E5 - - - - - - - G#5 - - - B5 - D6 -",
    };
    Track& bell = NewTrack(s, Instrument::Bell, 0.35, 0.4, 0.3);
    // The first eight bars have no lead. The hook enters at bar 8, the bridge follows the chords
    // of `b` from 16, and the hook returns at 24 a little louder, doubled by the bell an octave
    // up.
    for (int i = 0; i < 8; ++i) {
        Writer(lead).Melody(8 + i, hook[i], 0.9);
        Writer(lead).Melody(16 + i, bridge[i], 0.9);
        Writer(lead).Melody(24 + i, hook[i], 0.95);
        Writer(bell).Melody(24 + i, hook[i], 0.6, 12);
    }

    Writer(NewTrack(s, Instrument::Kick, 0.9)).Drums(0, 32, "x...x...x...x...");
    Writer(NewTrack(s, Instrument::Clap, 0.6, 0.3)).Drums(0, 32, "....x.......x...");
    Writer(NewTrack(s, Instrument::HatClosed, 0.6)).Drums(0, 32, "xoxoxoxoxoxoxoxo");
    Writer(NewTrack(s, Instrument::HatOpen, 0.45)).Drums(16, 8, "..x...x...x...x.");
    Track& fills = NewTrack(s, Instrument::Tom, 0.6, 0.2);
    // Melody rather than Drums, as toms take their pitch from the note. Twelve rests put the four
    // hits on the last beat of each eight-bar section, and those of bar 31 ring on into bar 0.
    for (int bar : {7, 15, 23, 31}) Writer(fills).Melody(bar, ". . . . . . . . . . . . A3 E3 C3 A2", 0.8);
    Writer(NewTrack(s, Instrument::Crash, 0.5, 0.3))
        .Drums(8, 1, "x...............")
        .Drums(16, 1, "x...............")
        .Drums(24, 1, "x...............");
    return s;
}

// Game background 2: "Tide Pool Funk". E dorian, 105 bpm, 28 bars (64 s). Laid back and
// bouncy: syncopated bass and plucks, a singing lead, a dreamy break with bells.
Song GameSong2() {
    Song s;
    s.name = "Tide Pool Funk";
    s.bpm = 105;
    s.bars = 28;
    s.reverbMix = 0.35;
    s.delaySteps = 3;
    s.delayFeedback = 0.35;
    const Chords groove = {"Em7", "A7", "Em7", "A7", "Cmaj7", "Bm7", "Am7", "D"};
    const Chords brk = {"Cmaj7", "Bm7", "Am7", "Bm7", "Cmaj7", "Bm7", "Am7", "B7"};
    const Chords outro = {"Em7", "A7", "Em7", "A7"};
    Chords all = Repeat(groove, 2);
    all.insert(all.end(), brk.begin(), brk.end());
    all.insert(all.end(), outro.begin(), outro.end());

    Writer(NewTrack(s, Instrument::Pad, 0.55, 0.5, 0, true)).Chords(0, all, 62, 0.6);
    // Written section by section because the break has a slower rhythm; each start bar must equal
    // the number of bars before it. Over the plain "D" chord, '7' plays 38 + 10 = 48.
    Writer(NewTrack(s, Instrument::Bass, 0.9))
        .Bass(0, groove, "R..R..O.R.5.7.O.", 28, 0.9)
        .Bass(8, groove, "R..R..O.R.5.7.O.", 28, 0.9)
        .Bass(16, brk, "R-------5---3---", 28, 0.8)
        .Bass(24, outro, "R..R..O.R.5.7.O.", 28, 0.9);
    Track& pluck = NewTrack(s, Instrument::Pluck, 0.5, 0.3, 0.45);
    Writer(pluck).Arp(0, Repeat(groove, 2), "..2.1..3..2.1.0.", 52, 0.7).Arp(24, outro, "..2.1..3..2.1.0.", 52, 0.7);

    Track& lead = NewTrack(s, Instrument::Lead, 1.0, 0.35, 0.35);
    const char* tune[8] = {
        "B4 - D5 - E5 - - - G5 - - - F#5 - E5 -", "E5 - - - C#5 - - - . . A4 - C#5 - E5 -",
        "G5 - - - F#5 - E5 - D5 - - - B4 - - -",  "C#5 - - - - - - - A4 - - - . . . .",
        "E5 - - - G5 - B5 - - - - - A5 - G5 -",   "F#5 - - - - - D5 - - - B4 - D5 - F#5 -",
        "E5 - - - - - C5 - - - A4 - C5 - E5 -",   "F#5 - - - - - - - A5 - - - F#5 - D5 -",
    };
    const char* bells[8] = {
        "G5 - - - B5 - - - E6 - - - - - - -",  "F#5 - - - A5 - - - D6 - - - - - - -",
        "E5 - - - A5 - - - C6 - - - - - - -",  "F#5 - - - B5 - - - D6 - - - - - - -",
        "G5 - - - B5 - - - E6 - - - G6 - - -", "F#5 - - - A5 - - - D6 - - - F#6 - - -",
        "E5 - - - A5 - - - C6 - - - E6 - - -", "D#6 - - - - - - - B5 - - - F#5 - - -",
    };
    Track& bell = NewTrack(s, Instrument::Bell, 0.6, 0.5, 0.4);
    // The lead sings over the second groove and the bell over the break. Bars 24 to 27 have
    // neither, so the loop returns to the bare groove.
    for (int i = 0; i < 8; ++i) {
        Writer(lead).Melody(8 + i, tune[i], 0.9);
        Writer(bell).Melody(16 + i, bells[i], 0.7);
    }

    Track& kick = NewTrack(s, Instrument::Kick, 0.85);
    Writer(kick).Drums(0, 16, "x..x......x..x..").Drums(16, 8, "x.........x.....").Drums(24, 4, "x..x......x..x..");
    Track& snare = NewTrack(s, Instrument::Snare, 0.7, 0.25);
    Writer(snare).Drums(0, 16, "....x..o....x.o.").Drums(16, 8, "........x.......").Drums(24, 4, "....x..o....x.o.");
    // The closed hat pauses in bars 16 to 23, just where the shaker below plays.
    Writer(NewTrack(s, Instrument::HatClosed, 0.55)).Drums(0, 16, "xoxoxoxoxoxoxoxo").Drums(24, 4, "xoxoxoxoxoxoxoxo");
    Writer(NewTrack(s, Instrument::Shaker, 0.7, 0.2)).Drums(16, 8, "o.x.o.x.o.x.o.x.");
    Writer(NewTrack(s, Instrument::HatOpen, 0.35)).Drums(0, 16, "..............x.").Drums(24, 4, "..............x.");
    return s;
}

// Game background 3: "Deep Root Drive". C minor, 135 bpm, 36 bars (64 s). Dark and fast: an
// acid bass line, hard drums, stabbing lead, a breakdown that builds back up.
Song GameSong3() {
    Song s;
    s.name = "Deep Root Drive";
    s.bpm = 135;
    s.bars = 36;
    s.reverbMix = 0.3;
    s.delaySteps = 3;
    s.delayFeedback = 0.35;
    const Chords a = {"Cm", "Cm", "Ab", "Bb", "Cm", "Cm", "Ab", "G"};
    const Chords b = {"Fm", "Ab", "Eb", "Bb", "Fm", "Ab", "G", "G"};
    const Chords lead_in = {"Cm", "Ab", "Bb", "G"};
    Chords all = a;
    // The order is a, b, a, a, then the four bars of lead_in: 36 chords. Going over pointers
    // avoids copying the lists, and the closing G leads back to the Cm at the loop's start.
    for (const Chords* c : {&b, &a, &a}) all.insert(all.end(), c->begin(), c->end());
    all.insert(all.end(), lead_in.begin(), lead_in.end());

    Writer(NewTrack(s, Instrument::Pad, 0.5, 0.5, 0, true)).Chords(0, all, 63, 0.65);
    Track& acid = NewTrack(s, Instrument::AcidBass, 0.75, 0.05, 0.15, true);
    // Steps off the beat get velocity 0.72 instead of 0.9, which in the acid voice makes them
    // darker rather than quieter.
    Writer(acid).Bass(0, all, "RROR.RORR5R.ORR7", 36, 0.9);
    Track& arp = NewTrack(s, Instrument::Pluck, 0.45, 0.3, 0.5);
    // Takes the chords of bars 24 to 31, the end being exclusive. The slice must start at the bar
    // given to Arp, otherwise the plucks would follow other chords than the pad and the bass.
    Writer(arp).Arp(24, Chords(all.begin() + 24, all.begin() + 32), "0123432101234321", 60, 0.65);

    Track& lead = NewTrack(s, Instrument::Lead, 1.1, 0.3, 0.35);
    const char* stabs[8] = {
        "Ab5 - - - - - - - C6 - - - - - - -",  "Eb6 - - - - - - - C6 - - - Ab5 - - -",
        "G5 - - - - - - - Bb5 - - - - - - -",  "F5 - - - - - - - D5 - - - F5 - - -",
        "Ab5 - - - - - - - C6 - - - F6 - - -", "Eb6 - - - - - - - C6 - - - Ab5 - - -",
        "B5 - - - - - - - D6 - - - - - - -",   "G5 - - - - - - - - - - - . . . .",
    };
    const char* riff[8] = {
        "C5 - - C5 - - Eb5 - - - G5 - - - F5 -",  "Eb5 - - - D5 - C5 - - - - - G4 - - -",
        "C5 - - C5 - - Eb5 - - - Ab5 - - - G5 -", "F5 - - - Eb5 - D5 - - - Bb4 - - - - -",
        "C5 - - C5 - - Eb5 - - - G5 - - - C6 -",  "Bb5 - - - G5 - - - Eb5 - - - F5 - G5 -",
        "Ab5 - - - G5 - F5 - Eb5 - - - C5 - - -", "D5 - - - - - - - B4 - - - D5 - F5 -",
    };
    Track& bell = NewTrack(s, Instrument::Bell, 0.35, 0.5, 0.4);
    // The stabs fit the chords of `b` in bars 8 to 15 and the riff those of `a` in 16 to 23. In
    // the breakdown the lead rests and the bell takes the riff an octave up.
    for (int i = 0; i < 8; ++i) {
        Writer(lead).Melody(8 + i, stabs[i], 0.85);
        Writer(lead).Melody(16 + i, riff[i], 0.95);
        Writer(bell).Melody(24 + i, riff[i], 0.55, 12);
    }

    Track& kick = NewTrack(s, Instrument::Kick, 0.95);
    // The ranges follow one another without overlap, as two hits on one step would add up. Bars 24
    // to 27 halve the kicks, 28 brings them back, and the second half of bar 31 doubles them.
    Writer(kick)
        .Drums(0, 24, "x...x...x...x...")
        .Drums(24, 4, "x.......x.......")
        .Drums(28, 3, "x...x...x...x...")
        .Drums(31, 1, "x...x...x.x.x.x.")
        .Drums(32, 4, "x...x...x...x...");
    Track& snare = NewTrack(s, Instrument::Snare, 0.7, 0.25);
    // The snare is out from bar 24 to 27, and in bar 31 it goes from eighths to sixteenths to roll
    // into bar 32.
    Writer(snare)
        .Drums(0, 24, "....x.......x...")
        .Drums(28, 3, "....x.......x...")
        .Drums(31, 1, "x.x.x.x.xxxxxxxx")
        .Drums(32, 4, "....x.......x..o");
    Writer(NewTrack(s, Instrument::HatClosed, 0.55)).Drums(0, 24, "xxoxxxoxxxoxxxox").Drums(28, 8, "xxoxxxoxxxoxxxox");
    Writer(NewTrack(s, Instrument::HatOpen, 0.4)).Drums(0, 24, "..x...x...x...x.").Drums(32, 4, "..x...x...x...x.");
    Writer(NewTrack(s, Instrument::Clap, 0.45, 0.4)).Drums(8, 16, "....x.......x...");
    // Bar 24 has no crash, so the breakdown starts without an accent.
    Writer(NewTrack(s, Instrument::Crash, 0.5, 0.3))
        .Drums(0, 1, "x...............")
        .Drums(8, 1, "x...............")
        .Drums(16, 1, "x...............")
        .Drums(32, 1, "x...............");
    return s;
}

}  // namespace audio::music
