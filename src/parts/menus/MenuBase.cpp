#include "parts/menus/MenuBase.h"

#include "Config.h"
#include "engine/display/Stage.h"

MenuBase::MenuBase() {
    // The menu's pictures need the stage's size, so it is built on arrival.
    addedSub_ = on("addedToStage", [this] {
        if (built_) return;
        built_ = true;
        addedSub_.reset();
        setMenu();
    });
}

MenuBase::~MenuBase() = default;

double MenuBase::stageW() const { return stage() ? stage()->stageWidth() : Config::DESIGN_W; }
double MenuBase::stageH() const { return stage() ? stage()->stageHeight() : Config::DESIGN_H; }
