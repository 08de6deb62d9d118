/*
 * Routes page calls either to installed hooks or to the platform's page service. One shared record
 * holds the hooks, and its installed flag alone picks the route, so incomplete hooks never fall
 * back to the service. Calls and scripts both pass through available() first.
 */
#include "logger/LogBridge.h"

#include <string>
#include <utility>

#include "engine/services/Services.h"

namespace {
struct Hooks {
    bool installed = false;
    LogBridge::Available available;
    LogBridge::Call call;
    LogBridge::Script script;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}
}  // namespace

void LogBridge::install(Available available, Call call, Script script) {
    hooks() = {true, std::move(available), std::move(call), std::move(script)};
}

void LogBridge::uninstall() { hooks() = {}; }

bool LogBridge::available() {
    const Hooks& h = hooks();
    if (!h.installed) return eng::Services::page().available();
    // Both functions must be set before the hook is asked; without a call function, scripts are
    // not run either.
    return h.available && h.call && h.available();
}

void LogBridge::call(std::string_view function, std::string_view textArg) {
    if (!available()) return;
    const Hooks& h = hooks();
    if (!h.installed) return eng::Services::page().callFunction(std::string(function), std::string(textArg));
    h.call(function, textArg);
}

void LogBridge::runScript(std::string_view script) {
    if (!available()) return;
    const Hooks& h = hooks();
    if (!h.installed) return eng::Services::page().runScript(std::string(script));
    if (h.script) h.script(script);
}
