/*
 * Runs one purchase as a chain of callbacks in which status_ decides the next step. For a
 * signed-in player report leads through onReply to buy, and a sale or cancellation in onBought
 * sets the status and calls report again; without a session the portal is left out. A sale ends in
 * saveAndFinish, the other outcomes in finish. The callbacks given to the server, the store and
 * the save each hold a shared reference, which keeps the object alive between steps.
 */
#include "parts/menus/GemPurchase.h"

#include <algorithm>
#include <cmath>

#include "Constantes.h"
#include "User.h"
#include "display/Popup.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "utils/AppUtils.h"
#include "utils/PaidGems.h"

namespace {

// The portal's purchase id as text: a text or a whole number; "" otherwise.
std::string hidText(const eng::Value& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return v.dump();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The float 42.0 gives "42", while 42.5 gives "". Below 1e15 a double holds whole numbers
        // exactly and the cast to long long cannot overflow.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) < 1e15)
            return std::to_string(static_cast<long long>(d));
    }
    return {};
}

}  // namespace

GemPurchase::GemPurchase(Token, std::uint32_t pack, std::function<void()> onCredited)
    : pack_(pack), onCredited_(std::move(onCredited)) {}

eng::Ref<GemPurchase> GemPurchase::start(std::uint32_t pack, std::function<void()> onCredited) {
    // A pack number past the end becomes the last pack: with seven packs, 9 turns into 6.
    auto p = eng::make<GemPurchase>(Token{}, std::min<std::uint32_t>(pack, Constantes::GEMS_SHOP_VO.size() - 1),
                                    std::move(onCredited));
    Popup::getInstance().show(PURCHASING, true);
    p->report();
    return p;
}

void GemPurchase::report() {
    // The pending report goes out with an empty id; the second report keeps the id that the first
    // reply supplied.
    if (status_ == PENDING) hid_.clear();
    const auto sid = User::sessionID();
    if (!sid) {
        if (status_ == PENDING) return buy();
        if (status_ == CANCELLED) return finish(CANCELLED_TEXT);
        return saveAndFinish();
    }
    Server& server = Server::getInstance();
    if (server.gameID().empty()) {
        logger::error("purchase report: the portal client is not set up", this);
        // Handled like a lost answer: a pending purchase stops before the store opens, while a
        // completed one still gets saved.
        return onReply(ServerEvent::failed());
    }
    const GemShopVO& vo = Constantes::GEMS_SHOP_VO[pack_];
    server.appStorePurchase(*sid, Constantes::IN_APP_ITEMS[pack_], vo.price, static_cast<int>(status_), hid_,
                            [self = shared_from_this()](const ServerEvent& reply) { self->onReply(reply); });
}

void GemPurchase::onReply(const ServerEvent& reply) {
    const bool refused = reply.isFailure() || reply.hasError();
    if (refused)
        logger::error("purchase report (status " + std::to_string(status_) + ") " +
                          (reply.isFailure() ? std::string("got no answer") : "refused: " + reply.errorText()),
                      this);
    switch (status_) {
        case PENDING:
            if (!refused) hid_ = hidText(reply.field("hid"));
            // Without an id the store is not opened, since the later report would have no purchase
            // to refer to.
            if (refused || hid_.empty()) {
                if (!refused) logger::error("pending purchase report answered without a purchase id", this);
                return finish(REPORT_REFUSED);
            }
            return buy();
        case COMPLETED:
            // The store has sold the pack and the gems are credited: they are
            // saved whatever the portal made of the report.
            return saveAndFinish();
        case CANCELLED: return finish(refused ? REPORT_REFUSED : CANCELLED_TEXT);
    }
}

void GemPurchase::buy() {
    AppUtils::purchase(Constantes::IN_APP_ITEMS[pack_], [self = shared_from_this()](bool success, bool cancelled) {
        self->onBought(success, cancelled);
    });
}

void GemPurchase::onBought(bool success, bool cancelled) {
    // A sale or a cancellation moves status_ off PENDING and a failure sets finished_, so a
    // repeated answer meets one of the two tests and the pack is credited once.
    if (finished_ || status_ != PENDING) {
        logger::error("a second store answer for one purchase: ignored", this);
        return;
    }
    if (success) {
        // Sold: on the device before the portal hears of it, so that no
        // kill or lost report can take the gems away.
        PaidGems::credit(static_cast<std::uint32_t>(Constantes::GEMS_SHOP_VO[pack_].total));
        if (onCredited_) onCredited_();
        status_ = COMPLETED;
        return report();
    }
    if (cancelled) {
        status_ = CANCELLED;
        return report();
    }
    finish(FAILED_TEXT);
}

void GemPurchase::saveAndFinish() {
    User::save([self = shared_from_this()](const SaveResult& result) {
        // A failed save has shown its own message; the gems stay in memory
        // and on the device.
        if (!result.ok()) {
            // Set here because finish is skipped to leave the save's own message up; GemShop
            // starts no new purchase until this flag is true.
            self->finished_ = true;
            return;
        }
        self->finish(COMPLETED_TEXT);
    });
}

void GemPurchase::finish(const std::string& message) {
    finished_ = true;
    onCredited_ = nullptr;
    Popup& popup = Popup::getInstance();
    // Takes down the "Purchasing..." message before the closing one goes up.
    popup.hide();
    popup.show(message, false);
}
