/*
 * Builds two images from one texture, adds them to the target back first, and turns them from its
 * enterFrame event until destroy drops the subscription and the images.
 */
#include "utils/Brust.h"

#include <cmath>

#include "am/Assets.h"
#include "logger/Log.h"

namespace {

eng::Ref<eng::Image> centredImage(const eng::Ref<eng::Texture>& texture, double x, double y, double alpha) {
    auto img = eng::make<eng::Image>(texture);
    img->setPivot(img->width() / 2, img->height() / 2);
    img->setPosition(x, y);
    img->setAlpha(alpha);
    img->setTouchable(false);
    return img;
}

// Moving the reference out leaves the member null, so a second call does nothing.
void removeImage(eng::Ref<eng::Image>& img) {
    if (auto gone = std::move(img)) gone->removeFromParent(true);
}

}  // namespace

void Brust::init(eng::Container& target, double x, double y, double reach) {
    destroy();
    auto texture = Assets::getTexture(TEXTURE);
    // Without the art the burst is simply empty; the owner still works.
    if (!texture) logger::error(std::string("Brust: no texture \"") + TEXTURE + "\"");
    back_ = centredImage(texture, x, y, BACK_ALPHA);
    front_ = centredImage(texture, x, y, 1);
    // Turned by 45 degrees a square reaches half its diagonal out.
    const double halfDiagonal = texture ? std::hypot(texture->width(), texture->height()) / 2 : 0;
    // Only shrinks, never enlarges: a 100 by 100 texture has a half diagonal of about 70.7, so a
    // reach of 50 gives a scale of about 0.707.
    if (reach > 0 && halfDiagonal > reach)
        for (auto* img : {&back_, &front_}) (*img)->setScale(reach / halfDiagonal);
    target.addChild(back_);
    target.addChild(front_);
    frameSub_ = target.on("enterFrame", [this] { turn(); });
}

void Brust::turn() {
    if (back_) back_->setRotation(back_->rotation() + BACK_TURN);
    if (front_) front_->setRotation(front_->rotation() + FRONT_TURN);
}

void Brust::destroy() {
    // Stopped first, so no frame event arrives while the images are being removed.
    frameSub_.reset();
    removeImage(back_);
    removeImage(front_);
}
