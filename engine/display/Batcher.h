#pragma once
// Gathers a stretch of drawing into as few batches as its draw order allows.
// Triangles join the latest batch of their texture and blend as long as they
// overlap nothing added to the batches after it: what they cross still comes
// after them, so the picture stays the same. A new batch of additive pieces
// goes before the latest batch when its first piece does not overlap that
// one. On a menu the buttons' pictures (an atlas) and their labels (the text
// page) then go out in two calls instead of one per page change. A piece
// under the latest batch alone joins its key's batch just before that one,
// the two trading places, where they do not overlap.
//
// Buffers are kept between stretches: no heap once they have grown.
#include <vector>

#include <SDL.h>

#include "engine/display/BlendMode.h"

namespace eng {

class TexturePage;

class Batcher {
public:
    struct Key {
        const TexturePage* page = nullptr;
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        bool operator==(const Key&) const = default;
    };
    // One batch as handed out: indices are relative to its first vertex;
    // cover is where in its indices the last opaque cover of the whole target
    // starts, or -1.
    struct Out {
        Key key;
        const SDL_Vertex* vertices = nullptr;
        int vertexCount = 0;
        const int* indices = nullptr;
        int indexCount = 0;
        int cover = -1;
    };

    struct Box {
        float l = 0, t = 0, r = 0, b = 0;
        bool meets(const Box& o) const;
        bool within(const Box& o) const { return l >= o.l && t >= o.t && r <= o.r && b <= o.b; }
        void join(const Box& o);
    };
    // Triangles (indices into v) drawn after everything added before; covers
    // marks an opaque piece over the whole target; paints, where given, is
    // the only part of the target they change; hides, where given, is a box
    // they paint opaque, so that earlier pieces wholly inside it are left out.
    void add(const Key& key, const SDL_Vertex* v, int vertexCount, const int* indices, int indexCount,
             bool covers = false, const Box* paints = nullptr, const Box* hides = nullptr);
    bool empty() const { return batches_.empty(); }
    int batchCount() const { return int(batches_.size()); }
    // Hands every batch to out(const Out&) in drawing order and starts afresh.
    template <class Fn>
    void drain(Fn&& out) {
        for (std::size_t i = 0; i < batches_.size(); ++i) out(gather(batches_[i]));
        clear();
    }
    void clear();
    // Room for this many quads before any buffer grows.
    void reserve(int quads);

private:
    // A turned quad's corners in order around it: its box alone would keep
    // pieces apart that only cross the empty corners of that box (a burst
    // turning behind a row of icons).
    struct Outline {
        float x[4], y[4];
        bool meets(const Box& box) const;
    };
    struct Item {
        Box box;
        Outline outline;
        bool turned = false;  // outline holds more than the box
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        int next = -1;
        bool covers = false;
    };
    struct Batch {
        Key key;
        Box bounds;
        int first = -1, last = -1;
    };
    // Where a piece goes: into batch join (after it trades places with the
    // next one, where swap), or (join -1) a new batch at insertAt.
    struct Place {
        int join = -1, insertAt = 0;
        bool swap = false;
    };
    Place target(const Key& key, const Item& item) const;
    bool crosses(const Batch& batch, const Item& item, int& budget) const;
    static bool meet(const Item& a, const Item& b);
    static bool outlineOf(const SDL_Vertex* v, const Box& box, Outline& out);
    bool overlap(const Batch& a, const Batch& b, int& budget) const;
    void dropUnder(const Box& hider);
    const Out& gather(const Batch& batch);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Item> items_;
    std::vector<Batch> batches_;
    std::vector<SDL_Vertex> outVertices_;
    std::vector<int> outIndices_;
    Out out_;
};

}  // namespace eng
