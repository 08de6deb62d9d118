#pragma once
// A vertically scrolling viewport over one content container. Content top
// inside the viewport = paddingTop − verticalScrollPosition. Dragging takes a
// touch over once it has moved 10 stage units vertically (the touch is marked
// cancelled so buttons inside do not act), releases throw with deceleration,
// drags beyond the limits move by elasticity × the finger's motion and spring
// back on release. "scroll" is raised on every position change.
#include "engine/display/Container.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"

namespace eng {

class ScrollMotion;

class ScrollContainer : public Container {
public:
    ScrollContainer(double width, double height);
    ~ScrollContainer() override;

    // Add scrolled children here.
    Container& content() { return *content_; }
    const Ref<Container>& contentRef() const { return content_; }

    double viewportWidth() const { return width_; }
    double viewportHeight() const { return height_; }
    void setViewportSize(double width, double height);

    double paddingTop() const { return paddingTop_; }
    double paddingBottom() const { return paddingBottom_; }
    void setPaddingTop(double p);
    void setPaddingBottom(double p);
    double elasticity() const { return elasticity_; }
    void setElasticity(double e) { elasticity_ = e; }
    // Off: touches and the wheel leave the position alone (code may still scroll).
    bool verticalScrollEnabled() const { return scrollEnabled_; }
    void setVerticalScrollEnabled(bool e);

    double verticalScrollPosition() const { return position_; }
    // Jumps (stops any running scroll); not clamped, like a drag past the limits.
    void setVerticalScrollPosition(double y);
    double maxVerticalScrollPosition() const;
    // Eased out over seconds on the main juggler (0: a jump), clamped to the limits.
    void scrollToPosition(double y, double seconds);
    bool isDragging() const { return dragging_; }
    bool isScrolling() const;

    void dispose() override;

    static constexpr double kDragThreshold = 10;
    static constexpr double kWheelStep = 48;
    static constexpr double kSpringBackSeconds = 0.5;

private:
    friend class ScrollMotion;
    void onTouch(TouchEvent& e);
    void onWheel(double lines);
    void release(double velocity);
    void apply(double y);
    void stopMotion();
    void startMotion(Ref<ScrollMotion> m);
    double clampPosition(double y) const { return std::clamp(y, 0.0, maxVerticalScrollPosition()); }

    double width_, height_;
    Ref<Quad> hitArea_;
    Ref<Container> content_;
    double paddingTop_ = 0, paddingBottom_ = 0, elasticity_ = 0.33, position_ = 0;
    bool scrollEnabled_ = true;
    // the touch being followed
    int touchId_ = -1;
    bool dragging_ = false;
    double anchorY_ = 0, anchorPosition_ = 0;
    struct Sample {
        double time, y;
    };
    Sample samples_[2]{};
    Ref<ScrollMotion> motion_;
    Subscription touchSub_, wheelSub_;
};

}  // namespace eng
