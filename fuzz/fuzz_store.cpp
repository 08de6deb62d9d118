// The local key-value store's file as the disk gives it back.
#include "FuzzSupport.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/StoreBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::quiet();
    eng::KeyValueStore::closeAll();
    auto disk = eng::make<eng::MemoryStoreBackend>();
    disk->files()["nimbrax.json"] = fuzz::text(data, size);
    auto store = eng::KeyValueStore::open("nimbrax", "1.0", disk);
    for (const auto& key : store->keys()) (void)store->get(key);
    // Every start writes the store back at once.
    store->set("version", "1.0");
    eng::KeyValueStore::closeAll();
    (void)eng::KeyValueStore::open("nimbrax", "1.0", disk);
    eng::KeyValueStore::closeAll();
    return 0;
}
