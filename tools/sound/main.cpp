// nimbrax-sound: synthesises the game's sound effects and music loop (Ogg
// Vorbis) and draws the particle textures (PNG).
//
//   nimbrax-sound OUT_DIR [--stamp FILE] [--no-music]
//
// Writes OUT_DIR/embed/sounds/<name>.ogg, OUT_DIR/embed/music/SND_LOOP.ogg and
// OUT_DIR/embed/particles/<name>.png; the stamp (listing the files) last, so a
// stamp means a complete set. Same input, same bytes.
#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "OggWriter.h"
#include "Textures.h"

namespace {

constexpr float kQuality = 0.4f;

struct Output {
    std::string path;
    std::vector<unsigned char> bytes;
};

Output effectFile(const std::string& dir, const std::string& name) {
    snd::Effect fx = snd::renderEffect(name);
    return {dir + "/embed/sounds/" + name + ".ogg", snd::encodeOgg(fx.samples, snd::kEffectRate, kQuality)};
}

Output musicFile(const std::string& dir) {
    return {dir + "/embed/music/SND_LOOP.ogg", snd::encodeOgg(snd::renderMusicLoop(), snd::kMusicRate, kQuality)};
}

int usage() {
    std::fprintf(stderr, "usage: nimbrax-sound OUT_DIR [--stamp FILE] [--no-music]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, stamp;
    bool music = true;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--stamp" && i + 1 < argc) stamp = argv[++i];
        else if (a == "--no-music") music = false;
        else if (!a.empty() && a[0] != '-' && dir.empty()) dir = a;
        else return usage();
    }
    if (dir.empty()) return usage();

    try {
        // The music takes longest: start it first, the effects beside it.
        std::future<Output> loop;
        if (music) loop = std::async(std::launch::async, musicFile, dir);
        std::vector<std::future<Output>> effects;
        for (const std::string& name : snd::effectNames())
            effects.push_back(std::async(std::launch::async, effectFile, dir, name));

        std::vector<Output> outputs;
        for (snd::Png& png : snd::renderParticleTextures())
            outputs.push_back({dir + "/embed/particles/" + png.name, std::move(png.bytes)});
        for (auto& f : effects) outputs.push_back(f.get());
        if (music) outputs.push_back(loop.get());

        std::string list;
        for (const Output& o : outputs) {
            if (!snd::writeFile(o.path, o.bytes)) return 1;
            list += o.path + "\n";
        }
        if (!stamp.empty() && !snd::writeFile(stamp, std::vector<unsigned char>(list.begin(), list.end()))) return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nimbrax-sound: %s\n", e.what());
        return 1;
    }
    return 0;
}
