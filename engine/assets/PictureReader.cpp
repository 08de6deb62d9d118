/*
 * Opens a picture from a compiled-in resource or an app file, tells PNG from JPEG by its first
 * bytes, and passes the input to a reader that sets the size and opacity in begin() and yields
 * pixels later. With NIMBRAX_DIRECT_PICTURES the readers drive libpng and libjpeg, whose fatal
 * errors come back by longjmp and end as false with a text in *error. Otherwise SDL_image decodes
 * the whole picture inside begin(), and decode() only converts it. A reader owns its open file
 * from construction, so dropping the reader after a failed begin() closes it.
 */
#include "engine/assets/PictureReader.h"

#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <vector>

#include "engine/assets/AssetSource.h"
#include "engine/assets/Resources.h"

#if NIMBRAX_DIRECT_PICTURES
#include <jpeglib.h>
// (after jpeglib.h, which it needs)
#include <jerror.h>
#include <png.h>
#else
#include <SDL_image.h>
#endif

namespace eng {
namespace {

// The picture's bytes: a compiled-in resource in place, or an open file.
struct Input {
    std::span<const unsigned char> memory;
    // Null means memory holds the picture. Input closes nothing itself: open() does so when the
    // signature is refused, otherwise the reader's destructor does.
    std::FILE* file = nullptr;
};

bool openInput(std::string_view source, Input& in, std::string* error) {
    // Resources are looked up without the query: "a.png?version=1" is tried as "a.png". A resource
    // wins over an app file of the same name.
    std::string name(source.substr(0, source.find('?')));
    if (Resources::has(name)) {
        in.memory = Resources::get(name);
        return true;
    }
    auto path = AssetSource::resolve(source, error);
    if (!path) return false;
    in.file = std::fopen(path->c_str(), "rb");
    if (!in.file && error) *error = "missing file";
    return in.file != nullptr;
}

// The first bytes, without consuming a file's.
std::size_t peek(const Input& in, unsigned char* out, std::size_t n) {
    if (!in.file) {
        n = std::min(n, in.memory.size());
        if (n > 0) std::memcpy(out, in.memory.data(), n);  // an empty resource has no bytes to point at
        return n;
    }
    n = std::fread(out, 1, n, in.file);
    // The decoder has to see the signature again, so the file goes back to its start.
    std::rewind(in.file);
    return n;
}

// Returns false so that callers can report and leave in one statement; a null error just drops the
// text.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

#if NIMBRAX_DIRECT_PICTURES

class PngReader : public PictureReader {
public:
    explicit PngReader(Input in) : in_(in) {
        std::memset(&image_, 0, sizeof image_), image_.version = PNG_IMAGE_VERSION;
    }
    ~PngReader() override {
        // Does nothing when png_image_finish_read() has already released the decoder's state, so
        // this suits a reader that decoded, failed or was never used.
        png_image_free(&image_);
        if (in_.file) std::fclose(in_.file);
    }
    bool begin(std::string* error) {
        // Only the header is parsed here. The libpng state stays in image_ and keeps reading from
        // the file or memory, so both must live until decode().
        const int ok = in_.file ? png_image_begin_read_from_stdio(&image_, in_.file)
                                : png_image_begin_read_from_memory(&image_, in_.memory.data(), in_.memory.size());
        if (!ok) return fail(error, std::string("image does not decode (") + image_.message + ")");
        width_ = int(image_.width);
        height_ = int(image_.height);
        // Read before decode() overwrites format. A transparency chunk sets this flag too, not
        // just an alpha channel.
        opaque_ = (image_.format & PNG_FORMAT_FLAG_ALPHA) == 0;
        return true;
    }
    bool decode(const PixelTarget& target, std::string* error) override {
        if (target.format != PixelFormat::Rgba32) return fail(error, "unsupported pixel format");
        image_.format = PNG_FORMAT_RGBA;  // 8-bit sRGB, straight alpha
        // Row by row into the target: libpng keeps one row of its own.
        if (!png_image_finish_read(&image_, nullptr, target.pixels, target.pitch, nullptr))
            return fail(error, std::string("image does not decode (") + image_.message + ")");
        return true;
    }

