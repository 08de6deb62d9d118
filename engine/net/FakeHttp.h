#pragma once
// The test transport: canned answers by method, path and query keys, after
// a number of frames (polls), and a record of every request.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace eng {

class FakeHttp : public HttpTransport {
public:
    using Responder = std::function<HttpResult(const HttpRequest&)>;

    class Route {
    public:
        Route& reply(int status, std::string body);
        Route& fail(HttpResult failure);
        Route& respond(Responder responder);
        // Answer n polls later than the next one (0: at the next poll).
        Route& delayFrames(int frames);

    private:
        friend class FakeHttp;
        bool matches(const HttpRequest& request) const;

        std::string method_;  // "" for any
        std::string path_;    // "" for any
        QueryPairs query_;    // each key present; a non-empty value must match
        Responder responder_;
        int delay_ = 0;
    };

    struct Recorded {
        RequestId id = 0;
        HttpRequest request;
        std::string url;   // with the query
        std::string body;  // as it would be sent
    };

    FakeHttp();

    // Later routes take precedence over earlier ones.
    Route& on(std::string method, std::string path, QueryPairs query = {});
    // The answer of requests no route matches (404 with an empty body).
    void setUnmatched(HttpResult result) { unmatched_ = std::move(result); }

    const std::vector<Recorded>& requests() const { return record_; }
    void clearRecord() { record_.clear(); }

    void start(RequestId id, const HttpRequest& request) override;
    void cancel(RequestId id) override;
    Finished poll(bool waitForAll) override;
    std::size_t inFlight() const override { return queued_.size(); }

private:
    struct Queued {
        RequestId id;
        int framesLeft;
        HttpResult result;
    };
    std::vector<std::unique_ptr<Route>> routes_;
    std::vector<Recorded> record_;
    std::vector<Queued> queued_;
    HttpResult unmatched_ = HttpResult::reply(404, "");
};

}  // namespace eng
