#pragma once
// The batching renderer. The display list is walked once per frame; every
// leaf emits textured quads through drawQuad(). Quads sharing page and blend
// mode go out in one SDL_RenderGeometry call, also across other pages' quads
// they do not overlap (Batcher). Clips cut the geometry itself rather than
// setting a scissor, so clipped content batches with its neighbours.
//
// Writing a leaf outside the engine (particles, filters): derive from
// DisplayObject, override render(Painter&) and call drawQuad()/drawImage()
// with corners in the object's local space; the painter has already applied
// the object's transform, alpha and blend mode. To draw a subtree (a filter
// drawing its object, a cache), call renderObject(child) or renderContent(obj).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/core/Geometry.h"
#include "engine/display/Batcher.h"
#include "engine/display/BlendMode.h"

namespace eng {

class DisplayObject;
class Texture;
class TexturePage;

struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int textureSwitches = 0;
    int filterRebuilds = 0;
    int displayObjects = 0;
};

// One batch as it went out: what splits a screen into calls (driver `batches`).
struct BatchNote {
    const TexturePage* page = nullptr;
    BlendMode blend = BlendMode::Normal;
    int triangles = 0;
    Batcher::Box box;  // target pixels its pieces span
};

// One corner of a quad: local position, 0..1 position on the texture region,
// colour 0xRRGGBB and alpha.
struct Corner {
    Point pos;
    Point uv;
    std::uint32_t color = 0xFFFFFF;
    double alpha = 1;
};

// Takes the quads of a capture (Painter::capture), in the captured space,
// with the opacity and blend they were drawn with.
class QuadSink {
public:
    virtual void keep(const Texture* texture, const Corner (&corners)[4], const Rect* paints, BlendMode blend) = 0;
    // The drawing set a clip: its quads alone do not repeat it.
    virtual void clipped() = 0;

protected:
    ~QuadSink() = default;
};

class Painter {
public:
    // renderer may be null: batches are built and counted but nothing is drawn.
    explicit Painter(SDL_Renderer* renderer);

    // Draws root (stage or any subtree) with base as its parent transform
    // (stage units to pixels) and flushes.
    void renderRoot(DisplayObject& root, const Matrix& base, double alpha = 1);
    // Draws obj under the current state: its transform, alpha, blend, filter.
    void renderObject(DisplayObject& obj);
    // Draws obj's own content (its render()) ignoring its filter and mask;
    // the caller has set up the state (filters draw their caches this way).
    void renderContent(DisplayObject& obj);

    // Corners in the order top-left, top-right, bottom-left, bottom-right.
    // texture null draws a solid quad: from the pending batch's white square
    // where its page has one, else untextured. A clear solid quad is skipped.
    // paints, in fractions of the quad (0..1 from its top-left corner), is
    // where its texture has anything visible: other pages' quads crossing
    // only the clear rest still batch past it.
    void drawQuad(const Texture* texture, const Corner (&corners)[4], const Rect* paints = nullptr);
    // The texture's region at its trim offset, tinted.
    void drawImage(const Texture& texture, double width, double height, std::uint32_t tint = 0xFFFFFF);
    void drawRect(const Rect& r, std::uint32_t color, double alpha = 1);

    // Runs draw with the quads it makes handed to into (in the current local
    // space, unclipped) instead of drawn: a flattened container's drawing.
    void capture(QuadSink& into, const std::function<void()>& draw);

    // What follows covers every pixel of the target with opaque pictures
    // (an object that tiles the screen knows it; a single quad is found out
    // here): nothing drawn before it needs to go out.
    void hideAllBefore();

    // Clipping in the current local space; clips nest.
    void pushClip(const Rect& local);
    void popClip();

    // State of the object being drawn.
    const Matrix& matrix() const { return state_.matrix; }
    double alpha() const { return state_.alpha; }
    BlendMode blendMode() const { return state_.blend; }
    struct State {
        Matrix matrix;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
    };
    // Filters and caches may draw under a state of their own.
    State state() const { return state_; }
    void setState(const State& s) { state_ = s; }

    // Draws (or records) everything pending; nothing after it is drawn
    // before it. Call it before drawing into another target.
    void flush();
    RenderStats& stats() { return stats_; }
    // While set, every painter notes the batches it sends out there (and
    // forgets those an opaque cover hides); null stops it.
    static void traceBatches(std::vector<BatchNote>* into);

