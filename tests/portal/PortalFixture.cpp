#include "PortalFixture.h"

#include <fstream>
#include <random>

namespace portal_test {

std::string encode(const std::string& text) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string query(const Pairs& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) out += (out.empty() ? "" : "&") + encode(k) + "=" + encode(v);
    return out;
}

TempDir::TempDir() {
    std::random_device rd;
    path_ =
        std::filesystem::temp_directory_path() / ("nimbrax-portal-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

portal::PortalConfig Portal::config(const std::filesystem::path& db) {
    portal::PortalConfig c;
    c.database = db.string();
    c.passwordIterations = 1000;  // the digest format is what is under test, not its cost
    c.clock = [] { return kNow; };
    return c;
}

Portal::Portal(portal::PortalConfig config) {
    server_ = std::make_unique<portal::PortalServer>(std::move(config));
    port_ = server_->start(0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    client_->set_read_timeout(10, 0);
}

Portal::~Portal() { server_->stop(); }

httplib::Result Portal::fetch(const std::string& target) { return client_->Get(target.c_str()); }

json Portal::getRaw(const std::string& target) {
    auto res = fetch(target);
    EXPECT_TRUE(res) << "no reply to a GET";
    if (!res) return json::value_t::discarded;
    return json::parse(res->body, nullptr, false);
}

json Portal::get(const Pairs& pairs, const std::string& path) { return getRaw(path + "?" + query(pairs)); }

json Portal::post(const Pairs& pairs, const Pairs& form) {
    auto res = client_->Post(("/?" + query(pairs)).c_str(), query(form), "application/x-www-form-urlencoded");
    EXPECT_TRUE(res) << "no reply to a POST";
    if (!res) return json::value_t::discarded;
    return json::parse(res->body, nullptr, false);
}

void PortalTest::SetUp() {
    std::ofstream(dir_.file("seed.json")) << R"({
    "members": [
      {"username": "bob", "email": "bob@example.com", "password": "bob-pass", "firstname": "Bob", "points": 40},
      {"username": "alice", "email": "alice@example.com", "password": "alice-pass", "firstname": "Alice",
       "referrer": "bob", "points": 12, "prizeEntries": 2}
    ],
    "prizes": [
      {"member": "alice", "id": 7, "prize": "300", "type": "gems"},
      {"member": "alice", "id": 8, "prize": "Robot", "type": "physical", "image": "/pictures/prize.png", "notified": 1}
    ]
  })";
    config_ = Portal::config(dir_.file("portal.sqlite"));
    config_.seedFile = dir_.file("seed.json").string();
    config_.protocol.gameId = kGameId;
    portal_ = std::make_unique<Portal>(config_);
}

void PortalTest::restart() {
    portal_.reset();
    portal_ = std::make_unique<Portal>(config_);
}

std::string PortalTest::login(const std::string& name, const std::string& password) {
    json r = portal_->get({{"fginit2", "login"}, {"GameID", kGameId}, {"Username", name}, {"Password", password}});
    EXPECT_TRUE(r.contains("sid")) << r.dump();
    return r.value("sid", "");
}

}  // namespace portal_test
