/*
 * Answers requests from registered routes without a network. start() records the request, picks
 * the newest matching route and runs its responder at once; the result then sits in queued_ until
 * poll() has counted down its delay. Changing a route therefore affects later requests, not those
 * already queued.
 */
#include "engine/net/FakeHttp.h"

#include <algorithm>

namespace eng {

namespace {

// An empty value asks for the key alone. With repeated keys, one matching pair is enough.
bool hasPair(const QueryPairs& pairs, const std::string& key, const std::string& value) {
    return std::any_of(pairs.begin(), pairs.end(),
                       [&](const auto& p) { return p.first == key && (value.empty() || p.second == value); });
}

}  // namespace

FakeHttp::Route& FakeHttp::Route::reply(int status, std::string body) {
    HttpResult result = HttpResult::reply(status, std::move(body));
    responder_ = [result](const HttpRequest&) { return result; };
    return *this;
}

FakeHttp::Route& FakeHttp::Route::fail(HttpResult failure) {
    responder_ = [failure](const HttpRequest&) { return failure; };
    return *this;
}

FakeHttp::Route& FakeHttp::Route::respond(Responder responder) {
    responder_ = std::move(responder);
    return *this;
}

FakeHttp::Route& FakeHttp::Route::delayFrames(int frames) {
    delay_ = std::max(0, frames);
    return *this;
}

bool FakeHttp::Route::matches(const HttpRequest& request) const {
    if (!method_.empty() && method_ != request.methodName()) return false;
    if (!path_.empty() && path_ != Url::path(request.url)) return false;
    // Parameters written in the URL and those given separately count alike; extra ones do not
    // prevent a match.
    QueryPairs sent = Url::parseQuery(request.url);
    sent.insert(sent.end(), request.query.begin(), request.query.end());
    return std::all_of(query_.begin(), query_.end(), [&](const auto& q) { return hasPair(sent, q.first, q.second); });
}

FakeHttp::FakeHttp() = default;

FakeHttp::Route& FakeHttp::on(std::string method, std::string path, QueryPairs query) {
    auto route = std::make_unique<Route>();
    route->method_ = std::move(method);
    route->path_ = std::move(path);
    route->query_ = std::move(query);
    // A route that is given no answer replies 200 with an empty body.
    route->reply(200, "");
    routes_.push_back(std::move(route));
    // Routes are held by pointer, so this reference survives later on() calls.
    return *routes_.back();
}

void FakeHttp::start(RequestId id, const HttpRequest& request) {
    record_.push_back({id, request, request.fullUrl(),
                       request.method == HttpRequest::Method::Post ? request.encodedBody() : std::string()});
    for (auto it = routes_.rbegin(); it != routes_.rend(); ++it) {
        if ((*it)->matches(request)) {
            queued_.push_back({id, (*it)->delay_, (*it)->responder_(request)});
            return;
        }
    }
    queued_.push_back({id, 0, unmatched_});
}

// The record keeps the cancelled request.
void FakeHttp::cancel(RequestId id) {
    std::erase_if(queued_, [id](const Queued& q) { return q.id == id; });
}

HttpTransport::Finished FakeHttp::poll(bool) {
    // Delays count frames even in headless runs, so waiting changes nothing.
    Finished out;
    std::vector<Queued> later;
    for (auto& q : queued_) {
        // Tests before counting down: a delay of 2 is seen as 2, 1, then 0, so the answer comes at
        // the third poll.
        if (q.framesLeft-- <= 0) out.emplace_back(q.id, std::move(q.result));
        else later.push_back(std::move(q));
    }
    queued_ = std::move(later);
    return out;
}

}  // namespace eng
