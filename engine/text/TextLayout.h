#pragma once
// Line breaking shared by TrueType and bitmap-font fields: "\n" breaks,
// word wrap at spaces, a word longer than the box broken by letters.
//
// The cost grows with the text's length, not its square: each word is
// measured once with the line before it, and a word too long for any line
// is cut by a doubling-then-halving search of the longest prefix that fits.
// With maxLines, layout stops once one line more than that is made: a box
// that cannot show them need not lay out the rest. An unwrapped line is cut
// at 4096 bytes.
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eng {

// Width of a UTF-8 run in stage units.
using MeasureFn = std::function<double(const std::string&)>;

inline constexpr std::size_t NO_LINE_LIMIT = std::numeric_limits<std::size_t>::max();

std::vector<std::string> layoutLines(const std::string& text, bool wordWrap, double maxWidth, const MeasureFn& measure,
                                     std::size_t maxLines = NO_LINE_LIMIT);
// UTF-8 to code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& s);

}  // namespace eng
