/*
 * Converts JSON values to text, truth values and numbers, and parses JSON under a nesting limit.
 * Floats reach text through numberToText, and strings become numbers through parseNumericText. The
 * signed 32-bit conversion rests on the unsigned one, so both wrap alike. Nothing here keeps state
 * between calls.
 */
#include "engine/core/Value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace eng {

std::string numberToText(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    if (d == 0) return "0";  // also -0
    char buf[64];
    double a = std::fabs(d);
    std::to_chars_result r;
    // Without a precision, to_chars writes the shortest digits that read back as the same double.
    // Inside this range the fixed form stays short enough for buf; outside it the exponent form
    // takes over.
    if (a >= 1e-6 && a < 1e21) {
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    } else {
        r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    }
    std::string s(buf, r.ptr);
    // Scientific form as a script writes it: "1e+21", "1e-7" (no zero padding).
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        char sign = s[e + 1];
        // For 1e-7, to_chars writes "1e-07": the mantissa is "1", the sign '-', and the digits
        // "07" lose their leading zero, giving "1e-7".
        std::string digits = s.substr(e + 2);
        while (digits.size() > 1 && digits[0] == '0') digits.erase(0, 1);
        s = mant + "e" + (sign == '-' ? "-" : "+") + digits;
    }
    return s;
}

std::string toText(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return "null";
        case Value::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Value::value_t::string: return v.get<std::string>();
        case Value::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
        case Value::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
        case Value::value_t::number_float: return numberToText(v.get<double>());
        case Value::value_t::array: {
            std::string out;
            bool first = true;
            for (const auto& item : v) {
                if (!first) out += ",";
                first = false;
                // A null item adds no text but keeps its comma, so [1, null, 2] becomes "1,,2",
                // although a null on its own prints as "null".
                if (!item.is_null()) out += toText(item);
            }
            return out;
        }
        case Value::value_t::object: return "[object Object]";
        default: return "";
    }
}

bool truthy(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return false;
        case Value::value_t::boolean: return v.get<bool>();
        case Value::value_t::string: return !v.get_ref<const std::string&>().empty();
        case Value::value_t::number_integer: return v.get<std::int64_t>() != 0;
        case Value::value_t::number_unsigned: return v.get<std::uint64_t>() != 0;
        case Value::value_t::number_float: {
            double d = v.get<double>();
            return d != 0 && !std::isnan(d);
        }
        case Value::value_t::discarded: return false;
        // Arrays and objects count as true even when empty.
        default: return true;
    }
}

namespace {
// The whole trimmed text must be a number, so " 12 " gives 12 but "12px" gives NaN.
double parseNumericText(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\n\r\f\v");
    if (b == std::string::npos) return 0;
    std::size_t e = s.find_last_not_of(" \t\n\r\f\v");
    std::string t = s.substr(b, e - b + 1);
    if (t == "Infinity" || t == "+Infinity") return std::numeric_limits<double>::infinity();
    if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars does not accept a leading plus, so it is stepped over here.
    if (*first == '+') ++first;
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        std::uint64_t hex = 0;
        auto r = std::from_chars(first + 2, last, hex, 16);
        if (r.ec != std::errc() || r.ptr != last) return std::nan("");
        return static_cast<double>(hex);
    }
    double d = 0;
    auto r = std::from_chars(first, last, d);
    if (r.ec != std::errc() || r.ptr != last) return std::nan("");
    return d;
}
}  // namespace

double toNumber(const Value& v) {
    switch (v.type()) {
        case Value::value_t::null: return 0;
        case Value::value_t::boolean: return v.get<bool>() ? 1 : 0;
        case Value::value_t::string: return parseNumericText(v.get<std::string>());
        case Value::value_t::number_integer: return static_cast<double>(v.get<std::int64_t>());
        case Value::value_t::number_unsigned: return static_cast<double>(v.get<std::uint64_t>());
        case Value::value_t::number_float: return v.get<double>();
        default: return std::nan("");
    }
}

// Wraps in unsigned form first, then reinterprets the bits: 4294967295 becomes -1.
std::int32_t toInt32(double d) { return static_cast<std::int32_t>(toUint32(d)); }

std::uint32_t toUint32(double d) {
    if (std::isnan(d) || std::isinf(d)) return 0;
    double t = std::trunc(d);
    double m = std::fmod(t, 4294967296.0);
    // fmod keeps the sign of its first operand, so -1 stays -1 and is lifted by 2^32 to
    // 4294967295. Without this step the cast would get a negative double, which is undefined.
    if (m < 0) m += 4294967296.0;
    return static_cast<std::uint32_t>(m);
}

std::optional<Value> parseJson(std::string_view text, int maxDepth) {
    // The parser itself keeps its own stack; past the limit it only skips.
    bool tooDeep = false;
    auto watch = [&](int depth, Value::parse_event_t event, Value&) {
        // The outermost container has depth 0, so with maxDepth 1 the text [1] passes and [[1]] is
        // refused.
        if ((event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start) &&
            depth >= maxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    Value v = Value::parse(text.begin(), text.end(), watch, false);
    // The flag needs its own test: a nested container refused by the callback is merely left out
    // of its parent, and the outer value would still look complete.
    if (tooDeep || v.is_discarded()) return std::nullopt;
    return v;
}

}  // namespace eng
