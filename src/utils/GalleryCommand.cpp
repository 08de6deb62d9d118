/*
 * Answers one driver command by its first word, with an object that holds ok and, on failure, an
 * error text. Some subcommands set player or game state and then route an event through the
 * running Home screen, while open loads the menu atlases and switches the state directly. Others
 * act on the map, the popup or the gift button. The idle subcommand runs frames itself until the
 * server has nothing left to answer, so a script can call it between a jump and a picture.
 */
#include "utils/GalleryCommand.h"

#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "Config.h"
#include "User.h"
#include "am/AssetsLoader.h"
#include "display/Popup.h"
#include "engine/app/App.h"
#include "engine/app/Driver.h"
#include "engine/net/Http.h"
#include "engine/ui/ScrollContainer.h"
#include "events/ButtonNames.h"
#include "parts/game/GameMain.h"
#include "parts/game/NbxGame.h"
#include "parts/menus/MenuMain.h"
#include "parts/menus/MenuOvers.h"
#include "server/Server.h"
#include "states/Home.h"
#include "states/Login.h"
#include "states/Map.h"
#include "states/Prize.h"
#include "states/QVRSystem.h"
#include "states/Referrer.h"
#include "states/Register.h"

namespace gallery {
namespace {

using Args = std::vector<std::string>;
// The first bounds the whole wait of idle, the second is how many frames in a row must pass with
// nothing outstanding.
constexpr int IDLE_POLLS = 2000, QUIET_FRAMES = 30;

eng::Value ok() { return eng::Value{{"ok", true}}; }
eng::Value fail(const std::string& why) { return eng::Value{{"ok", false}, {"error", why}}; }

// The whole word must be a number: "1.5" passes, while "12x" and an empty word fail. On "12x" the
// output has already been set to 12, so it is only to be used after a true result.
bool number(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string joined(const Args& a, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < a.size(); ++i) out += (i > from ? " " : "") + a[i];
    return out;
}

// Null when there is no app, when another screen is showing, or when Home has no game, so callers
// test it before use.
NbxGame* game() {
    eng::App* app = eng::App::current();
    auto* home = app ? dynamic_cast<Home*>(app->currentState().get()) : nullptr;
    return home ? home->game().get() : nullptr;
}

void enter(const eng::Ref<eng::State>& s) { eng::App::current()->setState(s); }

// The menu screens need the menu atlases, which a level unloads: loaded
// first, as the way back from a game does.
void enterWithMenu(std::function<eng::Ref<eng::State>()> make) {
    // The screen is made inside the callback, so its constructor runs after the load. An ok from
    // open therefore says that the screen was asked for, not that it is already showing.
    AssetsLoader::loadMenu([make = std::move(make)] { enter(make()); });
}

eng::Value open(const Args& a) {
    if (a.size() < 2) return fail("usage: gallery open Home [LEVEL]|Map|Login|Referrer|Register|QVRSystem|Prize");
    const std::string& what = a[1];
    double n = 0;
    if (what == "Home") {
        // A missing or unreadable level becomes 0, and a fraction is cut off: "open Home 7.9" asks
        // for level 7.
        const auto level = a.size() > 2 && number(a[2], n) ? std::uint32_t(n) : 0u;
        enterWithMenu([level] { return eng::make<Home>(level); });
    } else if (what == "Map") enterWithMenu([] { return eng::make<Map>(); });
    else if (what == "Login") enterWithMenu([] { return eng::make<Login>(); });
    else if (what == "Referrer") enterWithMenu([] { return eng::make<Referrer>(); });
    else if (what == "Register") enterWithMenu([] { return eng::make<Register>(); });
    else if (what == "QVRSystem") enterWithMenu([] { return eng::make<QVRSystem>(true); });
    else if (what == "Prize") {
        // Looked up before the load, so a player without a prize gets the error at once. The prize
        // is then copied into the callback, which may outlive this function.
        auto prize = User::getLastPrize();
        if (!prize) return fail("the player has no prize");
        enterWithMenu([p = *prize] { return eng::make<Prize>(p, true); });
    } else return fail("no screen \"" + what + "\"");
    return ok();
}

// What a Home screen's controller gets, as if the running game had raised it.
eng::Value route(const Args& a, bool app) {
    NbxGame* g = game();
    if (!g) return fail("not in Home");
    if (app) g->routeApp(a[0]);
    else g->routeButton(a[0]);
    return ok();
}

eng::Value run(const Args& a) {
    if (a.empty())
        return fail(
            "usage: gallery session|result|gameover|congratulations|open|scroll|hint|message|hide|idle|gift|referral "
            "...");
    // Most tests below also check the number of words and that numbers parse, so a known name with
    // wrong arguments falls through to the last line: "result abc" is answered as a bad command.
    const std::string& cmd = a[0];
    double x = 0, y = 0;
    if (cmd == "session" && a.size() == 2) {
        // A member's profile, loaded as the start-up does for a stored session.
        User::setSessionID(a[1]);
        // The current screen is looked up when the profile arrives, not when it is asked for,
        // since it may have changed in between.
        User::loadData(a[1], [](const std::optional<std::string>&) {
            eng::App* app = eng::App::current();
            if (auto* home = app ? dynamic_cast<Home*>(app->currentState().get()) : nullptr) home->connect();
        });
        return ok();
    }
    if (cmd == "result" && a.size() == 2 && number(a[1], x)) {
        // Set before the event is routed, so its handlers run with this score in place.
        Config::lvlScore = x;
        return route({"LvlComplete"}, true);
    }
    if (cmd == "gameover" && a.size() == 3 && number(a[1], x) && number(a[2], y)) {
        User::gems = std::uint32_t(x);
        User::socialPoints = std::uint32_t(y);
        Config::lives = 0;
        return route({"GameOver"}, true);
    }
    if (cmd == "congratulations") return route({btn::EndAllLevels}, false);
    if (cmd == "open") return open(a);
    if (cmd == "scroll" && a.size() == 2 && number(a[1], x)) {
        Map* map = Map::current();
        if (!map) return fail("no map");
        // The argument is a share of the scroll range: with a maximum of 1200, 0.5 scrolls to 600.
        map->view().scrollToPosition(x * map->maxScroll(), 0);
        return ok();
    }
    if (cmd == "hint" && a.size() == 2 && number(a[1], x)) {
        NbxGame* g = game();
        if (!g || !g->gameMain()) return fail("no running game");
        // The flag is cleared so that a hint marked as done can be tried again. The remainder
        // keeps the index inside the array, while tryHint still gets the number as given.
        Config::hintsDone[std::size_t(x) % Config::hintsDone.size()] = false;
        g->gameMain()->tryHint(int(x));
        return ok();
    }
    if (cmd == "message" && a.size() >= 2) {
        std::string text = joined(a, 1);
        // Turns a typed backslash and n into a real line break. Each pass removes one such pair,
        // so the loop ends.
        for (std::size_t i; (i = text.find("\\n")) != std::string::npos;) text.replace(i, 2, 1, '\n');
        Popup::getInstance().show(text, false);
        return ok();
    }
    if (cmd == "idle") {
        // Until the portal has answered everything asked (and what the
        // answers chained), a frame after each answer: a walk then pictures
        // the same screens however slowly the replies come.
        Server& server = Server::getInstance();
        eng::App* app = eng::App::current();
        // Quiet for a while: a reply's handler may send the next request a
        // few frames later.
        int quiet = 0;
        for (int i = 0; i < IDLE_POLLS && quiet < QUIET_FRAMES; ++i) {
            // Read before polling, so the frame that delivers the last reply still counts as
            // waiting and its handler gets the full quiet period to send another request.
            const bool waiting = server.busy() || server.queued() > 0;
            if (waiting) eng::Http::poll(true);
            app->runFrame();
            // Any waiting frame starts the count again. If the last one is round 99, rounds 100 to
            // 129 bring the count to 30 and the loop stops.
            quiet = waiting ? 0 : quiet + 1;
        }
        if (quiet < QUIET_FRAMES) return fail("the portal is still busy");
        return ok();
    }
    if (cmd == "gift") {
        // The main menu's gift button has no name to click by: a tap on it.
        NbxGame* g = game();
        // The cast gives null when a menu other than the main one is open, which is then reported
        // as no gift button.
        auto* menu = g && g->menuOvers() ? dynamic_cast<MenuMain*>(g->menuOvers()->actualMenu().get()) : nullptr;
        if (!menu || !menu->btnGift() || !menu->btnGift()->visible()) return fail("no gift button");
        eng::App* app = eng::App::current();
        // Measured in stage coordinates, so the touch lands on the middle of the button wherever
        // its parents are placed: x 100 and width 40 give 120.
        const eng::Rect b = menu->btnGift()->getBounds(&app->stage());
        for (auto phase : {eng::TouchPhase::Began, eng::TouchPhase::Ended}) {
            app->queueTouch(0, phase, b.x + b.width / 2, b.y + b.height / 2);
            // One frame for each phase, so the press is handled before the release is queued.
            app->runFrame();
        }
        return ok();
    }
    if (cmd == "hide") {
        Popup::getInstance().hide();
        return ok();
    }
    if (cmd == "referral" && a.size() == 2) {
        User::setReferralEmail(a[1]);
        return ok();
    }
    return fail("bad gallery command \"" + joined(a, 0) + "\"");
}

}  // namespace

void install() { eng::Driver::addCommand("gallery", run); }

}  // namespace gallery
