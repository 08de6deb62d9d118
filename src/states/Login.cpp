/*
 * Shows either the account that is logged in, with a logout button, or the login form above a gift
 * box that leads to registration. The constructor chooses between them once, from
 * User::isFullRegistered(). A login runs through logIn, Server::login, onLoggedIn, User::loadData
 * and onProfile, and enters Home only when the profile has loaded without an error. A failure on
 * the way shows a message and leaves this screen in place.
 */
#include "states/Login.h"

#include <algorithm>

#include "User.h"
#include "display/Popup.h"
#include "engine/app/Timers.h"
#include "events/ButtonNames.h"
#include "parts/menus/MenuBtnBase.h"
#include "server/Server.h"
#include "states/Referrer.h"
#include "states/Register.h"

namespace {
constexpr double MARGIN = 20, GIFT_MARGIN = 10, FORM_TOP = 90, FORM_INDENT = 75;
}

Login::Login() {
    loggedIn_ = User::isFullRegistered();
    if (loggedIn_) {
        buildLoggedIn();
    } else {
        // The gift box keeps to the bottom; the form shares the room above it.
        auto gift = centredPicture("login/Box_B", 0);
        // The gift box is placed first because the form is laid out against its top edge.
        const double giftTop = stageH() - gift->height() - GIFT_MARGIN;
        gift->setY(giftTop);
        buildGiftBox(*gift);
        buildLoginForm(giftTop);
    }
    buildClose();
    flattenPictures();
}

void Login::buildClose() {
    auto close = pictureButton("buttons/x", btn::LoginClose, 0, MARGIN, [] { enterHome(); });
    // Set after creation because the position depends on the button's own width.
    close->setX(stageW() - close->width() - MARGIN);
}

void Login::buildLoggedIn() {
    auto box = centredPicture("login/Box_B", 0);
    box->setY((stageH() - box->height()) / 2);
    const double x = box->x(), y = box->y(), w = box->width();
    auto logo = centredPicture("Nimbrax_Logo", 0);
    // Half the logo's height lies above the box, so it straddles the top edge.
    logo->setY(y - logo->height() / 2);
    text("You are logged in as", x + 30, y + 110, w - 60, 50, 34);
    text(User::email, x + 30, y + 170, w - 60, 50, 30);

    auto logout = eng::make<MenuBtnBase>("LOGOUT", btn::LoginLogout);
    logout->dispatchBtnEvent = false;
    logout->setPosition((stageW() - logout->width()) / 2, y + box->height() - logout->height() - 60);
    addButton(logout, [this] { logOut(); });
}

void Login::buildLoginForm(double giftTop) {
    auto box = centredPicture("login/Box_A", 0);
    auto logo = centredPicture("Nimbrax_Logo", 0);
    // Logo and box centred in the room above the gift box, on a tall screen.
    const double top = std::max(FORM_TOP, (giftTop - box->height() + logo->height() / 2) / 2);
    box->setY(top);
    logo->setY(top - logo->height() / 2);
    const double x = box->x(), w = box->width();
    centredPicture("login/Login_Text", top + 90);
    // The first arguments are the names logIn passes to fieldText, so they must match there.
    labelledInput("username", "Username :", x + FORM_INDENT, top + 180);
    labelledInput("password", "Password :", x + FORM_INDENT, top + 320, true);
    auto btn = pictureButton("login/Login_Button", btn::LoginLogin, 0, 0, [this] { logIn(); });
    btn->setPosition(x + (w - btn->width()) / 2, top + box->height() - btn->height() - 40);
}

void Login::buildGiftBox(const eng::Image& box) {
    const double top = box.y();
    const auto contact = User::referralEmail();
    if (contact) buildGiftWithContact(*contact, top);
    else buildGiftNoContact(box.x(), top, box.width());
    auto btn = pictureButton("login/Register_Button", btn::LoginRegister, 0, 0, [this] { openRegistration(); });
    btn->setPosition((stageW() - btn->width()) / 2, top + box.height() - btn->height() - 40);
}

