#pragma once
// The loading screen's view: a white cover over the whole stage, the
// compiled-in "preloaderBg" centred, and "preloaderBar" whose horizontal
// scale follows the progress. Built when it is put on the stage; takes no
// touches.
#include "engine/display/Container.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/events/Subscription.h"

class NMXLoader : public eng::Container {
public:
    NMXLoader();

    // 0..1; kept until the view is built.
    void setRatio(double ratio);
    double ratio() const { return ratio_; }
    const eng::Ref<eng::Image>& bar() const { return bar_; }

private:
    void build();

    eng::Subscription added_;
    eng::Ref<eng::Quad> cover_;
    eng::Ref<eng::Image> bg_;
    eng::Ref<eng::Image> bar_;
    double ratio_ = 0;
};
