/*
 * Maps names to easing curves that run from 0 at t = 0 to 1 at t = 1. Lookups scan a small
 * constant table, and get falls back to linear, so its result can be called without a null check.
 */
#include "engine/animation/Transitions.h"

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
// Sets how far the back curves overshoot: easeOutBack peaks at about 1.1 near t = 0.58 before
// settling at 1.
constexpr double kBack = 1.70158;

double linear(double t) { return t; }
double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
// Two half-size curves that meet at 0.5: t = 0.25 gives 0.5 * 0.125 = 0.0625, and t = 0.75 gives
// 0.5 * 0.875 + 0.5 = 0.9375.
double easeInOut(double t) { return t < 0.5 ? 0.5 * easeIn(2 * t) : 0.5 * easeOut(2 * t - 1) + 0.5; }
double easeInBack(double t) { return t * t * ((kBack + 1) * t - kBack); }
double easeOutBack(double t) {
    double u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}
double easeInOutBack(double t) { return t < 0.5 ? 0.5 * easeInBack(2 * t) : 0.5 * easeOutBack(2 * t - 1) + 0.5; }
// The formula alone would end at 1 - 1/1024, so t = 1 is handled apart to land exactly on 1.
double easeOutExpo(double t) { return t >= 1 ? 1 : 1 - std::pow(2.0, -10 * t); }

struct Named {
    std::string_view name;
    Transition fn;
};
constexpr Named kTable[] = {{"linear", linear},
                            {"easeIn", easeIn},
                            {"easeOut", easeOut},
                            {"easeInOut", easeInOut},
                            {"easeInBack", easeInBack},
                            {"easeOutBack", easeOutBack},
                            {"easeInOutBack", easeInOutBack},
                            {"easeOutExpo", easeOutExpo}};
}  // namespace

bool Transitions::has(std::string_view name) {
    for (auto& n : kTable)
        if (n.name == name) return true;
    return false;
}

Transition Transitions::get(std::string_view name) {
    for (auto& n : kTable)
        if (n.name == name) return n.fn;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(name)).second)
        engineLog(LogLevel::Warning, "unknown transition \"" + std::string(name) + "\": linear");
    return linear;
}

}  // namespace eng
