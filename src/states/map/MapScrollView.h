#pragma once
// PENDING: eng::ScrollContainer. Until it is in the engine the map scrolls in
// this plain view of the same interface: a clipped viewport whose content
// layer sits at paddingTop - position; positions are set by code (jumps and
// eased scrolls), there is no finger drag or throw yet.
#include <memory>

#include "engine/animation/Tween.h"
#include "engine/display/Container.h"

class MapScrollView : public eng::Container {
public:
    MapScrollView(double width, double height);

    // The layer that scrolls; the map container goes in it.
    eng::Container& content() { return *content_; }

    bool verticalScrollEnabled() const { return enabled_; }
    void setVerticalScrollEnabled(bool on) { enabled_ = on; }
    double paddingTop() const { return paddingTop_; }
    void setPaddingTop(double p);
    double paddingBottom() const { return paddingBottom_; }
    void setPaddingBottom(double p) { paddingBottom_ = p; }
    double elasticity() const { return elasticity_; }
    void setElasticity(double e) { elasticity_ = e; }

    double verticalScrollPosition() const { return position_; }
    // A jump.
    void setVerticalScrollPosition(double y);
    double maxVerticalScrollPosition() const;
    void scrollToPosition(double y, double seconds);

private:
    void place(double y);

    eng::Ref<eng::Container> content_;
    eng::Ref<eng::Tween> scroll_;
    double height_;
    double paddingTop_ = 0, paddingBottom_ = 0, elasticity_ = 0.33, position_ = 0;
    bool enabled_ = true;
};
