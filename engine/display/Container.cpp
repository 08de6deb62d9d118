/*
 * Keeps an ordered list of children and carries drawing, hit tests, bounds and disposal down to
 * them. Adding and removing pass through one pair of private steps, which keep the list and the
 * child's parent pointer in agreement and send the events. Handlers run in the middle of these
 * steps and may edit the tree, so the code looks positions and parents up again afterwards. Stage
 * events reach a whole subtree from a list gathered before the first handler runs.
 */
#include "engine/display/Container.h"

#include <algorithm>
#include <memory>

#include "engine/display/Painter.h"
#include "engine/display/Stage.h"
#include "engine/display/Flattened.h"

namespace eng {

// The walk's lists and events, kept between calls so that objects coming
// and going in play allocate nothing; one set per nesting level, as a
// handler may add or remove objects itself.
class StageWalks {
public:
    struct Walk {
        std::vector<Ref<DisplayObject>> order;
        Event added{"addedToStage"}, removed{"removedFromStage"};
    };
    // Walks are held by pointer, so the reference returned stays valid when a nested walk makes
    // the vector grow.
    Walk& enter() {
        if (depth_ == walks_.size()) walks_.push_back(std::make_unique<Walk>());
        return *walks_[depth_++];
    }
    // Clearing drops the Refs, so a finished walk keeps no object alive, while the list's capacity
    // stays for the next one.
    void leave() { walks_[--depth_]->order.clear(); }

private:
    std::vector<std::unique_ptr<Walk>> walks_;
    std::size_t depth_ = 0;
};

void broadcastStageEvent(const Ref<DisplayObject>& root, bool added) {
    static StageWalks walks;
    StageWalks::Walk& walk = walks.enter();
    struct Leave {
        ~Leave() { walks.leave(); }
    } leave;
    std::vector<Ref<DisplayObject>>& order = walk.order;
    order.push_back(root);
    // The list grows while it is read, so the loop goes by index. A root with children A and B,
    // where A holds C, gives root, A, B, C.
    for (std::size_t i = 0; i < order.size(); ++i)
        if (Container* c = order[i]->asContainer())
            for (auto& ch : c->children()) order.push_back(ch);
    // parents first: a breadth-first order visits every parent before its children
    Event& event = added ? walk.added : walk.removed;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i]->isDisposed()) continue;
        // One event serves the whole walk; data set by one object's handler must not reach the
        // next.
        event.data = nullptr;
        order[i]->dispatch(event);
    }
}

void Container::addChild(const Ref<DisplayObject>& child) { addChildAt(child, numChildren()); }

void Container::addChildAt(const Ref<DisplayObject>& child, int index) {
    if (!child || child.get() == this) return;
    if (child->parent_ == this) {
        // The child leaves the list before it is put back, so the last place is numChildren() - 1:
        // with three children, index 3 becomes 2.
        setChildIndex(child, std::min(index, numChildren() - 1));
        return;
    }
    if (Container* c = child->asContainer(); c && c->contains(this)) return;  // no cycles
    if (child->parent_) child->parent_->removeChild(child);
    // Clamped only now, as handlers run by the removal above may have changed this list.
    attach(child, std::clamp(index, 0, numChildren()));
}

void Container::attach(const Ref<DisplayObject>& child, int index) {
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    child->dispatchEventWith("added", true);
    // A handler of "added" may already have taken the child away; then it must not be told it
    // joined this stage.
    if (stage() && child->parent_ == this) broadcastStageEvent(child, true);
}

void Container::removeChild(const Ref<DisplayObject>& child, bool dispose) {
    int i = getChildIndex(child.get());
    if (i >= 0) detach(i, dispose);
}

Ref<DisplayObject> Container::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) return nullptr;
    auto child = children_[index];
    detach(index, dispose);
    return child;
}

void Container::detach(int index, bool dispose) {
    Ref<DisplayObject> child = children_[index];  // alive through the events
    // Both events go out while the child is still in the list, so they can bubble and handlers
    // still find its parent and stage.
    child->dispatchEventWith("removed", true);
    if (stage()) broadcastStageEvent(child, false);
    // handlers may have moved it meanwhile
    auto it = std::find(children_.begin(), children_.end(), child);
    // If a handler already took the child out, parent_ is left alone, as it may name a new parent.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
    }
    if (dispose) child->dispose();
}

