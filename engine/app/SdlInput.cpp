// OS events to engine input: the mouse is touch 0, each finger its own touch.
#include <map>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/text/TextEditingEvent.h"

namespace eng {

// Example: in a window 540 wide with 1080 drawable pixels and a scale of 1.5, x = 300 becomes 300
// * 2 / 1.5 = 400. Without a window the pixel ratio stays 1.
Point App::screenToStage(double px, double py) const {
    // window coordinates to drawable pixels (high-DPI), then to stage units
    int ww = 1, wh = 1, dw = 1, dh = 1;
    if (window_) {
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    }
    double sx = ww > 0 ? double(dw) / ww : 1, sy = wh > 0 ? double(dh) / wh : 1;
    return {px * sx / viewport_.scale, py * sy / viewport_.scale};
}

namespace {
// The lowest touch id no finger holds now (0 is the mouse): a finger that
// lifts frees its id, and one still down keeps its own.
int freeTouchId(const std::map<SDL_FingerID, int>& fingers) {
    for (int id = 1;; ++id) {
        bool taken = false;
        for (const auto& [finger, held] : fingers) taken = taken || held == id;
        if (!taken) return id;
    }
}

// Only looks into SDL's queue; the events stay there for the poll loop.
bool compositionWaiting() { return SDL_HasEvent(SDL_TEXTEDITING) || SDL_HasEvent(SDL_TEXTEDITING_EXT); }
}  // namespace

// Stopping early leaves the remaining events in SDL's queue for the next call.
void App::pollSdl() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        translate(e);
        // Compositions reach the stage at once, commits go through the input
        // queue: a composition after a commit waits a frame to land after it.
        if (e.type == SDL_TEXTINPUT && compositionWaiting()) break;
    }
}

void App::translate(const SDL_Event& e) {
    static std::map<SDL_FingerID, int> fingers;
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                Point p = screenToStage(e.button.x, e.button.y);
                queueTouch(0, TouchPhase::Began, p.x, p.y, e.button.clicks);
            }
            break;
        case SDL_MOUSEMOTION: {
            Point p = screenToStage(e.motion.x, e.motion.y);
            mouseX_ = p.x, mouseY_ = p.y;
            queueTouch(0, mouseDown_ ? TouchPhase::Moved : TouchPhase::Hover, p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                Point p = screenToStage(e.button.x, e.button.y);
                queueTouch(0, TouchPhase::Ended, p.x, p.y);
            }
            break;
        case SDL_MOUSEWHEEL: queueWheel(e.wheel.preciseY, mouseX_, mouseY_); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers.find(e.tfinger.fingerId);
            if (it == fingers.end()) it = fingers.emplace(e.tfinger.fingerId, freeTouchId(fingers)).first;
            double px = e.tfinger.x * stage_->stageWidth() * viewport_.scale;
            double py = e.tfinger.y * stage_->stageHeight() * viewport_.scale;
            TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                : e.type == SDL_FINGERUP             ? TouchPhase::Ended
                                                     : TouchPhase::Moved;
            queueTouch(it->second, ph, px / viewport_.scale, py / viewport_.scale);
            if (ph == TouchPhase::Ended) fingers.erase(it);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            queueKey(e.type == SDL_KEYDOWN ? "keyDown" : "keyUp", e.key.keysym.sym, e.key.keysym.mod);
            break;
        case SDL_TEXTINPUT: queueText(e.text.text); break;
        case SDL_TEXTEDITING: {
            TextEditingEvent edit(e.edit.text, e.edit.start);
            stage_->dispatch(edit);
            break;
        }
        case SDL_TEXTEDITING_EXT: {  // a composition too long for SDL_TEXTEDITING; its text is ours to free
            TextEditingEvent edit(e.editExt.text ? e.editExt.text : "", e.editExt.start);
            SDL_free(e.editExt.text);
            stage_->dispatch(edit);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND: stage_->dispatchEventWith("deactivate"); break;
        case SDL_APP_DIDENTERFOREGROUND:
            Clock::main().resumeFromBackground();
            stage_->dispatchEventWith("activate");
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: requestPresent(); break;
        case SDL_WINDOWEVENT:
            requestPresent();  // shown, exposed or resized: what was presented may be gone
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = 0, h = 0;
                SDL_GetRendererOutputSize(renderer_, &w, &h);
                setScreenSize(w, h);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                stage_->dispatchEventWith("deactivate");
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                Clock::main().resumeFromBackground();
                stage_->dispatchEventWith("activate");
            }
            break;
        default: break;
    }
}

}  // namespace eng
