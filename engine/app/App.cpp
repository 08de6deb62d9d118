/*
 * Runs the game frame by frame and owns the SDL window or surface, the renderer, the stage and the
 * current state. Input, posted work and pollers are collected in lists that runFrame works through
 * in a fixed order, before timers, enter-frame events and the main juggler. setState and defer
 * just record a request; safePoint carries it out between callbacks. init has to succeed before
 * anything can be drawn, though renderNow still counts without a renderer. A windowed frame
 * redraws what changed, while a headless one is drawn on request.
 */
#include "engine/app/App.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/animation/Juggler.h"
#include "engine/app/Clock.h"
#include "engine/app/FrameDamage.h"
#include "engine/app/Timers.h"
#include "engine/app/TouchProcessor.h"
#include "engine/app/WindowRenderer.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/display/DynamicAtlas.h"
#include "engine/display/RenderDevice.h"
#include "engine/display/Texture.h"

namespace eng {
namespace {
App*& currentApp() {
    static App* app = nullptr;
    return app;
}
}  // namespace

App* App::current() { return currentApp(); }

App::App(AppConfig config, Options options) : config_(std::move(config)), options_(std::move(options)) {
    currentApp() = this;
    viewport_ = Viewport::compute(config_.designWidth, config_.designHeight, config_.designWidth, config_.designHeight);
    stage_ = make<Stage>(viewport_.stageWidth, viewport_.stageHeight, config_.stageColor);
    touches_ = std::make_unique<TouchProcessor>(*stage_);
    damage_ = std::make_unique<FrameDamage>();
    Clock::main().setVirtual(options_.headless, config_.frameRate);
    // A given seed wins; otherwise headless runs use 1 and so repeat the same numbers, while
    // windowed runs differ from one start to the next.
    Random::seedAll(options_.seed.value_or(options_.headless ? 1 : SDL_GetPerformanceCounter()));
    if (!options_.assetsDir.empty()) AssetSource::setRoot(options_.assetsDir);
    // Pictures decoded before the window exists are kept for the size it will have.
    if (!options_.headless && options_.windowWidth > 0 && options_.windowHeight > 0)
        AssetManager::setTextureResolution(
            Viewport::compute(options_.windowWidth, options_.windowHeight, config_.designWidth, config_.designHeight)
                .scale);
}

// The main juggler and timers are shared and not owned by the app, so their entries are dropped
// before the renderer and window are freed. The renderer goes before the window or surface it
// draws to.
App::~App() {
    if (current_) {
        current_->destroy();
        current_->dispose();
    }
    if (pending_) pending_->dispose();
    stage_->dispose();
    Juggler::main().purge();
    Timers::main().clearAll();
    if (RenderDevice::renderer() == renderer_) RenderDevice::set(nullptr);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (surface_) SDL_FreeSurface(surface_);
    if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (currentApp() == this) currentApp() = nullptr;
    AssetManager::setTextureResolution(1);
}

bool App::init() {
    // One touch per tap: no mouse events made from touches or the reverse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (options_.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engineLog(LogLevel::Error, std::string("SDL init failed: ") + SDL_GetError());
        return false;
    }
    sdlStarted_ = true;
    int w = options_.headless ? options_.screenWidth : options_.windowWidth;
    int h = options_.headless ? options_.screenHeight : options_.windowHeight;
    if (options_.headless && (w <= 0 || h <= 0)) w = int(config_.designWidth), h = int(config_.designHeight);
    if (options_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // 2D: no depth buffer beside the colours
        window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            engineLog(LogLevel::Error, std::string("no window: ") + SDL_GetError());
            return false;
        }
        // Vsync only where the display runs at the game's rate: frames are counted.
        SDL_DisplayMode mode{};
        // A 144 Hz display with a 60 fps game gets no vsync and leaves the timing to pace; a
        // failed query counts as no match.
        const bool atRate = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 &&
            mode.refresh_rate == int(config_.frameRate);
        // SDL reads this hint when a renderer is created, so it has to be set first.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, atRate ? "1" : "0");
        renderer_ = createWindowRenderer(window_);
        // On a high-DPI display the output can have more pixels than the window's size, and the
        // viewport is fitted to pixels.
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    if (!renderer_) {
        engineLog(LogLevel::Error, std::string("no renderer: ") + SDL_GetError());
        return false;
    }
    RenderDevice::set(renderer_);
    backBuffer_.attach(renderer_);
    setScreenSize(w, h);
    return true;
}

