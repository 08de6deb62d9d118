/*
 * Builds the share dialog in its constructor and lets the grid of buttons grow as answers come in.
 * The order there matters: the screen picture and the title come before the layer that draws them,
 * and the grid and comment field before the referral check, whose answer uses both. That check can
 * lead to the SMS button, then to a short link, then to two more buttons. A share button's text is
 * put together when it is tapped, so it carries the comment as it stands then. message_ holds the
 * ticket by which hideMessage() closes the dialog's own notice.
 */
#include "display/SharingPopup.h"

#include <algorithm>
#include <cctype>

#include "Config.h"
#include "Constantes.h"
#include "User.h"
#include "am/Assets.h"
#include "display/Avatar.h"
#include "engine/app/App.h"
#include "engine/display/Backdrop.h"
#include "engine/display/Image.h"
#include "engine/services/Services.h"
#include "engine/text/TextField.h"
#include "logger/Log.h"
#include "server/Server.h"
#include "utils/BranchUtils.h"
#include "utils/Links.h"
#include "utils/Scale.h"
#include "utils/Sharer.h"
#include "utils/Utils.h"

namespace {

constexpr double BOX_W = 680, BOX_H = 960;
constexpr double SNAP_W = 500, SNAP_H = 125;
constexpr double PORTRAIT_SCALE = 0.5, DEFAULT_PORTRAIT_SCALE = 0.6;
constexpr const char* SUBJECT = "Nimbrax";
constexpr const char* CAPTION = "Congratulations\nWrite a caption about it and share it with your friends!";

// The cast to unsigned char is needed: a byte past 0x7F may be a negative char, and tolower is
// undefined for that.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A missing texture is logged and the image is made all the same, so callers get an object they
// can place and need no null check.
eng::Ref<eng::Image> image(const std::string& name) {
    auto texture = Assets::getTexture(name);
    if (!texture) logger::error("missing texture " + name);
    auto img = eng::make<eng::Image>(texture);
    img->setTouchable(false);
    return img;
}

eng::Ref<eng::TextField> text(eng::Container& into, double x, double y, double w, double h, const std::string& s,
                              double size) {
    auto t = eng::make<eng::TextField>(w, h, s, Constantes::MAINFRAME_FONT, size, Colors::PINK);
    t->setPosition(x, y);
    t->setWordWrap(true);
    t->setAutoScale(true);
    t->setTouchable(false);
    into.addChild(t);
    return t;
}

// Share results only go to the log, so they need nothing of the dialog.
void logTweetResult(const std::string& result) { logger::info("share result: " + result); }
void logMailSent() { logger::info("share mail sent"); }

}  // namespace

SharingPopup::SharingPopup(const std::string& screenKey, ReferrerPicture referrerPicture,
                           std::vector<std::string> parameters)
    : texts_(screenKey), referrerPicture_(std::move(referrerPicture)), parameters_(std::move(parameters)) {
    // Not on the stage yet: the picture is the screen beneath.
    if (auto* app = eng::App::current()) snapshot_ = app->stage().drawToBitmap();
    title_ = texts_.title(User::firstname);
    // The launch prepares native sharing in an installed app; a dialog opened before that does it.
    if (!Sharer::getInstance().initialised() && eng::Services::platform().isInstalledApp())
        Sharer::getInstance().init(Config::FACEBOOK_ID);

    const double w = Utils::screenW(), h = Utils::screenH();
    addChild(eng::make<eng::Backdrop>(w, h, 0.5));  // takes every touch on the screen beneath

    const double boxX = (w - BOX_W) / 2, boxY = (h - BOX_H) / 2;
    buildLayer(boxX, boxY, BOX_W);
    showReferrerPicture(boxX + 30, boxY + 340);
    buildComment(boxX + 230, boxY + 340, BOX_W - 260, 170);

    grid_ = eng::make<eng::Container>();
    grid_->setPosition(boxX + 5, boxY + 530);
    addChild(grid_);
    // Both widths must be set before the first addButton(), which reads them: cells 330 wide in
    // columns 340 apart leave a gap of 10.
    cellW_ = BOX_W / 2 - 10;
    colW_ = BOX_W / 2;
    addButton("Twitter", "Twitter", [this] { shareOnTwitter(); });
    addButton("Facebook", "Facebook", [this] { shareOnFacebook(); });
    addButton("Email", "Email", [this] { shareByEmail(postTextWithLink()); });

    done_ = eng::make<MenuBtnBase>("Done", "");
    done_->setPosition((w - done_->width()) / 2, boxY + BOX_H - done_->height() - 30);
    doneSub_ = done_->on("triggered", [this] { onDone(); });
    addChild(done_);

    // A guest has no referral scheme: the first three buttons only.
    if (!User::username.empty()) checkReferral();
}

// Covers a dialog dropped without destroy(): a locked notice cannot be tapped away, so it would
// stay up. After destroy() the ticket is 0 and nothing happens here.
SharingPopup::~SharingPopup() { hideMessage(); }

