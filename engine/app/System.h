#pragma once
// Memory hints the game gives at screen changes; reference counting frees
// memory already, so this only leaves a debug line.
namespace eng {

class System {
public:
    static void requestGC();
};

}  // namespace eng
