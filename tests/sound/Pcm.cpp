/*
 * Decodes an Ogg Vorbis stream held in memory into one list of float samples per channel, and
 * measures the peak and the RMS level over a range of frames. The decoder reads through three
 * callbacks that share a cursor over the caller's bytes. A failure is reported in the result's
 * error text, so check that before trusting a level.
 */
#include "Pcm.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace soundtest {
namespace {

// Borrows the bytes, which must outlive the decoding. pos stays between 0 and the size, so the
// subtraction in readCb cannot wrap.
struct Reader {
    std::span<const unsigned char> bytes;
    std::size_t pos = 0;
};

// Counts like fread, in whole items: with 100 bytes left, a request for 4096 items of size 1
// returns 100, and the next returns 0, the end.
std::size_t readCb(void* out, std::size_t size, std::size_t count, void* src) {
    auto* r = static_cast<Reader*>(src);
    std::size_t n = std::min(size * count, r->bytes.size() - r->pos);
    std::memcpy(out, r->bytes.data() + r->pos, n);
    r->pos += n;
    return size ? n / size : 0;
}

int seekCb(void* src, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(src);
    long long base = whence == SEEK_SET ? 0
        : whence == SEEK_CUR            ? static_cast<long long>(r->pos)
                                        : static_cast<long long>(r->bytes.size());
    long long to = base + offset;
    // The end itself is a valid target, since the library seeks there to find the length. A
    // refused seek leaves the cursor alone.
    if (to < 0 || to > static_cast<long long>(r->bytes.size())) return -1;
    r->pos = static_cast<std::size_t>(to);
    return 0;
}

long tellCb(void* src) { return static_cast<long>(static_cast<Reader*>(src)->pos); }

}  // namespace

Pcm decodeOgg(std::span<const unsigned char> bytes) {
    Pcm pcm;
    Reader reader{bytes};
    OggVorbis_File vf;
    // No close callback, as the memory belongs to the caller.
    ov_callbacks cb{readCb, seekCb, nullptr, tellCb};
    if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
        pcm.error = "not an Ogg Vorbis stream";
        return pcm;
    }
    vorbis_info* info = ov_info(&vf, -1);
    pcm.rate = static_cast<int>(info->rate);
    pcm.channels.resize(static_cast<std::size_t>(info->channels));
    for (;;) {
        float** data = nullptr;
        int section = 0;
        // The samples lie in the decoder's own buffers until the next call, so they are copied at
        // once. n counts frames per channel.
        long n = ov_read_float(&vf, &data, 4096, &section);
        if (n == 0) break;
        // Frames decoded before the damage are kept.
        if (n < 0) {
            pcm.error = "corrupt data at frame " + std::to_string(pcm.frames());
            break;
        }
        for (std::size_t c = 0; c < pcm.channels.size(); ++c)
            pcm.channels[c].insert(pcm.channels[c].end(), data[c], data[c] + n);
    }
    ov_clear(&vf);
    return pcm;
}

float peakOf(const Pcm& pcm, std::size_t from, std::size_t to) {
    float p = 0.0f;
    // The range is cut to each channel's length, and an empty one gives 0.
    for (const auto& ch : pcm.channels)
        for (std::size_t i = from; i < std::min(to, ch.size()); ++i) p = std::max(p, std::fabs(ch[i]));
    return p;
}

float rmsOf(const Pcm& pcm, std::size_t from, std::size_t to) {
    double sum = 0.0;
    std::size_t n = 0;
    for (const auto& ch : pcm.channels) {
        for (std::size_t i = from; i < std::min(to, ch.size()); ++i, ++n) sum += static_cast<double>(ch[i]) * ch[i];
    }
    // The mean runs over the samples of all channels together: one silent and one at a constant
    // 0.5 give the root of 0.125, about 0.35.
    return n ? static_cast<float>(std::sqrt(sum / n)) : 0.0f;
}

}  // namespace soundtest
