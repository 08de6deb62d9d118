#include "logger/Log.h"

#include "logger/EveryWhereLogger.h"

namespace logger {

void log(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::log(message, obj); }
void info(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::info(message, obj); }
void error(const eng::Value& message, const LogObject& obj) { EveryWhereLogger::error(message, obj); }
void enableLogger(bool enabled) { EveryWhereLogger::enabled = enabled; }

}  // namespace logger
