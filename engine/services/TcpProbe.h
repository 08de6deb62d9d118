#pragma once
// Whether a TCP port answers: opens a connection and closes it at once.
// Blocks for up to `timeoutMs`; run it off the frame thread.
#include <string>

namespace eng {

// "" when the port accepted the connection, else the reason.
std::string tcpProbe(const std::string& host, int port, int timeoutMs = 3000);

}  // namespace eng
