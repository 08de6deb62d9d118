#pragma once
// The application root: window (or headless surface), stage, viewport, the
// current state, and the frame loop. Each frame runs, in this order:
//   1. gather OS events (consecutive moves of one touch coalesced)
//   2. input phase: touches, wheel, keys, text in arrival order
//   3. async phase: pollers (HTTP, asset steps), posted tasks, due timers
//   4. enter-frame phase: "enterFrame" to every listener on the stage
//   5. animation phase: Juggler::main() advances by passedTime
//   6. present (on screen when the drawn frame differs from the last one
//      presented; headless only on request)
// run() then sleeps to the next 1/60 s (desktop); a host with a frame
// callback of its own (a browser) calls runFrame() from it instead.
// A safe point follows every callback of phases 2 to 5; deferred work (the
// state switch, defer()) runs only there.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/BackBuffer.h"
#include "engine/app/Options.h"
#include "engine/app/State.h"
#include "engine/app/Viewport.h"
#include "engine/core/AppIdentity.h"
#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"

namespace eng {

class TouchProcessor;
class FrameDamage;

// The game's design size is its own: every app is made with one.
struct AppConfig {
    AppConfig(double designWidth, double designHeight) : designWidth(designWidth), designHeight(designHeight) {}
    double designWidth, designHeight;
    double assetScale = 4;  // atlas folders end in "/4"
    int stateLayerIndex = 1;
    std::uint32_t stageColor = 0x000000;
    double frameRate = 60;
    std::string title;  // the window's; the game gives it
    AppIdentity identity;
};

class App;

// The game's root: constructed (by make<>) before any window exists, then put
// on stage. Work that may finish after it is gone holds weak_from_this().
class Root : public std::enable_shared_from_this<Root> {
public:
    virtual ~Root() = default;
    virtual void onStage(App& app, Stage& stage) = 0;
};

class App {
public:
    App(AppConfig config, Options options = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The running app (the latest constructed one), or null.
    static App* current();

    // Window and renderer, or the headless surface. False (with a log line) on failure.
    bool init();
    void start(const Ref<Root>& root);
    // Desktop loop until quit; returns the exit code. afterFrame runs after
    // each frame, before the wait for the next.
    int run(const std::function<void()>& afterFrame = {});
    // One whole frame, phases 1 to 6 (the driver and tests step with this).
    void runFrame();
    void quit() { quit_ = true; }
    bool isQuitting() const { return quit_; }

    Stage& stage() { return *stage_; }
    const Ref<Stage>& stageRef() const { return stage_; }
    // Screen pixels per stage unit.
    double contentScale() const { return viewport_.scale; }
    const Viewport& viewport() const { return viewport_; }
    const AppConfig& config() const { return config_; }
    const Options& options() const { return options_; }
    bool isHeadless() const { return options_.headless; }
    // The screen (drawable) size changed: new viewport, "resize" on the stage.
    void setScreenSize(int width, int height);

    // Records the state; the swap happens at the next safe point.
    void setState(const Ref<State>& state);
    const Ref<State>& currentState() const { return current_; }
    const Ref<State>& pendingState() const { return pending_; }
    // Runs fn at the next safe point.
    void defer(std::function<void()> fn);
    // Runs fn in the next async phase (never inside the call).
    void post(std::function<void()> fn);
    // "display ready": cb at the next safe point after the display exists.
    void setupDisplay(std::function<void()> cb) { post(std::move(cb)); }
    // Called once in every async phase (HTTP polling, asset steps). Returns an id for removePoller.
    int addPoller(std::function<void()> fn);
    void removePoller(int id);

    // Input in stage units, delivered in the next input phase.
    void queueTouch(int id, TouchPhase phase, double x, double y, int clicks = 0);
    void queueKey(const std::string& type, int keyCode, int modifiers = 0);
    void queueText(const std::string& text);
    void queueWheel(double deltaY, double x, double y);

    // Of the last rendered frame.
    const RenderStats& renderStats() const { return stats_; }
    // Renders now (headless: into the surface) and returns the stats.
    const RenderStats& renderNow();
    // The desktop's render step: draws and presents the stage only when what
    // it draws (geometry, pages, blends, page pixels) differs from the frame
    // presented last, or after requestPresent(). True when it presented.
    bool presentIfChanged();
    // The next presentIfChanged() presents (window shown again, resized...).
    void requestPresent() { presentNext_ = true; }
    // Frames presented so far.
    std::uint64_t presentedFrames() const { return presented_; }
    // Where the last presented frame was redrawn.
    const FrameDamage& lastDamage() const { return *damage_; }
    // The stats of drawing the stage now, without touching pixels: what a
    // driver polling every frame can afford.
    RenderStats countNow() const;
    // The stage as shown, as PNG of the stage size.
    bool screenshot(const std::string& path, std::string* error = nullptr);

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }

private:
    struct Input {
        enum Kind { Touch, Key, Text, Wheel } kind = Touch;
        int id = 0, code = 0, mods = 0, clicks = 0;
        TouchPhase phase = TouchPhase::Began;
        double x = 0, y = 0, delta = 0;
        std::string text;
    };
    void safePoint();
    void applyPendingState();
    void handleInput(const Input& in);
    void pollSdl();
    void translate(const SDL_Event& e);
    void render();
    void drawDamage();
    void pace();
    Point screenToStage(double px, double py) const;

    AppConfig config_;
    Options options_;
    Viewport viewport_;
    Ref<Stage> stage_;
    Ref<Root> root_;
    Ref<State> current_, pending_;
    std::vector<std::function<void()>> deferred_, posted_;
    // Shared so that a frame walks a snapshot of them without copying functions.
    std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> pollers_;
    std::vector<std::shared_ptr<std::function<void()>>> polling_;
    int nextPoller_ = 1;
    std::vector<Input> inputs_;
    std::unique_ptr<TouchProcessor> touches_;
    RenderStats stats_;
    std::unique_ptr<Painter> presenter_;   // keeps the last presented frame
    std::unique_ptr<FrameDamage> damage_;  // where it differs from the one before
    BackBuffer backBuffer_;
    std::uint64_t presentedPixels_ = 0, presentedUnknown_ = 0, presented_ = 0;
    std::uint32_t presentedColor_ = 0;
    bool presentNext_ = true;
    double nextFrameMs_ = -1;  // pacing deadline
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    bool sdlStarted_ = false, quit_ = false, mouseDown_ = false, inSafePoint_ = false;
    double mouseX_ = 0, mouseY_ = 0;
};

// Parses the options, builds the root through the factory (before any
// window), starts the app and runs it (headless: the driver). Exit codes:
// 0 fine, 1 failure (or a failed command under --strict), 2 bad option.
int runApp(int argc, char** argv, AppConfig config, const std::function<Ref<Root>(App&)>& makeRoot,
           const std::vector<OptionSpec>& extraOptions = {});

}  // namespace eng
