/*
 * Builds the whole reward screen in the constructor, from back to front: the box layer, the burst
 * and chest, the reward lines, the portrait with the referrer's name, and the button. The
 * constructor then starts a save, whose completion enables the button, and a tap on it leaves for
 * Home. Two things can arrive later: the referrer's picture, through the LOADED subscription, and
 * the outcome of the save, which is tied to the screen by a weak life token only.
 */
#include "states/QVRSystem.h"

#include <algorithm>

#include "Constantes.h"
#include "User.h"
#include "display/Avatar.h"
#include "engine/app/App.h"
#include "parts/menus/MenuLinks.h"
#include "states/Home.h"
#include "utils/Utils.h"

namespace {

// Offsets from the box's top edge.
constexpr double CAPTION_Y = 24, TITLE_Y = 80, RUBY_GAP = 4, BOX_INSET = 34, CHEST_DY = 60;
constexpr double PORTRAIT_Y = 500, PORTRAIT_X = 290, LINES_X = 90, LINES_RIGHT = 30, BUTTON_BOTTOM = 40;
constexpr double NAME_H = 50, NAME_SIZE = 40, SENT_H = 40, SENT_SIZE = 30;
constexpr double GEMS_H = 60, GEMS_SIZE = 48, THANKS_H = 80, THANKS_SIZE = 30, GAP = 6;

// The portrait's size in the box (the default picture is shown a little larger).
double portraitScale() { return User::defaultAvatar ? QVRSystem::DEFAULT_PORTRAIT_SCALE : QVRSystem::PORTRAIT_SCALE; }

}  // namespace

QVRSystem::QVRSystem(bool deepLink) : deepLink_(deepLink) {
    const double top = boxTop();
    layer_ = eng::make<eng::Container>();
    layer_->setTouchable(false);
    addChild(layer_);
    layerPicture(BOX_TEXTURE, centreX() - BOX_W / 2, top);
    if (deepLink_) label(*layer_, DEEP_LINK_CAPTION, centreX() - BOX_W / 2, top + CAPTION_Y, BOX_W, NAME_H, NAME_SIZE);
    addTitle(top + TITLE_Y);
    // The reward lines stand over the burst: a second flattened layer.
    linesLayer_ = eng::make<eng::Container>();
    linesLayer_->setTouchable(false);
    addChild(linesLayer_);
    addPortrait(top + PORTRAIT_Y);
    addReferrerLines(centreX() - LINES_X, top + PORTRAIT_Y);
    // Both layers are flattened only now, when their last child is in and the title row has its
    // final scale.
    layer_->flatten();
    linesLayer_->flatten();
    addButton();
    // Runs last: a completion that came before addButton() would find no button to enable, and the
    // button made afterwards would stay disabled.
    save();
}

// Stops the burst even when the screen dies without destroy(); after destroy() this is a second
// call on the same burst.
QVRSystem::~QVRSystem() { burst_.destroy(); }

double QVRSystem::centreX() const { return Utils::screenW() / 2; }
double QVRSystem::boxTop() const { return (Utils::screenH() - BOX_H) / 2; }

eng::Ref<eng::Image> QVRSystem::layerPicture(const char* texture, double x, double y) {
    auto img = eng::make<eng::Image>(menulinks::texture(texture));
    img->setPosition(x, y);
    img->setTouchable(false);
    layer_->addChild(img);
    return img;
}

// Adds a white text to the parent and files it by that parent, which gives texts() its grouping.
// linesLayer_ is still null when the caption is made; the test compares addresses only.
eng::Ref<eng::TextField> QVRSystem::label(eng::Container& parent, const std::string& content, double x, double y,
                                          double w, double h, double size) {
    auto t = eng::make<eng::TextField>(w, h, content, Constantes::MAINFRAME_FONT, size, 0xFFFFFF);
    t->setPosition(x, y);
    t->setAutoScale(true);  // a long name still fits
    t->setTouchable(false);
    parent.addChild(t);
    (&parent == layer_.get() || &parent == linesLayer_.get() ? layerTexts_ : texts_).push_back(t);
    return t;
}

void QVRSystem::addTitle(double y) {
    // The rubies flank the title inside the box, without covering a letter:
    // both shrink together until the row fits the box's inner width.
    auto title = layerPicture(TITLE_TEXTURE, 0, y);
    auto left = layerPicture(RUBY_TEXTURE, 0, 0);
    auto right = layerPicture(RUBY_TEXTURE, 0, 0);
    // The row is the title with a gap and a ruby on each side, measured at full size. The box
    // leaves 680 - 2 * 34 = 612 for it, so a row of 765 gives s = 0.8 and a row of 600 keeps s =
    // 1. A row without width also keeps 1, which avoids a division by zero.
    const double rowW = title->width() + 2 * (left->width() + RUBY_GAP);
    const double s = rowW > 0 ? std::min(1.0, (BOX_W - 2 * BOX_INSET) / rowW) : 1;
    for (auto* img : {&title, &left, &right}) (*img)->setScale(s);
    // From here width() and height() include the scale, so only the gap still has to be multiplied
    // by s.
    title->setX(centreX() - title->width() / 2);
    const double titleMid = y + title->height() / 2;
    left->setPosition(title->x() - RUBY_GAP * s - left->width(), titleMid - left->height() / 2);
    right->setPosition(title->x() + title->width() + RUBY_GAP * s, titleMid - right->height() / 2);
    addChest(y + title->height() + CHEST_DY);
}

