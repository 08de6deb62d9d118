/*
 * Holds the chord progressions and melodies, and turns note text into timed notes. parseTune
 * splits a string into tokens, pitchOf turns each name into a semitone number, and a running beat
 * count gives the start times. The tables are function-local statics, built once on first use even
 * when parallel sections ask together, and returned by reference. Malformed tune text therefore
 * throws from the first tunes() call.
 */
#include "Score.h"

#include <stdexcept>
#include <string>

namespace snd {
namespace {

// Semitones above the root. The 14 is a ninth, which voiced() folds into its octave; arpBar
// indexes four tones, so a chord needs all four.
constexpr std::array<int, 4> kMinor7{0, 3, 7, 10}, kMajor7{0, 4, 7, 11}, kAdd9{0, 4, 7, 14}, kDominant7{0, 4, 7, 10};

// Takes a letter, an optional # or b, and one octave digit. G#4 gives 7 + 1 + 12 * 5 = 68, and A4
// gives 69.
int pitchOf(std::string_view name) {
    static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument(std::string(name));
    int pitch = kSemis[name[0] - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') ++pitch, ++i;
    else if (name[i] == 'b') --pitch, ++i;
    // The length test must come first: for "C#" i is already 2, past the end of the view.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') throw std::invalid_argument(std::string(name));
    return pitch + 12 * (name[i] - '0' + 1);
}

}  // namespace

// Roots are pitches that bassBar plays in this octave, while the pad and arpeggio move them
// higher.
const std::array<Chord, 8>& homeProgression() {
    // Am7 Fmaj7 Cmaj7 Gadd9 Am7 Fmaj7 Dm7 E7
    static const std::array<Chord, 8> p{{{45, kMinor7},
                                         {41, kMajor7},
                                         {36, kMajor7},
                                         {43, kAdd9},
                                         {45, kMinor7},
                                         {41, kMajor7},
                                         {38, kMinor7},
                                         {40, kDominant7}}};
    return p;
}

const std::array<Chord, 8>& awayProgression() {
    // Fmaj7 Gadd9 Em7 Am7 Dm7 Gadd9 Cmaj7 E7
    static const std::array<Chord, 8> p{{{41, kMajor7},
                                         {43, kAdd9},
                                         {40, kMinor7},
                                         {45, kMinor7},
                                         {38, kMinor7},
                                         {43, kAdd9},
                                         {36, kMajor7},
                                         {40, kDominant7}}};
    return p;
}

std::vector<ScoreNote> parseTune(std::string_view text) {
    std::vector<ScoreNote> out;
    double beat = 0.0;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(i, end - i);
        // Steps over the space; after the last token i passes text.size() and ends the loop.
        i = end + 1;
        if (token.empty() || token == "|") continue;
        std::size_t slash = token.find('/');
        if (slash == std::string_view::npos) throw std::invalid_argument(std::string(token));
        double beats = std::stod(std::string(token.substr(slash + 1)));
        std::string_view name = token.substr(0, slash);
        // A rest adds no note but still advances the beat, so in "C5/2 r/1 A4/.5" the A4 starts 3
        // beats after the C5.
        if (name != "r") out.push_back({pitchOf(name), beat, beats});
        beat += beats;
    }
    return out;
}

// Section::melody indexes this list, so order matters. Each tune fills 32 beats, the eight bars of
// a section.
const std::vector<std::vector<ScoreNote>>& tunes() {
    static const std::vector<std::vector<ScoreNote>> t{
        parseTune("A4/1 C5/1 E5/1.5 D5/.5 | C5/2 r/1 A4/.5 C5/.5 | E5/1 G5/1 E5/1 D5/1 | D5/3 r/1 | "
                  "A4/1 C5/1 E5/1 A5/1 | G5/1.5 F5/.5 E5/1 C5/1 | D5/1 F5/1 A5/1 G5/.5 F5/.5 | E5/3 r/1"),
        parseTune("E5/1 D5/.5 C5/.5 E5/1.5 A5/.5 | G5/1 F5/1 E5/1 C5/1 | D5/1 E5/1 G5/1.5 E5/.5 | D5/2 B4/1 D5/1 | "
                  "C5/1 E5/1 A5/1.5 G5/.5 | F5/1 E5/1 C5/1 A4/1 | D5/1.5 E5/.5 F5/1 A5/1 | G#5/2 E5/1 B4/1"),
        parseTune("A5/2 G5/1 F5/1 | D5/2 B4/1 D5/1 | E5/1.5 G5/.5 B5/2 | A5/3 r/1 | "
                  "F5/1 E5/1 D5/1 A4/1 | B4/1 D5/1 G5/2 | E5/1 D5/1 C5/1 B4/1 | B4/2 G#4/1 r/1"),
    };
    return t;
}

}  // namespace snd
