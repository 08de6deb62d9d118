/*
 * Draws one player's record as a coloured strip with a line of text, and turns a touch on it into
 * a single event. The constructor settles look and text once from its copy of the record, so a
 * changed record needs a new row. Rows that can't be chosen get no subscriptions; the others show
 * idle, hover and chosen through the strip's alpha.
 */
#include "display/multiplayer/UserLine.h"

#include "display/multiplayer/PlayerRecord.h"

namespace {
constexpr double TEXT_SIZE = 15, TEXT_MARGIN = 10;
}

UserLine::UserLine(eng::MultiplayerUser user, double width) : user_(std::move(user)), look_(lookOf(user_)) {
    bg_ = eng::make<eng::Quad>(width, HEIGHT, look_.color);
    bg_->setAlpha(look_.alpha);
    addChild(bg_);

    label_ =
        eng::make<eng::TextField>(width - 2 * TEXT_MARGIN, HEIGHT, describe(user_), "MainFrame", TEXT_SIZE, 0xFFFFFF);
    label_->setX(TEXT_MARGIN);
    label_->setAutoScale(true);
    label_->setBorder(0xFFFFFF);
    label_->setTouchable(false);  // the strip takes the touches
    addChild(label_);

    if (!look_.choosable) {
        // Not even listed as a tap target: only green rows answer.
        setTouchable(false);
        return;
    }
    touchSub_ = bg_->on<eng::TouchEvent>("touch", [this](eng::TouchEvent& e) { onTouch(e); });
    outSub_ = bg_->on("touchOut", [this] { bg_->setAlpha(IDLE_ALPHA); });
}

// Each variable adds its part only when set: bet 5 and level 3 give "for 5$ and wants to play
// Level 3".
std::string UserLine::describe(const eng::MultiplayerUser& user) {
    std::string t = user.name();
    if (auto bet = playerrecord::text(user, "bet")) t += " is playing Nimbrax for " + *bet + "$";
    else t += " is connecting...";
    if (auto level = playerrecord::text(user, "level")) t += " and wants to play Level " + *level;
    if (auto challenger = playerrecord::text(user, "challenger")) t += " ( already challenged : " + *challenger + " )";
    if (user.isItMe()) t += " ( --- ME --- )";
    return t;
}

// The bet is tested before the challenger, so a record with a challenger but no bet is CONNECTING.
UserLine::Look UserLine::lookOf(const eng::MultiplayerUser& user) {
    if (user.isItMe()) return ME;
    if (!playerrecord::has(user, "bet")) return CONNECTING;
    return playerrecord::has(user, "challenger") ? CHALLENGED : FREE;
}

void UserLine::onTouch(eng::TouchEvent& e) {
    if (e.getTouch(bg_.get(), eng::TouchPhase::Began)) return choose();
    bg_->setAlpha(e.getTouch(bg_.get()) ? OVER_ALPHA : IDLE_ALPHA);
}

void UserLine::choose() {
    chosen_ = true;
    // With both subscriptions gone, a later touchOut can't put the idle alpha back over the chosen
    // one.
    touchSub_.reset();
    outSub_.reset();
    bg_->setAlpha(CHOSEN_ALPHA);
    setTouchable(false);
    // Last: the list may redraw itself, and dispose this row, in its handler.
    dispatchEventWith(CHOOSE);
}
