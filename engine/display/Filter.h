#pragma once
// The filter slot of a display object. A filter takes over drawing its object:
// render() is called in place of the object's own render(), with the painter
// already in the object's local space (see Painter.h). A filter that caches
// its result draws the object with Painter::renderContent into a RenderTexture.
namespace eng {

class DisplayObject;
class Painter;

class Filter {
public:
    virtual ~Filter() = default;
    virtual void render(DisplayObject& object, Painter& painter) = 0;
    // Extra space around the object's bounds that the effect covers.
    virtual double margin() const { return 0; }
    // Drop any cached rendering (the subtree changed).
    virtual void invalidate() {}
    virtual void dispose() {}
};

}  // namespace eng
