/*
 * Drives the app from lines of text: run() reads a line, execute() carries it out, and the answer
 * goes out as one line of JSON. Touch, key and text commands only queue input, which takes effect
 * when a later command runs a frame; tap and click run their own frames. The state provider, stats
 * providers and added commands are static, so all Driver objects share them.
 */
#include "engine/app/Driver.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

#include "engine/app/App.h"
#include "engine/app/Clock.h"
#include "engine/core/Random.h"
#include "engine/display/TapTarget.h"
#include "engine/display/Texture.h"

namespace eng {
namespace {
// A static inside a function is built on first use, so registration works even from another file's
// static initializer.
std::function<Value()>& stateProvider() {
    static std::function<Value()> p;
    return p;
}
std::vector<std::function<void(Value&)>>& statsProviders() {
    static std::vector<std::function<void(Value&)>> p;
    return p;
}
std::map<std::string, Driver::Command>& commands() {
    static std::map<std::string, Driver::Command> c;
    return c;
}

Value ok() { return Value{{"ok", true}}; }
Value fail(const std::string& error) { return Value{{"ok", false}, {"error", error}}; }

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must parse: "12px" is refused because characters are left over, and "inf" or
// "nan" because the result isn't finite.
bool number(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

bool count(const std::string& s, long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Visible and touchable with all its ancestors, and on the stage.
bool reachable(const DisplayObject& o) {
    if (!o.stage()) return false;
    for (const DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || !p->touchable() || p->isDisposed()) return false;
    return true;
}

// Where a finger would press `o`: the first point of its bounds (the centre,
// then a grid over it) whose hit test lands on it or inside it, as a touch's
// would. None when every such point is covered by something else.
std::optional<Point> fingerPoint(Stage& stage, DisplayObject& o) {
    if (!reachable(o)) return std::nullopt;
    const Rect b = o.getBounds(&stage);
    // Written as a negated comparison so that NaN sizes are refused along with zero and negative
    // ones.
    if (!(b.width > 0) || !(b.height > 0)) return std::nullopt;
    auto lands = [&](Point p) {
        // The hit is often a child of the button, such as its label, so the walk goes up through
        // the parents.
        for (DisplayObject* hit = stage.hitTest(p); hit; hit = hit->parent())
            if (hit == &o) return true;
        return false;
    };
    const Point centre{b.x + b.width / 2, b.y + b.height / 2};
    if (lands(centre)) return centre;
    // Tries interior points only, at 1/6 to 5/6 of each side: a button 60 wide is probed at
    // offsets 10, 20, 30, 40 and 50.
    constexpr int kSteps = 6;
    for (int j = 1; j < kSteps; ++j)
        for (int i = 1; i < kSteps; ++i) {
            const Point p{b.x + b.width * i / kSteps, b.y + b.height * j / kSteps};
            if (lands(p)) return p;
        }
    return std::nullopt;
}

void collectTargets(const Ref<DisplayObject>& o, std::vector<Ref<DisplayObject>>& out) {
    // A hidden or untouchable container drops its whole subtree. Parents are listed before their
    // children, and click() relies on this order when names repeat.
    if (!o->visible() || !o->touchable()) return;
    if (dynamic_cast<TapTarget*>(o.get())) out.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get()))
        for (auto& ch : c->children()) collectTargets(ch, out);
}
}  // namespace

void Driver::setStateProvider(std::function<Value()> provider) { stateProvider() = std::move(provider); }
void Driver::addStatsProvider(std::function<void(Value&)> provider) { statsProviders().push_back(std::move(provider)); }
void Driver::addCommand(const std::string& name, Command command) { commands()[name] = std::move(command); }

void Driver::frames(long n) {
    for (long i = 0; i < n && !app_.isQuitting(); ++i) app_.runFrame();
}

Value Driver::buttons() const {
    std::vector<Ref<DisplayObject>> found;
    collectTargets(app_.stageRef(), found);
    Value list = Value::array();
    for (auto& o : found) {
        // Listed only where a finger could press it: nothing covers all of it.
        if (!fingerPoint(*app_.stageRef(), *o)) continue;
        auto* t = dynamic_cast<TapTarget*>(o.get());
        Rect b = o->getBounds(app_.stageRef().get());
        list.push_back({{"name", t->tapName()},
                        {"label", t->tapLabel()},
                        {"x", b.x},
                        {"y", b.y},
                        {"w", b.width},
                        {"h", b.height}});
    }
    return list;
}

Value Driver::state() const {
    Value v = stateProvider() ? stateProvider()() : Value::object();
    if (!v.is_object()) v = Value::object();
    // Fills only the keys the provider left out, and calls make() only then, so a provider that
    // supplies "buttons" also avoids the hit tests behind the default list.
    auto fill = [&v](const char* key, auto make) {
        if (!v.contains(key)) v[key] = make();
    };
    fill("state", [&] { return Value(app_.currentState() ? app_.currentState()->stateName() : ""); });
    fill("menu", [] { return Value(0); });
    fill("stage", [&] { return Value::array({app_.stage().stageWidth(), app_.stage().stageHeight()}); });
    fill("frame", [] { return Value(Clock::main().frameIndex()); });
    fill("drawCalls", [&] { return Value(app_.countNow().drawCalls); });
    fill("buttons", [&] { return buttons(); });
    Value answer = ok();
    // Copied over the initial "ok", so a provider that sets "ok" to false makes run() count the
    // command as failed.
    for (auto& [k, val] : v.items()) answer[k] = val;
    return answer;
}

Value Driver::tap(double x, double y) {
    // Press and release get a frame each, so the app goes through a full frame with the finger
    // down before it lifts.
    app_.queueTouch(0, TouchPhase::Began, x, y);
    frames(1);
    app_.queueTouch(0, TouchPhase::Ended, x, y);
    frames(1);
    return ok();
}

Value Driver::click(const std::string& name) {
    std::vector<Ref<DisplayObject>> found;
    collectTargets(app_.stageRef(), found);
    bool covered = false;
    // All names are tried before any label, so a button's name beats an equal label found earlier
    // in the tree. A match with no pressable point is passed over, and a later match can still be
    // tapped.
    for (bool byLabel : {false, true}) {
        for (auto& o : found) {
            auto* t = dynamic_cast<TapTarget*>(o.get());
            if ((byLabel ? t->tapLabel() : t->tapName()) != name) continue;
            if (auto p = fingerPoint(*app_.stageRef(), *o)) return tap(p->x, p->y);
            covered = covered || reachable(*o);
        }
    }
    if (covered) return fail("the button \"" + name + "\" is covered: a finger cannot reach it");
    return fail("no visible, touchable button named \"" + name + "\"");
}

Value Driver::stats() {
    const RenderStats& s = app_.renderNow();
    Value v = ok();
    v["drawCalls"] = s.drawCalls;
    v["quads"] = s.quads;
    v["textureSwitches"] = s.textureSwitches;
    v["filterRebuilds"] = s.filterRebuilds;
    v["displayObjects"] = s.displayObjects;
    v["textures"] = TexturePage::liveCount();
    v["requests"] = 0;
    // Providers run last, so they can add keys or replace the ones above, including the zero for
    // "requests".
    for (auto& p : statsProviders()) p(v);
    return v;
}

Value Driver::execute(const std::string& raw) {
    // Input with CRLF line ends leaves a '\r', which click and text would otherwise take as part
    // of their argument.
    std::string line = raw;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto w = words(line);
    // Blank lines and lines starting with '#' give a null value, for which run() prints no answer.
    if (w.empty() || w[0][0] == '#') return nullptr;
    const std::string& cmd = w[0];
    auto args = std::vector<std::string>(w.begin() + 1, w.end());
    auto argc = args.size();
    double a = 0, b = 0;
    long n = 0;

    if (cmd == "seed") {
        std::uint64_t s = 0;
        if (argc != 1 || std::from_chars(args[0].data(), args[0].data() + args[0].size(), s).ec != std::errc())
            return fail("usage: seed N");
        Random::seedAll(s);
        return ok();
    }
    if (cmd == "frames") {
        if (argc != 1 || !count(args[0], n)) return fail("usage: frames N");
        frames(n);
        return {{"ok", true}, {"frame", Clock::main().frameIndex()}};
    }
    if (cmd == "advance") {
        if (argc != 1 || !number(args[0], a) || a < 0) return fail("usage: advance MS");
        // The small tolerance stops a rounding error from adding a frame: at 1/60 s per frame,
        // "advance 100" runs six frames, not seven.
        double until = Clock::main().nowMs() + a;
        while (Clock::main().nowMs() + 1e-6 < until && !app_.isQuitting()) app_.runFrame();
        return {{"ok", true}, {"frame", Clock::main().frameIndex()}};
    }
    if (cmd == "touch") {
        // With fewer than three arguments the phase stays empty, and the test below then stops
        // before it reads args[1] or args[2].
        auto phase = argc >= 3 ? touchPhaseFromString(args[0]) : std::nullopt;
        long id = 0;
        if (!phase || (argc != 3 && argc != 4) || !number(args[1], a) || !number(args[2], b) ||
            (argc == 4 && !count(args[3], id)) ||
            (*phase != TouchPhase::Began && *phase != TouchPhase::Moved && *phase != TouchPhase::Ended))
            return fail("usage: touch began|moved|ended X Y [ID]");
        app_.queueTouch(int(id), *phase, a, b);
        return ok();
    }
    if (cmd == "tap") {
        if (argc != 2 || !number(args[0], a) || !number(args[1], b)) return fail("usage: tap X Y");
        return tap(a, b);
    }
    if (cmd == "click") {
        if (argc == 0) return fail("usage: click NAME");
        // Takes the rest of the line rather than one word, so "click Play again" looks for "Play
        // again". The argument check above guarantees that the line is long enough for the offset.
        return click(line.substr(line.find("click") + 6));
    }
    if (cmd == "state") return state();
    if (cmd == "stats") return stats();
    if (cmd == "screenshot") {
        if (argc != 1) return fail("usage: screenshot FILE");
        std::string error;
        return app_.screenshot(args[0], &error) ? ok() : fail(error);
    }
    if (cmd == "quit") {
        // Both flags are needed: quit_ ends the loop in run(), while the app's own flag stops
        // further frames.
        quit_ = true;
        app_.quit();
        return ok();
    }
    if (cmd == "text") {
        auto pos = line.find("text") + 4;
        // Skips just one separator, so further spaces belong to the text; a bare "text" queues an
        // empty string.
        app_.queueText(pos < line.size() ? line.substr(pos + 1) : "");
        return ok();
    }
    if (cmd == "key") {
        if (argc != 1) return fail("usage: key NAME");
        SDL_Keycode k = SDL_GetKeyFromName(args[0].c_str());
        if (k == SDLK_UNKNOWN) return fail("unknown key \"" + args[0] + "\"");
        app_.queueKey("keyDown", k);
        app_.queueKey("keyUp", k);
        return ok();
    }
    // Looked up after the built-in commands, so an added command with the same name as one of
    // those is never reached. A result that isn't an object is answered as plain success.
    if (auto it = commands().find(cmd); it != commands().end()) {
        Value v = it->second(args);
        return v.is_object() ? v : ok();
    }
    return fail("unknown command \"" + cmd + "\"");
}

int Driver::run(std::istream& in, std::ostream& out) {
    int failed = 0;
    // quit_ is tested before reading, so the loop doesn't wait for another line after a quit.
    for (std::string line; !quit_ && std::getline(in, line);) {
        Value answer = execute(line);
        if (answer.is_null()) continue;
        // An object without "ok" counts as a failure too, so added commands that return an object
        // have to set it.
        if (answer.value("ok", false) == false) ++failed;
        // An answer may echo bytes from the input that aren't valid UTF-8; dump() would throw on
        // them by default, and here replaces them. The flush lets a program at the other end of a
        // pipe read each answer before it sends the next command.
        out << answer.dump(-1, ' ', false, Value::error_handler_t::replace) << "\n" << std::flush;
    }
    return failed;
}

}  // namespace eng
