#pragma once
// One row of the challenge room's list, drawn from a player's record: who,
// for which bet and level, and whom they already challenged, on a strip
// coloured by what the row allows. Only a green row (a bet and no
// challenger yet) can be chosen, once, at the start of a touch.
#include <cstdint>
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/display/TapTarget.h"
#include "engine/events/Subscription.h"
#include "engine/events/TouchEvent.h"
#include "engine/services/MultiplayerClient.h"
#include "engine/text/TextField.h"

class UserLine : public eng::Container, public eng::TapTarget {
public:
    static constexpr const char* CHOOSE = "onChooseUserLine";
    static constexpr double HEIGHT = 60;
    static constexpr double IDLE_ALPHA = 0.1, OVER_ALPHA = 0.4, CHOSEN_ALPHA = 0.8;

    // The row's look, the first that holds; the own row overrides the rest.
    struct Look {
        std::uint32_t color;
        double alpha;
        bool choosable;
    };
    static constexpr Look FREE{0x00FF00, IDLE_ALPHA, true};
    static constexpr Look CONNECTING{0x0080FF, 0.5, false};
    static constexpr Look CHALLENGED{0xFF0000, 0.5, false};
    static constexpr Look ME{0xFFFF00, 0.5, false};

    UserLine(eng::MultiplayerUser user, double width);

    const eng::MultiplayerUser& user() const { return user_; }
    bool isChoosable() const { return look_.choosable && !chosen_; }
    const Look& look() const { return look_; }
    const std::string& text() const { return label_->text(); }
    const eng::Ref<eng::Quad>& background() const { return bg_; }

    // What a row says of that record, and how it looks.
    static std::string describe(const eng::MultiplayerUser& user);
    static Look lookOf(const eng::MultiplayerUser& user);

    // The driver can tap a row by the text it shows.
    std::string tapName() const override { return {}; }
    std::string tapLabel() const override { return text(); }

private:
    void onTouch(eng::TouchEvent& e);
    void choose();

    eng::MultiplayerUser user_;
    Look look_;
    bool chosen_ = false;
    eng::Ref<eng::Quad> bg_;
    eng::Ref<eng::TextField> label_;
    eng::Subscription touchSub_, outSub_;
};
