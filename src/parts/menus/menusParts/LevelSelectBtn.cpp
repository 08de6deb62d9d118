/*
 * A level button on the map that also runs the whole way into a challenge: tap, bet, list of
 * players, short delay, start. step_ records how far it has got, and handlers check it because
 * server events, timers and taps can arrive in any order. A start comes either from the CHALLENGED
 * event or from a player picked in the list; both meet in startGame and then launch. endRoad
 * undoes an unfinished run and returns to Idle, and dispose goes through it first.
 */
#include "parts/menus/menusParts/LevelSelectBtn.h"

#include <cmath>

#include "Config.h"
#include "User.h"
#include "am/Assets.h"
#include "display/multiplayer/PlayerRecord.h"
#include "engine/display/Stage.h"
#include "engine/display/filters/GlowFilter.h"
#include "events/ButtonNames.h"
#include "events/Dispatch.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"
#include "server/ChallengeServer.h"

namespace {
constexpr double LABEL_H = 40, LABEL_SIZE = 28, THUMB_W = 180, GLOW_BLUR = 4;
constexpr double HIGHEST_LEVEL = 70;

LogObject me() { return LogObject::named("LevelSelectBtn"); }

// A peer's level, when it is one a game can start.
std::optional<int> playableLevel(const eng::MultiplayerUser& user) {
    auto v = playerrecord::variable(user, "level");
    if (!v) return std::nullopt;
    const double n = eng::toNumber(*v);
    // Whole numbers from 1 to 70 pass; 0, 71, 12.5 and NaN do not. The range is checked before the
    // conversion, so the cast to int cannot overflow.
    if (!std::isfinite(n) || n < 1 || n > HIGHEST_LEVEL || n != std::floor(n)) return std::nullopt;
    return int(n);
}
}  // namespace

LevelSelectBtn::LevelSelectBtn(int levelID) : levelID(levelID) {
    label_ = eng::make<eng::TextField>(THUMB_W, LABEL_H, "LEVEL " + std::to_string(levelID), "MainFrame", LABEL_SIZE,
                                       0xFFFFFF);
    label_->setFilter(eng::make<eng::GlowFilter>(0x000000, 1, GLOW_BLUR));
    label_->setTouchable(false);
    addChild(label_);

    face_ = eng::make<eng::Button>(nullptr);
    face_->setName("lvlSelect" + std::to_string(levelID));  // for the driver
    face_->setY(LABEL_H);
    addChild(face_);
    faceSub_ = face_->on("triggered", [this] { onTap(); });
    // Last, because it sets the textures of face_, which was created without one.
    updateBtn();
}

void LevelSelectBtn::updateBtn() {
    const bool unlocked = Config::UNLOCK_ALL_LVLS || Config::lvlUnlocked.get(std::size_t(levelID - 1)) == 1;
    // Three thumbnails take turns: levels 1, 2 and 3 use their own number, level 4 uses 1 again,
    // level 5 uses 2.
    const std::string name =
        unlocked ? "lvl_select/lvlThumb_" + std::to_string((levelID - 1) % 3 + 1) : "lvl_select/lvlThumb_lock";
    auto thumb = Assets::getTexture(name);
    face_->setUpTexture(thumb);
    face_->setDownTexture(thumb);
    // onTap reads this flag and not Config, so a newly unlocked level opens only after updateBtn
    // has run.
    isUnlocked = unlocked;
}

LevelSelectBtn::Step LevelSelectBtn::step() const {
    // The bet popup goes by itself (its X): then the road is idle again.
    if (step_ == Step::Betting && !betPopup()) return Step::Idle;
    return step_;
}

// Off the stage the design size stands in, so the popups still get usable dimensions.
double LevelSelectBtn::stageW() const { return stage() ? stage()->stageWidth() : Config::DESIGN_W; }
double LevelSelectBtn::stageH() const { return stage() ? stage()->stageHeight() : 1152; }

// ---- the road

void LevelSelectBtn::onTap() {
    menulinks::playClickSnd();
    // A locked level clicks but goes no further.
    if (!isUnlocked) return;
    Config::CHALLENGE_MODE = true;
    openBetPopup();
}

void LevelSelectBtn::openBetPopup() {
    // Asks step() and not step_, so that a bet popup closed by its own X does not block the next
    // tap.
    if (step() != Step::Idle) {
        logger::log("A challenge is already under way", me());
        return;
    }
    eng::Container* host = parent();
    if (!host) return;
    auto popup = eng::make<BetPopup>(stageW(), stageH());
    betSub_ = popup->on(BetPopup::CHOOSE_BET, [this](eng::Event& e) {
        // A choice that carries no string counts as "free".
        onChooseBet(e.data.is_string() ? e.data.get<std::string>() : std::string("free"));
    });
    host->addChild(popup);
    betPopup_ = popup;
    step_ = Step::Betting;
}

void LevelSelectBtn::onChooseBet(const std::string& bet) {
    betSub_.reset();
    eng::Container* host = parent();
    if (!host) return;
    bet_ = bet;
    auto list = eng::make<UsersPopup>(stageW(), stageH());
    chooseSub_ =
        list->on<ChooseUserEvent>(UsersPopup::CHOOSE_USER, [this](ChooseUserEvent& e) { onChooseUser(e.user); });
    closedSub_ = list->on(UsersPopup::CLOSED, [this] { onListClosed(); });
    host->addChild(list);
    usersPopup_ = list;
    step_ = Step::Waiting;
    // The ticket identifies this button's own message, so that later code can tell it from one
    // shown by someone else.
    waiting_ = Popup::getInstance().show(WAITING, true);

    auto& client = ChallengeServer::getInstance();
    client.init(User::username, unsigned(levelID), bet_);
    checkSub_ = client.on(ChallengeServer::CHECK_USERS, [this] { onCheckUsers(); });
    challengedSub_ = client.on(ChallengeServer::CHALLENGED, [this] { onChallenged(); });
    failedSub_ = client.on(ChallengeServer::CONNECTION_FAILED, [this] { onConnectionFailed(); });
}

