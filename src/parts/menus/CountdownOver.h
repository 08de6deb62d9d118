#pragma once
// Menu 7: "3, 2, 1, GO!" over the paused game, twelve frames at 10 fps,
// once. Its end comes from the clip's completion (a frame script would run
// on every display frame while the last frame shows): the menu hides and
// raises the AppEvent "CountdownEnd", once per showing.
#include "engine/animation/MovieClip.h"
#include "parts/menus/MenuBase.h"

class CountdownOver : public MenuBase {
public:
    static constexpr int FRAMES = 12;
    static constexpr double FPS = 10;
    // Where the 300 x 300 frames stand in the design field.
    static constexpr double CLIP_X = 234, CLIP_Y = 426;

    void setMenu() override;
    void showMenu() override;
    void destroy() override;
    void dispose() override;

    const eng::Ref<eng::MovieClip>& clip() const { return clip_; }

private:
    void onComplete();
    void leaveClock();

    eng::Ref<eng::MovieClip> clip_;
    eng::Subscription completeSub_;
};
