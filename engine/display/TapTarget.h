#pragma once
// Something the driver's `click` can press and `state` lists under "buttons":
// buttons, and any game object that acts on a tap.
#include <string>

namespace eng {

class TapTarget {
public:
    virtual ~TapTarget() = default;
    // The event name it raises (may be empty) and the text it shows.
    virtual std::string tapName() const = 0;
    virtual std::string tapLabel() const { return {}; }
};

}  // namespace eng
