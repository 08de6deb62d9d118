#pragma once
// The wire format of local connections: each call is a 4-byte big-endian
// length followed by that many bytes of JSON {"method": text, "args": any}.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

struct LocalMessage {
    std::string method;
    Value args;
};

// Larger calls are refused on both ends; a log channel never needs more.
inline constexpr std::size_t kMaxLocalMessage = 1 << 20;

// The framed bytes, or nothing when the call is too large.
std::optional<std::string> encodeLocalMessage(const std::string& method, const Value& args);

// Cuts one peer's byte stream into calls. A frame whose body is not a call
// is logged and skipped (the framing still holds); an oversized length
// breaks the stream, and everything after it is ignored.
class LocalMessageReader {
public:
    // Appends received bytes; complete calls go to `out`.
    void feed(std::string_view bytes, std::vector<LocalMessage>& out);
    bool broken() const { return broken_; }
    // Bytes of an unfinished frame are waiting (a peer closing now cut a call short).
    bool midMessage() const { return !broken_ && !buffer_.empty(); }

private:
    void decode(std::string_view body, std::vector<LocalMessage>& out);

    std::string buffer_;
    bool broken_ = false;
};

}  // namespace eng
