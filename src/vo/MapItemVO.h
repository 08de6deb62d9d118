#pragma once
// One decoration of the map description.
#include <string>

struct MapItemVO {
    std::string type;  // texture-name prefix of the decoration's frame clip, e.g. "anims/ship/"
    double scale = 1;
    double x = 0;
    double y = 0;
};