void SharingPopup::buildLayer(double boxX, double boxY, double boxW) {
    layer_ = eng::make<eng::Container>();
    layer_->setTouchable(false);
    addChild(layer_);
    auto box = image("sharers/Box");
    box->setPosition(boxX, boxY);
    layer_->addChild(box);

    auto titleField = text(*layer_, boxX + 20, boxY + 30, boxW - 40, 56, title_, 38);
    titleField->setWordWrap(false);  // one line, shrunk to fit

    // The text takes what the picture leaves of the row: beside a picture 200 wide it starts 30 +
    // 200 + 20 = 250 into the box and gets 680 - 30 - 250 = 400. Without a picture it starts at 30
    // and gets 620.
    double textX = boxX + 30;
    if (!snapshot_.isEmpty()) {
        auto picture = eng::make<eng::Image>(eng::Texture::fromBitmap(snapshot_, 1));
        picture->setTouchable(false);
        Scale::scaleClip(*picture, SNAP_W, SNAP_H);
        picture->setPosition(boxX + 30, boxY + 100);
        layer_->addChild(picture);
        textX = picture->x() + picture->width() + 20;
    } else {
        logger::error("no picture of the screen to share", this);
    }
    // Passes no comment rather than calling comment(): the field is built after this layer, so
    // comment_ is still null here.
    text(*layer_, textX, boxY + 100, boxX + boxW - 30 - textX, SNAP_H, texts_.postText(std::nullopt), 28);
    text(*layer_, boxX + 30, boxY + 245, boxW - 60, 80, CAPTION, 26);
    // Comes last, once the layer has its box, title, picture and texts, since it fixes them as one
    // batch.
    layer_->flatten();
}

void SharingPopup::showReferrerPicture(double x, double y) {
    pictureHolder_ = eng::make<eng::Container>();
    pictureHolder_->setPosition(x, y);
    pictureHolder_->setTouchable(false);
    addChild(pictureHolder_);
    // An empty function must not be called (std::function would throw), so it counts as a null
    // picture: the holder stays empty and the dialog goes on without a portrait.
    picture_ = referrerPicture_ ? referrerPicture_() : nullptr;
    if (!picture_) {
        logger::info("no profile picture to show", this);
        return;
    }
    // The default avatar goes in as it is, at 0.6; a picture of the player's own goes through
    // roundPortrait() at 0.5, which is also told the scale of its holder.
    if (User::defaultAvatar) {
        pictureHolder_->setScale(DEFAULT_PORTRAIT_SCALE);
        pictureHolder_->addChild(picture_);
        return;
    }
    pictureHolder_->setScale(PORTRAIT_SCALE);
    Avatar::roundPortrait(*pictureHolder_, picture_, PORTRAIT_SCALE);
}

void SharingPopup::buildComment(double x, double y, double w, double h) {
    comment_ = eng::make<eng::TextArea>(w, h);
    comment_->setFont(Constantes::MAINFRAME_FONT);
    comment_->setFontSize(28);
    comment_->setColor(Colors::PINK);
    comment_->setText(SharingTexts::PROMPT);
    comment_->setPosition(x, y);
    // The prompt is ordinary text in the field, so it is cleared on entry and put back when the
    // field is left empty. commentOf() reads both the prompt and an empty field as no comment, so
    // sharing works the same in either state.
    focusInSub_ = comment_->on("focusIn", [this] {
        if (comment_->text() == SharingTexts::PROMPT) comment_->setText("");
    });
    focusOutSub_ = comment_->on("focusOut", [this] {
        if (comment_->text().empty()) comment_->setText(SharingTexts::PROMPT);
    });
    addChild(comment_);
}

// Cells fill row by row, two to a row, in the order of the calls: Twitter at (0, 0), Facebook at
// (340, 0), Email at (0, 75), and SMS, if it comes, at (340, 75). The subscription is kept in
// buttonSubs_, so clearing that list in destroy() cuts off the taps.
void SharingPopup::addButton(const std::string& label, const std::string& icon, std::function<void()> action) {
    auto b = eng::make<ShareButton>(label, icon, cellW_);
    b->setPosition(column_ * colW_, row_ * ShareButton::HEIGHT);
    if (++column_ == 2) column_ = 0, ++row_;
    buttonSubs_.push_back(b->on("triggered", std::move(action)));
    buttons_.push_back(b);
    grid_->addChild(b);
}

std::vector<std::string> SharingPopup::buttonLabels() const {
    std::vector<std::string> out;
    for (const auto& b : buttons_) out.push_back(b->label());
    return out;
}

eng::Ref<ShareButton> SharingPopup::button(const std::string& label) const {
    for (const auto& b : buttons_)
        if (b->label() == label) return b;
    return nullptr;
}

std::string SharingPopup::tweetText() const {
    return texts_.tweetText(comment(), Links::settings().twitterHandle, Links::qvrSharingLink());
}
std::string SharingPopup::postText() const { return texts_.postText(comment()); }
std::string SharingPopup::postTextWithLink() const {
    return texts_.postTextWithLink(comment(), Links::qvrSharingLink());
}

