#pragma once
// Distance between two points (enemy beams, guided missiles).
#include <cmath>

class MathUtils {
public:
    MathUtils() = delete;
    static double getDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }
};
