#pragma once
// The phone's store behind one wrapper: the iOS store or Android billing,
// whichever this system has, turned into three events of our own. On
// Android every bought item is consumed once the game has credited it.
//
// A paid purchase is credited exactly once: the purchase events carry the
// product and the store's token (transaction id on iOS); whoever credits it
// calls markCredited(token). On Android the credited tokens are kept in the
// local store until their consumption is confirmed, so an item the inventory
// still holds is consumed without a second credit, and an item nobody ever
// credited (the app stopped between payment and credit) comes back as
// RECOVERED_PURCHASE instead of being consumed for nothing.
#include <set>
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/Subscription.h"

class Store : public eng::EventDispatcher {
    struct Token {
    private:
        Token() = default;
        friend class Store;
    };

public:
    // Data of each: {"productId": text, "token": text} (what the store said).
    static constexpr const char* SUCCESS_PURCHASE = "onSuccessPurchase";
    static constexpr const char* FAIL_PURCHASE = "onFailPurchase";
    static constexpr const char* CANCEL_PURCHASE = "onCancelPurchase";
    // A paid item of the inventory that nothing credited yet.
    static constexpr const char* RECOVERED_PURCHASE = "onRecoveredPurchase";
    // Where the Android tokens credited but not yet consumed are kept.
    static constexpr const char* CREDITED_KEY = "storeCredited";

    explicit Store(Token) {}
    static Store& getInstance();

    // Binds to the current platform's store. An Android billing key that is
    // not a 392-character Base64 text leaves billing off (logged, key not shown).
    void init(const std::vector<std::string>& productIdList, const std::vector<std::string>& consomables,
              const std::string& publicKey);
    // The spelling is the store wrapper's own.
    void puchase(const std::string& idProduct, int quantity = 1);
    bool isSupported() const;

    void markCredited(const std::string& token);
    bool isCredited(const std::string& token) const;

    const std::vector<std::string>& consumables() const { return consumables_; }
    // The billing key's shape: Base64 text of 392 characters on one line.
    static bool validBillingKey(const std::string& key);

private:
    void bindIos();
    void bindAndroid();
    void onIosProducts(const eng::Value& data);
    void onIosResult(const char* type, const eng::Value& data);
    void onAndroidPurchase(const eng::Value& data);
    void onInventory(const eng::Value& data);
    void onConsumed(const eng::Value& data);
    void consume(const std::string& itemId, const std::string& token);
    bool isConsumable(const std::string& lowerId) const;
    void raise(const char* type, const std::string& productId, const std::string& token);
    void loadCredited();
    void saveCredited() const;

    std::vector<std::string> consumables_;
    std::set<std::string> credited_, consuming_;
    bool android_ = false, ios_ = false;
    std::vector<eng::Subscription> subs_;
};
