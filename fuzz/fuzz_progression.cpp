// A saved progression read back at start, then saved again.
#include "FuzzSupport.h"
#include "User.h"
#include "engine/net/FakeHttp.h"
#include "engine/net/Http.h"
#include "engine/store/KeyValueStore.h"
#include "utils/Cookie.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    // A backup mismatch sends the alert mail: never over the network here.
    static const bool offline = [] {
        eng::Http::setTransport(eng::make<eng::FakeHttp>());
        return true;
    }();
    (void)offline;
    eng::KeyValueStore::closeAll();
    auto disk = eng::make<eng::MemoryStoreBackend>();
    User::init(disk);
    User::username = "fuzz";
    Cookie::write("progression", fuzz::text(data, size));
    User::applyLocalProgression();
    User::save({}, false);
    // The same text as the backup object a member's save keeps.
    if (auto parsed = eng::parseJson(fuzz::text(data, size))) {
        Cookie::write("backup_fuzz", *parsed);
        Cookie::write("progression", "{\"nbUnlockLevel\":0}");
        User::applyLocalProgression();
    }
    User::reset();
    Cookie::close();
    eng::KeyValueStore::closeAll();
    return 0;
}
