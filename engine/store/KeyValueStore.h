#pragma once
// A named, persistent key-value store: one JSON file per store,
// {"format": 1, "version": ..., "entries": {...}}, written through on every
// change. Values are kept exactly as given (eng::Value).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/store/StoreBackend.h"

namespace eng {

class KeyValueStore {
public:
    // A file nested deeper (its own three levels included) is set aside as
    // unreadable: nothing the game keeps nests anywhere near that.
    static constexpr int kMaxDepth = 64;

    // One store per name per location in the process: a second open of the
    // same name returns the same store. With a version, the entries are
    // cleared when the file records another one. A null location means the
    // default one (see setDefaultFolder).
    static Ref<KeyValueStore> open(const std::string& name, std::optional<std::string> version = std::nullopt,
                                   Ref<StoreBackend> location = nullptr);

    // The folder of the default location (the app's --data-dir); stores
    // opened before keep theirs.
    static void setDefaultFolder(const std::filesystem::path& folder);
    static Ref<StoreBackend> defaultLocation();
    // Forgets every open store (tests; the next open reads the file again).
    static void closeAll();

    const std::string& name() const { return name_; }
    // A text for the game when the file could not be used ("" otherwise).
    const std::string& openWarning() const { return warning_; }

    std::optional<Value> get(const std::string& key) const;
    bool has(const std::string& key) const { return entries_.contains(key); }
    std::vector<std::string> keys() const;

    // Each change is written at once; an error text on failure ("" on
    // success). A failed write keeps the value readable for this run.
    std::string set(const std::string& key, Value value);
    std::string remove(const std::string& key);
    std::string clear();

    KeyValueStore(std::string name, Ref<StoreBackend> backend);

private:
    void load(const std::optional<std::string>& version);
    std::string flush();
    std::string fileName() const { return name_ + ".json"; }

    std::string name_;
    Ref<StoreBackend> backend_;
    Value version_;
    Value entries_ = Value::object();
    std::string warning_;
    bool writable_ = true;
};

}  // namespace eng