    bool decodeRows(const RowSink& sink, std::string* error) override;

private:
    Input in_;
    png_image image_;
};

// The low-level reader, a row at a time (the simplified one wants the
// whole picture's room).
struct PngRows {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const unsigned char> memory;
    std::size_t at = 0;
    std::vector<png_byte> row, whole;  // whole: an interlaced picture's
    std::vector<png_bytep> rows;
    char message[200] = {};
    // Also copes with a null png or info, as when creating either of them failed.
    ~PngRows() { png_destroy_read_struct(&png, &info, nullptr); }

    static void onError(png_structp png, png_const_charp why) {
        auto* self = static_cast<PngRows*>(png_get_error_ptr(png));
        std::snprintf(self->message, sizeof self->message, "%s", why);
        // libpng requires that an error handler never returns. The jump lands at the setjmp in
        // decodeRows(), which must therefore be set before any other call that can fail.
        png_longjmp(png, 1);
    }
    static void onWarning(png_structp, png_const_charp) {}
    static void fromMemory(png_structp png, png_bytep out, png_size_t n) {
        auto* self = static_cast<PngRows*>(png_get_io_ptr(png));
        // at never passes the size, so the subtraction cannot wrap. With 10 bytes left, a request
        // for 12 stops here instead of copying past the end.
        if (self->memory.size() - self->at < n) png_error(png, "the file ends early");
        std::memcpy(out, self->memory.data() + self->at, n);
        self->at += n;
    }
    // Set up to give RGBA8 rows; the passes an interlaced picture needs.
    int begin(const Input& in, int width) {
        if (in.file) {
            // PngReader::begin() has already read the header through image_; this separate reader
            // needs the file from its signature on.
            std::rewind(in.file);
            png_init_io(png, in.file);
        } else {
            memory = in.memory;
            png_set_read_fn(png, this, fromMemory);
        }
        png_read_info(png, info);
        png_set_expand(png);  // palettes, small greys and transparency keys
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        // Adds an opaque alpha byte only to pictures that still have no alpha after the expansion
        // above.
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        // The row buffers are sized from width * 4, so any other layout would overrun them. A
        // picture 100 wide must give exactly 400 bytes.
        if (png_get_rowbytes(png, info) != std::size_t(width) * 4) png_error(png, "unexpected row layout");
        return passes;
    }
};

bool PngReader::decodeRows(const RowSink& sink, std::string* error) {
    // The buffers live on the heap in an object made before setjmp, so a jump skips no destructor
    // and returning frees them along with the libpng structs.
    auto r = std::make_unique<PngRows>();
    r->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, r.get(), PngRows::onError, PngRows::onWarning);
    if (r->png) r->info = png_create_info_struct(r->png);
    if (!r->png || !r->info) return fail(error, "image does not decode (no memory)");
    if (setjmp(png_jmpbuf(r->png))) return fail(error, std::string("image does not decode (") + r->message + ")");
    const std::size_t pitch = std::size_t(width_) * 4;
    // One pass means not interlaced: each row is final once read, and a single row buffer is
    // enough. An interlaced PNG gives 7 passes and no row is final before the last, so 100 x 50
    // pixels gather in 20000 bytes first.
    if (r->begin(in_, width_) == 1) {
        r->row.resize(pitch);
        for (int y = 0; y < height_; ++y) {
            png_read_row(r->png, r->row.data(), nullptr);
            sink(r->row.data());
        }
    } else {  // every pass writes all over the picture
        r->whole.resize(pitch * std::size_t(height_));
        r->rows.resize(std::size_t(height_));
        for (int y = 0; y < height_; ++y) r->rows[std::size_t(y)] = r->whole.data() + pitch * std::size_t(y);
        png_read_image(r->png, r->rows.data());
        for (png_bytep row : r->rows) sink(row);
    }
    // Reads the chunks after the pixels, so damage there still returns false although the sink has
    // had every row.
    png_read_end(r->png, nullptr);
    return true;
}

struct JpegErrors {
    // Must stay the first member: libjpeg hands back a pointer to mgr, and the handlers cast it to
    // the whole struct.
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    bool cutShort = false;
    char message[JMSG_LENGTH_MAX] = {};
};

void jpegFatal(j_common_ptr c) {
    auto* e = reinterpret_cast<JpegErrors*>(c->err);
    (*c->err->format_message)(c, e->message);
    // error_exit must not return to libjpeg. The text is stored in the struct first, because
    // failed() reads it after the jump.
    std::longjmp(e->jump, 1);
}

// libjpeg only warns about a file that ends early (and pads it with grey):
// that is a failure for us.
void jpegMessage(j_common_ptr c, int level) {
    auto* e = reinterpret_cast<JpegErrors*>(c->err);
    // Negative levels are warnings, the rest is tracing. The flag is only noted here; decoding
    // runs on and scan() turns it into a failure at the end.
    if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF) e->cutShort = true;
}

