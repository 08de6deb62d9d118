#pragma once
// What the portal serves besides its protocol: the policy file that a web
// page loads before it talks to the portal, and (with --web-root DIR) the
// game's web page itself under /play/, so that the page and the portal
// share one origin and the page needs no cross-origin rules.
#include <string>

namespace httplib {
class Server;
}

namespace portal {

// The path the page is served under.
inline constexpr const char* kPagePath = "/play";

// The policy file's text: only the portal's own origin is allowed.
std::string policyFile();

// Adds the policy file, and the page's files from `webRoot` when it is not
// empty. False when the folder cannot be served.
bool serveWebFiles(httplib::Server& http, const std::string& webRoot);

}  // namespace portal
