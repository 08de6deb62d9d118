#pragma once
// One level of the challenge level select, and the road it opens: a tap on
// an unlocked level turns challenge mode on and asks for a bet; the bet
// connects to the challenge room, shows its players under a waiting
// message, and the level starts 2 s after a match, whether another player
// challenged this one or this one picked a free player from the list.
// Closing the list disconnects and brings the button back to idle.
#include <string>

#include "display/Popup.h"
#include "display/multiplayer/BetPopup.h"
#include "display/multiplayer/UsersPopup.h"
#include "engine/app/Timers.h"
#include "engine/display/Container.h"
#include "engine/events/Subscription.h"
#include "engine/services/MultiplayerClient.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"

class LevelSelectBtn : public eng::Container {
public:
    static constexpr double START_DELAY_MS = 2000;
    // A matched player who has not answered after this long no longer keeps
    // the waiting message up: the list (and its X) shows again.
    static constexpr double MATCH_ANSWER_MS = 10000;
    static constexpr const char* WAITING = "Waiting For Challenger...";
    // In place of the waiting message when the server cannot be reached or drops us.
    static constexpr const char* NO_SERVER = "The challenge server cannot be reached";

    explicit LevelSelectBtn(int levelID);

    // The face and isUnlocked from the saved progress (or UNLOCK_ALL_LVLS).
    void updateBtn();

    int levelID = 1;
    bool isUnlocked = false;
    const std::string& currentBet() const { return bet_; }

    // Waiting: the list is open; Starting: a match is made and the level
    // starts when the timer runs out; Started: the level was asked for.
    enum class Step { Idle, Betting, Waiting, Starting, Started };
    Step step() const;
    const eng::Ref<eng::Button>& face() const { return face_; }
    eng::Ref<BetPopup> betPopup() const { return betPopup_.lock(); }
    eng::Ref<UsersPopup> usersPopup() const { return usersPopup_.lock(); }

    void dispose() override;

private:
    void onTap();
    void openBetPopup();
    void onChooseBet(const std::string& bet);
    void onCheckUsers();
    void onChallenged();
    void onChooseUser(const eng::MultiplayerUser& user);
    void onConnectionFailed();
    void onListClosed();
    void startGame();
    void launch();
    void noAnswer();
    void hideWaiting();
    void endRoad(bool disconnect);
    double stageW() const;
    double stageH() const;

    std::string bet_ = "free";
    Step step_ = Step::Idle;
    eng::Ref<eng::Button> face_;
    eng::Ref<eng::TextField> label_;
    eng::Weak<BetPopup> betPopup_;
    eng::Weak<UsersPopup> usersPopup_;
    eng::Subscription faceSub_, betSub_, chooseSub_, closedSub_;
    eng::Subscription checkSub_, challengedSub_, failedSub_;
    eng::ScopedTimer start_, answerLimit_;
    Popup::Ticket waiting_ = 0;
};
