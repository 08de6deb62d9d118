#pragma once
// Easing functions by name, t in [0, 1]. An unknown name logs once and is linear.
#include <string_view>

namespace eng {

using Transition = double (*)(double);

class Transitions {
public:
    static Transition get(std::string_view name);
    static bool has(std::string_view name);
};

}  // namespace eng
