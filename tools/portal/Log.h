#pragma once
// The portal's diagnostic lines. Callers pass only operation names and
// outcomes: never a query, a password or a session id.
#include <functional>
#include <string_view>

namespace portal {

void log(std::string_view text);

// Tests capture the lines; nullptr restores stderr.
using LogSink = std::function<void(std::string_view)>;
void setLogSink(LogSink sink);

}  // namespace portal
