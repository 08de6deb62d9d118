/*
 * Plays an in-app store in memory: a successful purchase adds to the inventory, consuming takes
 * from it, and the whole list is saved after each of these changes. Scripted settings decide
 * whether a purchase or an inventory load fails. The inventory and its saved copy are updated
 * before the notice goes out, so a handler that reads them sees the result of the call.
 */
#include "engine/services/AndroidBilling.h"

#include <algorithm>

#include "engine/store/KeyValueStore.h"

namespace eng {

namespace {
constexpr const char* kInventoryKey = "androidInventory";
}

// Missing or non-string fields stay empty instead of throwing, so a malformed saved entry still
// yields a Purchase.
Purchase Purchase::fromValue(const Value& v) {
    Purchase p;
    if (v.is_object()) {
        if (v.contains("itemId") && v["itemId"].is_string()) p.itemId = v["itemId"].get<std::string>();
        if (v.contains("token") && v["token"].is_string()) p.token = v["token"].get<std::string>();
    }
    return p;
}

FakeAndroidBilling::FakeAndroidBilling(Ref<KeyValueStore> persist) : persist_(std::move(persist)) {
    if (!persist_) return;
    // A missing key or a value that is not an array leaves the inventory empty.
    if (auto saved = persist_->get(kInventoryKey); saved && saved->is_array())
        for (const auto& p : *saved) inventory_.push_back(Purchase::fromValue(p));
    tokenCount_ = static_cast<int>(inventory_.size());
}

void FakeAndroidBilling::init(const std::string& key) {
    publicKey = key;
    notify(supported_ ? "ready" : "notSupported");
}

void FakeAndroidBilling::purchase(const std::string& itemId) {
    purchases.push_back(itemId);
    PurchaseOutcome outcome = PurchaseOutcome::Success;
    if (auto it = next_.find(itemId); it != next_.end()) {
        outcome = it->second;
        // A scripted outcome counts once: it is erased before the notice, and the next purchase of
        // that product succeeds unless scripted again.
        next_.erase(it);
    }
    switch (outcome) {
        case PurchaseOutcome::Success: {
            Purchase p{itemId, "token-" + std::to_string(++tokenCount_)};
            inventory_.push_back(p);
            save();
            notify("purchaseSucceeded", p.toValue());
            break;
        }
        case PurchaseOutcome::Cancel: notify("purchaseFailed", {{"reason", "cancelled"}}); break;
        case PurchaseOutcome::Abandon: notify("purchaseFailed", {{"reason", "abandoned"}}); break;
        case PurchaseOutcome::Failure: notify("purchaseFailed", {{"reason", "failed"}}); break;
    }
}

void FakeAndroidBilling::loadInventory() {
    // Unlike a scripted purchase outcome, this flag is not used up; loads fail until it is
    // switched off.
    if (failInventory_) {
        notify("inventoryFailed", {{"reason", "scripted failure"}});
        return;
    }
    Value list = Value::array();
    for (const auto& p : inventory_) list.push_back(p.toValue());
    notify("inventoryLoaded", {{"purchases", list}});
}

void FakeAndroidBilling::consume(const Purchase& purchase) {
    // Equality covers both itemId and token, so owning the same item under another token does not
    // match.
    auto it = std::find(inventory_.begin(), inventory_.end(), purchase);
    if (it == inventory_.end()) {
        notify("consumeFailed", {{"reason", "not owned"}});
        return;
    }
    inventory_.erase(it);
    consumptions.push_back(purchase);
    save();
    notify("consumed", purchase.toValue());
}

void FakeAndroidBilling::loadItemDetails(const std::vector<std::string>& itemIds) {
    Value items = Value::array();
    for (const auto& id : itemIds) items.push_back({{"itemId", id}, {"title", id}, {"price", "0.99"}});
    notify("detailsLoaded", {{"items", items}});
}

void FakeAndroidBilling::save() {
    if (!persist_) return;
    Value list = Value::array();
    for (const auto& p : inventory_) list.push_back(p.toValue());
    persist_->set(kInventoryKey, list);
}

}  // namespace eng
