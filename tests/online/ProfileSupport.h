/*
 * Gives the profile tests a known starting point, although User, Config and Cookie keep their
 * state in statics that outlive a test. The fixture wipes that state before and after each test
 * and hooks the popup links, so shown and hidden messages end up in vectors. A test may first fill
 * the memory backend, then calls start() to load from it, and may call signIn() to act as a
 * member. The helpers turn sparse arrays and stored entries into values that compare easily.
 */
#pragma once
// A fresh profile over an in-memory (or on-disk) store and a fake portal,
// with the popup's messages recorded.
#include <string>
#include <vector>

#include "Config.h"
#include "LocalPortal.h"
#include "OnlineSupport.h"
#include "User.h"
#include "engine/store/KeyValueStore.h"
#include "utils/Cookie.h"
#include "utils/Tools.h"

namespace online_test {

// The stores are closed, not emptied: the backend keeps its files, so a test can call this and
// then User::init to imitate a restart.
inline void forgetProfile() {
    eng::KeyValueStore::closeAll();
    Cookie::close();
    User::links = {};
    User::profile.reset();
    User::username = User::firstname = User::email = User::referrersName = User::memberID = "";
    User::gems = User::socialPoints = User::prizeEntries = 0;
    User::shotSingle = User::shotDouble = User::shotMissile = User::shotMisGuided = 0;
    User::fireball = User::defaultAvatar = User::enableQVR = false;
    User::currentLevel = 1;
    Config::lvlUnlocked.clear();
    Config::lvlStars.clear();
    Config::lvlScores.clear();
    Config::lives = 0;
}

inline std::vector<double> dense(const SparseArray& a) {
    std::vector<double> out;
    // Holes become -1 so that they differ from a stored 0: values at 0 and 2 alone give {1, -1,
    // 1}.
    for (std::size_t i = 0; i < a.size(); ++i) out.push_back(a.has(i) ? a.get(i) : -1);
    return out;
}

class ProfileTest : public FakePortalTest {
protected:
    void SetUp() override {
        FakePortalTest::SetUp();
        forgetProfile();
        User::links.showMessage = [this](const std::string& m, bool lock) {
            messages.push_back((lock ? "locked: " : "") + m);
            // Tickets count from 1, so a hidden list of {1} means that the first message was
            // closed.
            return ++tickets;
        };
        User::links.hideMessage = [this](std::uint64_t t) { hidden.push_back(t); };
        Tools::alertMail = {"https://mail.example.com/alert", "alerts@example.com", "game@example.com"};
    }
    void TearDown() override {
        forgetProfile();
        FakePortalTest::TearDown();
    }
    // Kept out of SetUp so that a test can put files into the backend before they are read.
    void start() { User::init(backend); }
    // A signed-in member with a stored session.
    void signIn(const std::string& name = "bob", const std::string& mail = "bob@example.com") {
        User::setSessionID("S1");
        User::username = name;
        User::email = mail;
    }
    // The marker text keeps a missing entry apart from one that holds false.
    static eng::Value stored(const std::string& key) { return Cookie::read(key).value_or(eng::Value("<absent>")); }

    eng::Ref<eng::MemoryStoreBackend> backend = eng::make<eng::MemoryStoreBackend>();
    std::vector<std::string> messages;
    std::vector<std::uint64_t> hidden;
    std::uint64_t tickets = 0;
};

}  // namespace online_test
