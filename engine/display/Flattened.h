#pragma once
// A flattened container's drawing: the quads its subtree drew once, kept in
// the container's space and drawn again every frame under its current
// transform. They batch with everything else like the live subtree did (no
// picture of its own), and the pictures they show stay alive with them, so
// the look holds until unflatten() whatever the children do meanwhile. A
// subtree that clips falls back to a snapshot picture.
#include <optional>
#include <vector>

#include "engine/display/Filter.h"
#include "engine/display/Painter.h"
#include "engine/display/Texture.h"

namespace eng {

class Flattened : public Filter {
public:
    struct Piece {
        std::optional<Texture> texture;  // a copy: holds its page and spot
        Corner corners[4];
        std::optional<Rect> paints;
        BlendMode blend = BlendMode::Normal;
    };
    struct Record : QuadSink {
        std::vector<Piece> pieces;
        bool replayable = true;  // false once the subtree clipped
        void keep(const Texture* texture, const Corner (&corners)[4], const Rect* paints, BlendMode blend) override;
        void clipped() override { replayable = false; }
    };

    void render(DisplayObject& object, Painter& painter) override;
    void dispose() override;
    // Quads kept (tests).
    int pieceCount() const { return int(record_.pieces.size()); }

private:
    bool stale() const;
    void replay(Painter& painter) const;

    Record record_;
    bool taken_ = false;
    Ref<Filter> snapshot_;  // where the subtree clips
};

}  // namespace eng
