#pragma once
// The one-shot line below the paddle: while up, the first ball that reaches
// it bounces back and takes it away ("BarrierHit").
#include "engine/animation/Tween.h"
#include "engine/display/Container.h"

class GBarrier : public eng::Container {
public:
    GBarrier();
    ~GBarrier() override;

    void enableBarrier(bool enable);

private:
    void cancelFade();
    eng::Ref<eng::Tween> fade_;
};
