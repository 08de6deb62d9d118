#pragma once
// The JSON-like value shared by the portal client, the profile and the HUD:
// null, bool, number, text, array and object stay distinct, and object
// members keep their insertion order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {

using Value = nlohmann::ordered_json;

// Text as a browser script prints it: 42 -> "42", 1.5 -> "1.5", never "42.0";
// null -> "null", booleans "true"/"false", arrays joined by ",", objects
// "[object Object]".
std::string toText(const Value& v);
// A number as a browser script prints it.
std::string numberToText(double d);
// false for null, false, 0, NaN and "".
bool truthy(const Value& v);
// Numbers as they are, numeric text parsed (blank text is 0), booleans 0/1,
// null 0; anything else NaN.
double toNumber(const Value& v);
// Truncate and wrap to 32 bits (NaN and infinities give 0).
std::int32_t toInt32(double d);
std::uint32_t toUint32(double d);
inline std::int32_t toInt32(const Value& v) { return toInt32(toNumber(v)); }
inline std::uint32_t toUint32(const Value& v) { return toUint32(toNumber(v)); }

// Printing, comparing and copying a value recurse once per level, so text
// from outside (saved files, received copies) must not nest without end.
constexpr int kMaxJsonDepth = 64;
// The JSON value of the text; none when it is not JSON or nests deeper than
// maxDepth arrays and objects.
std::optional<Value> parseJson(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace eng
