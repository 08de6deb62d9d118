/*
 * Moves one content container up and down inside a clipped viewport, driven by touches, the wheel
 * or code. Each change of position goes through apply(), which shifts the content and raises
 * "scroll", whether it comes from a drag, a wheel step or an animation. Timed movement lives in a
 * separate motion object on the main juggler; the container keeps a reference to the current one
 * so that a new touch, wheel step or jump can stop it. A touch is followed from Began to Ended,
 * and its last two samples give the speed of the throw.
 */
#include "engine/ui/ScrollContainer.h"

#include <cmath>

#include "engine/animation/Juggler.h"
#include "engine/animation/Transitions.h"
#include "engine/events/Event.h"

namespace eng {
namespace {
// Per millisecond, as touch screens usually decelerate a fling.
constexpr double kDecelerationPerMs = 0.998;
// A throw let go at 1000 units per second falls below this after about 2.6 seconds.
constexpr double kStopSpeed = 5;       // units per second
constexpr double kSampleWindow = 0.1;  // a pause longer than this before release throws nothing
}  // namespace

// Runs one scroll animation on the main juggler: an eased move to a target,
// or a throw that decelerates and stops at the limits.
class ScrollMotion : public Animatable {
public:
    // The start is read here, once, so the motion should be made after any earlier one has been
    // stopped.
    static Ref<ScrollMotion> to(ScrollContainer& owner, double target, double seconds, const char* transition) {
        auto m = make<ScrollMotion>(owner);
        m->from_ = owner.position_, m->to_ = target, m->duration_ = seconds;
        m->ease_ = Transitions::get(transition);
        return m;
    }
    static Ref<ScrollMotion> thrown(ScrollContainer& owner, double velocity) {
        auto m = make<ScrollMotion>(owner);
        m->velocity_ = velocity, m->throwing_ = true;
        return m;
    }
    // The container owns its motion through motion_, so the way back is weak: two strong
    // references would keep both alive.
    explicit ScrollMotion(ScrollContainer& owner) : owner_(std::static_pointer_cast<ScrollContainer>(owner.ref())) {}

    // The locked reference keeps the container alive through the step, even if a "scroll" handler
    // lets go of it. With the owner gone or disposed, the motion only takes itself off the
    // juggler.
    void advanceTime(double seconds) override {
        auto owner = owner_.lock();
        if (!owner || owner->isDisposed()) return finish(nullptr);
        throwing_ ? stepThrow(*owner, seconds) : stepTween(*owner, seconds);
    }

private:
    void stepTween(ScrollContainer& owner, double seconds) {
        time_ += seconds;
        // Capped at 1, so a late frame lands on the target instead of passing it; a zero duration
        // ends in the first step.
        double t = duration_ > 0 ? std::min(1.0, time_ / duration_) : 1;
        owner.apply(from_ + (to_ - from_) * ease_(t));
        if (t >= 1) finish(&owner);
    }
    void stepThrow(ScrollContainer& owner, double seconds) {
        // The decay follows elapsed time, not the number of frames: after one second about 13.5%
        // of the speed is left, at any frame rate.
        velocity_ *= std::pow(kDecelerationPerMs, seconds * 1000);
        double next = owner.position_ + velocity_ * seconds, limited = owner.clampPosition(next);
        owner.apply(limited);
        // A clamped step means a limit was reached, and the throw ends there without a bounce.
        if (limited != next || std::fabs(velocity_) < kStopSpeed) finish(&owner);
    }
    void finish(ScrollContainer* owner) {
        // A "scroll" handler may have started another motion during this step; the comparison
        // keeps that newer one in place.
        if (owner && owner->motion_.get() == this) owner->motion_.reset();
        if (juggler()) juggler()->remove(this);
    }

