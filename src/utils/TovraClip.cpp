#include "utils/TovraClip.h"

#include <string>

#include "engine/animation/Juggler.h"
#include "logger/Log.h"

TovraClip::TovraClip(const std::vector<eng::Ref<eng::Texture>>& textures, std::uint32_t fps)
    : eng::MovieClip(textures, fps), totalFrames(static_cast<std::uint32_t>(textures.size())) {
    stop();
    setCurrentFrame(0);
}

eng::Ref<TovraClip> TovraClip::create(const std::vector<eng::Ref<eng::Texture>>& textures, std::uint32_t fps) {
    auto clip = eng::make<TovraClip>(textures, fps);
    clip->onCreated();
    return clip;
}

void TovraClip::onCreated() { eng::Juggler::main().add(std::static_pointer_cast<TovraClip>(ref())); }

void TovraClip::playAtFrame(std::uint32_t frame) {
    if (frame >= 1 && frame <= totalFrames) {
        setCurrentFrame(static_cast<int>(frame - 1));
    } else {
        logger::log("playAtFrame failed: frame " + std::to_string(frame) + " of " + std::to_string(totalFrames), this);
    }
    play();
}

void TovraClip::stopAtFrame(std::uint32_t frame) {
    stop();
    std::uint32_t index = frame > 0 ? frame - 1 : 0;
    // The clip is already stopped here, so a refused frame leaves it standing where it was.
    if (index >= totalFrames) {
        logger::log("stopAtFrame failed: frame " + std::to_string(frame) + " of " + std::to_string(totalFrames), this);
        return;
    }
    setCurrentFrame(static_cast<int>(index));
}

void TovraClip::addFrameScript(std::uint32_t frame, Script fn) {
    if (frame >= totalFrames) {
        logger::log("addFrameScript ignored: frame " + std::to_string(frame) + " of " + std::to_string(totalFrames),
                    this);
        return;
    }
    scripts_[frame] = std::move(fn);
    if (!enterFrame_.active() && !isDisposed()) enterFrame_ = on("enterFrame", [this] { runScript(); });
}

void TovraClip::stopAtEnd() {
    // With no textures, totalFrames - 1 wraps to 4294967295, which addFrameScript() refuses with a
    // log line.
    addFrameScript(totalFrames - 1, [this] {
        stop();
        setCurrentFrame(static_cast<int>(totalFrames - 1));
    });
}

void TovraClip::runScript() {
    auto it = scripts_.find(static_cast<std::uint32_t>(currentFrame()));
    // A frame may hold an empty function, and calling one would throw.
    if (it == scripts_.end() || !it->second) return;
    // The script may replace itself or dispose this clip: keep both alive.
    eng::Ref<eng::DisplayObject> keep = ref();
    Script fn = it->second;
    fn();
}

void TovraClip::dispose() {
    enterFrame_.reset();
    scripts_.clear();
    eng::MovieClip::dispose();
}
