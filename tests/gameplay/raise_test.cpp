// The game's events are raised through kept event objects, one per nesting
// depth: a handler that raises another still holds its own, unchanged, and
// the next raise starts clean whatever a handler did to the last one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "events/Dispatch.h"
#include "events/GameEvent.h"

namespace {

TEST(RaisedEvents, ANestedRaiseLeavesTheOuterEventAsItWas) {
    auto stage = eng::make<eng::Stage>(808, 1152);
    auto sender = eng::make<eng::Quad>(1, 1, 0);
    stage->addChild(sender);
    std::vector<std::string> seen;
    auto first = stage->on<GameEvent>(GameEvent::GAME_EVT, [&](GameEvent& e) {
        const std::string name = e.eventName;
        if (name == "CreateGuidedMissile") events::raiseGame(sender.get(), "PlayEffect");
        seen.push_back(name + (e.eventName == name ? "" : " changed to " + e.eventName));
        e.data = "left by a handler";
        e.stopImmediatePropagation();
    });
    auto second =
        stage->on<GameEvent>(GameEvent::GAME_EVT, [&](GameEvent& e) { seen.push_back("second " + e.eventName); });
    events::raiseGame(sender.get(), "CreateGuidedMissile");  // longer than a short string
    EXPECT_EQ(seen, (std::vector<std::string>{"PlayEffect", "CreateGuidedMissile"}));

    first.reset();
    seen.clear();
    auto data = stage->on<GameEvent>(GameEvent::GAME_EVT, [&](GameEvent& e) { seen.push_back(e.data.dump()); });
    events::raiseGame(sender.get(), "UseBonus");
    EXPECT_EQ(seen, (std::vector<std::string>{"second UseBonus", "null"})) << "not stopped, no data left";
}

}  // namespace
