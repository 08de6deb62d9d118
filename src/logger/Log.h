#pragma once
// The game's logging entry points. They live in a namespace of their own so
// that logger::log never competes with the math library's log(double).
#include "engine/core/Value.h"
#include "logger/LogObject.h"

namespace eng {
class Container;
}

namespace logger {

void log(const eng::Value& message, const LogObject& obj = {});
void info(const eng::Value& message, const LogObject& obj = {});
void error(const eng::Value& message, const LogObject& obj = {});
// The master switch.
void enableLogger(bool enabled = true);
// Switches the on-screen log panel on and shows it in `parent` at (x, y),
// open or folded to its header.
void addLogger(eng::Container& parent, double x = 0, double y = 0, bool opened = true);

}  // namespace logger
