#include "states/Prize.h"

#include <charconv>
#include <limits>

#include "User.h"
#include "engine/app/App.h"
#include "logger/Log.h"
#include "server/PortalSettings.h"
#include "states/Home.h"

namespace {

constexpr double LINE_H = 44, LINE_SIZE = 36, PRIZE_H = 56, PRIZE_SIZE = 44, BUTTON_BOTTOM = 40;

bool webAddress(const std::string& url) { return PortalSettings::acceptableAddress(url); }

}  // namespace

// from_chars stops at the first character it can't use, so ptr must have reached the end: "250"
// gives 250, while "2.5" stops at the dot and gives nothing. "4294967296" is one past the 32-bit
// maximum and sets ec. Leading zeros are accepted.
std::optional<std::uint32_t> Prize::gemsOf(const std::string& text) {
    std::uint32_t n = 0;
    const char* end = text.data() + text.size();
    // Digits only: no sign, no fraction, nothing around them, no overflow.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}

Prize::Prize(PrizeVO prize, bool history) : prize_(std::move(prize)), history_(history), layout_(*this, BURST_DY) {
    const double next = layout_.addHeading("YOU WON!");
    addLines(next);
    showPicture();
    layout_.flatten();

    button_ = eng::make<MenuBtnBase>(BUTTON_LABEL, "");
    button_->dispatchBtnEvent = false;  // nothing routes buttons outside Home
    button_->setPosition(layout_.centreX() - button_->width() / 2,
                         layout_.boxBottom() - button_->height() - BUTTON_BOTTOM);
    // Disabled before markShown() starts the save, so that the save's completion has the last word
    // on it.
    button_->setEnabled(false);
    buttonSub_ = button_->on("triggered", [this] { leave(); });
    addChild(button_);

    // Going through markShown() again for a prize from the history would credit its gems a second
    // time.
    if (history_) button_->setEnabled(true);
    else markShown();

    // Last, so that it shows the balance after the credit.
    currency_ = eng::make<Currency>(false, true);
    addChild(currency_);
    currency_->position();
}

Prize::~Prize() { pictureLoad_.cancel(); }

void Prize::addLines(double y) {
    if (prize_.type == "physical") {
        layout_.text("YOU WON", y, LINE_H, LINE_SIZE);
        layout_.text(prize_.prize, y + LINE_H, PRIZE_H, PRIZE_SIZE);
    } else if (prize_.type == "gems") {
        layout_.text("YOU WON A PRIZE OF", y, LINE_H, LINE_SIZE);
        layout_.text(prize_.prize + " GEMS", y + LINE_H, PRIZE_H, PRIZE_SIZE);
    }
}

void Prize::showPicture() {
    if (prize_.type == "gems") {
        picture_ = layout_.centredPicture("cup", layout_.centreY() + CUP_DY, CUP_SCALE);
        return;
    }
    if (!prize_.imageURL.empty()) loadPicture();
}

void Prize::loadPicture() {
    // The address comes from the portal: only a picture on the web is fetched.
    if (!webAddress(prize_.imageURL)) {
        logger::error(LOAD_FAILED, this);
        return;
    }
    const std::weak_ptr<const void> alive = lifeToken();
    pictureLoad_ = eng::ImageLoader::load(
        prize_.imageURL,
        [this, alive](eng::Ref<eng::Texture> texture) {
            if (!alive.expired()) onPicture(std::move(texture));
        },
        [this, alive](const std::string&) {
            // No picture then; the rest of the screen stands.
            if (!alive.expired()) logger::error(LOAD_FAILED, this);
        });
}

void Prize::onPicture(eng::Ref<eng::Texture> texture) {
    picture_ = eng::make<eng::Image>(std::move(texture));
    // With the pivot in its middle, the picture is placed by its centre, whatever size was
    // downloaded.
    picture_->setPivot(picture_->width() / 2, picture_->height() / 2);
    picture_->setPosition(layout_.centreX(), layout_.centreY() + PICTURE_DY);
    picture_->setTouchable(false);
    // Above the static layer, under the button and the balance.
    addChildAt(picture_, getChildIndex(layout_.layer().get()) + 1);
}

void Prize::markShown() {
    User::validPrize(prize_.id);
    if (prize_.type == "gems") {
        if (auto gems = gemsOf(prize_.prize)) {
            const std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - User::gems;
            User::gems += std::min(*gems, room);
        } else {
            logger::error("gem prize " + prize_.id + " is not a number of gems; nothing credited", this);
        }
    }
    const std::weak_ptr<const void> alive = lifeToken();
    // Every outcome lets the player leave: a failed save has said so already.
    User::save([this, alive](const SaveResult&) {
        if (!alive.expired() && button_) button_->setEnabled(true);
    });
}

void Prize::leave() {
    if (!button_->enabled()) return;
    button_->setEnabled(false);  // one state change, however fast the taps
    if (eng::App* app = eng::App::current()) app->setState(eng::make<Home>());
}

void Prize::destroy() {
    pictureLoad_.cancel();
    buttonSub_.reset();
    layout_.destroy();
    if (currency_) currency_->destroy();
}
