/*
 * Turns calls into length-prefixed JSON frames and cuts a received byte stream back into calls.
 * encodeLocalMessage() writes the header that readLength() decodes, so the two must agree on byte
 * order. feed() keeps unfinished bytes in the buffer between reads and hands each full body to
 * decode().
 */
#include "engine/services/LocalMessage.h"

#include "engine/core/Log.h"

namespace eng {

namespace {
constexpr std::size_t kHeader = 4;

std::size_t readLength(std::string_view bytes) {
    std::size_t n = 0;
    // Without the cast a byte of 0x80 or more would sign-extend where char is signed and spoil the
    // result. The bytes 00 00 01 2C give 1 * 256 + 44 = 300.
    for (std::size_t i = 0; i < kHeader; ++i) n = n << 8 | static_cast<unsigned char>(bytes[i]);
    return n;
}
}  // namespace

std::optional<std::string> encodeLocalMessage(const std::string& method, const Value& args) {
    Value call = {{"method", method}, {"args", args}};
    // Invalid UTF-8 in the args is replaced rather than thrown at the caller.
    std::string body = call.dump(-1, ' ', false, Value::error_handler_t::replace);
    if (body.size() > kMaxLocalMessage) return std::nullopt;
    std::string out(kHeader, '\0');
    for (std::size_t i = 0; i < kHeader; ++i) out[i] = char(body.size() >> (8 * (kHeader - 1 - i)) & 0xFF);
    return out + body;
}

void LocalMessageReader::feed(std::string_view bytes, std::vector<LocalMessage>& out) {
    if (broken_) return;
    buffer_.append(bytes);
    std::size_t pos = 0;
    while (buffer_.size() - pos >= kHeader) {
        std::size_t length = readLength(std::string_view(buffer_).substr(pos));
        if (length > kMaxLocalMessage) {
            engineLog(LogLevel::Warning,
                      "local connection: a peer announced a " + std::to_string(length) + "-byte call (limit " +
                          std::to_string(kMaxLocalMessage) + "); dropping it");
            broken_ = true;
            buffer_.clear();
            return;
        }
        // pos stays at the start of an unfinished frame, so its header is read again once more
        // bytes arrive.
        if (buffer_.size() - pos - kHeader < length) break;
        decode(std::string_view(buffer_).substr(pos + kHeader, length), out);
        pos += kHeader + length;
    }
    buffer_.erase(0, pos);
}

void LocalMessageReader::decode(std::string_view body, std::vector<LocalMessage>& out) {
    // With exceptions off, bad JSON comes back as a discarded value.
    Value call = Value::parse(body, nullptr, false);
    if (call.is_discarded() || !call.is_object() || !call.contains("method") || !call["method"].is_string()) {
        engineLog(LogLevel::Warning, "local connection: dropped a call that is not {method, args} JSON");
        return;
    }
    out.push_back({call["method"].get<std::string>(), call.contains("args") ? call["args"] : Value()});
}

}  // namespace eng