void QVRSystem::addChest(double chestTop) {
    auto texture = menulinks::texture(CHEST_TEXTURE);
    const double h = texture ? texture->height() : 0;
    // The burst turns behind the chest, centred on it, clear of the caption
    // above; the lines below are drawn over it.
    const double centreY = chestTop + h / 2;
    // Distance from the chest's centre up to the caption's lower edge, which lies 24 + 50 = 74
    // below the box top. With the centre 400 below the top this is 326. The burst gets this or
    // half the chest's height, whichever is larger, and 0 when there is no caption.
    const double above = centreY - (boxTop() + (deepLink_ ? CAPTION_Y + NAME_H : 0));
    burst_.init(*this, centreX(), centreY, deepLink_ ? std::max(h / 2, above) : 0);
    chest_ = eng::make<eng::Image>(texture);
    // With the pivot in the middle, the position set next is the chest's centre, the same point
    // the burst was given.
    chest_->setPivot(chest_->width() / 2, chest_->height() / 2);
    chest_->setPosition(centreX(), chestTop + h / 2);
    chest_->setTouchable(false);
    addChild(chest_);
}

void QVRSystem::addPortrait(double y) {
    portrait_ = eng::make<eng::Container>();
    portrait_->setTouchable(false);
    portrait_->setPosition(centreX() - PORTRAIT_X, y);
    addChild(portrait_);
    Avatar& avatar = Avatar::getInstance();
    if (auto round = avatar.getRoundAvatar(portraitScale())) {
        portrait_->addChild(round);
    } else {
        // Subscribed before load(), so that a picture that is ready at once is not missed.
        avatarSub_ = avatar.on(Avatar::LOADED, [this] { onAvatarLoaded(); });
        avatar.load(Avatar::ROUND_REFERER);
    }
    portrait_->setScale(portraitScale());
}

void QVRSystem::onAvatarLoaded() {
    auto round = Avatar::getInstance().getRoundAvatar(portraitScale());
    if (!round) return;  // another picture arrived
    // Reached only with a round portrait in hand, so an unrelated picture leaves the subscription
    // waiting.
    avatarSub_.reset();
    portrait_->removeChildren();
    portrait_->addChild(round);
}

void QVRSystem::addReferrerLines(double x, double y) {
    // From x to 30 short of the box's right edge: with x at centreX() - 90 the width is 340 - 30 +
    // 90 = 400.
    const double w = centreX() + BOX_W / 2 - LINES_RIGHT - x;
    const std::string referrer = User::referrersName.empty() ? "..." : User::referrersName;
    name_ = label(*this, referrer, x, y, w, NAME_H, NAME_SIZE);
    name_->setColor(Colors::PINK);
    // Each line starts 6 below the end of the one before: measured from the box top, the four
    // start at 500, 556, 602 and 668.
    y += NAME_H + GAP;
    label(*this, "just sent you", x, y, w, SENT_H, SENT_SIZE);
    y += SENT_H + GAP;
    label(*linesLayer_, std::to_string(Constantes::BONUS_CODE_REWARD) + " Gems", x, y, w, GEMS_H, GEMS_SIZE);
    y += GEMS_H + GAP;
    label(*linesLayer_, "for downloading\ntheir new game!", x, y, w, THANKS_H, THANKS_SIZE);
}

void QVRSystem::addButton() {
    button_ = eng::make<MenuBtnBase>(BUTTON_LABEL, "");
    button_->dispatchBtnEvent = false;  // nothing routes buttons outside Home
    button_->setPosition(centreX() - button_->width() / 2, boxTop() + BOX_H - button_->height() - BUTTON_BOTTOM);
    button_->setEnabled(false);
    buttonSub_ = button_->on("triggered", [this] { leave(); });
    addChild(button_);
}

void QVRSystem::save() {
    const std::weak_ptr<const void> alive = lifeToken();
    // Every outcome lets the player leave: a failed save has said so already,
    // and the reward stays on the device for the next save.
    User::save([this, alive](const SaveResult&) {
        // The token is tested first, because button_ is read through a pointer that dangles once
        // the screen is gone.
        if (!alive.expired() && button_) button_->setEnabled(true);
    });
}

void QVRSystem::leave() {
    if (!button_->enabled()) return;
    button_->setEnabled(false);  // one state change, however fast the taps
    if (eng::App* app = eng::App::current()) app->setState(eng::make<Home>());
}

std::vector<std::string> QVRSystem::texts() const {
    std::vector<std::string> out;
    // For a deep link the result is the caption, the gems line, the "for downloading" line, then
    // the referrer's name and "just sent you".
    for (const auto& t : layerTexts_) out.push_back(t->text());
    for (const auto& t : texts_) out.push_back(t->text());
    return out;
}

void QVRSystem::destroy() {
    // Both handlers capture this, so neither may fire after the screen is torn down.
    avatarSub_.reset();
    buttonSub_.reset();
    burst_.destroy();
}
