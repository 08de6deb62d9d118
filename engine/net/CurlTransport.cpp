/*
 * Runs HTTP requests on a curl multi handle that moves only when poll() is called. start()
 * configures an easy handle and files its Transfer under the request id; poll() lets curl work,
 * turns each finished transfer into an HttpResult and drops it. Requests that could not be started
 * wait in failedAtStart_ and come out of the next poll() like the others. Curl holds raw pointers
 * to the Transfers, so a handle must leave the multi handle before its Transfer is destroyed,
 * which drop() sees to.
 */
#include "engine/net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace eng {

// Held by unique_ptr so its address stays fixed: curl keeps that pointer for onData() and for
// finding the transfer again in collect().
struct CurlTransport::Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;

    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

// curl's global setup is per process, so all transports share one call.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Called by curl with each piece of the body, already decompressed, so the limit counts decoded
// bytes. With maxBytes 10 and 8 bytes stored, a piece of 2 fits and a piece of 3 ends the
// transfer. The flag lets collect() tell this apart from other write errors.
std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<CurlTransport::Transfer*>(user);
    std::size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// TLS and certificate failures, which collect() reports as security errors instead of network
// errors.
bool isSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED: return true;
        default: return false;
    }
}

// Redirects are never followed: one could send the request, secrets and
// all, to a host or scheme the caller never accepted. The 3xx itself is
// refused as unsafe rather than handed on as an ordinary reply.
bool isRedirect(long status) { return status >= 300 && status < 400; }

}  // namespace

CurlTransport::CurlTransport() {
    initCurlOnce();
    multi_ = curl_multi_init();
}

// Each easy handle is detached before the multi handle is cleaned up.
CurlTransport::~CurlTransport() {
    while (!transfers_.empty()) drop(transfers_.begin());
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlTransport::start(RequestId id, const HttpRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    // The stricter of the transport's and the request's limit applies, fixed now: a later
    // setMaxReplyBytes() does not affect this transfer.
    t->maxBytes = std::min(maxReplyBytes_, request.maxReplyBytes);
    t->easy = curl_easy_init();
    if (!t->easy) {
        failedAtStart_.emplace_back(id, HttpResult::networkError("cannot start request"));
        return;
    }
    CURL* e = t->easy;
    const std::string url = request.fullUrl();
    // curl copies string options, so the local url may go out of scope.
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");  // every encoding curl can decode
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile_.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, caFile_.c_str());
    // Keeps curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    if (request.method == HttpRequest::Method::Post) {
        const std::string body = request.encodedBody();
        // The size must be set before the copy: without it curl would measure the body with strlen
        // and cut it at a zero byte.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        // Unlike the strings, the header list is not copied; the Transfer keeps it until its
        // handle is cleaned up.
        t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.bodyContentType()).c_str());
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    }
    // On failure t is still owned here, so returning frees the handle and the headers.
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        failedAtStart_.emplace_back(id, HttpResult::networkError("cannot start request"));
        return;
    }
    transfers_.emplace(id, std::move(t));  // it goes out at the next poll
}

// Moves every transfer on as far as its sockets allow without waiting: on a
// near server the request goes out and its answer comes in within one frame
// instead of one stage a frame.
void CurlTransport::advance() {
    CURLM* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    for (int round = 0; running > 0 && round < kRoundsAFrame; ++round) {
        int ready = 0;
        // A timeout of 0 only asks which sockets are ready. None ready means another round would
        // achieve nothing this frame.
        if (curl_multi_wait(multi, nullptr, 0, 0, &ready) != CURLM_OK || ready == 0) break;
        curl_multi_perform(multi, &running);
    }
}

void CurlTransport::drop(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

// The id is in at most one of the two places, and an unknown id does nothing. No result is
// reported for a cancelled request.
void CurlTransport::cancel(RequestId id) {
    if (auto it = transfers_.find(id); it != transfers_.end()) drop(it);
    std::erase_if(failedAtStart_, [id](const auto& f) { return f.first == id; });
}

void CurlTransport::collect(Finished& out) {
    CURLM* multi = static_cast<CURLM*>(multi_);
    advance();
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
        auto it = transfers_.find(t->id);
        if (it == transfers_.end()) continue;
        // Copied out now because msg is no longer valid once drop() removes the handle.
        const CURLcode code = msg->data.result;
        HttpResult result;
        long status = 0;
        curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK && isRedirect(status)) {
            result = HttpResult::securityError("redirect refused");
        } else if (code == CURLE_OK) {
            // An HTTP error such as 404 is still a reply: curl reports OK whenever the exchange
            // itself completed.
            result = HttpResult::reply(static_cast<int>(status), std::move(t->body));
        } else if (t->tooLarge) {
            result = HttpResult::networkError("reply too large");
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            result = HttpResult::networkError("timeout");
        } else if (isSecurityFailure(code)) {
            result = HttpResult::securityError(curl_easy_strerror(code));
        } else {
            // curl_easy_strerror is generic; the error buffer would name the host.
            result = HttpResult::networkError(curl_easy_strerror(code));
        }
        out.emplace_back(t->id, std::move(result));
        drop(it);
    }
}

// Without waitForAll this returns what is finished now, perhaps nothing. With it, it blocks until
// no transfer is left, each bounded by its own timeout if one is set.
HttpTransport::Finished CurlTransport::poll(bool waitForAll) {
    Finished out = std::move(failedAtStart_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    failedAtStart_.clear();
    collect(out);
    while (waitForAll && !transfers_.empty()) {
        // Sleeps until a socket is active or 20 ms pass, so waiting does not spin.
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, 20, nullptr);
        collect(out);
    }
    return out;
}

}  // namespace eng