void App::setScreenSize(int width, int height) {
    viewport_ = Viewport::compute(width, height, config_.designWidth, config_.designHeight);
    setContentScale(viewport_.scale);
    // Headless pictures are taken at stage size: they keep the art's pixels.
    if (!options_.headless) AssetManager::setTextureResolution(viewport_.scale);
    stage_->setSize(viewport_.stageWidth, viewport_.stageHeight);
}

void App::start(const Ref<Root>& root) {
    root_ = root;
    // onStage may call setState; the safePoint below then puts that state on the stage before the
    // first frame.
    if (root_) root_->onStage(*this, *stage_);
    safePoint();
}

// Records the state; the switch waits for a safe point, so code of the current state can call this
// while it runs. The last call before that point wins. Null cancels a pending state and leaves the
// current one in place.
void App::setState(const Ref<State>& state) {
    if (pending_ && pending_ != state) {  // superseded before it was ever shown
        auto old = pending_;
        pending_.reset();
        old->destroy();
        old->dispose();
    }
    pending_ = state;
}

void App::applyPendingState() {
    if (!pending_) return;
    auto next = pending_;
    // Emptied before the old state's destroy runs, so a setState made from there stays queued for
    // the next switch instead of being lost.
    pending_.reset();
    if (auto old = current_) {
        old->destroy();
        old->removeFromParent();
        old->dispose();
    }
    current_ = next;
    // Clamped to the child count: a layer index of 3 on a stage with one child puts the state at
    // index 1.
    if (next) stage_->addChildAt(next, std::min(config_.stateLayerIndex, stage_->numChildren()));
}

void App::defer(std::function<void()> fn) {
    if (fn) deferred_.push_back(std::move(fn));
}

void App::post(std::function<void()> fn) {
    if (fn) posted_.push_back(std::move(fn));
}

int App::addPoller(std::function<void()> fn) {
    // Shared pointers let runFrame copy the list without copying the functions, and keep a poller
    // alive while it runs even if it removes itself.
    pollers_.push_back({nextPoller_, std::make_shared<std::function<void()>>(std::move(fn))});
    return nextPoller_++;
}

void App::removePoller(int id) {
    std::erase_if(pollers_, [id](auto& p) { return p.first == id; });
}

// The flag stops a nested call from running work inside other work. A state change is applied
// after each deferred function too, so the next function finds the state its predecessor asked
// for.
void App::safePoint() {
    if (inSafePoint_) return;
    inSafePoint_ = true;
    applyPendingState();
    auto work = std::move(deferred_);  // work deferred by deferred work waits for the next safe point
    deferred_.clear();
    for (auto& fn : work) {
        fn();
        applyPendingState();
    }
    inSafePoint_ = false;
}

void App::queueTouch(int id, TouchPhase phase, double x, double y, int clicks) {
    if (phase == TouchPhase::Moved && !inputs_.empty()) {
        Input& last = inputs_.back();
        // Only a move directly after a move of the same touch is merged, so order is kept: moves
        // to (10, 10) and (12, 11) become one at (12, 11), but a key press between them keeps
        // both.
        if (last.kind == Input::Touch && last.id == id && last.phase == TouchPhase::Moved) {
            last.x = x, last.y = y;  // coalesced
            return;
        }
    }
    Input in;
    in.kind = Input::Touch;
    in.id = id, in.phase = phase, in.x = x, in.y = y, in.clicks = clicks;
    inputs_.push_back(in);
}

