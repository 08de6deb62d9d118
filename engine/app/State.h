#pragma once
// One screen of the program (home, map, game...). The app shows one at a
// time at the state layer index of the stage; see App::setState.
#include <string>

#include "engine/display/Container.h"

namespace eng {

class State : public Container {
public:
    // Called once before the state leaves the stage and is disposed.
    virtual void destroy() {}
    // The name the driver reports (the class name by default).
    virtual std::string stateName() const;
};

}  // namespace eng
