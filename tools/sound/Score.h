#pragma once
// The written music: chord progressions and tunes of the loop.
#include <array>
#include <string_view>
#include <vector>

namespace snd {

struct Chord {
    int root;                      // MIDI pitch of the bass note
    std::array<int, 4> intervals;  // chord tones above the root, in semitones
};

struct ScoreNote {
    int pitch;     // MIDI
    double beat;   // start, in beats from the tune's start
    double beats;  // length
};

// Eight bars each, one chord a bar. Both end on E so either leads home to A minor.
const std::array<Chord, 8>& homeProgression();
const std::array<Chord, 8>& awayProgression();

// Tunes of 32 beats: 0 and 1 over the home progression, 2 over the away one.
const std::vector<std::vector<ScoreNote>>& tunes();

// Parses "A4/1 C5/1.5 r/.5 | ..." (name+octave or r for a rest, '/', length in
// beats; bar lines are only for the reader). Throws on a malformed token.
std::vector<ScoreNote> parseTune(std::string_view text);

}  // namespace snd
