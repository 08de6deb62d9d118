#pragma once
// Line breaking shared by TrueType and bitmap-font fields: "\n" breaks,
// word wrap at spaces, a word longer than the box broken by letters.
#include <functional>
#include <string>
#include <vector>

namespace eng {

// Width of a UTF-8 run in stage units.
using MeasureFn = std::function<double(const std::string&)>;

std::vector<std::string> layoutLines(const std::string& text, bool wordWrap, double maxWidth, const MeasureFn& measure);
// UTF-8 to code points (invalid bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& s);

}  // namespace eng
