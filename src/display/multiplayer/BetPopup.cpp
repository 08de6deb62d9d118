/*
 * Builds a stake picker from the shared popup pieces and a table of bets, with one button per bet.
 * A tap runs choose(), which raises the bet to the listeners and then calls close(); the X calls
 * close() directly. Both paths test closed_, so the popup answers once.
 */
#include "display/multiplayer/BetPopup.h"

#include "display/multiplayer/MultiplayerLayout.h"
#include "events/ButtonNames.h"

namespace {
constexpr double TITLE_H = 70, TITLE_SIZE = 44, TOP_PAD = 20, GAP = 12;
}

BetPopup::BetPopup(double stageWidth, double stageHeight) {
    backdrop_ = multiplayerlayout::backdrop(*this, stageWidth, stageHeight);
    box_ = multiplayerlayout::box(*this, stageWidth, stageHeight);
    const double boxW = multiplayerlayout::boxWidth(*box_);

    title_ = eng::make<eng::TextField>(boxW, TITLE_H, "BET", "font_btn", TITLE_SIZE, 0xFFFFFF);
    title_->setPosition(box_->x(), box_->y() + TOP_PAD);
    title_->setTouchable(false);
    addChild(title_);

    double y = title_->y() + TITLE_H;
    for (const Bet& b : BETS) {
        auto btn = eng::make<MenuBtnBase>(b.label, b.bet);
        // The bet is the button's name only: the controller has no route for it.
        btn->dispatchBtnEvent = false;
        // Centred by the button's own width. y then grows by its height plus 12, so a button 50
        // high puts the next one 62 lower.
        btn->setPosition((stageWidth - btn->width()) / 2, y);
        y += btn->height() + GAP;
        addChild(btn);
        subs_.push_back(btn->on("triggered", [this, bet = std::string(b.bet)] { choose(bet); }));
        buttons_.push_back(std::move(btn));
    }
    close_ = multiplayerlayout::closeButton(*this, stageWidth, btn::BetClose);
    subs_.push_back(close_->on("triggered", [this] { close(); }));
}

void BetPopup::choose(const std::string& bet) {
    if (closed_) return;
    // Raised before close(), which removes the listeners this event is meant for.
    dispatchEventWith(CHOOSE_BET, false, bet);
    close();
}

void BetPopup::close() {
    if (closed_) return;
    closed_ = true;
    subs_.clear();
    removeAllListeners();
    removeFromParent(true);
}
