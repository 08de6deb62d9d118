#pragma once
// A map decoration: a frame clip standing on a random frame (or playing)
// that jitters inside a small box around where it was put.
#include <vector>

#include "engine/events/Subscription.h"
#include "utils/TovraClip.h"

class FloatingItem : public TovraClip {
public:
    FloatingItem(const std::vector<eng::Ref<eng::Texture>>& textures, double speedMultiplier = 0.5, double limit = 8);

    static eng::Ref<FloatingItem> create(const std::vector<eng::Ref<eng::Texture>>& textures,
                                         double speedMultiplier = 0.5, double limit = 8);

    // Starts the jitter; the box is fixed on its first frame.
    void show();
    void destroy();

    double speedX() const { return speedX_; }
    double speedY() const { return speedY_; }
    // One jitter step (a display frame).
    void step();

private:
    double multiplier_, limit_;
    double speedX_ = 0, speedY_ = 0;
    bool boxFixed_ = false;
    double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
    eng::Subscription frameSub_;
};
