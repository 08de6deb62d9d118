#pragma once
// A modal box's backdrop: the screen beneath it as one still picture, dimmed.
// When it goes on the stage it draws the stage once, leaving out itself and
// whatever is drawn after it, at the screen's pixels per unit. That opaque
// picture over the whole stage hides from the painter everything it covers,
// so a box over a busy screen costs only its own draw calls; the screen
// beneath stays as it was while the backdrop is up. Touchable with no
// handler, it takes every touch meant for the screen beneath. Off the stage,
// without a renderer, or once the stage changes size, it is a plain
// translucent black quad over a live screen.
#include <cstdint>

#include "engine/display/DisplayObject.h"
#include "engine/display/Texture.h"
#include "engine/events/Subscription.h"

namespace eng {

class Backdrop : public DisplayObject {
public:
    // width x height in its parent's units; dim is the black's opacity.
    Backdrop(double width, double height, double dim);

    // The still picture, while it stands for the screen beneath (tests).
    const Ref<Texture>& picture() const { return picture_; }

    DisplayObject* hitTest(Point local) override { return hitsOwnBounds(local) ? this : nullptr; }
    void render(Painter& painter) override;

protected:
    Rect localBounds() const override { return {0, 0, w_, h_}; }

private:
    void take();
    void drop();

    double w_, h_, dim_;
    Ref<Texture> picture_;
    Subscription added_, removed_, resized_;
};

}  // namespace eng
