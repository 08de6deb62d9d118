#pragma once
// What an HTTP request asks for and how it ends.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/net/Url.h"

namespace eng {

using RequestId = std::uint64_t;

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    QueryPairs query;                 // appended as key=encodeComponent(value)
    QueryPairs form;                  // a POST body, application/x-www-form-urlencoded
    std::optional<std::string> body;  // or a raw POST body with its content type
    std::string contentType;
    int timeoutMs = 30000;
    int connectTimeoutMs = 10000;
    // A longer reply ends as a network error ("reply too large").
    std::size_t maxReplyBytes = std::size_t(64) << 20;

    static HttpRequest get(std::string url, QueryPairs query = {});
    static HttpRequest postForm(std::string url, QueryPairs form, QueryPairs query = {});

    const char* methodName() const { return method == Method::Get ? "GET" : "POST"; }
    // The address with the query appended.
    std::string fullUrl() const { return Url::withQuery(url, query); }
    // The body as sent: the encoded form, or the raw body.
    std::string encodedBody() const;
    std::string bodyContentType() const;
};

struct HttpResult {
    enum class Kind { Reply, NetworkError, SecurityError };

    Kind kind = Kind::NetworkError;
    int status = 0;     // Reply only
    std::string body;   // Reply only: the body as text, error pages included
    std::string error;  // the errors: a short reason, never the address

    static HttpResult reply(int status, std::string body) { return {Kind::Reply, status, std::move(body), {}}; }
    static HttpResult networkError(std::string why) { return {Kind::NetworkError, 0, {}, std::move(why)}; }
    static HttpResult securityError(std::string why) { return {Kind::SecurityError, 0, {}, std::move(why)}; }

    bool isReply() const { return kind == Kind::Reply; }
    bool ok() const { return kind == Kind::Reply && status >= 200 && status < 300; }
    const char* kindName() const;
};

}  // namespace eng
