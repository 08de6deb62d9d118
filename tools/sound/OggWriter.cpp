/*
 * Turns float samples into the bytes of an Ogg Vorbis stream in memory, and separately stores
 * bytes on disk. encodeOgg builds an Encoder, whose constructor already emits the header pages,
 * calls write once with a lambda that copies clipped samples into libvorbis's buffers, and then
 * takes the result. Within write, blocks become packets, packets become pages, and pages are
 * appended to bytes_.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "Dsp.h"

namespace snd {
namespace {

// Owns the libvorbis/libogg state of one encode.
class Encoder {
public:
    Encoder(int channels, int rate, float quality) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, channels, rate, quality) != 0) {
            // The destructor does not run when a constructor throws, so info_ has to be cleared by
            // hand here.
            vorbis_info_clear(&info_);
            throw std::runtime_error("vorbis encoder refused the format");
        }
        // The order is fixed: dsp_ is set up from info_, and block_ from dsp_.
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, kOggSerial);

        ogg_packet id, comm, code;
        vorbis_analysis_headerout(&dsp_, &comment_, &id, &comm, &code);
        ogg_stream_packetin(&stream_, &id);
        ogg_stream_packetin(&stream_, &comm);
        ogg_stream_packetin(&stream_, &code);
        // Headers on pages of their own, as decoders expect.
        while (ogg_stream_flush(&stream_, &page_) != 0) appendPage();
    }
    // Clears in reverse order of setup, because block_ refers to dsp_ and dsp_ to info_.
    ~Encoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // A copy would share the library's allocations and free them twice, and its dsp_ would still
    // point at the other object's info_.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // Feeds frames; fill(channel buffers, first frame, count) writes the samples.
    template <class Fill>
    void write(std::size_t frames, Fill fill) {
        // Bounds each buffer request: 10000 frames go in as 4096, 4096 and 1808.
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < frames; at += kChunk) {
            std::size_t n = std::min(kChunk, frames - at);
            // The buffers belong to libvorbis and are good only until the samples are reported as
            // written, so each round asks again.
            float** buf = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
            fill(buf, at, n);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
            drain();
        }
        // A count of 0 marks the end of the stream, and the drain after it collects what the
        // encoder still held back. No samples can follow, so write works once per Encoder, even
        // for zero frames.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
    }
    // Moves the bytes out, so call it once, after write.
    std::vector<unsigned char> take() { return std::move(bytes_); }

private:
    void drain() {
        // Stops when too few samples are left for another block; they stay in dsp_ until the next
        // chunk or the end mark.
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            // No packet is passed because packets come out through the bitrate calls below.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                while (ogg_stream_pageout(&stream_, &page_) != 0) appendPage();
            }
        }
        // The end-of-stream packet forces out the last page by itself.
    }
    void appendPage() {
        // page_ points into memory owned by stream_, so its bytes must be copied before the next
        // page is requested.
        bytes_.insert(bytes_.end(), page_.header, page_.header + page_.header_len);
        bytes_.insert(bytes_.end(), page_.body, page_.body + page_.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    ogg_page page_;
    std::vector<unsigned char> bytes_;
};

float clip(float v) { return std::clamp(v, -1.0f, 1.0f); }

}  // namespace

std::vector<unsigned char> encodeOgg(const Mono& mono, int rate, float quality) {
    Encoder enc(1, rate, quality);
    enc.write(mono.size(), [&](float** buf, std::size_t at, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) buf[0][i] = clip(mono[at + i]);
    });
    return enc.take();
}

std::vector<unsigned char> encodeOgg(const Stereo& stereo, int rate, float quality) {
    Encoder enc(2, rate, quality);
    enc.write(stereo.frames(), [&](float** buf, std::size_t at, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            buf[0][i] = clip(stereo.l[at + i]);
            buf[1][i] = clip(stereo.r[at + i]);
        }
    });
    return enc.take();
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    // With an error code this does not throw, even for a bare file name with no parent folder. If
    // a needed folder is missing, opening the file fails and the check below reports it.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "nimbrax-sound: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace snd
