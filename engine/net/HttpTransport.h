#pragma once
// The part of Http that moves bytes: libcurl for real, FakeHttp in tests.
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/net/HttpTypes.h"

namespace eng {

class HttpTransport {
public:
    using Finished = std::vector<std::pair<RequestId, HttpResult>>;

    virtual ~HttpTransport() = default;

    // Starts a request; it must not finish inside this call.
    virtual void start(RequestId id, const HttpRequest& request) = 0;
    // Forgets a request; it will not be reported.
    virtual void cancel(RequestId id) = 0;
    // The requests that ended since the last poll. With waitForAll, first
    // waits until every request in flight has ended (or timed out).
    virtual Finished poll(bool waitForAll) = 0;
    virtual std::size_t inFlight() const = 0;
};

}  // namespace eng
