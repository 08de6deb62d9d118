#pragma once
// The list of the players in the challenge room, one UserLine each, in the
// challenge client's order, over a dimmed stage. It also finds the player
// this one is matched with. Closing it (its X) disconnects from the server
// and tells its opener, which then stops listening to the client.
#include <optional>
#include <string>
#include <vector>

#include "display/multiplayer/UserLine.h"
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Event.h"
#include "engine/events/Subscription.h"
#include "engine/services/MultiplayerClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollContainer.h"

// "onChooseUser": the record of the row chosen.
class ChooseUserEvent : public eng::Event {
public:
    explicit ChooseUserEvent(eng::MultiplayerUser user);
    eng::MultiplayerUser user;
};

class UsersPopup : public eng::Container {
public:
    static constexpr const char* CHOOSE_USER = "onChooseUser";
    // Raised once, just before the popup goes, for whoever opened it.
    static constexpr const char* CLOSED = "onUsersPopupClosed";

    UsersPopup(double stageWidth, double stageHeight);

    // Draws a row for each player of the room; true when at least one shows.
    bool update();
    // The first other player of that level and bet who has no challenger yet.
    std::optional<eng::MultiplayerUser> matchingPlayer(unsigned level, const std::string& bet) const;
    void close();

    const std::vector<eng::Ref<UserLine>>& lines() const { return lines_; }
    const eng::Ref<eng::ScrollContainer>& list() const { return list_; }
    const eng::Ref<eng::Button>& closeButton() const { return close_; }
    bool isClosed() const { return closed_; }

private:
    void choose(const eng::MultiplayerUser& drawn);
    void clearLines();

    eng::Ref<eng::Quad> backdrop_;
    eng::Ref<eng::Image> box_;
    eng::Ref<eng::ScrollContainer> list_;
    eng::Ref<eng::Button> close_;
    std::vector<eng::Ref<UserLine>> lines_;
    std::vector<eng::Subscription> lineSubs_;
    eng::Subscription closeSub_;
    bool closed_ = false;
};