class JpegReader : public PictureReader {
public:
    explicit JpegReader(Input in) : in_(in) {
        // info_ keeps a pointer into errors_, so a reader must stay where it was constructed.
        info_.err = jpeg_std_error(&errors_.mgr);
        errors_.mgr.error_exit = jpegFatal;
        errors_.mgr.emit_message = jpegMessage;
    }
    ~JpegReader() override {
        if (created_) jpeg_destroy_decompress(&info_);
        if (in_.file) std::fclose(in_.file);
    }
    bool begin(std::string* error) {
        if (setjmp(errors_.jump)) return failed(error);
        jpeg_create_decompress(&info_);
        // Set only after creation succeeded: if that call itself jumps out, the destructor has
        // nothing to destroy.
        created_ = true;
        if (in_.file) jpeg_stdio_src(&info_, in_.file);
        else jpeg_mem_src(&info_, in_.memory.data(), static_cast<unsigned long>(in_.memory.size()));
        jpeg_read_header(&info_, TRUE);
        width_ = int(info_.image_width);
        height_ = int(info_.image_height);
        opaque_ = true;
        return true;
    }
    bool supports(PixelFormat) const override { return true; }
    bool decode(const PixelTarget& target, std::string* error) override {
        const bool low = target.format == PixelFormat::Rgb565;
        if (low) info_.dither_mode = JDITHER_ORDERED;  // no bands in the gradients
        return scan(
            low ? JCS_RGB565 : JCS_EXT_RGBA,
            [&](JDIMENSION y) { return target.pixels + std::size_t(y) * target.pitch; }, [](JSAMPROW) {}, error);
    }
    bool decodeRows(const RowSink& sink, std::string* error) override {
        // Sized before scan() sets its jump point. The same row is reused for each scanline, so
        // the sink must be done with it when it returns.
        row_.resize(std::size_t(width_) * 4);
        return scan(JCS_EXT_RGBA, [&](JDIMENSION) { return row_.data(); }, [&](JSAMPROW row) { sink(row); }, error);
    }

private:
    // Each scanline into rowAt(its index), then handed to done.
    template <class RowAt, class Done>
    bool scan(J_COLOR_SPACE space, RowAt rowAt, Done done, std::string* error) {
        // Set anew for each scan: the jump point from begin() died when that function returned,
        // and decoding may run on another thread.
        if (setjmp(errors_.jump)) return failed(error);
        info_.out_color_space = space;
        jpeg_start_decompress(&info_);
        while (info_.output_scanline < info_.output_height) {
            JSAMPROW row = rowAt(info_.output_scanline);
            jpeg_read_scanlines(&info_, &row, 1);
            done(row);
        }
        jpeg_finish_decompress(&info_);
        // Checked last, since a file that ends early still produces its full number of rows,
        // padded.
        if (errors_.cutShort) return fail(error, "image does not decode (the file ends early)");
        return true;
    }
    bool failed(std::string* error) {
        return fail(error, std::string("image does not decode (") + errors_.message + ")");
    }
    Input in_;
    std::vector<JSAMPLE> row_;
    jpeg_decompress_struct info_{};
    JpegErrors errors_;
    bool created_ = false;
};

#else  // SDL_image decodes the whole picture at open; decode() converts it.

