#pragma once
// The key-value stores of a web page: each store's file is one entry of the
// page's localStorage, so progress survives a reload and a closed browser.
// localStorage writes are whole and synchronous: a write either lands or
// fails with the quota error, which is reported as the write's error.
#include "engine/core/AppIdentity.h"
#include "engine/store/StoreBackend.h"

namespace eng {

class LocalStorageBackend : public StoreBackend {
public:
    // Entries are "<prefix><file>"; by default the app's name and a slash.
    explicit LocalStorageBackend(std::string prefix = AppIdentity::current().name + "/") : prefix_(std::move(prefix)) {}
    std::optional<std::string> read(const std::string& fileName) override;
    std::string write(const std::string& fileName, const std::string& bytes) override;
    std::string setAside(const std::string& fileName, const std::string& newName) override;
    std::string describe() const override { return "localStorage"; }

private:
    std::string prefix_;
};

}  // namespace eng