void Login::buildGiftNoContact(double boxX, double top, double boxW) {
    centredPicture("login/Referred_by_a_Friend__Text", top + 40);
    text("Enter their email now &\nreceive an instant Gift of", boxX + 30, top + 110, boxW - 60, 90, 30);
    // "150 Gems" with the gem just left of it, the pair centred.
    auto gem = picture("login/Gem", 0, top + 215);
    auto label = text("150 Gems", 0, top + 205, 160, 60, 34, eng::HAlign::Left);
    // Uses the measured text, not the field's width of 160, and the text is left-aligned so that
    // it starts at the label's x. On a stage 640 wide, a gem of 40 and a text of 150 make 200: the
    // gem goes to 220 and the label to 270.
    const double pair = gem->width() + 10 + label->textBounds().width;
    gem->setX((stageW() - pair) / 2);
    label->setX(gem->x() + gem->width() + 10);
}

void Login::buildGiftWithContact(const std::string& contact, double top) {
    const double W = stageW();
    centredPicture("login/Thank_You", top + 40);
    text("Your Friends Email:", 0, top + 110, W, 40, 30);
    text(contact, 0, top + 150, W, 40, 28);
    // The gem sits in the blank run of the sentence.
    const std::string lead = "You received 150 ";
    // The run of spaces makes room for the gem. The words before it must stay the same as `lead`,
    // whose width decides where the gem goes.
    auto line = text("You received 150     Gems", 0, top + 200, W, 60, 32);
    const eng::Rect whole = line->textBounds();
    // Only measures and is never added to the screen. It takes the font and size of the drawn
    // line, or its width would not match. If the line's text starts at 100 and the lead is 260
    // wide, the gem goes to 360.
    eng::TextField probe(W, 60, lead, LABEL_FONT, line->fontSize());
    probe.setAutoSize(eng::AutoSize::Horizontal);
    auto gem = picture("login/Gem", 0, top + 210);
    gem->setX(whole.x + probe.textBounds().width);
}

void Login::openRegistration() {
    // A player whose referring contact is already known goes past Referrer straight to Register.
    if (User::referralEmail()) enter(eng::make<Register>());
    else enter(eng::make<Referrer>());
}

void Login::logIn() {
    const std::string username = fieldText("username"), password = fieldText("password");
    if (username.empty()) {
        say("Please enter\nan username!");
        return;
    }
    if (password.empty()) {
        say("Please enter\na password!");
        return;
    }
    wait("Connecting...");
    Server::getInstance().login(username, password, portalReply([this](const ServerEvent& r) { onLoggedIn(r); }));
}

void Login::onLoggedIn(const ServerEvent& reply) {
    const auto sid = replySession(reply, "Login");
    if (!sid) {
        say(CONNECTION_FAILED);
        return;
    }
    // The profile may arrive after this screen is gone. The weak pointer does not keep it alive,
    // and an expired one stops the callback before it touches `this`.
    std::weak_ptr<const void> life = lifeToken();
    User::loadData(*sid, [this, life](const std::optional<std::string>& error) {
        if (!life.expired()) onProfile(error);
    });
}

void Login::onProfile(const std::optional<std::string>& error) {
    if (error) {
        say(*error);
        return;
    }
    hideMessage();
    Popup& popup = Popup::getInstance();
    // The ticket is kept so that the timer hides this message and not a later one.
    const Popup::Ticket welcome = popup.show("Welcome\n" + User::firstname, false);
    // Runs on over the home screen: it hides only this message.
    eng::Timers::main().setTimeout(WELCOME_MS, [welcome] {
        if (Popup* p = Popup::existing()) p->hide(welcome);
    });
    enterHome();
}

void Login::logOut() {
    const auto sid = User::sessionID();
    wait("Logging out");
    // The handler does not look at the event, so the user is cleared on whatever outcome reaches
    // it. The reset comes before enterHome, so Home is entered without the old account.
    Server::getInstance().logout(sid.value_or(""), portalReply([](const ServerEvent&) {
                                     User::reset();
                                     enterHome();
                                     hideMessage();
                                 }));
}
