/*
 * Swaps keyed frame clips on one target container. play() stops and detaches the current clip
 * before it attaches the next and starts it at frame 0, so clips must be added before they are
 * played.
 */
#include "utils/Animation.h"

#include "logger/Log.h"

void Animation::add(const std::string& key, eng::Ref<TovraClip> clip) {
    clips_[key] = std::move(clip);
    // Room for the clip on show, so that playing one takes no heap.
    if (target_) target_->reserveChildren(std::size_t(target_->numChildren()) + 1);
}

eng::Ref<TovraClip> Animation::getClip(const std::string& key) const {
    auto it = clips_.find(key);
    return it == clips_.end() ? nullptr : it->second;
}

void Animation::play(const std::string& key) {
    if (hasCurrent_ && key == current_) return;
    // Looked up before the old clip is touched, so an unknown key leaves the current one playing.
    eng::Ref<TovraClip> next = getClip(key);
    if (!next) {
        logger::error("Animation has no clip \"" + key + "\"");
        return;
    }
    if (hasCurrent_) {
        if (eng::Ref<TovraClip> old = getClip(current_)) {
            old->stop();
            // The clip may have been detached or moved elsewhere since, so its parent is checked
            // first.
            if (old->parent() == target_) target_->removeChild(old);
        }
    }
    current_ = key;
    hasCurrent_ = true;
    if (next->parent() != target_) target_->addChild(next);
    next->setCurrentFrame(0);
    next->play();
}
