#pragma once
// HTTP over one libcurl multi handle, driven from the main loop: nothing
// runs on another thread, and nothing completes inside start().
#include <map>
#include <memory>

#include "engine/net/HttpTransport.h"

namespace eng {

class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(RequestId id, const HttpRequest& request) override;
    void cancel(RequestId id) override;
    Finished poll(bool waitForAll) override;
    std::size_t inFlight() const override { return transfers_.size(); }

    // Replies larger than this (or than their request's own limit) end as a
    // network error (default 64 MB).
    void setMaxReplyBytes(std::size_t bytes) { maxReplyBytes_ = bytes; }
    // Tests with a self-signed server use their own CA file.
    void setCaFile(std::string path) { caFile_ = std::move(path); }

    struct Transfer;  // one easy handle and its reply buffer

private:
    static constexpr int kRoundsAFrame = 4;
    void advance();
    void collect(Finished& out);
    void drop(std::map<RequestId, std::unique_ptr<Transfer>>::iterator it);

    void* multi_ = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
    Finished failedAtStart_;
    std::size_t maxReplyBytes_ = 64u << 20;
    std::string caFile_;
};

}  // namespace eng