    // Recording: renderRoot keeps the frame's batches instead of drawing
    // them, so that a caller can tell a frame that repeats the last one
    // (same geometry, pages and blends) and skip it. submit() draws the
    // recorded frame, leaving out whatever an opaque page drawn over the
    // whole target later covers. Buffers are kept between frames.
    void setRecording(bool on);
    // The target's pixel size, for telling what covers all of it: what such
    // a cover hides is not drawn.
    void setTargetSize(int width, int height) { targetWidth_ = width, targetHeight_ = height; }
    bool sameAsLast() const;
    // The recorded frame paints every pixel of the target itself (no clear needed).
    bool coversTarget() const { return cover_.command >= 0; }
    // With `within`, only the triangles that reach into that rectangle of
    // the target go out (a frame redrawn in part).
    void submit(const SDL_Rect* within = nullptr);
    // Triangles the submits since the last renderRoot sent out.
    int submittedTriangles() const { return submitted_; }
    // The recorded frame becomes the one the next is compared with.
    void keepAsLast();
    // Each recorded triangle of this frame (or of the one kept last) in
    // drawing order, for telling where two frames differ.
    using TriangleVisit = void (*)(void* context, SDL_Texture* texture, BlendMode blend, const SDL_Vertex& a,
                                   const SDL_Vertex& b, const SDL_Vertex& c);
    void eachTriangle(bool last, TriangleVisit visit, void* context) const;
    SDL_Renderer* renderer() const { return renderer_; }

private:
    const TexturePage* solidPage() const;
    bool isClear(const Corner (&corners)[4]) const;
    void emit(const SDL_Vertex (&v)[4]);
    static bool inside(const SDL_Vertex (&v)[4], const SDL_Rect& clip);
    void emitClipped(const SDL_Vertex (&v)[4], const SDL_Rect& clip);
    static int softwarePieces(const SDL_Vertex (&v)[4], int textureSize);
    static SDL_Vertex blend(const SDL_Vertex (&v)[4], double a, double b);
    static bool axisAligned(const SDL_Vertex (&v)[4]);
    bool copiesAsRectangle(const SDL_Vertex (&v)[4]) const;
    bool copyable(const SDL_Vertex (&v)[4]) const;
    void snapForCopy(SDL_Vertex (&v)[4]) const;
    Rect partOnTarget(const SDL_Vertex (&v)[4]) const;
    void out(const Batcher::Out& batch);

    // One recorded batch: its vertices and indices (relative to its first
    // vertex) in the frame's buffers.
    struct Command {
        const TexturePage* page = nullptr;
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command&) const = default;
    };
    // An opaque, axis-aligned quad drawn whole: inside its box (less the rim
    // a filter may blur) nothing drawn before it shows. Found again among the
    // batches by its texture and first triangle.
    struct Hider {
        SDL_Texture* texture = nullptr;
        SDL_Vertex first[3];
        float l = 0, t = 0, r = 0, b = 0;
    };
    struct Frame {
        std::vector<Command> commands;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        std::vector<Hider> hiders;  // in drawing order
        void clear() { commands.clear(), vertices.clear(), indices.clear(), hiders.clear(); }
        void reserve(int quads) {
            commands.reserve(256), vertices.reserve(std::size_t(quads) * 4), indices.reserve(std::size_t(quads) * 6);
            hiders.reserve(256);
        }
    };
    static constexpr int kQuadsAhead = 2048;
    // An opaque quad over the whole target: where the drawing may start.
    struct Cover {
        int command = -1, index = 0;
    };
    bool covers(const SDL_Vertex (&v)[4], bool opaque) const;
    std::optional<Batcher::Box> opaqueBox(const SDL_Vertex (&v)[4], bool opaque) const;
    void clipHides(const SDL_Rect& clip);
    std::optional<Batcher::Box> hiderBox(const Texture* texture, const SDL_Vertex (&v)[4]) const;
    void noteHider(const SDL_Vertex (&v)[4], const Batcher::Box& box);
    // Where the drawing inside `within` may start: the latest quad that hides it, else the cover.
    Cover startWithin(const SDL_Rect& within) const;
    bool replaces(BlendMode blend, const TexturePage* page, const SDL_Vertex* v, int nv) const;
    void draw(const TexturePage* page, SDL_Texture* texture, BlendMode blend, const SDL_Vertex* v, int nv,
              const int* idx, int ni) const;
    void geometry(SDL_Texture* texture, BlendMode blend, const SDL_Vertex* v, int nv, const int* idx, int ni) const;

    SDL_Renderer* renderer_;
    QuadSink* capture_ = nullptr;  // capturing: quads go there
    bool software_ = false;        // SDL's software renderer: big textured quads are cut up
    bool recording_ = false;
    int targetWidth_ = 0, targetHeight_ = 0;
    Frame last_;
    Frame frame_;              // recording: this frame's batches
    std::vector<int> picked_;  // submit's indices inside a rectangle
    int submitted_ = 0;
    Cover cover_;
    State state_;
    RenderStats stats_;
    Batcher batcher_;
    Batcher::Key key_;                       // of the latest quad
    bool keyCovers_ = false;                 // the latest quad hides all drawn before it
    std::optional<Batcher::Box> keyPaints_;  // where the latest quad shows, in target pixels
    std::optional<Batcher::Box> keyHides_;   // where the latest quad hides what came before
    const TexturePage* lastOutPage_ = nullptr;
    bool outAny_ = false;
    std::vector<SDL_Rect> clipStack_;  // in target pixels, each inside the one below
};

}  // namespace eng
