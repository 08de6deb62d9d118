/*
 * Runs a real portal server inside the test process, with its database and seed file in a
 * temporary directory of its own. The constructor writes the seed before building the server that
 * reads it, then starts on port 0 so that the system picks a free port, which baseUrl() reports.
 * The destructor stops the server before the members are destroyed, and the directory goes last
 * because it is declared first.
 */
#include "LocalPortal.h"

#include <fstream>
#include <random>

namespace online_test {

TempDir::TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
        ("nimbrax-online-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // With an error code, remove_all reports a failure instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

const char* const kDefaultSeed = R"({
  "members": [
    {"username": "bob", "email": "bob@example.com", "password": "bob-pass", "firstname": "Bob", "points": 40}
  ],
  "prizes": []
})";

LocalPortal::LocalPortal(PortalSetup setup) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(dir_.path() / "seed.json") << setup.seed;
    portal::PortalConfig c;
    c.database = (dir_.path() / "portal.sqlite").string();
    c.seedFile = (dir_.path() / "seed.json").string();
    c.passwordIterations = 1000;
    c.protocol.gameId = PortalSettings::DEFAULT_GAME_ID;
    c.protocol.version = setup.version;
    c.protocol.referralByAddress = setup.referralByAddress;
    c.webRoot = setup.webRoot;
    server_ = std::make_unique<portal::PortalServer>(std::move(c));
    server_->start(0);
}

LocalPortal::~LocalPortal() { server_->stop(); }

std::string LocalPortal::baseUrl() const { return "http://127.0.0.1:" + std::to_string(server_->port()); }

}  // namespace online_test
