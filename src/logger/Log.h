#pragma once
// The game's logging entry points. They live in a namespace of their own so
// that logger::log never competes with the math library's log(double).
#include "engine/core/Value.h"
#include "logger/LogObject.h"

namespace logger {

void log(const eng::Value& message, const LogObject& obj = {});
void info(const eng::Value& message, const LogObject& obj = {});
void error(const eng::Value& message, const LogObject& obj = {});
// The master switch.
void enableLogger(bool enabled = true);

}  // namespace logger
