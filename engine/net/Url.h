#pragma once
// URL text tools: component and form encoding, query building.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

class Url {
public:
    // Every UTF-8 byte as upper-case %XX except A-Z a-z 0-9 - _ . ! ~ * ' ( ).
    static std::string encodeComponent(std::string_view text);
    // %XX sequences back to bytes; a malformed escape is kept as it is.
    static std::string decodeComponent(std::string_view text);
    // HTML form encoding: space -> "+", A-Z a-z 0-9 * - . _ kept, the rest %XX.
    static std::string formEncode(const QueryPairs& pairs);
    // key=encodeComponent(value) joined by "&", in the given order.
    static std::string buildQuery(const QueryPairs& pairs);
    // url with the query appended ("?" or "&" as needed).
    static std::string withQuery(const std::string& url, const QueryPairs& pairs);

    // "http" for "HTTP://x", "" when the text has no scheme (a relative URL).
    static std::string scheme(std::string_view url);
    // The part before any "?" or "#".
    static std::string_view stripQuery(std::string_view url);
    // The path of an absolute URL ("/a/b" of "http://h:1/a/b?q"), or the
    // relative URL without its query.
    static std::string path(std::string_view url);
    // The pairs of the query part, decoded ("+" read as a space).
    static QueryPairs parseQuery(std::string_view url);
};

}  // namespace eng