void App::queueKey(const std::string& type, int keyCode, int modifiers) {
    Input in;
    in.kind = Input::Key;
    in.text = type, in.code = keyCode, in.mods = modifiers;
    inputs_.push_back(in);
}

void App::queueText(const std::string& text) {
    Input in;
    in.kind = Input::Text;
    in.text = text;
    inputs_.push_back(in);
}

void App::queueWheel(double deltaY, double x, double y) {
    Input in;
    in.kind = Input::Wheel;
    in.delta = deltaY, in.x = x, in.y = y;
    inputs_.push_back(in);
}

void App::handleInput(const Input& in) {
    switch (in.kind) {
        case Input::Touch:
            touches_->process(in.id, in.phase, in.x, in.y, Clock::main().nowMs() / 1000.0, in.clicks);
            break;
        case Input::Key: {
            KeyboardEvent e(in.text, in.code, in.mods, SDL_GetKeyName(SDL_Keycode(in.code)));
            stage_->dispatch(e);
            break;
        }
        case Input::Text: {
            TextInputEvent e(in.text);
            stage_->dispatch(e);
            break;
        }
        case Input::Wheel: {
            DisplayObject* hit = stage_->hitTest({in.x, in.y});
            WheelEvent e(in.delta);
            if (hit) hit->ref()->dispatch(e);
            break;
        }
    }
}

// Input comes first and the animation clock last, so an animation that this frame's input or
// timers put on the main juggler already moves in it. Queues are moved out before they are worked
// through: input queued by an input handler, or work posted by posted work, waits for the next
// frame.
void App::runFrame() {
    double passed = Clock::main().beginFrame();
    DynamicAtlas::shared().dropEmptyPages();  // nothing of the last frame is drawn again
    if (!options_.headless) pollSdl();
    // input phase
    auto inputs = std::move(inputs_);
    inputs_.clear();
    for (auto& in : inputs) {
        handleInput(in);
        safePoint();
    }
    // async phase
    polling_.clear();
    // Works on a copy, since pollers may add or remove pollers. One removed after this point still
    // runs this frame, and one added waits for the next.
    for (auto& p : pollers_) polling_.push_back(p.second);
    for (std::size_t i = 0; i < polling_.size(); ++i) {
        auto fn = polling_[i];  // a poller may end the app's list meanwhile
        (*fn)();
        safePoint();
    }
    polling_.clear();
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& fn : posted) {
        fn();
        safePoint();
    }
    Timers::main().runDue(Clock::main().nowMs(), [this] { safePoint(); });
    // enter-frame phase, then the animation clock
    stage_->broadcastEnterFrame(passed);
    safePoint();
    Juggler::main().advanceTime(passed);
    safePoint();
    // A driven web page draws on the browser's frame instead.
    if (!options_.headless && !options_.drive) presentIfChanged();
}

