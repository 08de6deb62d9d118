#pragma once
// The phone services at launch, the version check and the purchase of one
// store product. In a web page there is no store: a purchase answers at once
// as if the player had cancelled, and no update is ever asked for.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Value.h"

namespace eng {
class Stage;
}

class AppUtils {
public:
    AppUtils() = delete;

    // (true) bought; (false) failed, or no billing; (false, true) cancelled, or no store at all.
    using PurchaseDone = std::function<void(bool success, bool cancelled)>;

    struct UpdateCheck {
        bool update = false;
        // Set when the build's two version numbers disagree.
        std::optional<std::string> error;
    };
    static constexpr const char* WEB_VERSION_MISMATCH = "Update web version of the game !!!";
    // Where the Android billing key comes from (a setting, never in the source).
    static constexpr const char* BILLING_KEY_ENV = "NIMBRAX_BILLING_KEY";

    // Once at start-up: the store, the application version, sharing. The
    // stage is not needed; it is taken for the callers' sake.
    static void initializeServices(eng::Stage* stage = nullptr);
    // Whether the portal's `lastVersion` is newer than this application's,
    // compared part by part ("1.10" is newer than "1.9"); a text that is not
    // a version never asks for an update.
    static UpdateCheck needToUpdate(const std::string& lastVersion);
    // Answers `callback` exactly once. While a purchase is pending, another
    // one is refused at once with (false): the store's answer could not tell
    // the two apart.
    static void purchase(const std::string& productID, PurchaseDone callback);
    static bool purchasePending() { return static_cast<bool>(pending_.done); }

    // The gem pack index of a store product id, any case.
    static std::optional<std::size_t> packOf(const std::string& productID);

    static std::string billingKeyFromEnvironment();

private:
    struct Pending {
        std::string product;
        PurchaseDone done;
    };

    static void onSuccess(const eng::Value& data);
    static void onEnded(const eng::Value& data, bool cancelled);
    // Returns the pending completion when the notice is about its product.
    static PurchaseDone takePending(const std::string& product);
    static void creditUnclaimed(const eng::Value& data);

    static inline Pending pending_;
};
