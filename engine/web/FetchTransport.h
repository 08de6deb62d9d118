#pragma once
// HTTP in a web page: the browser's fetch, reported from poll() in the main
// loop's async phase so that nothing blocks a frame. A page driven by the
// test driver asks for blocking requests instead, so that (as on the
// desktop headless driver) a request made in frame n ends by frame n + 1.
#include <set>

#include "engine/net/HttpTransport.h"

namespace eng {

class FetchTransport : public HttpTransport {
public:
    explicit FetchTransport(bool blocking = false) : blocking_(blocking) {}
    ~FetchTransport() override;
    void start(RequestId id, const HttpRequest& request) override;
    void cancel(RequestId id) override;
    Finished poll(bool waitForAll) override;
    std::size_t inFlight() const override { return inFlight_.size(); }

private:
    bool blocking_;
    std::set<RequestId> inFlight_;
};

}  // namespace eng
