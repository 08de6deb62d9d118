/*
 * Puts one static store behind init, write and read; without an open store, writes are dropped and
 * reads give none. Store errors are logged, not passed to the caller.
 */
#include "utils/Cookie.h"

#include "logger/Log.h"

void Cookie::init(const std::string& name, const std::string& version, eng::Ref<eng::StoreBackend> location) {
    store_ = eng::KeyValueStore::open(name, version, std::move(location));
    if (!store_) {
        logger::error("Cookie : the local store could not be opened");
        return;
    }
    // A damaged file has been set aside by the store; we start as a new guest.
    if (!store_->openWarning().empty()) logger::error("Cookie : " + store_->openWarning());
    auto stored = store_->get("version");
    if (!stored || *stored != eng::Value(version)) {
        if (auto err = store_->clear(); !err.empty()) logger::error("Cookie flush error : " + err);
    }
    // Written after the clear, which removes the old entry; at the next start with the same
    // version the comparison matches and the data is kept.
    write("version", version);
}

void Cookie::write(const std::string& key, eng::Value value) {
    if (!store_) return;
    if (auto err = store_->set(key, std::move(value)); !err.empty()) logger::error("Cookie flush error : " + err);
}

std::optional<eng::Value> Cookie::read(const std::string& key) {
    if (!store_) return std::nullopt;
    return store_->get(key);
}
