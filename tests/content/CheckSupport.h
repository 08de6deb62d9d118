#pragma once
// Small helpers shared by the content checks.
#include <pugixml.hpp>

#include <charconv>
#include <string>
#include <string_view>

#include "content/ContentChecks.h"

namespace content {

// Collects faults, each prefixed with the file name.
class Report {
public:
    explicit Report(const std::string& file) : file_(file) {}
    void add(const std::string& why) { problems_.push_back(file_ + ": " + why); }
    Problems take() { return std::move(problems_); }

private:
    std::string file_;
    Problems problems_;
};

inline bool parseXml(pugi::xml_document& doc, std::string_view text, Report& report) {
    auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!result)
        report.add(std::string("does not parse: ") + result.description() + " at byte " +
                   std::to_string(result.offset));
    return bool(result);
}

// A whole decimal integer (optional minus sign), nothing else.
inline bool readInt(std::string_view text, int& value) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

inline bool readInt(const pugi::xml_node& node, const char* name, int& value) {
    return readInt(node.attribute(name).value(), value);
}

// Digits with at most one decimal point inside them, as in "0.35", "1" or "12.5".
inline bool isDecimal(std::string_view text) {
    auto dot = text.find('.');
    auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dot == std::string_view::npos ? digits(text) : digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

}  // namespace content
