#pragma once
// The local portal in-process on a free loopback port, with a seeded
// referrer, and the portal client pointed at it over real HTTP.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/net/Http.h"
#include "portal/Server.h"
#include "server/Server.h"

namespace online_test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Bob, a registered member with 40 social points, and no prizes.
extern const char* const kDefaultSeed;

// What a test's portal knows besides the default.
struct PortalSetup {
    std::string version = "1.5";      // what "getversion" answers
    std::string referralByAddress;    // the referrer the address check reports; empty: none
    std::string seed = kDefaultSeed;  // members and prizes, as JSON
    std::string webRoot;              // the web page's folder, served under /play/; empty: none
};

class LocalPortal {
public:
    // The portal checks the game id, as the maker's does: the game's default one.
    explicit LocalPortal(PortalSetup setup = PortalSetup());
    explicit LocalPortal(const std::string& version) : LocalPortal(withVersion(version)) {}
    ~LocalPortal();
    std::string baseUrl() const;
    portal::PortalServer& server() { return *server_; }
    // Gone for good (safe to call again).
    void stop() { server_->stop(); }

private:
    static PortalSetup withVersion(const std::string& version) {
        PortalSetup s;
        s.version = version;
        return s;
    }
    TempDir dir_;
    std::unique_ptr<portal::PortalServer> server_;
};

// Runs the async phase until `done()` holds (real HTTP: bounded by the
// transport's time limits, never by a clock of ours).
template <class Pred>
bool pollUntil(Pred done, int maxPolls = 2000) {
    for (int i = 0; i < maxPolls && !done(); ++i) eng::Http::poll(true);
    return done();
}

}  // namespace online_test
