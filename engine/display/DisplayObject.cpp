/*
 * Places an object in its parent's space and derives from that its bounds, hit tests and the
 * matrix it is drawn with. Conversions between objects climb the parent pointers to the root, with
 * nothing cached, so a changed position or scale counts at once. Disposal ends the object's use
 * while Refs may still hold its memory.
 */
#include "engine/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "engine/display/Container.h"
#include "engine/display/Stage.h"
#include "engine/display/filters/PixelMask.h"

namespace eng {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

void DisplayObject::setRotation(double r) {
    constexpr double pi = std::numbers::pi, twoPi = 2 * std::numbers::pi;
    // fmod keeps the sign and leaves less than one full turn, so a single correction is enough: 4
    // becomes about -2.28.
    r = std::fmod(r, twoPi);
    if (r < -pi) r += twoPi;
    if (r > pi) r -= twoPi;
    rotation_ = r;
}

Matrix DisplayObject::transformationMatrix() const { return matrixTurnedBy(rotation_); }

Matrix DisplayObject::matrixTurnedBy(double rotation) const {
    double cs = 1, sn = 0;
    if (rotation != 0) cs = std::cos(rotation), sn = std::sin(rotation);
    Matrix m{cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
    // Shifts the origin so that the pivot lands on (x_, y_) at any turn and scale. With x 100,
    // scale 2 and pivot 10, unturned, tx is 80 and local 10 maps to 100.
    m.tx -= m.a * pivotX_ + m.c * pivotY_;
    m.ty -= m.b * pivotX_ + m.d * pivotY_;
    return m;
}

// The farthest corner of the content from the pivot, in local units.
double DisplayObject::reachFromPivot() const {
    const Rect r = localBounds();
    const double dx = std::max(std::abs(r.x - pivotX_), std::abs(r.right() - pivotX_));
    const double dy = std::max(std::abs(r.y - pivotY_), std::abs(r.bottom() - pivotY_));
    return std::hypot(dx, dy);
}

Matrix DisplayObject::drawnMatrix(const Matrix& parent) const {
    if (!snaps_) return parent * transformationMatrix();
    double turn = rotation_;
    if (turn != 0) {
        // The root of the determinant is the parent's mean scale, so reach is roughly in screen
        // pixels.
        const double scale = std::sqrt(std::abs(parent.a * parent.d - parent.b * parent.c)) *
            std::max(std::abs(scaleX_), std::abs(scaleY_));
        const double reach = scale * reachFromPivot();
        // A step of 1 / reach radians moves the farthest corner about one pixel: at reach 200, a
        // turn of 0.1234 becomes 25 / 200 = 0.125. A reach of 1 or less is left out, which also
        // avoids dividing by zero.
        if (reach > 1) turn = std::round(turn * reach) / reach;
    }
    Matrix m = parent * matrixTurnedBy(turn);
    const Point at = parent.apply({x_, y_});  // where the pivot lands
    // The whole matrix shifts by the pivot's rounding error: a pivot landing at 10.4 moves tx by
    // -0.4.
    m.tx += std::round(at.x) - at.x;
    m.ty += std::round(at.y) - at.y;
    return m;
}

Matrix DisplayObject::getTransformationMatrix(const DisplayObject* target) const {
    if (target == this) return {};
    Matrix toRoot;
    // Runs until there is no parent, so the root's own transform is included. Each parent's matrix
    // goes on the left, as it applies after the child's.
    for (const DisplayObject* o = this; o; o = o->parent_) toRoot = o->transformationMatrix() * toRoot;
    if (!target) return toRoot;
    Matrix targetToRoot;
    for (const DisplayObject* o = target; o; o = o->parent_) targetToRoot = o->transformationMatrix() * targetToRoot;
    return targetToRoot.inverted() * toRoot;
}

Rect DisplayObject::getBounds(const DisplayObject* target) const {
    return getTransformationMatrix(target).transformRect(localBounds());
}

double DisplayObject::width() const { return getBounds(parent_).width; }
double DisplayObject::height() const { return getBounds(parent_).height; }

void DisplayObject::setWidth(double w) {
    double own = getBounds(this).width;
    // Without content of some width no scale could give the one asked for.
    if (own <= 0) return;
    double current = width();
    // Scaling by the ratio keeps a mirrored object mirrored. A scale of 0 gives a current width of
    // 0 and cannot be multiplied back, so it is set anew from the unscaled width.
    if (current > 0) scaleX_ *= w / current;
    else scaleX_ = w / own;
}

void DisplayObject::setHeight(double h) {
    double own = getBounds(this).height;
    if (own <= 0) return;
    double current = height();
    if (current > 0) scaleY_ *= h / current;
    else scaleY_ = h / own;
}

DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return const_cast<DisplayObject*>(o);
}

Stage* DisplayObject::stage() const {
    DisplayObject* r = root();
    // The cast relies on markStage() being called by Stage objects alone.
    return r->isStage_ ? static_cast<Stage*>(r) : nullptr;
}

Point DisplayObject::localToGlobal(Point p) const { return getTransformationMatrix(nullptr).apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return getTransformationMatrix(nullptr).inverted().apply(p); }

bool DisplayObject::hitsOwnBounds(Point p) const {
    if (!visible_ || !touchable_) return false;
    // Only the mask's bounding box counts here, not its shape.
    if (mask_ && !mask_->getBounds(this).contains(p)) return false;
    return localBounds().contains(p);
}

DisplayObject* DisplayObject::hitTest(Point local) { return hitsOwnBounds(local) ? this : nullptr; }

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

void DisplayObject::removeFromParent(bool dispose) {
    // ref() needs the object to be held by a Ref already; the temporary also keeps it alive
    // through the removal.
    if (parent_) parent_->removeChild(ref(), dispose);
    else if (dispose) this->dispose();
}

void DisplayObject::setFilter(Ref<Filter> f) {
    // The object owns its filter and disposes it on replacement; setting the same one again must
    // not.
    if (filter_ && filter_ != f) filter_->dispose();
    filter_ = std::move(f);
}

std::weak_ptr<const void> DisplayObject::lifeToken() const {
    if (disposed_) return {};
    if (!life_) life_ = std::make_shared<const int>(0);
    return life_;
}

void DisplayObject::dispose() {
    if (disposed_) return;
    // Set before anything is released, so a second call made meanwhile returns at once.
    disposed_ = true;
    life_.reset();
    disposeListeners();
    if (filter_) filter_->dispose();
    filter_.reset();
    // The mask is only let go, not disposed, unlike the filter.
    mask_.reset();
}

DisplayObject::MaskRenderer& DisplayObject::maskRenderer() {
    // Made on first use and returned by reference, so assigning to it changes the renderer for all
    // objects.
    static MaskRenderer r = renderPixelMask;
    return r;
}

}  // namespace eng
