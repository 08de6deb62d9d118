#pragma once
// iOS store purchases. Every call ends in exactly one notice:
//   loadProducts(ids)      -> "productsLoaded" {valid: [ids], invalid: [ids]} | "productsFailed" {reason}
//   purchase(id, quantity) -> "purchaseSucceeded" {productId, quantity, transactionId}
//                             | "purchaseCancelled" {productId} | "purchaseFailed" {productId, reason}
//   restore()              -> "restored" | "restoreFailed" {reason}
// A transaction is finished after its notice.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AndroidBilling.h"

namespace eng {

class IIosStore : public Service {
public:
    virtual bool isSupported() const = 0;
    virtual bool canMakePayments() const = 0;
    virtual void loadProducts(const std::vector<std::string>& ids) = 0;
    virtual void purchase(const std::string& productId, int quantity = 1) = 0;
    virtual void restore() = 0;
};

class DesktopIosStore : public IIosStore {
public:
    bool isSupported() const override { return false; }
    bool canMakePayments() const override { return false; }
    void loadProducts(const std::vector<std::string>&) override {
        notify("productsFailed", {{"reason", "not supported"}});
    }
    void purchase(const std::string& id, int) override {
        notify("purchaseFailed", {{"productId", id}, {"reason", "not supported"}});
    }
    void restore() override { notify("restoreFailed", {{"reason", "not supported"}}); }
};

// The double: known products, scripted outcomes, a record of purchases.
class FakeIosStore : public IIosStore {
public:
    bool isSupported() const override { return supported_; }
    bool canMakePayments() const override { return canPay_; }
    void loadProducts(const std::vector<std::string>& ids) override;
    void purchase(const std::string& productId, int quantity = 1) override;
    void restore() override;

    void setSupported(bool on) { supported_ = on; }
    void setCanMakePayments(bool on) { canPay_ = on; }
    // Only these ids are valid once set; before, every id is.
    void setProducts(std::set<std::string> ids) { products_ = std::move(ids); }
    void setNextOutcome(const std::string& productId, PurchaseOutcome outcome) { next_[productId] = outcome; }

    std::vector<std::string> purchases;
    std::vector<std::string> finishedTransactions;

private:
    bool isValid(const std::string& id) const { return products_.empty() || products_.contains(id); }

    bool supported_ = true, canPay_ = true;
    std::set<std::string> products_;
    std::map<std::string, PurchaseOutcome> next_;
    int transactions_ = 0;
};

}  // namespace eng