void App::render() {
    // The colour is packed as 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99, as the casts keep the
    // low byte of each shift.
    SDL_Color c{std::uint8_t(config_.stageColor >> 16), std::uint8_t(config_.stageColor >> 8),
                std::uint8_t(config_.stageColor), 255};
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
    Painter painter(renderer_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    painter.setTargetSize(w, h);
    painter.renderRoot(*stage_, Matrix::scaling(viewport_.scale, viewport_.scale));
    stats_ = painter.stats();
    presentNext_ = true;  // the back buffer no longer holds the frame presented last
    if (window_) SDL_RenderPresent(renderer_);
}

bool App::presentIfChanged() {
    if (!renderer_) return false;
    if (!presenter_) {
        // Kept between frames, unlike the painter in render: its recording is what the next frame
        // is compared with.
        presenter_ = std::make_unique<Painter>(renderer_);
        presenter_->setRecording(true);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    presenter_->setTargetSize(w, h);
    presenter_->renderRoot(*stage_, Matrix::scaling(viewport_.scale, viewport_.scale));
    stats_ = presenter_->stats();
    const std::uint64_t pixels = TexturePage::pixelChanges();  // after the walk: filter caches may have been redrawn
    const std::uint64_t unknown = TexturePage::unknownPixelChanges();
    const bool samePixels = pixels == presentedPixels_ && config_.stageColor == presentedColor_;
    // Skips the frame when the recording, the texture pixels and the stage colour all match the
    // last one and no redraw is due. The window then goes on showing what was presented before.
    if (!presentNext_ && samePixels && presenter_->sameAsLast()) return false;
    // Only what changed is drawn over a back buffer that holds the last
    // frame; new pixels on a page nobody named could show anywhere.
    const bool whole = presentNext_ || unknown != presentedUnknown_ || config_.stageColor != presentedColor_ ||
        backBuffer_.age(presented_ > 0) != 1;
    damage_->take(*presenter_, w, h, whole);
    presentNext_ = false;
    presentedPixels_ = pixels;
    presentedUnknown_ = unknown;
    presentedColor_ = config_.stageColor;
    drawDamage();
    presenter_->keepAsLast();
    if (window_) backBuffer_.present(renderer_, damage_->rects(), h);
    ++presented_;
    return true;
}

void App::drawDamage() {
    const auto clear = [this](const SDL_Rect* r) {
        if (presenter_->coversTarget()) return;
        // Without blending the fill replaces the old pixels instead of mixing with them. The clear
        // is left out when the frame's own drawing covers the target.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, std::uint8_t(config_.stageColor >> 16), std::uint8_t(config_.stageColor >> 8),
                               std::uint8_t(config_.stageColor), 255);
        if (r) SDL_RenderFillRect(renderer_, r);
        else SDL_RenderClear(renderer_);
    };
    if (damage_->whole()) {  // no clip to set, nothing to pick
        clear(nullptr);
        return presenter_->submit();
    }
    for (const SDL_Rect& r : damage_->rects()) {
        SDL_RenderSetClipRect(renderer_, &r);
        clear(&r);
        // The clip leaves pixels outside the rectangle as the last frame had them.
        presenter_->submit(&r);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
}

const RenderStats& App::renderNow() {
    if (renderer_) render();
    else stats_ = countNow();
    return stats_;
}

RenderStats App::countNow() const {
    const auto count = [this] {
        Painter counting(nullptr);
        counting.renderRoot(*stage_, Matrix::scaling(viewport_.scale, viewport_.scale));
        return counting.stats();
    };
    // A pass that rebuilt filter caches flushed around each rebuild: count
    // the frame as it draws once they stand, as a drawn frame would.
    RenderStats stats = count();
    if (stats.filterRebuilds == 0) return stats;
    RenderStats settled = count();
    // The second pass finds the caches standing, so the rebuild count is taken from the first.
    settled.filterRebuilds = stats.filterRebuilds;
    return settled;
}

bool App::screenshot(const std::string& path, std::string* error) {
    Bitmap b = stage_->drawToBitmap();
    if (b.isEmpty()) {
        if (error) *error = "nothing to draw with (no renderer)";
        return false;
    }
    if (!b.savePng(path)) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

void App::pace() {
    // Locked to the frame rate whatever the monitor, by sleeping to the next
    // tick (never spinning); a late frame starts the count again.
    const double period = 1000.0 / config_.frameRate;
    const double now = Clock::main().realMs();
    // At 50 frames a second the period is 20 ms. With a tick due at 100, a frame ending at 115
    // moves it to 120 and sleeps 5; one ending at 130 is over a period late, so the count restarts
    // and the next tick is 150.
    if (nextFrameMs_ < 0 || now - nextFrameMs_ > period) nextFrameMs_ = now;
    nextFrameMs_ += period;
    const double rest = nextFrameMs_ - now;
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(rest));
}

// quit_ is read between frames, so a frame that asks to quit still finishes, with afterFrame and
// its wait.
int App::run(const std::function<void()>& afterFrame) {
    while (!quit_) {
        runFrame();
        if (afterFrame) afterFrame();
        pace();
    }
    return 0;
}

}  // namespace eng
