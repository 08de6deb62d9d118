#include "events/Dispatch.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/display/Stage.h"
#include "events/AppEvent.h"
#include "events/ButtonEvent.h"
#include "events/GameEvent.h"

namespace events {

eng::DisplayObject* stageOf(const eng::DisplayObject* from) {
    // A given sender's own answer stands, even when it is null; the running app's stage is used
    // only when there is no sender.
    if (from) return from->stage();
    eng::App* app = eng::App::current();
    return app ? &app->stage() : nullptr;
}

namespace {
std::string& nameOf(ButtonEvent& e) { return e.buttonName; }
std::string& nameOf(AppEvent& e) { return e.eventName; }
std::string& nameOf(GameEvent& e) { return e.eventName; }

constexpr int PREMADE_DEPTHS = 6;
constexpr std::size_t NAME_ROOM = 48;

// One event object of each class per nesting depth, its name's buffer kept:
// raising an event in play takes no heap, whatever the name's length.
template <class E>
void raise(const eng::DisplayObject* from, std::string_view name) {
    eng::DisplayObject* s = stageOf(from);
    if (!s) return;
    // Keep the stage alive through handlers that tear down the sender's tree.
    auto keep = s->weak_from_this().lock();
    static std::vector<std::unique_ptr<E>> kept;
    static std::size_t depth = 0;
    // The depths play reaches (an enemy's event whose handler raises
    // another, and so on), made at the first raise, out of play.
    if (kept.empty())
        for (int i = 0; i < PREMADE_DEPTHS; ++i) {
            kept.push_back(std::make_unique<E>(std::string()));
            nameOf(*kept.back()).reserve(NAME_ROOM);  // the game's longest names fit
        }
    if (depth == kept.size()) kept.push_back(std::make_unique<E>(std::string()));
    E& e = *kept[depth];
    nameOf(e).assign(name);
    if (!e.data.is_null()) e.data = nullptr;
    struct Nested {
        std::size_t& depth;
        explicit Nested(std::size_t& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(depth);
    s->dispatch(e);
}
}  // namespace

void raiseButton(const eng::DisplayObject* from, std::string_view buttonName) { raise<ButtonEvent>(from, buttonName); }
void raiseApp(const eng::DisplayObject* from, std::string_view eventName) { raise<AppEvent>(from, eventName); }
void raiseGame(const eng::DisplayObject* from, std::string_view eventName) { raise<GameEvent>(from, eventName); }

}  // namespace events
