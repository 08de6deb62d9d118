#pragma once
// Decoded request parameters (a query string or a URL-encoded form).
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace portal {

// Percent-decoding with "+" read as a blank, as HTML forms encode. Returns
// nothing for a malformed escape ("%zz", a lone "%").
std::optional<std::string> urlDecode(std::string_view text);

bool isValidUtf8(std::string_view text);

class Params {
public:
    // Adds the pairs of "a=1&b=2"; the first value of a repeated key wins.
    // False when some part could not be decoded.
    bool parse(std::string_view encoded);

    std::optional<std::string> get(const std::string& key) const;
    bool has(const std::string& key) const { return values_.count(key) != 0; }
    // True when every key and value is UTF-8 text.
    bool allUtf8() const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace portal
