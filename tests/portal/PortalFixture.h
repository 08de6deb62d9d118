#pragma once
// Runs a local portal on a free loopback port with its own database file and
// talks to it over real HTTP.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "portal/Server.h"

namespace portal_test {

using nlohmann::json;
using Pairs = std::vector<std::pair<std::string, std::string>>;

inline constexpr const char* kGameId = "0123456789abcdef0123456789abcdef";
// Monday 2024-01-01 12:00 UTC: far from a week boundary.
inline constexpr std::int64_t kNow = 1704110400;

// Percent-encodes every byte outside the unreserved set, as the game does.
std::string encode(const std::string& text);
std::string query(const Pairs& pairs);

// A fresh directory under the system's temporary one, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class Portal {
public:
    explicit Portal(portal::PortalConfig config);
    ~Portal();

    static portal::PortalConfig config(const std::filesystem::path& db);

    // The reply body parsed as JSON (discarded when it is not JSON; a failed
    // request fails the test).
    json get(const Pairs& pairs, const std::string& path = "/");
    json post(const Pairs& pairs, const Pairs& form);
    json getRaw(const std::string& target);
    httplib::Result fetch(const std::string& target);
    httplib::Client& client() { return *client_; }

    portal::PortalServer& server() { return *server_; }
    int port() const { return port_; }

private:
    std::unique_ptr<portal::PortalServer> server_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};

// A portal with two seeded members: "bob" (fully registered, the referrer)
// and "alice" (fully registered, referred by bob, with two prizes).
class PortalTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { portal_.reset(); }

    void restart();
    std::string login(const std::string& name, const std::string& password);
    std::string aliceSid() { return login("alice", "alice-pass"); }

    TempDir dir_;
    portal::PortalConfig config_;
    std::unique_ptr<Portal> portal_;
};

}  // namespace portal_test
