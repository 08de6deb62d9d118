#pragma once
// One picture of the asset queue on its way from file to texture: the header
// is read when it is made, the pixels are decoded on a decoding thread
// straight into the page's memory, and finish() hands the page over. At a
// resolution below 1 the page keeps that share of the picture's pixels a
// side (a full-size decoded copy lives only on the decoding thread).
#include <cstddef>
#include <memory>
#include <string>

#include "engine/assets/PictureReader.h"
#include "engine/display/TextureUpload.h"

namespace eng {

class PictureLoad {
public:
    // Frame thread. A source that does not open keeps its reason for finish().
    explicit PictureLoad(const std::string& source, double resolution = 1);
    ~PictureLoad();

    // Decoding is over (or never started): finish() will not wait.
    bool ready() const { return !upload_ || upload_->ready(); }
    // Pixels of the picture (what loading it costs), 0 when it did not open.
    std::size_t pixels() const;
    double resolution() const { return resolution_; }
    // Frame thread: waits for the decoding; the texture, or null with error.
    // Its size in stage units is the picture's size ÷ scale at any resolution.
    Ref<Texture> finish(double scale, std::string& error);

private:
    std::unique_ptr<PictureReader> reader_;  // outlives the upload that decodes from it
    std::unique_ptr<TextureUpload> upload_;
    std::string error_;
    double resolution_ = 1;
    int width_ = 0, height_ = 0;  // the picture's own
};

}  // namespace eng
