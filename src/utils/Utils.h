#pragma once
// The stage size in stage units, for centring.
#include "Config.h"
#include "engine/app/App.h"
#include "engine/display/Stage.h"

class Utils {
public:
    Utils() = delete;
    // The design size when no app runs (tests).
    static double screenW() {
        return eng::App::current() ? eng::App::current()->stage().stageWidth() : Config::DESIGN_W;
    }
    static double screenH() {
        return eng::App::current() ? eng::App::current()->stage().stageHeight() : Config::DESIGN_H;
    }
};
