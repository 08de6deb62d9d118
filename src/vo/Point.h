#pragma once
// A pair of stage coordinates, as the game's geometry and event fields use them.

struct Point {
    double x = 0;
    double y = 0;

    friend bool operator==(const Point&, const Point&) = default;
};
