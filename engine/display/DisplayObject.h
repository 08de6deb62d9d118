#pragma once
// The base of everything on the display list: a transform
// T(x, y) · R(rotation) · S(scaleX, scaleY) · T(−pivotX, −pivotY), alpha,
// visibility, touchability and the filter and mask slots.
//
// Lifetime, one rule for every object: its memory is held by Ref (make<T>)
// and goes with the last one; its life on screen ends at dispose(), called
// once by whoever removes it for good (a container disposing its children,
// the app replacing a state right after the state's destroy()). Work that
// may finish after that (a request, a timer, a picture load) holds the
// object's lifeToken() or a weak Ref and does nothing once it has expired.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Filter.h"
#include "engine/events/EventDispatcher.h"

namespace eng {

class Container;
class Stage;
class Painter;

class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    double pivotX() const { return pivotX_; }
    double pivotY() const { return pivotY_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    bool touchable() const { return touchable_; }
    const std::string& name() const { return name_; }
    BlendMode blendMode() const { return blendMode_; }

    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    void setPosition(double x, double y) { x_ = x, y_ = y; }
    void setPivotX(double v) { pivotX_ = v; }
    void setPivotY(double v) { pivotY_ = v; }
    void setPivot(double x, double y) { pivotX_ = x, pivotY_ = y; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    void setScale(double v) { scaleX_ = scaleY_ = v; }
    // Normalised to [−π, π].
    void setRotation(double radians);
    void setAlpha(double v) { alpha_ = std::clamp(v, 0.0, 1.0); }
    void setVisible(bool v) { visible_ = v; }
    void setTouchable(bool v) { touchable_ = v; }
    void setName(std::string n) { name_ = std::move(n); }
    void setBlendMode(BlendMode m) { blendMode_ = m; }

    // Bounds in the parent's space; setting them changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    Container* parent() const { return parent_; }
    // The stage this object is connected to, or null.
    Stage* stage() const;
    DisplayObject* root() const;

    Matrix transformationMatrix() const;
    // A slow ambient drifter (a turning planet, a floating decoration) is
    // drawn with its place snapped to whole screen pixels and its turn to
    // steps that move its farthest corner one pixel: most frames then draw
    // it as the frame before, and it does not shimmer.
    void setSnapsToPixels(bool s) { snaps_ = s; }
    bool snapsToPixels() const { return snaps_; }
    // The matrix it is drawn with under parent (its parent's to the screen).
    Matrix drawnMatrix(const Matrix& parent) const;
    // From this object's space to targetSpace's (null: the root's space).
    Matrix getTransformationMatrix(const DisplayObject* targetSpace) const;
    // The box of the drawn content in targetSpace (null: the root's space).
    virtual Rect getBounds(const DisplayObject* targetSpace) const;
    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;

    // The topmost visible, touchable object containing the local point.
    virtual DisplayObject* hitTest(Point local);

    // A persistent object is detached, not disposed, when its container is
    // (layers and popups borrowed between screens).
    void setPersistent(bool p) { persistent_ = p; }
    bool isPersistent() const { return persistent_; }

    void removeFromParent(bool dispose = false);
    // Releases listeners, textures, tweens and ends the life token; idempotent.
    virtual void dispose();
    bool isDisposed() const { return disposed_; }
    // Expires at dispose(): what answers later checks it before touching the object.
    std::weak_ptr<const void> lifeToken() const;

    // Drawing: the painter has applied this object's transform (see Painter.h).
    virtual void render(Painter& painter) {}

    const Ref<Filter>& filter() const { return filter_; }
    void setFilter(Ref<Filter> f);
    const Ref<DisplayObject>& mask() const { return mask_; }
    void setMask(Ref<DisplayObject> m) { mask_ = std::move(m); }
    // Masks are drawn by a handler the effects module installs; without one,
    // masked objects draw unmasked.
    using MaskRenderer = std::function<void(DisplayObject&, Painter&)>;
    static MaskRenderer& maskRenderer();

    // This object as a container, or null: walks over the tree need no cast.
    Container* asContainer() const { return container_; }

    Ref<DisplayObject> ref() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }
    // For callbacks that may outlive the object.
    Weak<DisplayObject> weakRef() { return ref(); }

protected:
    // The content box in local space (leaves).
    virtual Rect localBounds() const { return {}; }
    EventDispatcher* bubbleParent() const override;
    // Bounds check shared by the leaves' hitTest.
    bool hitsOwnBounds(Point local) const;

    // Containers and the stage say what they are once, at construction.
    void markContainer(Container* self) { container_ = self; }
    void markStage() { isStage_ = true; }

private:
    friend class Container;
    Matrix matrixTurnedBy(double rotation) const;
    double reachFromPivot() const;
    Container* container_ = nullptr;
    bool isStage_ = false;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, disposed_ = false, persistent_ = false, snaps_ = false;
    mutable std::shared_ptr<const int> life_;  // made on the first lifeToken()
    std::string name_;
    BlendMode blendMode_ = BlendMode::Auto;
    Container* parent_ = nullptr;
    Ref<Filter> filter_;
    Ref<DisplayObject> mask_;
};

}  // namespace eng
