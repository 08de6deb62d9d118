/*
 * Keeps one shared message box made of three layers: a dimming quad, the box and the text. The
 * constructor only builds them; setDimension() places them, and show() and hide() add and remove
 * them. Each show() hands out a new ticket, which lets a delayed hide close its own message but
 * not a later one. A tap on an unlocked box closes it too.
 */
#include "display/Popup.h"

#include <initializer_list>

#include "Config.h"
#include "engine/app/App.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"

namespace {

// Returns the slot itself, so getInstance() can fill it while existing() looks without creating.
eng::Ref<Popup>& instance() {
    static eng::Ref<Popup> popup;
    return popup;
}

// Half the stage, or of the design size before there is one.
eng::Ref<eng::DisplayObject> defaultBox() {
    double w = Config::DESIGN_W, h = Config::DESIGN_H;
    if (auto* app = eng::App::current()) {
        w = app->stage().stageWidth();
        h = app->stage().stageHeight();
    }
    return eng::make<eng::Quad>(w / 2, h / 2, 0x888888);
}

}  // namespace

Popup::Popup(Token, eng::Ref<eng::DisplayObject> box, double dimAlpha) : box_(box ? std::move(box) : defaultBox()) {
    setPersistent(true);
    dim_ = eng::make<eng::Quad>(Config::DESIGN_W, Config::DESIGN_H, 0x000000);
    dim_->setAlpha(dimAlpha);  // touchable with no handler: it swallows touches
    // Measured once: setDimension() centres by this size, even if the box changes later.
    boxW_ = box_->width();
    boxH_ = box_->height();
    message_ = eng::make<eng::TextField>(boxW_, boxH_, "", "Verdana", 40, 0x000000);
    message_->setAutoScale(true);
    message_->setTouchable(false);  // a tap on the text reaches the box
    boxTouch_ = box_->on("touch", [this](eng::Event& e) { onBoxTouch(e); });
}

Popup& Popup::getInstance(eng::Ref<eng::DisplayObject> box, double dimAlpha) {
    auto& p = instance();
    // The box and the dim strength count only on the call that creates the popup; later calls
    // ignore them.
    if (!p) p = eng::make<Popup>(Token{}, std::move(box), dimAlpha);
    return *p;
}

Popup* Popup::existing() { return instance().get(); }

void Popup::setDimension(std::uint32_t width, std::uint32_t height, bool resizeMessage) {
    dim_->setSize(width, height);
    box_->setPosition((width - boxW_) / 2, (height - boxH_) / 2);
    // When resized, the text box fills the whole area and lands at (0, 0); otherwise it keeps its
    // size and is centred.
    if (resizeMessage) message_->setBoxSize(width, height);
    message_->setPosition((width - message_->boxWidth()) / 2, (height - message_->boxHeight()) / 2);
}

Popup::Ticket Popup::show(const std::string& message, bool lock) {
    message_->setText(message);
    box_->setTouchable(!lock);
    if (!isShown()) {
        // Added bottom to top: the dim quad behind, the text in front.
        addChild(dim_);
        addChild(box_);
        addChild(message_);
    }
    // Counts up even when the popup is already shown. If one show() returned 5 and the next 6,
    // hide(5) does nothing.
    return ++ticket_;
}

void Popup::hide(Ticket ticket) {
    if (isShown() && ticket == ticket_) hide();
}

void Popup::hide() {
    for (const eng::Ref<eng::DisplayObject>& child :
         std::initializer_list<eng::Ref<eng::DisplayObject>>{message_, box_, dim_})
        if (contains(child.get())) removeChild(child);
    // Raised on every call, even if no layer was there to remove, and after the removal, so a
    // listener finds the layers already gone.
    dispatchEventWith(CLOSE);
}

void Popup::onBoxTouch(eng::Event& e) {
    auto* touchEvent = dynamic_cast<eng::TouchEvent*>(&e);
    if (!touchEvent || isLocked()) return;
    eng::Touch* t = touchEvent->getTouch(box_.get(), eng::TouchPhase::Ended);
    // Closes when the touch ends, not when it begins; a cancelled touch leaves the popup open.
    if (t && !t->cancelled) hide();
}
