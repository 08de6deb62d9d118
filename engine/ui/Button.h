#pragma once
// A button: the up or down image with a centred label. Down while a touch
// that began on it is over it (the down texture, or 0.9 scale about the
// centre without one). "triggered" (not bubbling) when such a touch ends over
// it and was not cancelled. Disabled buttons ignore touches and show alpha 0.5.
#include <string>

#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/TapTarget.h"
#include "engine/events/TouchEvent.h"
#include "engine/text/TextField.h"

namespace eng {

class Button : public Container, public TapTarget {
public:
    explicit Button(Ref<Texture> upTexture, std::string label = "", Ref<Texture> downTexture = nullptr);

    const std::string& label() const { return label_->text(); }
    void setLabel(const std::string& text) { label_->setText(text); }
    // The label field, for its font, size, colour and alignment.
    TextField& labelField() { return *label_; }
    void setUpTexture(Ref<Texture> t);
    void setDownTexture(Ref<Texture> t) { down_ = std::move(t); }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    void setDisabledAlpha(double a) {
        disabledAlpha_ = a;
        if (!enabled_) setAlpha(a);
    }
    bool isDown() const { return isDown_; }

    std::string tapName() const override { return name(); }
    std::string tapLabel() const override { return label(); }

private:
    void onTouch(TouchEvent& e);
    void showDown(bool down);
    Ref<Texture> up_, down_;
    Ref<Container> contents_;
    Ref<Image> image_;
    Ref<TextField> label_;
    bool enabled_ = true, isDown_ = false;
    double disabledAlpha_ = 0.5;
    Subscription touchSub_;
};

}  // namespace eng
