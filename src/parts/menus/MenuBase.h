#pragma once
// The base of the overlay's menus. setMenu builds the menu once, when it
// first reaches the stage (at once when it is added to a layer already on
// the stage); showMenu refreshes it each time the overlay puts it up;
// hideMenu runs when the overlay takes it down; destroy drops whatever the
// menu listens to outside itself. All four do nothing here.
#include "engine/display/Container.h"
#include "engine/events/Subscription.h"

class MenuBase : public eng::Container {
public:
    MenuBase();
    ~MenuBase() override;

    virtual void setMenu() {}
    virtual void showMenu() {}
    virtual void hideMenu() {}
    virtual void destroy() {}

    bool isBuilt() const { return built_; }

protected:
    // The size of the stage the menu is on (the design size when off it).
    double stageW() const;
    double stageH() const;

private:
    eng::Subscription addedSub_;
    bool built_ = false;
};
