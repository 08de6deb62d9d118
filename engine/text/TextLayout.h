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
#include <string_view>
#include <vector>

namespace eng {

// Width of a UTF-8 run in stage units.
using MeasureFn = std::function<double(const std::string&)>;

inline constexpr std::size_t NO_LINE_LIMIT = std::numeric_limits<std::size_t>::max();

std::vector<std::string> layoutLines(const std::string& text, bool wordWrap, double maxWidth, const MeasureFn& measure,
                                     std::size_t maxLines = NO_LINE_LIMIT);
// The same into `lines`, whose strings keep their capacity: a field laid
// out again with a text of about the same size takes no heap.
void layoutLinesInto(std::vector<std::string>& lines, const std::string& text, bool wordWrap, double maxWidth,
                     const MeasureFn& measure, std::size_t maxLines = NO_LINE_LIMIT);
// UTF-8 to code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& s);
// The same into `out`, which keeps its capacity.
void decodeUtf8Into(std::string_view s, std::u32string& out);
// Calls f with each code point of s, as decodeUtf8 decodes them.
template <class F>
void forEachCodePoint(std::string_view s, F&& f);

template <class F>
void forEachCodePoint(std::string_view s, F&& f) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = s[i];
        int n;
        char32_t cp;
        if (c < 0x80) n = 0, cp = c;
        else if ((c >> 5) == 6) n = 1, cp = c & 0x1F;
        else if ((c >> 4) == 14) n = 2, cp = c & 0x0F;
        else if ((c >> 3) == 30) n = 3, cp = c & 0x07;
        else {
            f(char32_t(0xFFFD));
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= n && ok; ++k) {
            ok = i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        f(ok ? cp : char32_t(0xFFFD));
        i += ok ? n + 1 : 1;
    }
}

}  // namespace eng