// Puts up a locked notice for as long as the check runs. The answer tests the life token before it
// touches any member, as `this` may be gone by then; it takes the notice down before
// onReferralChecked(), which may put up the next one.
void SharingPopup::checkReferral() {
    message_ = Popup::getInstance().show("Checking User...", true);
    Server::getInstance().checkUsername(lower(User::username), [life = lifeToken(), this](const ServerEvent& reply) {
        if (life.expired()) return;
        hideMessage();
        if (reply.isFailure()) logger::error("the referral check did not reach the portal");
        // true, a number other than 0, a text, any object or list; not a reply that is not JSON.
        onReferralChecked(!reply.isFailure() && reply.hasData() && eng::truthy(reply.data));
    });
}

// A failed check arrives here as false, so it also turns User::enableQVR off and leaves the grid
// at its first three buttons.
void SharingPopup::onReferralChecked(bool allowed) {
    User::enableQVR = allowed;
    if (!allowed) return;
    addButton("SMS", "SMS", [this] { shareBySms(postTextWithLink()); });
    // Desktop systems have no deep links.
    if (eng::Services::platform().isDesktopSystem()) return;
    message_ = Popup::getInstance().show("Generate URL...", true);
    // postText() is read now, so the link is made with the comment as it stands at this moment;
    // later typing changes only what the buttons send.
    BranchUtils::generateURL(
        [life = lifeToken(), this](const std::optional<std::string>& error) {
            if (!life.expired()) onShortLink(error);
        },
        postText());
}

void SharingPopup::onShortLink(const std::optional<std::string>& error) {
    if (error) {
        // Replaces the locked notice with one the player can tap away. Its ticket is kept, so
        // closing the dialog first takes the error down too.
        message_ = Popup::getInstance().show(*error, false);
        return;
    }
    hideMessage();
    if (!Links::branchSharingLink()) {
        logger::info("no short link was made: no deep-link buttons", this);
        return;
    }
    // The link is read again at each tap, and without one the tap does nothing. It is added after
    // postText(), so it goes out even with a typed comment, which postTextWithLink() sends without
    // a link.
    addButton("Email Branch", "Email", [this] {
        if (auto link = Links::branchSharingLink()) shareByEmail(postText() + "\n" + *link);
    });
    addButton("SMS Branch", "SMS", [this] {
        if (auto link = Links::branchSharingLink()) shareBySms(postText() + "\n" + *link);
    });
}

void SharingPopup::hideMessage() {
    if (message_ == 0) return;
    // Uses existing(), not getInstance(), so that cleaning up never creates the popup. The ticket
    // keeps a newer message from elsewhere on screen.
    if (auto* popup = Popup::existing()) popup->hide(message_);
    message_ = 0;
}

void SharingPopup::shareOnTwitter() {
    const std::string message = tweetText();
    logger::info("tweet (" + std::to_string(characterCount(message)) + " characters): " + message, this);
    // When the native post returns false, the same text goes out through Links::twitter(), which
    // is given no picture. shareOnFacebook() falls back in the same way.
    if (!Sharer::getInstance().postTwitterPic(message, snapshot_, logTweetResult)) Links::twitter(message);
}

void SharingPopup::shareOnFacebook() {
    const std::string message = postTextWithLink();
    if (!Sharer::getInstance().postOnFacebook(SUBJECT, message, &snapshot_, Links::qvrSharingLink(), "",
                                              logTweetResult))
        Links::facebook(message);
}

void SharingPopup::shareByEmail(const std::string& body) {
    Sharer::getInstance().sendImageEmail(SUBJECT, "", body, snapshot_, "", logMailSent);
}

void SharingPopup::shareBySms(const std::string& message) { Sharer::getInstance().sendSms(message, "", &snapshot_); }

void SharingPopup::onDone() {
    doneSub_.reset();  // a second tap does nothing
    // The opener may call destroy() while CLOSE is being raised; this reference keeps the dialog
    // alive until the call returns.
    eng::Ref<eng::DisplayObject> self = ref();
    dispatchEventWith(CLOSE);
}

void SharingPopup::destroy() {
    if (destroyed_) return;
    // Set before any teardown, so a repeated or nested call returns at once.
    destroyed_ = true;
    hideMessage();
    buttonSubs_.clear();
    focusInSub_.reset();
    focusOutSub_.reset();
    doneSub_.reset();
    // The picture belongs to the loader, which shows it elsewhere too.
    if (picture_) {
        // Must come before removeChildren() below, which disposes what it removes: the borrowed
        // picture is taken out undisposed, and without its mask, so the loader can go on using it.
        picture_->setMask(nullptr);
        picture_->removeFromParent(false);
        picture_.reset();
    }
    // Leaving the parent may drop the last other reference, and dispose() still has to run after
    // that.
    eng::Ref<eng::DisplayObject> self = ref();
    removeChildren(0, -1, true);
    removeFromParent(false);
    dispose();
}
