#pragma once
// Emscripten 3.1.6's C++ library has std::from_chars and std::to_chars for
// integers only. The web build includes this in every file: the
// floating-point forms the code uses, with the standard's rules (from_chars:
// no leading blank or "+", no hexadecimal unless asked; to_chars: the
// shortest text that reads back as the same number), on top of the C
// library's strtod and snprintf in the C locale.
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p))) return {first, errc::invalid_argument};
    std::string text(first, last);
    // strtod would read "0x1p3" as hexadecimal; from_chars stops after the 0.
    const std::size_t lead = std::size_t(p - first);
    if (text.size() > lead + 1 && text[lead] == '0' && (text[lead + 1] == 'x' || text[lead + 1] == 'X'))
        text.resize(lead + 1);
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE && (v == HUGE_VAL || v == -HUGE_VAL || v == 0)) return {stop, errc::result_out_of_range};
    value = v;
    return {stop, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    double d = 0;
    from_chars_result r = from_chars(first, last, d);
    if (r.ec == errc() && std::isfinite(d) && std::fabs(d) > 3.4028234663852886e38)
        return {r.ptr, errc::result_out_of_range};
    if (r.ec == errc()) value = float(d);
    return r;
}

// The shortest fixed or scientific text of `value` that reads back the same.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    char sci[48];
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, value);
        if (std::strtod(sci, nullptr) == value) break;
    }
    std::string out;
    if (format == chars_format::scientific) {
        out = sci;
    } else {
        const char* p = sci;
        if (*p == '-') out += *p++;
        std::string digits;
        for (; *p && *p != 'e'; ++p)
            if (*p != '.') digits += *p;
        const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
        if (exponent >= 0) {
            if (digits.size() < std::size_t(exponent) + 1)
                digits.append(std::size_t(exponent) + 1 - digits.size(), '0');
            out += digits.substr(0, std::size_t(exponent) + 1);
            if (digits.size() > std::size_t(exponent) + 1) out += "." + digits.substr(std::size_t(exponent) + 1);
        } else {
            out += "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
        }
    }
    if (out.size() > std::size_t(last - first)) return {last, errc::value_too_large};
    std::memcpy(first, out.data(), out.size());
    return {first + out.size(), errc()};
}

}  // namespace std
