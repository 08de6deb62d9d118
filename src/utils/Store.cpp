/*
 * Binds to the store of the running platform, turns its notices into the wrapper's own events
 * through raise(), and on Android drives each consumable from payment to consumption. init() comes
 * first, since it sets the flag that isSupported() and puchase() depend on. Two token sets carry
 * the Android state: credited_, saved through Cookie, holds what the game has paid out, and
 * consuming_, in memory only, holds the consumptions already asked for. Loading the inventory is
 * the recovery path: it runs when billing is ready and again after each confirmed consumption.
 */
#include "utils/Store.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Services.h"
#include "logger/Log.h"
#include "utils/Cookie.h"

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char may hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A text member of a notice, or "" when absent or of another type.
std::string text(const eng::Value& data, const char* key) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_string()) return {};
    return data[key].get<std::string>();
}

// Text entries go in bare, others as their JSON: ["a", 7] gives "a,7".
std::string joined(const eng::Value& list) {
    std::string out;
    for (const auto& v : list) {
        if (!out.empty()) out += ",";
        out += v.is_string() ? v.get<std::string>() : v.dump();
    }
    return out;
}

}  // namespace

Store& Store::getInstance() {
    static const eng::Ref<Store> instance = eng::make<Store>(Token{});
    return *instance;
}

