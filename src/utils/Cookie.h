#pragma once
// The game's local store: one named key-value store, opened once at start,
// whose entries ("version", "localDatas", "progression", "backup_" + user
// name) are flushed to disk on every write.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/store/KeyValueStore.h"

class Cookie {
public:
    Cookie() = delete;

    // Opens `name` at `location` (the default, --data-dir, when null). A
    // store whose "version" entry differs from `version` is cleared first.
    static void init(const std::string& name, const std::string& version = "1.0",
                     eng::Ref<eng::StoreBackend> location = nullptr);
    // Sets the entry and flushes it; a failed flush is logged and the value
    // stays readable for this run. Without an open store: nothing.
    static void write(const std::string& key, eng::Value value);
    static std::optional<eng::Value> read(const std::string& key);
    static bool isOpen() { return store_ != nullptr; }
    // Forgets the open store (tests).
    static void close() { store_.reset(); }

private:
    static inline eng::Ref<eng::KeyValueStore> store_;
};
