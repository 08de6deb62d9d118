/*
 * Turns a log message into a tree of typed records and sends it over one local connection held in
 * a shared Inspector. The first send opens that connection and fixes the logger id that goes into
 * every record until reset. After that, serialise builds the tree by calling itself and record
 * wraps it.
 */
#include "logger/InspectorLogger.h"

#include <memory>

#include "engine/app/Clock.h"
#include "engine/core/Log.h"
#include "logger/LogConnection.h"

namespace {
// A null link means not connected; loggerId is filled in by connect and holds only while link is
// set.
struct Inspector {
    std::unique_ptr<LogConnection> link;
    eng::Subscription securityErrors;
    std::string loggerId;
};

// Kept for the whole process and never destroyed: a channel must still work
// while other statics go away at exit.
Inspector& inspector() {
    static auto* s = new Inspector;
    return *s;
}

void connect(Inspector& s) {
    s.link = std::make_unique<LogConnection>("InspectorLogger");
    s.securityErrors = s.link->connection().on(
        "securityError", [](eng::Event& e) { eng::debugOut("onSecurityError(" + eng::toText(e.data) + ")"); });
    // The cast to a whole number drops fractions of a millisecond, so 1234.7 gives an id made from
    // 1234.
    s.loggerId = eng::numberToText(static_cast<double>(static_cast<long long>(eng::Clock::main().epochMs())));
}

const char* typeOf(const eng::Value& v) {
    if (v.is_string()) return "string";
    if (v.is_boolean()) return "boolean";
    if (v.is_number()) return "number";
    if (v.is_array()) return "array";
    return "object";  // objects and null
}
}  // namespace

const char* InspectorLogger::levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
        case LogLevel::Debug: return "DEBUG";
        case LogLevel::Info: return "INFO";
        case LogLevel::Warn: return "WARN";
        case LogLevel::Error: return "ERROR";
        case LogLevel::Fatal: return "FATAL";
    }
    return "DEBUG";
}

eng::Value InspectorLogger::serialise(const eng::Value& v, int depth) {
    eng::Value out = {{"type", typeOf(v)}};
    if (v.is_primitive() && !v.is_null()) {
        out["value"] = v;
        return out;
    }
    // Depth starts at 1, so containers on levels 1 to 20 are listed and one on level 21 is cut
    // off. Plain values have already returned above and are sent at any depth. Null comes through
    // here too and ends up as type "object" with an empty list.
    if (depth > MAX_DEPTH) {
        out["reachLimit"] = true;
        return out;
    }
    eng::Value entries = eng::Value::array();
    if (v.is_array()) {
        for (std::size_t i = 0; i < v.size(); ++i)
            entries.push_back({{"property", i}, {"value", serialise(v[i], depth + 1)}});
    } else if (v.is_object()) {
        for (const auto& [key, member] : v.items())
            entries.push_back({{"property", key}, {"value", serialise(member, depth + 1)}});
    }
    out["value"] = std::move(entries);
    return out;
}

eng::Value InspectorLogger::record(const std::string& loggerId, LogLevel level, double time,
                                   const eng::Value& argument) {
    return {{"loggerId", loggerId},
            {"levelName", levelName(level)},
            {"time", time},
            {"version", VERSION},
            {"argument", argument}};
}

void InspectorLogger::send(LogLevel level, const eng::Value& message, const LogObject& obj) {
    Inspector& s = inspector();
    if (!s.link) connect(s);
    // Read once, so the class name record and the message record carry the same time.
    const double now = eng::Clock::main().epochMs();
    auto post = [&](const eng::Value& argument) {
        s.link->send(CONNECTION, METHOD, eng::Value::array({record(s.loggerId, level, now, argument)}));
    };
    if (obj.present()) post(serialise(obj.className() + " : "));
    post(serialise(message));
}

void InspectorLogger::reset() {
    Inspector& s = inspector();
    // The subscription goes before the connection it listens on. With link null, the next send
    // connects again under a new id.
    s.securityErrors.reset();
    s.link.reset();
    s.loggerId.clear();
}
