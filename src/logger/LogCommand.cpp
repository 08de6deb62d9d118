/*
 * Parses the words of a driver command and either flips one of the EveryWhereLogger switches or
 * writes a message at a named level. Each path answers with an ok value or with a fail value that
 * holds the reason.
 */
#include "logger/LogCommand.h"

#include <string>
#include <vector>

#include "engine/app/Driver.h"
#include "logger/EveryWhereLogger.h"

namespace logcommand {
namespace {

eng::Value ok() { return eng::Value{{"ok", true}}; }
eng::Value fail(const std::string& why) { return eng::Value{{"ok", false}, {"error", why}}; }

// Returns a pointer to the live switch, so writing through it takes effect at once; null means the
// name is unknown.
bool* channelSwitch(const std::string& name) {
    struct Named {
        const char* name;
        bool* on;
    };
    static const Named all[] = {
        {"console", &EveryWhereLogger::firebugEnabled}, {"inspector", &EveryWhereLogger::inspectorEnabled},
        {"desktop", &EveryWhereLogger::desktopEnabled}, {"alert", &EveryWhereLogger::alertEnabled},
        {"pop", &EveryWhereLogger::popEnabled},         {"scene", &EveryWhereLogger::sceneEnabled}};
    for (const Named& n : all)
        if (name == n.name) return n.on;
    return nullptr;
}

// Leaves out untouched when no level has that name.
bool level(const std::string& name, LogLevel& out) {
    constexpr LogLevel all[] = {LogLevel::Log,  LogLevel::Debug, LogLevel::Info,
                                LogLevel::Warn, LogLevel::Error, LogLevel::Fatal};
    for (LogLevel l : all)
        if (levelName(l) == name) {
            out = l;
            return true;
        }
    return false;
}

// log on|off CHANNEL, or log LEVEL TEXT...
eng::Value run(const std::vector<std::string>& a) {
    if (a.size() == 2 && (a[0] == "on" || a[0] == "off")) {
        bool* on = channelSwitch(a[1]);
        if (!on) return fail("no log channel \"" + a[1] + "\"");
        *on = a[0] == "on";
        return ok();
    }
    LogLevel l{};
    // "on" or "off" with a word count other than two also lands here, since neither is a level
    // name.
    if (a.empty() || !level(a[0], l)) return fail("log on|off CHANNEL, or log LEVEL TEXT");
    std::string text;
    // Joins the words with single spaces: warn, low, memory sends "low memory". A level alone
    // sends an empty text.
    for (std::size_t i = 1; i < a.size(); ++i) text += (i > 1 ? " " : "") + a[i];
    EveryWhereLogger::write(l, text, {});
    return ok();
}

}  // namespace

void install() { eng::Driver::addCommand("log", run); }

}  // namespace logcommand
