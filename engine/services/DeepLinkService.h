#pragma once
// Deep-link attribution:
//   initSession()        -> "initOk" {params: referring JSON text, "" for none} | "initFailed" {reason}
//   setIdentity(id)      -> "identityOk" | "identityFailed" {reason}
//   getShortUrl(...)     -> "shortUrl" {url} | "shortUrlFailed" {reason}
// After a successful init and until logout, going to the background closes
// the session and coming back answers the init again.
#include <string>
#include <vector>

#include "engine/services/Service.h"

namespace eng {

class IDeepLinkService : public Service {
public:
    // False where the native side is missing.
    virtual bool create() = 0;
    virtual void initSession() = 0;
    virtual void setIdentity(const std::string& id) = 0;
    virtual void getShortUrl(const std::vector<std::string>& tags, const std::string& channel,
                             const std::string& feature, const std::string& stage, const std::string& jsonData) = 0;
    virtual void logout() = 0;
    // The app went to the background / came back (the loop calls these).
    virtual void background() {}
    virtual void foreground() {}
};

class DesktopDeepLinkService : public IDeepLinkService {
public:
    bool create() override { return false; }
    void initSession() override { notify("initFailed", {{"reason", "not available"}}); }
    void setIdentity(const std::string&) override { notify("identityFailed", {{"reason", "not available"}}); }
    void getShortUrl(const std::vector<std::string>&, const std::string&, const std::string&, const std::string&,
                     const std::string&) override {
        notify("shortUrlFailed", {{"reason", "not available"}});
    }
    void logout() override {}
};

class FakeDeepLinkService : public IDeepLinkService {
public:
    struct ShortUrlCall {
        std::vector<std::string> tags;
        std::string channel, feature, stage, jsonData;
    };

    bool create() override { return creatable_; }
    void initSession() override;
    void setIdentity(const std::string& id) override;
    void getShortUrl(const std::vector<std::string>& tags, const std::string& channel, const std::string& feature,
                     const std::string& stage, const std::string& jsonData) override;
    void logout() override;
    void background() override;
    void foreground() override;

    void setCreatable(bool on) { creatable_ = on; }
    void setReferringParams(std::string json) { referring_ = std::move(json); }
    void setInitFails(bool on) { initFails_ = on; }
    void setIdentityFails(bool on) { identityFails_ = on; }
    void setShortUrl(std::string url) { shortUrl_ = std::move(url); }  // "" fails
    bool sessionOpen() const { return open_; }

    std::vector<std::string> identities;
    std::vector<ShortUrlCall> shortUrlCalls;
    int logouts = 0;

private:
    bool creatable_ = true, initFails_ = false, identityFails_ = false;
    bool initialised_ = false;  // a successful init, not logged out since
    bool open_ = false;
    std::string referring_;
    std::string shortUrl_ = "https://nimbrax.test/s/1";
};

}  // namespace eng
