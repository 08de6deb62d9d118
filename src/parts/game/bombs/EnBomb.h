#pragma once
// A bomb dropped by a bomber: falls straight down, spinning.
#include "engine/animation/Tween.h"
#include "engine/display/Container.h"
#include "utils/TovraClip.h"

class EnBomb : public eng::Container {
public:
    static constexpr double BMB_RAD = 12;
    static constexpr double FALL_SPEED = 0.12;  // px per ms
    static constexpr double SPIN = 0.002;       // rad per ms

    // launch = false: a spare, made ahead; relaunch() sends it as a new one starts.
    explicit EnBomb(bool launch = true);
    ~EnBomb() override;

    void moveItem();
    // Takes it off the field; a second call does nothing.
    void destroyItem();
    // A destroyed bomb falls again from the top of its course (unturned,
    // growing from nothing), so that the layer makes no new ones in play.
    void relaunch();
    bool destroyed() const { return destroyed_; }

private:
    eng::Ref<TovraClip> look_;
    eng::Ref<eng::Tween> grow_;
    bool destroyed_ = false;
};
