/*
 * Connects the game to the phone's store and settles purchases. initializeServices() subscribes to
 * the store's events, and purchase() records the one pending request before asking the store. The
 * answers then come back through onSuccess() or onEnded(), which take the pending callback out and
 * call it. A paid purchase with no matching request goes to creditUnclaimed() instead. Purchase
 * tokens marked in the store keep a repeated notice from being credited again.
 */
#include "utils/AppUtils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "engine/events/Subscription.h"
#include "engine/services/Services.h"
#include "logger/Log.h"
#include "utils/Descriptor.h"
#include "utils/PaidGems.h"
#include "utils/Sharer.h"
#include "utils/Store.h"
#include "utils/Tools.h"

namespace {

// The four-iterator form also compares lengths, so a prefix doesn't match. The bytes are taken as
// unsigned because tolower is undefined for negative values other than EOF.
bool sameId(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// A missing or non-string field reads as empty instead of throwing, so callers test for empty.
std::string member(const eng::Value& data, const char* key) {
    if (!data.is_object() || !data.contains(key) || !data[key].is_string()) return {};
    return data[key].get<std::string>();
}

const LogObject kLog = LogObject::named("AppUtils");

// Holds the subscriptions for the life of the program, as the handlers have no object to own them.
std::vector<eng::Subscription>& storeSubs() {
    static std::vector<eng::Subscription> subs;
    return subs;
}

}  // namespace

std::string AppUtils::billingKeyFromEnvironment() {
    const char* key = std::getenv(BILLING_KEY_ENV);
    // getenv returns null for an unset variable, and a string can't be built from null.
    return key ? key : "";
}

void AppUtils::initializeServices(eng::Stage*) {
    if (!eng::Services::platform().isInstalledApp()) {
        logger::error("initializeServices: not an installed app, no phone services", kLog);
        return;
    }
    const std::vector<std::string> products(Constantes::IN_APP_ITEMS.begin(), Constantes::IN_APP_ITEMS.end());
    Store& store = Store::getInstance();
    store.init(products, products, billingKeyFromEnvironment());
    Config::APP_VERSION = Descriptor::version();
    Sharer::getInstance().init(Config::FACEBOOK_ID);

    auto& subs = storeSubs();
    // On a second call the old handlers must go first, or each store answer would be handled
    // twice.
    subs.clear();
    pending_ = {};
    subs.push_back(store.on(Store::SUCCESS_PURCHASE, [](eng::Event& e) { onSuccess(e.data); }));
    subs.push_back(store.on(Store::FAIL_PURCHASE, [](eng::Event& e) { onEnded(e.data, false); }));
    subs.push_back(store.on(Store::CANCEL_PURCHASE, [](eng::Event& e) { onEnded(e.data, true); }));
    subs.push_back(store.on(Store::RECOVERED_PURCHASE, [](eng::Event& e) { creditUnclaimed(e.data); }));
}

AppUtils::UpdateCheck AppUtils::needToUpdate(const std::string& lastVersion) {
    if (!eng::Services::platform().isInstalledApp()) return {};
    if (Config::APP_VERSION != Config::WEB_VERSION) return {false, std::string(WEB_VERSION_MISMATCH)};
    if (!Tools::compareVersions(lastVersion, Config::APP_VERSION))
        logger::error("the portal's version is not a version number: no update", kLog);
    return {Tools::isNewerVersion(lastVersion, Config::APP_VERSION), std::nullopt};
}

void AppUtils::purchase(const std::string& productID, PurchaseDone callback) {
    if (!callback) callback = [](bool, bool) {};
    if (!eng::Services::platform().isInstalledApp()) {
        logger::error("Purchase :: WEB Version, no billing", kLog);
        return callback(false, true);
    }
    if (!Store::getInstance().isSupported()) {
        logger::error("Purchase :: billing is not supported on this device", kLog);
        return callback(false, false);
    }
    if (purchasePending()) {
        logger::error("Purchase :: another purchase is still waiting for the store", kLog);
        return callback(false, false);
    }
    // Recorded before the store is asked, so that an answer arriving during the call finds it.
    pending_ = {productID, std::move(callback)};
    Store::getInstance().puchase(productID);
}

AppUtils::PurchaseDone AppUtils::takePending(const std::string& product) {
    if (!pending_.done) return {};
    // Android's failures name no product; any named one must be ours.
    if (!product.empty() && !sameId(product, pending_.product)) return {};
    // Emptied before the caller runs the callback, so the callback may itself start another
    // purchase.
    return std::exchange(pending_, {}).done;
}

void AppUtils::onSuccess(const eng::Value& data) {
    const std::string token = member(data, "token");
    Store& store = Store::getInstance();
    // Checked before takePending(), or a repeat of an old purchase could use up the request now
    // waiting for the same product.
    if (store.isCredited(token)) {
        logger::error("Purchase :: the store repeated a purchase already credited: ignored", kLog);
        return;
    }
    PurchaseDone done = takePending(member(data, "productId"));
    if (!done) return creditUnclaimed(data);
    // Marked before the callback, so a notice repeated while it runs is already ignored.
    store.markCredited(token);
    done(true, false);
}

void AppUtils::onEnded(const eng::Value& data, bool cancelled) {
    PurchaseDone done = takePending(member(data, "productId"));
    if (!done) {
        logger::log("Purchase :: a store answer with no purchase of it waiting: ignored", kLog);
        return;
    }
    done(false, cancelled);
}

// The index also picks the entry of GEMS_SHOP_VO, so both lists must keep the same order.
std::optional<std::size_t> AppUtils::packOf(const std::string& productID) {
    for (std::size_t i = 0; i < Constantes::IN_APP_ITEMS.size(); ++i)
        if (sameId(productID, Constantes::IN_APP_ITEMS[i])) return i;
    return std::nullopt;
}

// Paid, yet no purchase of ours was waiting for it: the pack's gems go to
// the player all the same, once.
void AppUtils::creditUnclaimed(const eng::Value& data) {
    const std::string product = member(data, "productId"), token = member(data, "token");
    Store& store = Store::getInstance();
    // Without a token a repeat couldn't be told from a new purchase, so nothing is credited.
    if (token.empty() || store.isCredited(token)) return;
    const auto pack = packOf(product);
    // An unknown product leaves its token unmarked, so a later report of it is examined again.
    if (!pack) {
        logger::error("Purchase :: the store reported a product that is not a gem pack: " + product, kLog);
        return;
    }
    PaidGems::credit(static_cast<std::uint32_t>(Constantes::GEMS_SHOP_VO[*pack].total));
    store.markCredited(token);
    logger::info("Purchase :: credited a purchase the game had not credited yet: " + product, kLog);
    // Saved last, once the gems are added and the token is marked.
    User::save(nullptr, false);
}
