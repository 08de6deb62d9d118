/*
 * Gives each load a fresh NMXLoader on the stage and takes it off afterwards; update() without a
 * shown view does nothing.
 */
#include "display/KelmoraLoader.h"

#include "logger/Log.h"

KelmoraLoader& KelmoraLoader::getInstance() {
    static KelmoraLoader instance{Token{}};
    return instance;
}

void KelmoraLoader::show() {
    hide();
    eng::Ref<eng::Stage> st = stage_.lock();
    if (!st) {
        logger::error("loading screen has no stage");
        return;
    }
    view_ = eng::make<NMXLoader>();
    st->addChild(view_);
}

void KelmoraLoader::update(double ratio) {
    if (view_) view_->setRatio(ratio);
}

void KelmoraLoader::hide() {
    if (!view_) return;
    // Moved out first, so shown() is already false while the view is being removed.
    eng::Ref<NMXLoader> v = std::move(view_);
    view_.reset();
    v->removeFromParent(true);
}
