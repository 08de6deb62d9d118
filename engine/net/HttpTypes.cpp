/*
 * Builds GET and form POST requests, and derives the body text and content type to send, with a
 * raw body taking precedence over form pairs.
 */
#include "engine/net/HttpTypes.h"

namespace eng {

HttpRequest HttpRequest::get(std::string url, QueryPairs query) {
    HttpRequest r;
    r.url = std::move(url);
    r.query = std::move(query);
    return r;
}

HttpRequest HttpRequest::postForm(std::string url, QueryPairs form, QueryPairs query) {
    HttpRequest r;
    r.method = Method::Post;
    r.url = std::move(url);
    r.form = std::move(form);
    r.query = std::move(query);
    return r;
}

// The test is for presence, not length: an empty raw body still wins over the form.
std::string HttpRequest::encodedBody() const { return body ? *body : Url::formEncode(form); }

std::string HttpRequest::bodyContentType() const {
    // contentType counts only with a raw body; a form has its fixed type.
    if (body) return contentType.empty() ? "application/octet-stream" : contentType;
    return "application/x-www-form-urlencoded";
}

const char* HttpResult::kindName() const {
    switch (kind) {
        case Kind::Reply: return "reply";
        case Kind::NetworkError: return "network error";
        case Kind::SecurityError: return "security error";
    }
    return "?";
}

}  // namespace eng
