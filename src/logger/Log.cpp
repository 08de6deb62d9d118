/*
 * Forwards the free logging functions to the static dispatcher and keeps no state of its own.
 */
#include "logger/Log.h"

#include "logger/EveryWhereLogger.h"
#include "logger/SceneLogger.h"

namespace logger {

void log(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::log(message, obj); }
void info(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::info(message, obj); }
void error(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::error(message, obj); }
void enableLogger(bool enabled) { EveryWhereLogger::enabled = enabled; }

// The scene switch is set before the panel is shown and stays on afterwards; the master switch is
// left as it was.
void addLogger(eng::Container& parent, double x, double y, bool opened) {
    EveryWhereLogger::sceneEnabled = true;
    SceneLogger::show(parent, x, y, opened);
}

}  // namespace logger
