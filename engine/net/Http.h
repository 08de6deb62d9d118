#pragma once
// HTTP for the game: every request ends with exactly one HttpResult (unless
// cancelled), delivered from poll() in the main loop's async phase, never
// inside send(). Relative URLs read app files under the assets root.
#include <cstddef>
#include <filesystem>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/net/HttpTransport.h"
#include "engine/net/HttpTypes.h"

namespace eng {

class Http {
public:
    using Done = std::function<void(const HttpResult&)>;

    static RequestId send(HttpRequest request, Done done);
    // No completion for this request afterwards.
    static void cancel(RequestId id);

    // Called by the main loop once per frame in its async phase. With
    // waitForAll (headless runs) it first lets every request in flight end,
    // so a request made in frame n completes in frame n + 1.
    // afterEach runs after every completion (the loop's safe point).
    static void poll(bool waitForAll = false, const std::function<void()>& afterEach = {});
    // Requests sent and not yet completed or cancelled.
    static std::size_t inFlight();

    // The transport (a CurlTransport by default; tests install FakeHttp).
    // Requests in flight on the old one end with a network error.
    static void setTransport(Ref<HttpTransport> transport);
    static Ref<HttpTransport> transport();

    // Where relative URLs are read from (--assets).
    static void setAssetsRoot(std::filesystem::path root);
    static const std::filesystem::path& assetsRoot();

    // Only a web page loads policy files.
    static void loadPolicyFile(const std::string& url);
};

}  // namespace eng