void Container::removeChildren(int from, int to, bool dispose) {
    if (to < 0 || to >= numChildren()) to = numChildren() - 1;
    // Going from the end keeps the lower indices valid. With five children, 1 to -1 detaches 4, 3,
    // 2, 1 and leaves the first. The check against the count covers handlers that remove more.
    for (int i = to; i >= std::max(0, from); --i)
        if (i < numChildren()) detach(i, dispose);
}

Ref<DisplayObject> Container::getChildAt(int index) const {
    // Negative indices count from the end: -1 is the last child, and -4 among three gives null.
    if (index < 0) index += numChildren();
    return index >= 0 && index < numChildren() ? children_[index] : nullptr;
}

Ref<DisplayObject> Container::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == child) return i;
    return -1;
}

void Container::setChildIndex(const Ref<DisplayObject>& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) return;
    children_.erase(children_.begin() + old);
    // The index is the place after removal: moving A to 1 in A, B, C gives B, A, C.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
}

void Container::swapChildren(const Ref<DisplayObject>& a, const Ref<DisplayObject>& b) {
    int i = getChildIndex(a.get()), j = getChildIndex(b.get());
    if (i >= 0 && j >= 0) std::swap(children_[i], children_[j]);
}

bool Container::contains(const DisplayObject* obj) const {
    // Climbs from obj to the root, so the cost is its depth, not the size of this subtree. Null
    // gives false.
    for (const DisplayObject* o = obj; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rect Container::getBounds(const DisplayObject* target) const {
    Matrix m = getTransformationMatrix(target);
    std::optional<Rect> box;
    for (auto& c : children_) {
        if (!c->visible()) continue;
        Rect b = c->getBounds(target);
        box = box ? box->united(b) : b;
    }
    if (!box) {
        // With no visible child the box is an empty one at this container's origin, so callers
        // still get a position.
        Point o = m.apply({0, 0});
        box = Rect{o.x, o.y, 0, 0};
    }
    if (clipRect_) box = box->intersected(m.transformRect(*clipRect_));
    return *box;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !touchable()) return nullptr;
    if (clipRect_ && !clipRect_->contains(local)) return nullptr;
    if (mask() && !mask()->getBounds(this).contains(local)) return nullptr;
    // Topmost first, by index: a hit test changes no list, and a copy of it
    // at every level of every touch would take heap.
    for (std::size_t i = children_.size(); i-- > 0;) {
        // A child's hitTest may shorten the list, so the index is checked again before use.
        if (i >= children_.size()) continue;
        Ref<DisplayObject> child = children_[i];
        Point p = child->transformationMatrix().inverted().apply(local);
        if (DisplayObject* hit = child->hitTest(p)) return hit;
    }
    return nullptr;
}

void Container::flatten() { flat_ = make<Flattened>(); }

void Container::render(Painter& painter) {
    // While the cache draws, drawingFlat_ sends the nested call past this branch to the children;
    // without it the two would call each other endlessly.
    if (flat_ && !drawingFlat_) {
        Ref<Filter> flat = flat_;  // a child's render may unflatten us
        drawingFlat_ = true;
        flat->render(*this, painter);
        drawingFlat_ = false;
        return;
    }
    if (clipRect_) painter.pushClip(*clipRect_);
    // index loop: a custom render() that edits the list cannot invalidate it
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        painter.renderObject(*c);
    }
    if (clipRect_) painter.popClip();
}

void Container::dispose() {
    if (isDisposed()) return;
    // A copy, since a child's dispose may edit the list.
    auto kids = children_;
    for (auto& c : kids) {
        // Cleared first, so a child that removes itself while being disposed does not come back
        // here. Persistent children are detached too, but live on.
        c->parent_ = nullptr;
        if (c->isPersistent()) continue;
        c->dispose();
    }
    children_.clear();
    flat_.reset();
    DisplayObject::dispose();
}

}  // namespace eng
