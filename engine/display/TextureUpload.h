#pragma once
// A texture page being filled with pixels, possibly on a decoding thread.
// The pixels go where the renderer keeps them when it lets us write there
// (the software renderer's own surface), else into one buffer that is
// uploaded and freed at finish(): one decoded copy at any time.
// Made, finished and dropped on the frame thread; fill() runs elsewhere.
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/assets/PictureReader.h"
#include "engine/display/Texture.h"

namespace eng {

class TextureUpload {
public:
    using Fill = std::function<bool(const PixelTarget&, std::string* error)>;

    // wanted: the format to store; where the renderer cannot keep it as is,
    // Rgba32. Lower-depth formats are only for opaque pictures.
    TextureUpload(int width, int height, PixelFormat wanted, bool opaque);
    ~TextureUpload();
    TextureUpload(const TextureUpload&) = delete;
    TextureUpload& operator=(const TextureUpload&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return target_.format; }
    // Starts fill on a decoding thread (or at finish() where there are none).
    void start(Fill fill);
    // The fill is over: finish() will not wait.
    bool ready() const;
    // Waits for the fill; the page, or null with *error. Once.
    Ref<TexturePage> finish(std::string* error);

    // Whether the renderer keeps this format natively (else it converts).
    static bool rendererTakes(PixelFormat f);
    // Whether pixels go straight into the renderer's own memory (then a
    // picture decoding ahead costs no memory beyond its page).
    static bool writesInPlace();
    // Whether fills run on decoding threads (the web page has none: there a
    // fill runs inside finish()).
    static bool decodesAside();
    // Lower-depth formats for opaque pictures where the renderer keeps them
    // (off by default).
    static void setLowDepth(bool on);
    static bool lowDepth();
    // The renderer goes: every pending upload made in its textures (or in a
    // format only it takes) waits for its fill and lets its memory go; their
    // finish() then fails. Those in plain memory go on.
    static void abandonAll();

private:
    void release();

    int width_, height_;
    bool opaque_, lost_ = false;
    PixelTarget target_;
    SDL_Texture* texture_ = nullptr;          // locked while filling (software renderer)
    std::unique_ptr<std::uint8_t[]> buffer_;  // else the one decoded copy
    std::future<bool> fill_;
    std::string fillError_;
};

}  // namespace eng
