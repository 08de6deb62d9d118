/*
 * Keeps each store's entries in memory and writes the whole store back through its backend after a
 * change. open finds or creates the store in a process-wide registry, and load fills it once; set,
 * remove and clear then alter entries_ and end in flush. A file that cannot be used is moved
 * aside, and if that fails the store turns read-only so that the file stays untouched. Nothing
 * here locks, so the registry and its stores need a single thread.
 */
#include "engine/store/KeyValueStore.h"

#include <chrono>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/LocalStorageBackend.h"
#endif

namespace eng {

namespace {

constexpr int kFormat = 1;

struct Registry {
    // Keyed by backend address and name. The store holds a reference to its backend, so the
    // address cannot pass to another backend while the entry exists.
    std::map<std::pair<StoreBackend*, std::string>, Ref<KeyValueStore>> stores;
    Ref<StoreBackend> defaultLocation;
};

Registry& registry() {
    static Registry r;
    return r;
}

std::string epochSuffix() {
    using namespace std::chrono;
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

// The parsed file, or an explanation of why it cannot be used.
std::optional<Value> parseFile(const std::string& bytes, std::string& why) {
    // FileStoreBackend::read stops one byte past the limit, which is enough to be refused here.
    if (bytes.size() > StoreBackend::kMaxFileBytes) {
        why = "larger than " + std::to_string(StoreBackend::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    std::optional<Value> parsed = parseJson(bytes, KeyValueStore::kMaxDepth);
    if (!parsed) {
        why = "not JSON or nested deeper than " + std::to_string(KeyValueStore::kMaxDepth);
        return std::nullopt;
    }
    Value& doc = *parsed;
    // contains comes before [], which would add a missing key to the parsed document.
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object()) {
        why = "no entries object";
        return std::nullopt;
    }
    if (!doc.contains("format") || doc["format"] != kFormat) {
        why = "unknown format";
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

Ref<KeyValueStore> KeyValueStore::open(const std::string& name, std::optional<std::string> version,
                                       Ref<StoreBackend> location) {
    if (!location) location = defaultLocation();
    auto key = std::make_pair(location.get(), name);
    auto& stores = registry().stores;
    // A store already open is returned as it is; version is not compared again.
    if (auto it = stores.find(key); it != stores.end()) return it->second;
    auto store = make<KeyValueStore>(name, location);
    store->load(version);
    stores.emplace(key, store);
    return store;
}

void KeyValueStore::setDefaultFolder(const std::filesystem::path& folder) {
    registry().defaultLocation = make<FileStoreBackend>(folder);
}

Ref<StoreBackend> KeyValueStore::defaultLocation() {
    auto& r = registry();
#ifdef __EMSCRIPTEN__
    if (!r.defaultLocation) r.defaultLocation = make<LocalStorageBackend>();  // survives a reload
#else
    if (!r.defaultLocation) r.defaultLocation = make<FileStoreBackend>(FileStoreBackend::defaultFolder());
#endif
    return r.defaultLocation;
}

// A store still referenced elsewhere lives on, apart from the one a later open loads.
void KeyValueStore::closeAll() { registry().stores.clear(); }

KeyValueStore::KeyValueStore(std::string name, Ref<StoreBackend> backend)
    : name_(std::move(name)), backend_(std::move(backend)) {}

void KeyValueStore::load(const std::optional<std::string>& version) {
    std::optional<std::string> bytes = backend_->read(fileName());
    if (bytes) {
        std::string why;
        if (auto doc = parseFile(*bytes, why)) {
            entries_ = std::move((*doc)["entries"]);
            version_ = doc->value("version", Value());
        } else {
            // For a store named save this asks for save.json.corrupt- followed by the seconds
            // since the epoch. An empty result means the file could not be moved.
            std::string aside = backend_->setAside(fileName(), fileName() + ".corrupt-" + epochSuffix());
            if (aside.empty()) {
                // Never write over a file we could not read or keep.
                writable_ = false;
                warning_ =
                    "store " + name_ + ": unreadable file (" + why + ") could not be set aside; changes stay in memory";
            } else {
                warning_ =
                    "store " + name_ + ": unreadable file (" + why + ") set aside as " + aside + "; starting empty";
            }
            engineLog(LogLevel::Warning, warning_);
        }
    }
    // version_ is null when no usable file or no version was read, so it differs from any text. A
    // file recording "1" and opened with "2" loses its entries and takes "2".
    if (version && version_ != Value(*version)) {
        const bool hadFile = bytes.has_value();
        entries_ = Value::object();
        version_ = *version;
        // A store without a file is not written until its first change; a file that was set aside
        // gets an empty successor here.
        if (hadFile && writable_) {
            if (std::string error = flush(); !error.empty())
                engineLog(LogLevel::Warning, "store " + name_ + ": cannot record the version: " + error);
        }
    }
}

std::optional<Value> KeyValueStore::get(const std::string& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::nullopt;
    return *it;
}

std::vector<std::string> KeyValueStore::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto it = entries_.begin(); it != entries_.end(); ++it) out.push_back(it.key());
    return out;
}

std::string KeyValueStore::set(const std::string& key, Value value) {
    entries_[key] = std::move(value);
    return flush();
}

std::string KeyValueStore::remove(const std::string& key) {
    // An absent key changes nothing, so nothing is written and the result counts as success.
    if (entries_.erase(key) == 0) return {};
    return flush();
}

std::string KeyValueStore::clear() {
    entries_ = Value::object();
    return flush();
}

std::string KeyValueStore::flush() {
    if (!writable_) return "store " + name_ + " is read-only for this run";
    Value doc = Value::object();
    doc["format"] = kFormat;
    doc["version"] = version_;
    doc["entries"] = entries_;
    // Invalid UTF-8 is replaced in the output instead of making dump throw; entries_ itself is not
    // altered.
    std::string bytes = doc.dump(-1, ' ', false, Value::error_handler_t::replace);
    // A file the next start would refuse must not replace a good one.
    std::string error = bytes.size() > StoreBackend::kMaxFileBytes ? "the store would exceed its size limit"
                                                                   : backend_->write(fileName(), bytes);
    if (!error.empty()) engineLog(LogLevel::Warning, "store " + name_ + ": write failed: " + error);
    return error;
}

}  // namespace eng
