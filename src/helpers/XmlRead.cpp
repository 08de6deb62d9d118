/*
 * Converts attribute text to numbers, giving an empty result for anything that is not wholly a
 * number. Both converters trim blanks, drop a plus sign and then demand that from_chars consumes
 * all that is left.
 */
#include "helpers/XmlRead.h"

#include <charconv>
#include <cmath>

namespace xmlread {
namespace {
std::string_view trim(std::string_view s) {
    constexpr std::string_view blanks = " \t\r\n";
    auto b = s.find_first_not_of(blanks);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(blanks);
    return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<std::int32_t> toInt(std::string_view text) {
    text = trim(text);
    // from_chars does not accept a leading plus, so "+5" would fail without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int32_t v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out-of-range text such as "2147483648" sets ec, while "12abc" converts but leaves the
    // pointer at the a.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<double> toDecimal(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // "inf" and "nan" convert without an error, so they need their own test.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<std::int32_t> intAttr(const pugi::xml_node& node, const char* name) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return std::nullopt;
    return toInt(a.value());
}

}  // namespace xmlread
