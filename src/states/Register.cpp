/*
 * Lays out the registration form and registers the player in two portal requests: the first checks
 * the stored referral e-mail and yields the referrer's member number, which the second needs along
 * with the form. The session id of the second reply then loads the profile, and onProfile()
 * credits the reward, saves it after a pause and enters Home. The typed values travel through the
 * chain as a copied Form, so later typing cannot change what is sent.
 */
#include "states/Register.h"

#include <cmath>

#include "Constantes.h"
#include "User.h"
#include "engine/app/Timers.h"
#include "events/ButtonNames.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "utils/Inputs.h"

namespace {
constexpr double BUTTON_GAP = 20, FIRST_ROW = 160, ROW_STEP = 140;
constexpr const char* BAD_REFERRER = "Your Bonus Code is incorrect";
}  // namespace

Register::Register() {
    auto box = centredPicture("Box", 0);
    const double top = (stageH() - box->height()) / 2 + 40;
    box->setY(top);
    auto logo = centredPicture("Nimbrax_Logo", 0);
    logo->setY(top - logo->height() / 2 - 40);
    centredPicture("titles/Registration_Text", top + 70);

    const double x = (stageW() - Inputs::BOX_W) / 2;
    const char* const fields[][2] = {
        {"firstname", "NAME:"}, {"lastname", "LASTNAME:"}, {"email", "EMAIL:"}, {"password", "CHOOSE A PASSWORD:"}};
    double y = top + FIRST_ROW;
    // The rows start 160, 300, 440 and 580 below the box top; only the password row hides its
    // text.
    for (const auto& f : fields) {
        labelledInput(f[0], f[1], x, y, std::string(f[0]) == "password");
        y += ROW_STEP;
    }

    const double btnY = top + box->height() - 120, mid = stageW() / 2;
    auto submitBtn = pictureButton("referrer/Submit_Button copy", btn::RegisterSubmit, 0, btnY, [this] { submit(); });
    submitBtn->setX(mid - BUTTON_GAP - submitBtn->width());
    pictureButton("referrer/Skip_Button copy", btn::RegisterSkip, mid + BUTTON_GAP, btnY, [] { enterHome(); });
    flattenPictures();
}

// "Name taken;12" gives "Name taken". Without a ";" find() returns npos, and substr() then keeps
// the whole text.
std::string Register::shownPart(const std::string& error) { return error.substr(0, error.find(';')); }

void Register::submit() {
    // Taken now: typing still reaches a focused field under the message box.
    const Form form{fieldText("firstname"), fieldText("lastname"), fieldText("email"), fieldText("password")};
    if (form.firstname.empty() || form.lastname.empty() || form.email.empty() || form.password.empty()) {
        say("Fill every fields please!");
        return;
    }
    wait("Please wait...");
    // With no stored referral e-mail an empty one is sent, and the portal's answer decides.
    Server::getInstance().checkReferrer(
        User::referralEmail().value_or(""),
        portalReply([this, form](const ServerEvent& r) { onReferrerChecked(r, form); }));
}

void Register::onReferrerChecked(const ServerEvent& reply, const Form& form) {
    if (eng::toInt32(reply.field("RefUsernameExists")) != 1) {
        say(BAD_REFERRER);
        return;
    }
    const eng::Value& member = reply.field("RefID");
    // A null is mapped to NAN by hand so that it fails the finite test below instead of depending
    // on how toNumber() converts it.
    const double refID = member.is_null() ? NAN : eng::toNumber(member);
    if (!std::isfinite(refID)) {
        logger::error("Register : the portal's referrer check holds no member number");
        say(BAD_REFERRER);
        return;
    }
    // An empty session id is sent when the device has none. Only this request passes shownPart, so
    // a refused referrer check shows its full text.
    Server::getInstance().registerUser(form.firstname, form.lastname, form.email, form.password,
                                       eng::toText(eng::Value(refID)), User::sessionID().value_or(""),
                                       portalReply([this](const ServerEvent& r) { onRegistered(r); }, shownPart));
}

void Register::onRegistered(const ServerEvent& reply) {
    const auto sid = replySession(reply, "Register");
    if (!sid) {
        say(CONNECTION_FAILED);
        return;
    }
    std::weak_ptr<const void> life = lifeToken();
    User::loadData(
        *sid,
        [this, life](const std::optional<std::string>& error) {
            // loadData() is not wrapped by portalReply(), so the life check is made here before
            // this is used.
            if (!life.expired()) onProfile(error);
        },
        true);
}

void Register::onProfile(const std::optional<std::string>& error) {
    if (error) {
        say(*error);
        return;
    }
    User::gems += Constantes::REGISTER_REWARD;
    // Set, not added: whatever the profile held is replaced by 5, while the gems above are added
    // to the loaded balance.
    User::socialPoints = SOCIAL_POINTS;
    wait("Congratulations!\nYou win " + std::to_string(Constantes::REGISTER_REWARD) + " Gems and " +
         std::to_string(SOCIAL_POINTS) + " Social Points !");
    // The save runs even if the screen is gone by then: the reward must reach the device and the portal.
    auto done = whileAlive([] {
        hideMessage();
        enterHome();
    });
    // Neither the timer nor the save is bound to the screen's life; only done is, so a screen that
    // is gone still gets its save but no longer changes the state.
    eng::Timers::main().setTimeout(SAVE_DELAY_MS, [done] {
        // A failed save leaves its own message up, and the screen stays.
        User::save([done](const SaveResult& r) {
            if (r.ok()) done();
        });
    });
}