class SurfaceReader : public PictureReader {
public:
    explicit SurfaceReader(Input in) : in_(in) {}
    ~SurfaceReader() override {
        if (surface_) SDL_FreeSurface(surface_);
        if (in_.file) std::fclose(in_.file);
    }
    bool begin(std::string* error) {
        std::vector<unsigned char> bytes;
        if (in_.file) {
            unsigned char chunk[65536];
            for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, in_.file)) > 0;)
                bytes.insert(bytes.end(), chunk, chunk + n);
            // SDL_image is finished with the bytes once it returns the surface, so the local
            // buffer and this span matter only within begin().
            in_.memory = bytes;
        }
        SDL_RWops* rw = SDL_RWFromConstMem(in_.memory.data(), int(in_.memory.size()));
        surface_ = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surface_) return fail(error, std::string("image does not decode (") + IMG_GetError() + ")");
        width_ = surface_->w;
        height_ = surface_->h;
        // Palette pictures count as not opaque, whatever their palette holds, because single
        // entries may carry alpha.
        opaque_ = !SDL_ISPIXELFORMAT_ALPHA(surface_->format->format) && !SDL_HasColorKey(surface_) &&
            !SDL_ISPIXELFORMAT_INDEXED(surface_->format->format);
        return true;
    }
    bool decode(const PixelTarget& target, std::string* error) override {
        SDL_Surface* src = surface_;
        SDL_Surface* converted = nullptr;
        // SDL_ConvertPixels takes no palette, so indexed pixels are first turned into an RGBA
        // surface; a null result of that counts as a failure below.
        if (SDL_ISPIXELFORMAT_INDEXED(src->format->format))
            src = converted = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
        const int failed = !src ||
            SDL_ConvertPixels(src->w, src->h, src->format->format, src->pixels, src->pitch, SDL_PIXELFORMAT_RGBA32,
                              target.pixels, target.pitch);
        if (converted) SDL_FreeSurface(converted);
        // The decoded copy goes as soon as the target is written, which is why decode() works only
        // once.
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return failed ? fail(error, std::string("image convert failed: ") + SDL_GetError()) : true;
    }

private:
    Input in_;
    SDL_Surface* surface_ = nullptr;
};

#endif

}  // namespace

// Fallback for a reader without row-wise decoding: decodes everything into a temporary buffer,
// then hands out its rows. A picture of 300 x 200 takes a pitch of 1200 and 240000 bytes. The sink
// gets no row unless the whole decode succeeded.
bool PictureReader::decodeRows(const RowSink& sink, std::string* error) {
    PixelTarget whole{nullptr, width_ * 4, PixelFormat::Rgba32};
    // A huge picture may not fit; nothrow turns that into an error text instead of an exception on
    // the decoding thread.
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[std::size_t(whole.pitch) * height_]);
    if (!pixels) return fail(error, "no memory to decode the picture");
    whole.pixels = pixels.get();
    if (!decode(whole, error)) return false;
    for (int y = 0; y < height_; ++y) sink(whole.pixels + std::ptrdiff_t(y) * whole.pitch);
    return true;
}

std::unique_ptr<PictureReader> PictureReader::open(std::string_view source, std::string* error) {
    Input in;
    if (!openInput(source, in, error)) return nullptr;
    unsigned char head[8] = {};
    const std::size_t n = peek(in, head, sizeof head);
    // The extension plays no part. PNG needs all 8 signature bytes, JPEG only 3, so a shorter file
    // matches neither and an empty one gets its own message.
    const bool png = n == 8 && std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = n >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF;
    if (!png && !jpeg) {
        // No reader exists yet to close the file.
        if (in.file) std::fclose(in.file);
        fail(error, n == 0 ? "image does not decode (empty file)" : "image does not decode (neither PNG nor JPEG)");
        return nullptr;
    }
#if NIMBRAX_DIRECT_PICTURES
    if (png) {
        auto r = std::make_unique<PngReader>(in);
        return r->begin(error) ? std::move(r) : nullptr;
    }
    auto r = std::make_unique<JpegReader>(in);
    return r->begin(error) ? std::move(r) : nullptr;
#else
    auto r = std::make_unique<SurfaceReader>(in);
    return r->begin(error) ? std::move(r) : nullptr;
#endif
}

}  // namespace eng
