/*
 * Shows an image with a label, follows touches to switch between the up and down looks, and raises
 * "triggered" for a completed tap. onTouch() judges the touch, and showDown() alone changes the
 * look, doing nothing if the state is already right.
 */
#include "engine/ui/Button.h"

#include "engine/events/TouchEvent.h"

namespace eng {

Button::Button(Ref<Texture> upTexture, std::string label, Ref<Texture> downTexture)
    : up_(std::move(upTexture)), down_(std::move(downTexture)) {
    contents_ = make<Container>();
    image_ = make<Image>(up_);
    double w = image_->width(), h = image_->height();
    label_ = make<TextField>(w, h, std::move(label), "_sans", 24, 0x000000);
    label_->setTouchable(false);
    contents_->addChild(image_);
    contents_->addChild(label_);
    addChild(contents_);
    touchSub_ = on<TouchEvent>("touch", [this](TouchEvent& e) { onTouch(e); });
}

void Button::setUpTexture(Ref<Texture> t) {
    up_ = std::move(t);
    // While the down texture is showing, the new up texture is just stored; showDown(false) puts
    // it on at release.
    if (!isDown_ || !down_) {
        image_->setTexture(up_);
        image_->readjustSize();
    }
}

void Button::setEnabled(bool e) {
    enabled_ = e;
    setAlpha(e ? 1 : disabledAlpha_);
    // A button disabled while held must be released here, because onTouch() ignores the rest of
    // that touch.
    if (!e) showDown(false);
}

void Button::showDown(bool down) {
    if (down == isDown_) return;
    isDown_ = down;
    if (down_) {
        image_->setTexture(down ? down_ : up_);
        image_->readjustSize();
        return;
    }
    // 0.9 about the centre of the up look
    double s = down ? 0.9 : 1, w = image_->width(), h = image_->height();
    contents_->setScale(s);
    // Shifting by half the lost size keeps the centre fixed: a 100 by 40 image at 0.9 moves by 5
    // and 2.
    contents_->setPosition((1 - s) * w / 2, (1 - s) * h / 2);
}

void Button::onTouch(TouchEvent& e) {
    if (!enabled_) return;
    Touch* t = e.getTouch(this);
    if (!t) return;
    Ref<DisplayObject> self = ref();  // a handler may dispose us
    bool over = t->isOver(*this);
    switch (t->phase) {
        case TouchPhase::Began: showDown(true); break;
        case TouchPhase::Moved: showDown(over && !t->cancelled); break;
        case TouchPhase::Ended:
            // The up look returns first, so "triggered" handlers see isDown() as false.
            showDown(false);
            if (over && !t->cancelled) dispatchEventWith("triggered");
            break;
        default: break;
    }
}

}  // namespace eng
