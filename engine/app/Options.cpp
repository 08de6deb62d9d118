/*
 * Turns the argument list into an Options value and prints the help from the same table.
 * parseOptions looks a name up among the built-in and the caller's options, settles whether its
 * value is inline, in the next argument or absent, and passes it to applyBuiltin or to the
 * option's own handler. The first error ends the parsing and is returned as text.
 */
#include "engine/app/Options.h"

#include <charconv>
#include <sstream>

namespace eng {
namespace {
// An empty value marks a flag; any other text is the placeholder shown in the help and makes
// parseOptions demand a value. A new row also needs a branch in applyBuiltin, which reports no
// error for a name it does not handle.
struct Builtin {
    const char* name;
    const char* value;
    const char* help;
};
const Builtin kBuiltins[] = {
    {"--headless", "", "run without a window, on the simulated clock"},
    {"--script", "FILE", "driver commands from FILE (headless)"},
    {"--drive", "", "driver commands from standard input (headless)"},
    {"--strict", "", "exit with code 1 when a driver command failed"},
    {"--seed", "N", "seed of the random generators"},
    {"--data-dir", "DIR", "where the local store lives"},
    {"--platform", "KIND", "desktop, android, ios or web"},
    {"--window", "WxH", "window size in pixels (desktop)"},
    {"--screen", "WxH", "screen size in pixels (headless)"},
    {"--assets", "DIR", "root of the application files"},
    {"--services", "KIND", "real or fake platform services (default: fake when headless)"},
    {"--app-version", "TEXT", "the application version the platform reports"},
    {"--page-param", "NAME=VALUE", "a page parameter (with --platform web)"},
    {"--report", "FILE", "windowed: JSON lines of frame counts and reachable buttons (benchmarks)"},
    {"--help", "", "show this help"},
};

// Returns the error text, or nothing once the value is stored. Each check comes before its
// assignment, so a refused value leaves o as it was.
std::optional<std::string> applyBuiltin(Options& o, const std::string& name, const std::string& v) {
    if (name == "--headless") o.headless = true;
    else if (name == "--drive") o.drive = true;
    else if (name == "--strict") o.strict = true;
    else if (name == "--help") o.help = true;
    else if (name == "--script") o.script = v;
    else if (name == "--data-dir") o.dataDir = v;
    else if (name == "--assets") o.assetsDir = v;
    else if (name == "--app-version") o.appVersion = v;
    else if (name == "--report") o.report = v;
    else if (name == "--services") {
        if (v != "real" && v != "fake") return "--services must be real or fake, got \"" + v + "\"";
        o.services = v;
    } else if (name == "--page-param") {
        auto eq = v.find('=');
        // The name may not be empty, but the value may. Only the first "=" splits, so "a=b=c"
        // stores "b=c" under "a"; a repeated name keeps the last value.
        if (eq == std::string::npos || eq == 0) return "--page-param needs NAME=VALUE, got \"" + v + "\"";
        o.pageParams[v.substr(0, eq)] = v.substr(eq + 1);
    } else if (name == "--seed") {
        std::uint64_t n = 0;
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
        // The number must use up the whole text: "12x" stops at the "x" and is refused, as are
        // "-1", an empty text and a number too large for 64 bits.
        if (ec != std::errc() || p != v.data() + v.size())
            return "--seed needs a non-negative integer, got \"" + v + "\"";
        o.seed = n;
    } else if (name == "--platform") {
        if (v != "desktop" && v != "android" && v != "ios" && v != "web")
            return "--platform must be desktop, android, ios or web, got \"" + v + "\"";
        o.platform = v;
    } else if (name == "--window" || name == "--screen") {
        auto size = parseSize(v);
        if (!size) return name + " needs WxH, got \"" + v + "\"";
        (name == "--window" ? o.windowWidth : o.screenWidth) = size->first;
        (name == "--window" ? o.windowHeight : o.screenHeight) = size->second;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    auto r1 = std::from_chars(text.data(), text.data() + x, w);
    auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Each number must end exactly where its part ends: "540x768" passes, while "540x768x2" fails
    // because the second number stops at the second "x".
    if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
        r2.ptr != text.data() + text.size() || w <= 0 || h <= 0)
        return std::nullopt;
    return std::pair{w, h};
}

ParseResult parseOptions(const std::vector<std::string>& args, const std::vector<OptionSpec>& extra) {
    ParseResult r;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i], value;
        bool inlineValue = false;
        // Only arguments starting with "--" are split, at the first "=", so "--page-param=a=b"
        // keeps "a=b" as its value.
        if (auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Builtin* b = nullptr;
        for (auto& c : kBuiltins)
            if (name == c.name) b = &c;
        const OptionSpec* e = nullptr;
        for (auto& c : extra)
            if (name == c.name) e = &c;
        if (!b && !e) {
            r.error = "unknown option \"" + args[i] + "\" (see --help)";
            return r;
        }
        bool needsValue = b ? *b->value != 0 : !e->valueName.empty();
        if (needsValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                r.error = name + " needs a value";
                return r;
            }
            // The next argument is consumed whatever it looks like: after "--script", a following
            // "--strict" becomes the file name.
            value = args[++i];
        } else if (!needsValue && inlineValue) {
            r.error = name + " takes no value";
            return r;
        }
        // A built-in option hides an extra one of the same name. An extra option without a handler
        // is accepted and its value dropped.
        auto err = b ? applyBuiltin(r.options, name, value) : e->handle ? e->handle(value) : std::nullopt;
        if (err) {
            r.error = *err;
            return r;
        }
    }
    return r;
}

std::string usage(const std::string& program, const std::vector<OptionSpec>& extra) {
    std::ostringstream out;
    out << "usage: " << program << " [options]\n";
    auto line = [&](const std::string& n, const std::string& v, const std::string& h) {
        std::string left = "  " + n + (v.empty() ? "" : " " + v);
        // Help texts line up at column 24: "  --seed N" has 10 characters and gets 14 spaces. A
        // longer left part gets a single space.
        out << left << std::string(left.size() < 24 ? 24 - left.size() : 1, ' ') << h << "\n";
    };
    for (auto& b : kBuiltins) line(b.name, b.value, b.help);
    for (auto& e : extra) line(e.name, e.valueName, e.help);
    return out.str();
}

}  // namespace eng
