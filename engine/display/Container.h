#pragma once
// A display object with children, drawn and hit-tested in order (the last
// child on top). Holds Refs to its children. Walks over children work on
// snapshots, so handlers may add, remove or dispose children meanwhile.
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace eng {

class Container : public DisplayObject {
public:
    Container() { markContainer(this); }

    // A child already present moves to the top; one of another parent is taken from it first.
    void addChild(const Ref<DisplayObject>& child);
    void addChildAt(const Ref<DisplayObject>& child, int index);
    void removeChild(const Ref<DisplayObject>& child, bool dispose = false);
    Ref<DisplayObject> removeChildAt(int index, bool dispose = false);
    // Indices from..to inclusive; to < 0 means the last child.
    void removeChildren(int from = 0, int to = -1, bool dispose = false);

    int numChildren() const { return int(children_.size()); }
    // Room for n children, so that a pool's pieces come and go without heap.
    void reserveChildren(std::size_t n) { children_.reserve(n); }
    Ref<DisplayObject> getChildAt(int index) const;
    Ref<DisplayObject> getChildByName(const std::string& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const Ref<DisplayObject>& child, int index);
    void swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b);
    // This object or any descendant.
    bool contains(const DisplayObject* obj) const;
    const std::vector<Ref<DisplayObject>>& children() const { return children_; }

    // Children draw and hit only inside this rectangle of the container's space.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r) { clipRect_ = r; }

    // Draws the subtree once into a cached texture at content scale and shows
    // that until unflatten(); child changes do not show meanwhile.
    void flatten();
    void unflatten() { flat_.reset(); }
    bool isFlattened() const { return flat_ != nullptr; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;
    void render(Painter& painter) override;
    void dispose() override;

private:
    void attach(const Ref<DisplayObject>& child, int index);
    void detach(int index, bool dispose);
    std::vector<Ref<DisplayObject>> children_;
    std::optional<Rect> clipRect_;
    Ref<Filter> flat_;
    bool drawingFlat_ = false;  // the cache is drawing the children
};

// Sends addedToStage (added) or removedFromStage to every object of a subtree, parents first.
void broadcastStageEvent(const Ref<DisplayObject>& root, bool added);

}  // namespace eng
