/*
 * Builds a clip that plays once, keeps it hidden until showMenu rewinds and starts it, then hides
 * again and raises the end event. The clip advances only while the main juggler holds it, from
 * setMenu until leaveClock. Both destroy and dispose call leaveClock, so it has to bear being run
 * twice.
 */
#include "parts/menus/CountdownOver.h"

#include <string>
#include <vector>

#include "Config.h"
#include "engine/animation/Juggler.h"
#include "engine/app/App.h"
#include "events/AppEvents.h"
#include "events/Dispatch.h"
#include "logger/Log.h"
#include "parts/menus/MenuLinks.h"

void CountdownOver::setMenu() {
    // By number: a lookup by prefix would sort "_10" before "_2".
    std::vector<eng::Ref<eng::Texture>> frames;
    for (int i = 1; i <= FRAMES; ++i) {
        std::string name = "countDownSt/countdown_" + std::to_string(i);
        // A missing picture is logged and skipped, which shortens the countdown: eleven frames at
        // 10 fps last 1.1 s.
        if (auto t = menulinks::texture(name)) frames.push_back(std::move(t));
        else logger::error("countdown frame missing: " + name, this);
    }
    setVisible(false);
    if (frames.empty()) return;
    clip_ = eng::make<eng::MovieClip>(std::move(frames), FPS);
    clip_->setLoop(false);
    clip_->stop();
    clip_->setPosition(Config::padLeft + CLIP_X, Config::padTop + CLIP_Y);
    clip_->setTouchable(false);
    completeSub_ = clip_->on("complete", [this] { onComplete(); });
    addChild(clip_);
    eng::Juggler::main().add(clip_);
}

void CountdownOver::showMenu() {
    setVisible(true);
    if (!clip_) {
        // Without its pictures the countdown must still let the game go on.
        eng::Weak<eng::DisplayObject> self = ref();
        if (eng::App* app = eng::App::current()) {
            // Deferring keeps the end event from being raised inside showMenu itself; the weak
            // reference lets the menu go in the meantime.
            app->defer([self] {
                if (auto me = std::static_pointer_cast<CountdownOver>(self.lock()); me && !me->isDisposed())
                    me->onComplete();
            });
        }
        return;
    }
    // The clip stands on its last frame after a showing, so each new one has to rewind it.
    clip_->setCurrentFrame(0);
    clip_->play();
}

void CountdownOver::onComplete() {
    setVisible(false);
    events::raiseApp(this, appevt::CountdownEnd);
}

void CountdownOver::leaveClock() {
    completeSub_.reset();
    if (clip_) eng::Juggler::main().remove(clip_.get());
}

void CountdownOver::destroy() { leaveClock(); }

void CountdownOver::dispose() {
    leaveClock();
    MenuBase::dispose();
}
