#pragma once
// Reading a portal reply body, and showing one in a log line without
// leaking what the request carried.
#include <optional>
#include <string>

#include "engine/core/Value.h"
#include "engine/net/HttpTypes.h"

class ReplyText {
public:
    ReplyText() = delete;

    // Deeper replies are taken as not JSON: nothing the portal sends nests
    // like that, and a hostile one must not exhaust the stack.
    static constexpr int MAX_DEPTH = 64;
    static constexpr std::size_t LOG_LIMIT = 200;

    // The JSON value of the text, or none when it is not JSON.
    static std::optional<eng::Value> parse(const std::string& text);
    // The text cut to LOG_LIMIT characters, with every value the request
    // sent (session id, password, names...) masked, since an error page may
    // echo them.
    static std::string forLog(const std::string& text, const eng::HttpRequest& request);
};
