#pragma once
// One gem-pack purchase of the gem shop, from the tap to its last message:
// the portal's reports (pending, then completed or cancelled) for a signed-in
// player, the store's purchase, the credit and the save. It keeps itself
// alive through its own callbacks, so a purchase whose screen has gone still
// ends exactly once and credits what the store has sold.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"

class ServerEvent;

class GemPurchase : public std::enable_shared_from_this<GemPurchase> {
    struct Token {
    private:
        Token() = default;
        friend class GemPurchase;
    };

public:
    enum Status : std::uint32_t { PENDING = 0, COMPLETED = 1, CANCELLED = 2 };

    static constexpr const char* PURCHASING = "Purchasing...";
    static constexpr const char* REPORT_REFUSED = "Error :\nPlease, try again later";
    static constexpr const char* CANCELLED_TEXT = "Error:\nYour purchase has\nbeen cancelled";
    static constexpr const char* FAILED_TEXT = "Error: Your purchase could not be completed. Please try again";
    static constexpr const char* COMPLETED_TEXT = "Congratulations!\nPurchase Completed!";

    GemPurchase(Token, std::uint32_t pack, std::function<void()> onCredited);

    // Starts buying pack `pack` (0 to 6); `onCredited` runs right after the
    // gems are added, when the screen is to show them.
    static eng::Ref<GemPurchase> start(std::uint32_t pack, std::function<void()> onCredited);

    std::uint32_t pack() const { return pack_; }
    Status status() const { return status_; }
    const std::string& hid() const { return hid_; }
    bool finished() const { return finished_; }

private:
    void report();
    void onReply(const ServerEvent& reply);
    void buy();
    void onBought(bool success, bool cancelled);
    void saveAndFinish();
    void finish(const std::string& message);

    std::uint32_t pack_;
    std::function<void()> onCredited_;
    Status status_ = PENDING;
    std::string hid_;
    bool finished_ = false;
};
