// Any portal reply to the profile load, the save and a purchase.
#include "FuzzSupport.h"
#include "User.h"
#include "engine/net/FakeHttp.h"
#include "engine/net/Http.h"
#include "engine/store/KeyValueStore.h"
#include "server/Server.h"
#include "utils/Cookie.h"

namespace {

// What the portal answers to every request of this input.
int status = 200;
std::string body;

eng::FakeHttp& portal() {
    static const eng::Ref<eng::FakeHttp> fake = [] {
        auto f = eng::make<eng::FakeHttp>();
        f->on("", "").respond([](const eng::HttpRequest&) { return eng::HttpResult::reply(status, body); });
        eng::Http::setTransport(f);
        Server::getInstance().setBaseUrl("http://127.0.0.1:9");
        Server::getInstance().init("0123456789abcdef0123456789abcdef");
        return f;
    }();
    return *fake;
}

void answerAll() {
    for (int i = 0; i < 4; ++i) eng::Http::poll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    eng::FakeHttp& fake = portal();
    body = fuzz::text(data, size);
    // The first byte picks the status, so error pages are tried as well.
    status = size > 0 && data[0] % 4 == 0 ? 500 : 200;
    eng::KeyValueStore::closeAll();
    User::init(eng::make<eng::MemoryStoreBackend>());
    User::loadData("S1", [](const auto&) {});
    answerAll();
    User::setSessionID("S1");
    User::save([](const SaveResult&) {}, false);
    answerAll();
    User::purchase("sp", 1, [](const auto&) {});
    answerAll();
    Server::getInstance().cancelAll();
    fake.clearRecord();
    User::reset();
    Cookie::close();
    eng::KeyValueStore::closeAll();
    return 0;
}