void LevelSelectBtn::onCheckUsers() {
    auto list = usersPopup();
    if (!list) return;
    // Once a start is decided the pair is made: no one else is named.
    if (step_ == Step::Waiting) {
        if (auto match = list->matchingPlayer(unsigned(levelID), bet_)) {
            // The level starts when that player's client answers ("onChallenged").
            ChallengeServer::getInstance().setChallenger(*match);
            // The limit is armed once per match, not again at every user check, which would keep
            // pushing it back. It is armed only while the waiting message is the current one.
            if (!answerLimit_.isPending() && waiting_ == Popup::getInstance().currentTicket())
                answerLimit_ =
                    eng::ScopedTimer(eng::Timers::main().setTimeout(MATCH_ANSWER_MS, [this] { noAnswer(); }));
            return;
        }
    }
    // Reached when there is no match or a start is already decided; in both cases the time limit
    // no longer applies.
    answerLimit_.cancel();
    if (list->update()) Popup::getInstance().hide();
}

void LevelSelectBtn::noAnswer() {
    auto list = usersPopup();
    // Does nothing if a start was decided or the list has gone in the meantime.
    if (step_ != Step::Waiting || !list) return;
    logger::log("The matched player does not answer: the list shows again", me());
    list->update();
    hideWaiting();
}

void LevelSelectBtn::onChallenged() {
    Popup::getInstance().hide();
    startGame();
}

void LevelSelectBtn::onChooseUser(const eng::MultiplayerUser& user) {
    // Both ways to a start go through Waiting, so a pick made during the start delay is refused
    // here.
    if (step_ != Step::Waiting) {
        logger::log("A challenge is already starting: " + user.name() + " ignored", me());
        return;
    }
    // A player who already has a challenger is turned away before setChallenger is called, and the
    // list stays usable.
    if (playerrecord::has(user, "challenger")) {
        logger::log(user.name() + " already has a challenger", me());
        return;
    }
    ChallengeServer::getInstance().setChallenger(user);
    // The picked player's game is played, whatever this one tapped.
    if (auto bet = playerrecord::text(user, "bet")) bet_ = *bet;
    if (auto level = playableLevel(user)) levelID = *level;
    else logger::error("No playable level for " + user.name() + ": level " + std::to_string(levelID) + " kept", me());
    startGame();
}

void LevelSelectBtn::onConnectionFailed() {
    // The client only logs most failures: the list and its X must not stay
    // under a locked message, and the player learns why nothing comes. A
    // message the client showed itself stays.
    logger::log("No challenge server: the waiting message goes", me());
    if (waiting_ != 0 && waiting_ == Popup::getInstance().currentTicket())
        waiting_ = Popup::getInstance().show(NO_SERVER, false);
}

void LevelSelectBtn::startGame() {
    step_ = Step::Starting;
    // Dropped so that a second CHALLENGED event cannot restart the delay. The user checks stay
    // subscribed until launch.
    challengedSub_.reset();
    answerLimit_.cancel();
    // Read after onChooseUser may have changed levelID, so the picked player's level is the one
    // that starts.
    User::currentLevel = std::uint32_t(levelID);
    start_ = eng::ScopedTimer(eng::Timers::main().setTimeout(START_DELAY_MS, [this] { launch(); }));
}

void LevelSelectBtn::launch() {
    const auto keep = shared_from_this();  // the controller may let the menu go
    checkSub_.reset();
    failedSub_.reset();
    // Set before the event is raised: if its handler disposes of this button, endRoad sees Started
    // and leaves the server connected for the game.
    step_ = Step::Started;
    ChallengeServer::getInstance().play();
    Popup::getInstance().hide();
    events::raiseButton(this, btn::LvlSelect);
}

void LevelSelectBtn::hideWaiting() {
    // Hides by ticket, unlike the plain hide() calls above. The null check matters because dispose
    // also comes through here.
    if (auto* popup = Popup::existing()) popup->hide(waiting_);
}

// Closing the list ends the run without a disconnect from here; only dispose asks for one.
void LevelSelectBtn::onListClosed() { endRoad(false); }

void LevelSelectBtn::endRoad(bool disconnect) {
    // Only Waiting and Starting have a connection to give up: before them init has not been
    // called, and after them the game is using it.
    if (disconnect && (step_ == Step::Waiting || step_ == Step::Starting)) ChallengeServer::getInstance().disconnect();
    checkSub_.reset();
    challengedSub_.reset();
    failedSub_.reset();
    chooseSub_.reset();
    closedSub_.reset();
    betSub_.reset();
    start_.cancel();
    answerLimit_.cancel();
    if (step_ == Step::Waiting || step_ == Step::Starting) hideWaiting();
    // Must stay last, since both tests above still need the old step.
    step_ = Step::Idle;
}

void LevelSelectBtn::dispose() {
    // Gone mid-road: out of the room too, or another player's challenge would
    // raise a locked message that nobody hides.
    endRoad(true);
    // The subscriptions are already gone at this point, so removing the list cannot call back into
    // onListClosed.
    if (auto list = usersPopup()) list->removeFromParent(true);
    if (auto bet = betPopup()) bet->removeFromParent(true);
    faceSub_.reset();
    eng::Container::dispose();
}
