#pragma once
// A bomb dropped by a bomber: falls straight down, spinning.
#include "engine/display/Container.h"
#include "utils/TovraClip.h"

class EnBomb : public eng::Container {
public:
    static constexpr double BMB_RAD = 12;
    static constexpr double FALL_SPEED = 0.12;  // px per ms
    static constexpr double SPIN = 0.002;       // rad per ms

    EnBomb();
    ~EnBomb() override;

    void moveItem();
    // A second call does nothing.
    void destroyItem();

private:
    eng::Ref<TovraClip> look_;
    bool destroyed_ = false;
};
