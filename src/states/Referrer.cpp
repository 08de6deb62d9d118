/*
 * Lays out the referral form and carries a submission through a chain of callbacks: submit() sends
 * the typed e-mail to the portal, onRegistered() takes the session id from the reply and loads the
 * profile, and onProfile() credits the gems, saves and moves on to Register after a pause. Each
 * step starts only when the one before succeeded; a failure replaces the locked wait box with a
 * message and leaves the form in place for another try.
 */
#include "states/Referrer.h"

#include "Constantes.h"
#include "User.h"
#include "engine/app/Timers.h"
#include "events/ButtonNames.h"
#include "server/Server.h"
#include "states/Register.h"
#include "utils/Inputs.h"

namespace {
constexpr double BUTTON_GAP = 20, PANEL_W = 680;
}

Referrer::Referrer() {
    auto box = centredPicture("referrer/Box copy", 0);
    // Centred, then moved 40 down, which leaves room for the logo above the box.
    const double top = (stageH() - box->height()) / 2 + 40;
    box->setY(top);
    buildPictures(top);

    const double x = (stageW() - Inputs::BOX_W) / 2;
    labelledInput("email", "FRIENSHIP REFERRAL EMAIL", x, top + 370);
    labelledInput("name", "ENTER YOUR NAME (optional)", x, top + 500);

    const double btnY = top + box->height() - 130, mid = stageW() / 2;
    auto submitBtn = pictureButton("referrer/Submit_Button copy", btn::ReferrerSubmit, 0, btnY, [this] { submit(); });
    // The button's width is known only once it is built. Its right edge ends 20 left of the middle
    // and SKIP starts 20 right of it.
    submitBtn->setX(mid - BUTTON_GAP - submitBtn->width());
    pictureButton("referrer/Skip_Button copy", btn::ReferrerSkip, mid + BUTTON_GAP, btnY, [] { enterHome(); });
    // Comes last because labelledInput() also puts its labels in the picture layer.
    flattenPictures();
}

void Referrer::buildPictures(double top) {
    const double W = stageW(), boxX = (W - PANEL_W) / 2;
    auto logo = centredPicture("Nimbrax_Logo", 0);
    logo->setY(top - logo->height() / 2 - 40);
    centredPicture("referrer/Referred_by_a_Friend_Text", top + 60);
    text("ENTER THEIR EMAIL NOW &\nRECEIVE AN INSTANT GIFT OF", boxX + 30, top + 125, PANEL_W - 60, 80, 30);
    // The reward between two gems, the friends' portraits at the box sides.
    const auto reward = std::to_string(Constantes::BONUS_CODE_REWARD) + " GEMS";
    auto label = text(reward, boxX, top + 245, PANEL_W, 60, 40);
    // Measured on the drawn text, not the 680 wide field: a text 200 wide gives 112, so each gem's
    // inner edge is 112 from the middle.
    const double half = label->textBounds().width / 2 + 12;
    auto left = picture("login/Gem", 0, top + 255);
    left->setX(W / 2 - half - left->width());
    auto right = picture("login/Gem", 0, top + 255);
    right->setScaleX(-1);  // mirrored: its origin is now its right edge
    // The picture now extends to the left of its x, so adding its width puts the left edge at W /
    // 2 + half.
    right->setX(W / 2 + half + right->width());
    picture("referrer/Male_Avatar_Circle copy", boxX + 40, top + 215);
    auto female = picture("referrer/Female_Avatar_Circle copy", 0, top + 215);
    female->setX(boxX + PANEL_W - 40 - female->width());
}

void Referrer::submit() {
    const std::string contact = fieldText("email"), name = fieldText("name");
    if (contact.empty()) {
        say("Enter a Friendship Referral Email");
        return;
    }
    wait("Please wait...");
    User::firstname = name;
    Server::getInstance().registerDevice(
        User::deviceID(), contact, name,
        portalReply([this, contact](const ServerEvent& r) { onRegistered(r, contact); }));
}

void Referrer::onRegistered(const ServerEvent& reply, const std::string& contact) {
    const auto sid = replySession(reply, "Referrer");
    if (!sid) {
        say(CONNECTION_FAILED);
        return;
    }
    // Kept for the next screen: Register sends User::referralEmail() to the portal's referrer
    // check.
    User::setReferralEmail(contact);
    std::weak_ptr<const void> life = lifeToken();
    User::loadData(
        *sid,
        [this, life](const std::optional<std::string>& error) {
            if (!life.expired()) onProfile(error);
        },
        true);
}

void Referrer::onProfile(const std::optional<std::string>& error) {
    if (error) {
        say(*error);
        return;
    }
    // Credited only after the profile has loaded without error, and before the save below, which
    // has to include it.
    User::gems += Constantes::BONUS_CODE_REWARD;
    wait("Congratulations!\nYou win " + std::to_string(Constantes::BONUS_CODE_REWARD) + " Gems !");
    // Kept at once: the next start loads this session's progression from the
    // portal, so a reward left for a later save would be lost on a restart.
    User::save({}, false);
    eng::Timers::main().setTimeout(REWARD_MS, whileAlive([] {
                                       hideMessage();
                                       enter(eng::make<Register>());
                                   }));
}
