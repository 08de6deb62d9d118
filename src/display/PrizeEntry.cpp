#include "display/PrizeEntry.h"

#include <algorithm>

#include "User.h"
#include "engine/app/App.h"
#include "states/Prize.h"
#include "utils/Utils.h"

namespace {

constexpr double DIM_ALPHA = 0.5;
constexpr double SMALL_H = 36, SMALL_SIZE = 28, COUNT_H = 56, COUNT_SIZE = 48, NOTE_H = 64, NOTE_SIZE = 24;
constexpr double BELOW_ALIENS = 5, BUTTON_INSET = 20, ROW_GAP = 20;

// Closes the popup for its host, or when the player leaves it.
class Handle : public menulinks::PopupHandle {
public:
    Handle(eng::Container& host, bool history, std::function<void()> onLeave)
        : popup_(eng::make<PrizeEntry>(history)), onLeave_(std::move(onLeave)) {
        host.addChild(popup_);
        leaveSub_ = popup_->on(PrizeEntry::LEAVE, [this] { leave(); });
    }
    void close() override {
        leaveSub_.reset();
        // Moving the reference out leaves popup_ null, so a second close() finds nothing to do.
        if (auto popup = std::move(popup_)) {
            popup->destroy();
            popup->removeFromParent(true);
        }
    }

private:
    void leave() {
        // The callback may drop this handle: nothing of it is touched after.
        auto done = std::move(onLeave_);
        close();
        if (done) done();
    }

    eng::Ref<PrizeEntry> popup_;
    std::function<void()> onLeave_;
    eng::Subscription leaveSub_;
};

}  // namespace

PrizeEntry::PrizeEntry(bool history) : history_(history) {
    dim_ = eng::make<eng::Backdrop>(Utils::screenW(), Utils::screenH(), DIM_ALPHA);  // takes every touch
    addChild(dim_);
    layout_ = std::make_unique<PrizeLayout>(*this, 0);
    addTexts(layout_->addHeading("PRIZE ENTRY"));
    layout_->flatten();
    addButtons();
}

// The button callbacks capture this, so they are dropped even when no one called destroy().
PrizeEntry::~PrizeEntry() { destroy(); }

void PrizeEntry::addTexts(double y) {
    PrizeLayout& l = *layout_;
    if (!history_) l.text(EARNED, y, SMALL_H, SMALL_SIZE);
    auto aliens = l.centredPicture("mainAliens", l.centreY(), ALIENS_SCALE);
    // Still centred, but no taller than leaves the lines above it whole.
    const double textBottom = y + (history_ ? 0 : SMALL_H) + BELOW_ALIENS;
    const double natural = aliens->height() / ALIENS_SCALE;
    if (natural > 0 && l.centreY() - aliens->height() / 2 < textBottom)
        aliens->setScale(std::max(0.0, 2 * (l.centreY() - textBottom) / natural));
    double below = aliens->y() + aliens->height() / 2 + BELOW_ALIENS;
    l.text("Your total prize entries this week:", below, SMALL_H, SMALL_SIZE);
    l.text(std::to_string(User::prizeEntries), below + SMALL_H, COUNT_H, COUNT_SIZE);
    l.text("Each prize entry gives you the chance\nto win a prize!", below + SMALL_H + COUNT_H, NOTE_H, NOTE_SIZE);
}

void PrizeEntry::addButtons() {
    const PrizeLayout& l = *layout_;
    awesome_ = eng::make<MenuBtnBase>("AWESOME!", "");
    awesome_->dispatchBtnEvent = false;  // the opener listens on the popup, not the game controller
    awesome_->setPosition(l.centreX() - awesome_->width() / 2, l.boxBottom() - awesome_->height() - BUTTON_INSET);
    awesomeSub_ = awesome_->on("triggered", [this] { dispatchEventWith(LEAVE); });
    addChild(awesome_);

    if (!history_ || !User::getLastPrize()) return;
    myPrizes_ = eng::make<MenuBtnBase>("MY PRIZES!", "");
    myPrizes_->dispatchBtnEvent = false;
    // Both buttons on the box's bottom row: below the box, the dimmed screen's
    // own buttons would show through beside it and read as a second button.
    myPrizes_->setPosition(l.centreX() + ROW_GAP / 2, awesome_->y());
    awesome_->setX(l.centreX() - ROW_GAP / 2 - awesome_->width());
    prizesSub_ = myPrizes_->on("triggered", [this] { openLastPrize(); });
    addChild(myPrizes_);
}

void PrizeEntry::openLastPrize() {
    auto last = User::getLastPrize();
    eng::App* app = eng::App::current();
    // Asked again at the tap, since the answer from construction time may no longer hold.
    if (!last || !app) return;
    prizesSub_.reset();  // one state change, however fast the taps
    app->setState(eng::make<Prize>(*last, true));
}

void PrizeEntry::destroy() {
    awesomeSub_.reset();
    prizesSub_.reset();
    if (layout_) layout_->destroy();
}

std::unique_ptr<menulinks::PopupHandle> PrizeEntry::open(eng::Container& host, bool history,
                                                         std::function<void()> onLeave) {
    return std::make_unique<Handle>(host, history, std::move(onLeave));
}
