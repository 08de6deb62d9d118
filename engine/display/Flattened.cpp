/*
 * Captures an object's quads on the first render and replays them under the painter's current
 * state on later ones, capturing again once a kept texture is disposed, or hands all drawing to a
 * frozen snapshot filter if the capture met a clip.
 */
#include "engine/display/Flattened.h"

#include <algorithm>
#include <iterator>

#include "engine/display/filters/CachedFilter.h"

namespace eng {

void Flattened::Record::keep(const Texture* texture, const Corner (&corners)[4], const Rect* paints, BlendMode blend) {
    Piece& p = pieces.emplace_back();
    // The copy shares the atlas spot, so DynamicAtlas::redraw() refuses to overwrite the picture
    // while this piece lives.
    if (texture) p.texture = *texture;
    std::copy(std::begin(corners), std::end(corners), p.corners);
    if (paints) p.paints = *paints;
    p.blend = blend;
}

bool Flattened::stale() const {
    return !taken_ || std::any_of(record_.pieces.begin(), record_.pieces.end(), [](const Piece& p) {
        return p.texture && p.texture->isDisposed();  // a page went (renderer change, atlas removed)
    });
}

void Flattened::render(DisplayObject& object, Painter& painter) {
    if (snapshot_) return snapshot_->render(object, painter);
    if (stale()) {
        record_ = Record{};
        // renderContent() bypasses the object's filter, which would otherwise re-enter this
        // method.
        painter.capture(record_, [&] { painter.renderContent(object); });
        taken_ = true;
        if (!record_.replayable) {
            record_ = Record{};
            auto snapshot = make<SnapshotFilter>();
            snapshot->freeze();
            snapshot_ = snapshot;
            return snapshot_->render(object, painter);
        }
    }
    replay(painter);
}

void Flattened::replay(Painter& painter) const {
    const Painter::State outer = painter.state();
    Painter::State s = outer;
    for (const Piece& p : record_.pieces) {
        // A Normal piece takes the container's blend: under an outer Add it draws as Add, while a
        // None piece stays None.
        s.blend = p.blend == BlendMode::Normal ? outer.blend : p.blend;
        painter.setState(s);
        painter.drawQuad(p.texture ? &*p.texture : nullptr, p.corners, p.paints ? &*p.paints : nullptr);
    }
    painter.setState(outer);
}

void Flattened::dispose() {
    record_ = Record{};
    // Makes the next render() capture afresh.
    taken_ = false;
    if (snapshot_) snapshot_->dispose();
    snapshot_.reset();
}

}  // namespace eng
