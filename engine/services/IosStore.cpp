/*
 * Answers store calls without a store: ids are checked against a configured product set, and a
 * purchase ends in the notice its outcome picks. An outcome scripted for a product beats that
 * check and is used once.
 */
#include "engine/services/IosStore.h"

namespace eng {

void FakeIosStore::loadProducts(const std::vector<std::string>& ids) {
    Value valid = Value::array(), invalid = Value::array();
    for (const auto& id : ids) (isValid(id) ? valid : invalid).push_back(id);
    notify("productsLoaded", {{"valid", valid}, {"invalid", invalid}});
}

void FakeIosStore::purchase(const std::string& productId, int quantity) {
    purchases.push_back(productId);
    PurchaseOutcome outcome = isValid(productId) ? PurchaseOutcome::Success : PurchaseOutcome::Failure;
    if (auto it = next_.find(productId); it != next_.end()) {
        outcome = it->second;
        next_.erase(it);
    }
    // Each attempt takes a number, whatever its outcome: a cancelled first purchase uses ios-1, so
    // a successful second one reports ios-2.
    const std::string transaction = "ios-" + std::to_string(++transactions_);
    switch (outcome) {
        case PurchaseOutcome::Success:
            notify("purchaseSucceeded",
                   {{"productId", productId}, {"quantity", quantity}, {"transactionId", transaction}});
            break;
        case PurchaseOutcome::Cancel: notify("purchaseCancelled", {{"productId", productId}}); break;
        case PurchaseOutcome::Failure:
        // Abandon gets a failure notice as well, so the caller still hears an end.
        case PurchaseOutcome::Abandon:
            notify("purchaseFailed", {{"productId", productId}, {"reason", "failed"}});
            break;
    }
    // The transaction is finished once its notice is out.
    finishedTransactions.push_back(transaction);
}

void FakeIosStore::restore() { notify("restored"); }

}  // namespace eng
