#pragma once
// Shrinks RGBA8 pictures (straight alpha) by a factor below 1, each output
// pixel the average of the source area it covers. Colours are weighted by
// their alpha, so transparent pixels never darken the edges beside them.
#include <cstdint>
#include <memory>

namespace eng {

// Output pixels a side: the source's pixels times factor, a last partly
// covered pixel included.
int shrunkSize(int size, double factor);

// The share of a picture's pixels a side that is kept: r where 0 < r < 1,
// else all of them.
inline double keptResolution(double r) { return r > 0 && r < 1 ? r : 1; }

// Takes a picture's rows one after the other (so no whole copy of it need
// exist) and writes the shrunk rows to dst as soon as they are complete.
// Output pixel i covers source [i / factor, (i + 1) / factor), cut at the
// picture's edge.
class PictureShrinker {
public:
    // dst: shrunkSize() of each side at dstPitch bytes a row.
    PictureShrinker(int width, int height, double factor, std::uint8_t* dst, int dstPitch);
    ~PictureShrinker();
    PictureShrinker(const PictureShrinker&) = delete;
    PictureShrinker& operator=(const PictureShrinker&) = delete;

    // The next source row: width RGBA8 pixels.
    void addRow(const std::uint8_t* row);
    // Every row was added: the last output rows are written.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace eng