bool Store::validBillingKey(const std::string& key) {
    if (key.size() != 392) return false;
    return std::all_of(key.begin(), key.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/' || c == '='; });
}

void Store::init(const std::vector<std::string>& productIdList, const std::vector<std::string>& consomables,
                 const std::string& publicKey) {
    // Dropping the old subscriptions first keeps a repeated init() from handling each notice
    // twice. The token sets start empty too; bindAndroid() reads the credited ones back from the
    // device.
    subs_.clear();
    consuming_.clear();
    credited_.clear();
    android_ = ios_ = false;
    consumables_ = consomables;
    const eng::IPlatform& platform = eng::Services::platform();
    if (platform.isIOS()) {
        bindIos();
        // Asked only after bindIos() has subscribed, so the answer finds its listener.
        if (ios_) eng::Services::iosStore().loadProducts(productIdList);
    } else if (platform.isAndroid()) {
        if (!validBillingKey(publicKey)) {
            logger::error("Android billing key missing or malformed: billing stays off", this);
            return;
        }
        // Android ids are compared in lower case throughout: here, in the notices and in
        // puchase(). On iOS they keep their spelling.
        for (auto& id : consumables_) id = lower(id);
        bindAndroid();
        // The listeners are in place before billing starts, so a "ready" notice raised during init
        // still triggers the first inventory load.
        if (android_) eng::Services::androidBilling().init(publicKey);
    }
}

bool Store::isSupported() const {
    const eng::IPlatform& platform = eng::Services::platform();
    if (platform.isIOS()) return ios_ && eng::Services::iosStore().isSupported();
    if (platform.isAndroid()) return android_ && eng::Services::androidBilling().isSupported();
    return false;
}

// The quantity reaches the iOS store only; an Android purchase is for one item. Without a bound,
// supported store the call does nothing.
void Store::puchase(const std::string& idProduct, int quantity) {
    if (!isSupported()) return;
    if (eng::Services::platform().isIOS()) eng::Services::iosStore().purchase(idProduct, quantity);
    else eng::Services::androidBilling().purchase(lower(idProduct));
}

void Store::bindIos() {
    eng::IIosStore& store = eng::Services::iosStore();
    if (!store.isSupported()) return;
    if (!store.canMakePayments()) {
        logger::log("Store is disable on this device.", this);
        return;
    }
    ios_ = true;
    subs_.push_back(store.on("productsLoaded", [this](eng::Event& e) { onIosProducts(e.data); }));
    subs_.push_back(store.on("productsFailed", [this](eng::Event& e) {
        logger::error("product details failed: " + text(e.data, "reason"), this);
    }));
    // Each lambda copies the pointer, not the loop variable; it points to a string literal, so it
    // stays valid for as long as the subscription.
    for (const char* type : {"purchaseSucceeded", "purchaseCancelled", "purchaseFailed"})
        subs_.push_back(store.on(type, [this, type](eng::Event& e) { onIosResult(type, e.data); }));
    subs_.push_back(store.on("restored", [this] { logger::log("transactions restored", this); }));
    subs_.push_back(store.on(
        "restoreFailed", [this](eng::Event& e) { logger::error("restore failed: " + text(e.data, "reason"), this); }));
}

void Store::onIosProducts(const eng::Value& data) {
    if (!data.is_object() || !data.contains("invalid") || !data["invalid"].is_array()) {
        logger::error("product details without a list of invalid ids", this);
        return;
    }
    if (!data["invalid"].empty()) logger::error("[ERR]: these products not valid:" + joined(data["invalid"]), this);
}

void Store::onIosResult(const char* type, const eng::Value& data) {
    const std::string product = text(data, "productId");
    const std::string kind(type);
    if (kind == "purchaseSucceeded") {
        const std::string transaction = text(data, "transactionId");
        // Without a transaction id there would be no token for markCredited(), so the notice is
        // not passed on as a success.
        if (product.empty() || transaction.empty()) {
            logger::error("purchase notice without product or transaction: taken as a failure", this);
            return raise(FAIL_PURCHASE, product, transaction);
        }
        raise(SUCCESS_PURCHASE, product, transaction);
    } else if (kind == "purchaseCancelled") {
        raise(CANCEL_PURCHASE, product, {});
    } else {
        logger::error("purchase failed: " + text(data, "reason"), this);
        raise(FAIL_PURCHASE, product, {});
    }
}

void Store::bindAndroid() {
    eng::IAndroidBilling& billing = eng::Services::androidBilling();
    if (!billing.isSupported()) {
        logger::error("Android Billing is not supported on this platform.", this);
        return;
    }
    android_ = true;
    // Has to precede any inventory: a token credited in an earlier run but not yet consumed would
    // otherwise look unpaid and be raised as RECOVERED_PURCHASE.
    loadCredited();
    subs_.push_back(billing.on("ready", [] { eng::Services::androidBilling().loadInventory(); }));
    subs_.push_back(billing.on("notSupported", [this] { logger::error("billing service not supported", this); }));
    subs_.push_back(billing.on("purchaseSucceeded", [this](eng::Event& e) { onAndroidPurchase(e.data); }));
    subs_.push_back(billing.on("purchaseFailed", [this](eng::Event& e) {
        logger::error("purchase failed: " + text(e.data, "reason"), this);
        raise(FAIL_PURCHASE, {}, {});
    }));
    subs_.push_back(billing.on("inventoryLoaded", [this](eng::Event& e) { onInventory(e.data); }));
    subs_.push_back(billing.on("consumed", [this](eng::Event& e) { onConsumed(e.data); }));
    for (const char* type : {"inventoryFailed", "consumeFailed", "detailsFailed"})
        subs_.push_back(billing.on(type, [this, type](eng::Event& e) {
            logger::error(std::string(type) + ": " + text(e.data, "reason"), this);
        }));
    subs_.push_back(billing.on("detailsLoaded", [this] { logger::log("item details loaded", this); }));
}

void Store::onAndroidPurchase(const eng::Value& data) {
    const std::string item = lower(text(data, "itemId")), token = text(data, "token");
    if (item.empty() || token.empty()) {
        logger::error("purchase notice without item or token: taken as a failure", this);
        return raise(FAIL_PURCHASE, item, token);
    }
    // A listener that credits the item calls markCredited() while this event is dispatched, and
    // the isCredited() test below then sees the token.
    raise(SUCCESS_PURCHASE, item, token);
    // Consumed only once credited; anything else waits in the inventory.
    if (!isConsumable(item)) eng::Services::androidBilling().loadInventory();
    else if (isCredited(token)) consume(item, token);
}

void Store::onInventory(const eng::Value& data) {
    if (!data.is_object() || !data.contains("purchases") || !data["purchases"].is_array()) {
        logger::error("inventory without a list of purchases", this);
        return;
    }
    // Guards against one token listed twice in the same answer; consuming_ covers those already on
    // their way from an earlier one.
    std::set<std::string> seen;
    for (const auto& entry : data["purchases"]) {
        const std::string item = lower(text(entry, "itemId")), token = text(entry, "token");
        if (item.empty() || token.empty() || !seen.insert(token).second) continue;
        if (!isConsumable(item)) {
            logger::error("inventory holds an item that is not ours: " + item, this);
            continue;
        }
        if (consuming_.contains(token)) continue;
        if (!isCredited(token)) {
            logger::info("unconsumed purchase found, crediting it: " + item, this);
            raise(RECOVERED_PURCHASE, item, token);
        }
        // Tested again because the event just raised may have changed the answer. A token "t1"
        // that a listener credits is consumed in this same pass; if no listener does, it stays in
        // the inventory and is raised again at the next load.
        if (isCredited(token)) consume(item, token);
    }
}

void Store::onConsumed(const eng::Value& data) {
    const std::string token = text(data, "token");
    consuming_.erase(token);
    // The token is forgotten only now that the store has confirmed: dropped earlier, an item still
    // in the inventory would be credited a second time. The device is written only when something
    // was removed.
    if (credited_.erase(token) > 0) saveCredited();
    eng::Services::androidBilling().loadInventory();
}

void Store::consume(const std::string& itemId, const std::string& token) {
    // A failed insert means that this token's consumption has already been asked for, so the
    // request is not sent twice.
    if (!consuming_.insert(token).second) return;
    eng::Services::androidBilling().consume(eng::Purchase{itemId, token});
}

bool Store::isConsumable(const std::string& lowerId) const {
    return std::find(consumables_.begin(), consumables_.end(), lowerId) != consumables_.end();
}

void Store::markCredited(const std::string& token) {
    // An empty token is refused, and a repeated one changes nothing and writes nothing.
    if (token.empty() || !credited_.insert(token).second) return;
    // Saved at once, before consumption is asked for, so a stop of the app in between leads to a
    // consumption at the next start and not to a second credit. On iOS the set lives in memory
    // only.
    if (android_) saveCredited();
}

bool Store::isCredited(const std::string& token) const { return credited_.contains(token); }

void Store::raise(const char* type, const std::string& productId, const std::string& token) {
    dispatchEventWith(type, false, eng::Value{{"productId", productId}, {"token", token}});
}

void Store::loadCredited() {
    credited_.clear();
    const auto stored = Cookie::read(CREDITED_KEY);
    if (!stored) return;
    if (!stored->is_array()) {
        logger::error("credited purchases entry is not a list: ignored", this);
        return;
    }
    // Entries that are not text, or are empty, are passed over, so one bad entry does not cost the
    // rest of the list.
    for (const auto& t : *stored)
        if (t.is_string() && !t.get<std::string>().empty()) credited_.insert(t.get<std::string>());
}

// Writes the whole set each time; once the last token is consumed, an empty list replaces the old
// one.
void Store::saveCredited() const {
    eng::Value list = eng::Value::array();
    for (const auto& t : credited_) list.push_back(t);
    Cookie::write(CREDITED_KEY, list);
}
