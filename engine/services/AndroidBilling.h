#pragma once
// Android in-app billing. Every call ends in exactly one notice:
//   init(key)          -> "ready" | "notSupported"
//   purchase(id)       -> "purchaseSucceeded" {itemId, token} | "purchaseFailed" {reason}
//   loadInventory()    -> "inventoryLoaded" {purchases: [{itemId, token}]} | "inventoryFailed" {reason}
//   consume(purchase)  -> "consumed" {itemId, token} | "consumeFailed" {reason}
//   loadItemDetails()  -> "detailsLoaded" {items: [{itemId, title, price}]} | "detailsFailed" {reason}
// An abandoned purchase is a failure; there is no cancel notice.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/services/Service.h"

namespace eng {

class KeyValueStore;

struct Purchase {
    std::string itemId;
    std::string token;

    Value toValue() const { return Value{{"itemId", itemId}, {"token", token}}; }
    static Purchase fromValue(const Value& v);
    bool operator==(const Purchase&) const = default;
};

// What a scripted store does with the next purchase of a product.
enum class PurchaseOutcome { Success, Cancel, Failure, Abandon };

class IAndroidBilling : public Service {
public:
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& publicKey) = 0;
    virtual void purchase(const std::string& itemId) = 0;
    virtual void loadInventory() = 0;
    virtual void consume(const Purchase& purchase) = 0;
    virtual void loadItemDetails(const std::vector<std::string>& itemIds) = 0;
};

// Desktop: no store; each call still ends in its one failing notice.
class DesktopAndroidBilling : public IAndroidBilling {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&) override { notify("notSupported"); }
    void purchase(const std::string&) override { notify("purchaseFailed", {{"reason", "not supported"}}); }
    void loadInventory() override { notify("inventoryFailed", {{"reason", "not supported"}}); }
    void consume(const Purchase&) override { notify("consumeFailed", {{"reason", "not supported"}}); }
    void loadItemDetails(const std::vector<std::string>&) override {
        notify("detailsFailed", {{"reason", "not supported"}});
    }
};

// The double: scripted outcomes per product, an inventory of unconsumed
// purchases that survives a restart when given a store, and a record.
class FakeAndroidBilling : public IAndroidBilling {
public:
    explicit FakeAndroidBilling(Ref<KeyValueStore> persist = nullptr);

    bool isSupported() const override { return supported_; }
    void init(const std::string& publicKey) override;
    void purchase(const std::string& itemId) override;
    void loadInventory() override;
    void consume(const Purchase& purchase) override;
    void loadItemDetails(const std::vector<std::string>& itemIds) override;

    void setSupported(bool on) { supported_ = on; }
    void setNextOutcome(const std::string& itemId, PurchaseOutcome outcome) { next_[itemId] = outcome; }
    void setFailInventory(bool on) { failInventory_ = on; }
    const std::vector<Purchase>& inventory() const { return inventory_; }

    std::string publicKey;
    std::vector<std::string> purchases;  // ids asked for, in order
    std::vector<Purchase> consumptions;

private:
    void save();

    Ref<KeyValueStore> persist_;
    bool supported_ = true;
    bool failInventory_ = false;
    std::map<std::string, PurchaseOutcome> next_;
    std::vector<Purchase> inventory_;
    int tokenCount_ = 0;
};

}  // namespace eng