    Weak<ScrollContainer> owner_;
    double from_ = 0, to_ = 0, duration_ = 0, time_ = 0, velocity_ = 0;
    Transition ease_ = nullptr;
    bool throwing_ = false;
};

ScrollContainer::ScrollContainer(double width, double height) : width_(width), height_(height) {
    // catches drags that start between the children
    hitArea_ = make<Quad>(width, height);
    hitArea_->setAlpha(0);
    content_ = make<Container>();
    // Added before content_, so it lies behind the scrolled children.
    addChild(hitArea_);
    addChild(content_);
    setClipRect(Rect{0, 0, width, height});
    touchSub_ = on<TouchEvent>("touch", [this](TouchEvent& e) { onTouch(e); });
    wheelSub_ = on<WheelEvent>("mouseWheel", [this](WheelEvent& e) { onWheel(e.deltaY); });
}

ScrollContainer::~ScrollContainer() { stopMotion(); }

void ScrollContainer::setViewportSize(double width, double height) {
    width_ = width, height_ = height;
    hitArea_->setSize(width, height);
    setClipRect(Rect{0, 0, width, height});
}

void ScrollContainer::setPaddingTop(double p) {
    paddingTop_ = p;
    // The content moves but the scroll position does not, so no "scroll" is raised.
    content_->setY(paddingTop_ - position_);
}

void ScrollContainer::setPaddingBottom(double p) { paddingBottom_ = p; }

void ScrollContainer::setVerticalScrollEnabled(bool e) {
    scrollEnabled_ = e;
    // Forgetting the touch makes its later moves count for nothing, even if scrolling is turned on
    // again before it ends. A motion already running goes on.
    if (!e) dragging_ = false, touchId_ = -1;
}

double ScrollContainer::maxVerticalScrollPosition() const {
    // Measured in the content's own space, so the current scroll offset does not enter. Content
    // 900 high with paddings 10 and 20 in a viewport of 400 gives a maximum of 530.
    double contentHeight = std::max(0.0, content_->getBounds(content_.get()).bottom());
    return std::max(0.0, contentHeight + paddingTop_ + paddingBottom_ - height_);
}

bool ScrollContainer::isScrolling() const { return motion_ != nullptr || dragging_; }

void ScrollContainer::setVerticalScrollPosition(double y) {
    stopMotion();
    apply(y);
}

void ScrollContainer::scrollToPosition(double y, double seconds) {
    stopMotion();
    y = clampPosition(y);
    if (seconds <= 0) return apply(y);
    startMotion(ScrollMotion::to(*this, y, seconds, "easeOut"));
}

void ScrollContainer::apply(double y) {
    // An unchanged position raises no event. The event comes last, so handlers already see the new
    // position and content placement.
    if (y == position_) return;
    position_ = y;
    content_->setY(paddingTop_ - position_);
    dispatchEventWith("scroll");
}

void ScrollContainer::startMotion(Ref<ScrollMotion> m) {
    // An earlier motion is not taken off the juggler here, so it has to be stopped first:
    // scrollToPosition does so itself, a drag does so on Began.
    motion_ = std::move(m);
    Juggler::main().add(motion_);
}

void ScrollContainer::stopMotion() {
    if (!motion_) return;
    Juggler::main().remove(motion_.get());
    motion_.reset();
}

void ScrollContainer::onTouch(TouchEvent& e) {
    if (!scrollEnabled_) return;
    Touch* t = e.getTouch(this);
    // While one touch is followed, other fingers are ignored.
    if (!t || (touchId_ >= 0 && t->id != touchId_)) return;
    Ref<DisplayObject> self = ref();  // "scroll" handlers may dispose us
    double y = t->globalY;            // the threshold is in stage units
    switch (t->phase) {
        case TouchPhase::Began:
            stopMotion();
            touchId_ = t->id, dragging_ = false;
            anchorY_ = y, anchorPosition_ = position_;
            // Two equal samples give a time difference of zero, hence no throw until a move has
            // been recorded.
            samples_[0] = samples_[1] = {t->timestamp, y};
            break;
        case TouchPhase::Moved: {
            if (touchId_ < 0) return;
            if (!dragging_ && std::fabs(y - anchorY_) > kDragThreshold) {
                dragging_ = true;
                t->cancelled = true;
                anchorY_ = y;  // start from here, without a jump
            }
            samples_[0] = samples_[1], samples_[1] = {t->timestamp, y};
            if (!dragging_) return;
            // Finger motion is in stage units, positions are in local ones: at scale 2 a drag of
            // 20 scrolls by 10.
            double scale = std::fabs(getTransformationMatrix(nullptr).d);
            double raw = anchorPosition_ - (y - anchorY_) / (scale > 0 ? scale : 1), max = maxVerticalScrollPosition();
            // With elasticity 0.33 a raw position of -30 shows as -9.9; with a maximum of 500, 560
            // becomes 519.8.
            if (raw < 0) raw *= elasticity_;
            else if (raw > max) raw = max + (raw - max) * elasticity_;
            apply(raw);
            break;
        }
        case TouchPhase::Ended: {
            if (touchId_ < 0) return;
            bool wasDragging = dragging_;
            touchId_ = -1, dragging_ = false;
            if (!wasDragging) return;
            double dt = samples_[1].time - samples_[0].time, idle = t->timestamp - samples_[1].time;
            // Moving up raises the position, hence the minus sign: 8 units up in 0.016 s throws at
            // 500 units per second.
            double v = dt > 0 && idle <= kSampleWindow ? -(samples_[1].y - samples_[0].y) / dt : 0;
            release(v);
            break;
        }
        default: break;
    }
}

void ScrollContainer::release(double velocity) {
    // Springing back wins over throwing: beyond a limit the release speed is dropped.
    double limited = clampPosition(position_);
    if (limited != position_) startMotion(ScrollMotion::to(*this, limited, kSpringBackSeconds, "easeOut"));
    else if (velocity != 0) startMotion(ScrollMotion::thrown(*this, velocity));
}

void ScrollContainer::onWheel(double lines) {
    if (!scrollEnabled_ || dragging_) return;
    stopMotion();
    // Positive lines scroll towards the top. From 100, -2 lines lead to 196, if the maximum allows
    // it.
    apply(clampPosition(position_ - lines * kWheelStep));
}

void ScrollContainer::dispose() {
    stopMotion();
    touchSub_.reset();
    wheelSub_.reset();
    Container::dispose();
}

}  // namespace eng
