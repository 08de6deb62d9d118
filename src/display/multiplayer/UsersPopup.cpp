/*
 * Shows the room's players as a scrollable column of rows and picks an opponent by level and bet.
 * ChallengeServer's user list is the source for both: update() draws from it, choose() looks a
 * tapped row up in it again, and matchingPlayer() searches it without needing any rows. The
 * constructor leaves the list empty until update() is called.
 */
#include "display/multiplayer/UsersPopup.h"

#include <cmath>

#include "display/multiplayer/MultiplayerLayout.h"
#include "display/multiplayer/PlayerRecord.h"
#include "events/ButtonNames.h"
#include "logger/Log.h"
#include "server/ChallengeServer.h"

namespace {
constexpr double LIST_SHARE = 0.8;  // of the box, both ways

LogObject me() { return LogObject::named("UsersPopup"); }
}  // namespace

ChooseUserEvent::ChooseUserEvent(eng::MultiplayerUser user)
    : eng::Event(UsersPopup::CHOOSE_USER), user(std::move(user)) {}

UsersPopup::UsersPopup(double stageWidth, double stageHeight) {
    backdrop_ = multiplayerlayout::backdrop(*this, stageWidth, stageHeight);
    box_ = multiplayerlayout::box(*this, stageWidth, stageHeight);
    // A box of 600 by 620 gives a list of 480 by 496, centred on the stage.
    const double w = multiplayerlayout::boxWidth(*box_) * LIST_SHARE;
    const double h = multiplayerlayout::boxHeight(*box_) * LIST_SHARE;
    list_ = eng::make<eng::ScrollContainer>(w, h);
    list_->setPosition((stageWidth - w) / 2, (stageHeight - h) / 2);
    addChild(list_);
    close_ = multiplayerlayout::closeButton(*this, stageWidth, btn::UsersClose);
    closeSub_ = close_->on("triggered", [this] { close(); });
}

// Rebuilds the rows from nothing, so it can be called again after a change; an empty room leaves
// no rows and returns false.
bool UsersPopup::update() {
    clearLines();
    double y = 0;
    for (auto& user : ChallengeServer::getInstance().getUsers()) {
        auto line = eng::make<UserLine>(user, list_->viewportWidth());
        line->setY(y);
        y += UserLine::HEIGHT;
        list_->content().addChild(line);
        lineSubs_.push_back(line->on(UserLine::CHOOSE, [this, drawn = user] { choose(drawn); }));
        lines_.push_back(std::move(line));
    }
    return !lines_.empty();
}

void UsersPopup::choose(const eng::MultiplayerUser& drawn) {
    // The player as the room knows him now: the row may be older than his
    // latest variables (a challenger got meanwhile).
    for (auto& user : ChallengeServer::getInstance().getUsers()) {
        // Players are matched by name. One who is no longer in the room falls through to the
        // record his row was drawn from.
        if (user.name() != drawn.name()) continue;
        ChooseUserEvent e(user);
        return dispatch(e);
    }
    ChooseUserEvent e(drawn);
    dispatch(e);
}

void UsersPopup::clearLines() {
    // Subscriptions go first, so a row being disposed can't call choose() any more.
    lineSubs_.clear();
    for (auto& line : lines_) line->removeFromParent(true);
    lines_.clear();
}

std::optional<eng::MultiplayerUser> UsersPopup::matchingPlayer(unsigned level, const std::string& bet) const {
    for (auto& user : ChallengeServer::getInstance().getUsers()) {
        const std::string who = user.name();
        if (user.isItMe()) continue;
        auto lvl = playerrecord::variable(user, "level");
        // The level is compared as a number, the bet below as text. A player without a bet fails
        // that second test too, because an empty optional is unequal to any string.
        if (!lvl || eng::toNumber(*lvl) != double(level)) {
            logger::log(who + " does not match: another level", me());
            continue;
        }
        if (playerrecord::text(user, "bet") != bet) {
            logger::log(who + " does not match: another bet", me());
            continue;
        }
        if (playerrecord::has(user, "challenger")) {
            logger::log(who + " does not match: already challenged", me());
            continue;
        }
        logger::log(who + " matches level " + std::to_string(level) + " and bet " + bet, me());
        return user;
    }
    logger::log("No matching player", me());
    return std::nullopt;
}

void UsersPopup::close() {
    if (closed_) return;
    // Set before disconnecting and dispatching, so a handler that calls close() again returns at
    // once.
    closed_ = true;
    ChallengeServer::getInstance().disconnect();
    // The opener hears it first, then nothing is heard from here any more.
    dispatchEventWith(CLOSED);
    closeSub_.reset();
    clearLines();
    removeAllListeners();
    removeFromParent(true);
}
