#include "events/Dispatch.h"

#include "engine/app/App.h"
#include "engine/display/Stage.h"
#include "events/AppEvent.h"
#include "events/ButtonEvent.h"
#include "events/GameEvent.h"

namespace events {

eng::DisplayObject* stageOf(const eng::DisplayObject* from) {
    if (from) return from->stage();
    eng::App* app = eng::App::current();
    return app ? &app->stage() : nullptr;
}

namespace {
template <class E>
void raise(const eng::DisplayObject* from, const std::string& name) {
    eng::DisplayObject* s = stageOf(from);
    if (!s) return;
    // Keep the stage alive through handlers that tear down the sender's tree.
    auto keep = s->weak_from_this().lock();
    E e(name);
    s->dispatch(e);
}
}  // namespace

void raiseButton(const eng::DisplayObject* from, const std::string& buttonName) {
    raise<ButtonEvent>(from, buttonName);
}
void raiseApp(const eng::DisplayObject* from, const std::string& eventName) { raise<AppEvent>(from, eventName); }
void raiseGame(const eng::DisplayObject* from, const std::string& eventName) { raise<GameEvent>(from, eventName); }

}  // namespace events
