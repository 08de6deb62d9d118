#pragma once
// The headless test driver, documented in docs/driver.md: one command per
// line, one JSON line per answer on stdout. Commands: seed, frames, advance, touch, tap, click, state,
// screenshot, quit, stats, text, key, plus those other modules add with
// addCommand. "#" lines and blank lines are ignored; a bad command answers
// {"ok":false,"error":...} and the run goes on.
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace eng {

class App;
class DisplayObject;

class Driver {
public:
    explicit Driver(App& app) : app_(app) {}

    // The game's view of the program state; the engine fills in state, menu,
    // stage, frame, drawCalls and buttons when the provider leaves them out.
    static void setStateProvider(std::function<Value()> provider);
    // Extra members for `stats` (in-flight requests...).
    static void addStatsProvider(std::function<void(Value&)> provider);
    // A command of another module: gets the words after the name.
    using Command = std::function<Value(const std::vector<std::string>& args)>;
    static void addCommand(const std::string& name, Command command);

    // One line; the answer, or null for a comment or blank line.
    Value execute(const std::string& line);
    // Runs every line until `quit` or the end; returns the number of failed commands.
    int run(std::istream& in, std::ostream& out);
    bool quitRequested() const { return quit_; }

    // What `state` reports under "buttons": the buttons a finger could
    // press now, i.e. those whose own hit test wins at some point of them
    // (`click` taps that point, and refuses a covered button).
    Value buttons() const;
    Value state() const;

private:
    Value tap(double x, double y);
    Value click(const std::string& name);
    Value stats();
    void frames(long n);
    App& app_;
    bool quit_ = false;
};

}  // namespace eng
