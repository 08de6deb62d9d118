/*
 * Plays a list of textures as an animation by adding up elapsed time and moving the frame index
 * on. Changes of picture go through show, which keeps the index, the texture and the size in step.
 * Editing the list also corrects the index, so that the clip stays on its picture where it can.
 */
#include "engine/animation/MovieClip.h"

#include <algorithm>

#include "engine/animation/Juggler.h"
#include "engine/core/Log.h"

namespace eng {

MovieClip::MovieClip(std::vector<Ref<Texture>> textures, double fps)
    : Image(textures.empty() ? nullptr : textures.front()), frames_(std::move(textures)), fps_(fps > 0 ? fps : 1) {
    if (frames_.empty()) engineLog(LogLevel::Warning, "movie clip without frames");
}

void MovieClip::show(int frame) {
    current_ = frame;
    setTexture(frames_[frame]);
    readjustSize();  // frames may differ in size
}

void MovieClip::setCurrentFrame(int frame) {
    if (frames_.empty()) return;
    show(std::clamp(frame, 0, numFrames() - 1));
    time_ = 0;
    // Lets a finished clip raise its event again. It does not resume playing; a stopped clip also
    // needs play().
    completed_ = false;
}

void MovieClip::addFrameAt(int index, Ref<Texture> t) {
    index = std::clamp(index, 0, numFrames());
    frames_.insert(frames_.begin() + index, std::move(t));
    // A frame put in at or before the current one shifts the index, so the same picture stays:
    // current 2, insert at 1, current 3.
    if (numFrames() == 1) show(0);
    else if (index <= current_) ++current_;
}

void MovieClip::removeFrameAt(int index) {
    if (index < 0 || index >= numFrames() || numFrames() == 1) return;  // a clip keeps one frame
    frames_.erase(frames_.begin() + index);
    // With current 3, removing 1 leaves the same picture at 2. Removing the current frame shows
    // its successor, or the new last frame if it was the last.
    if (current_ > index || current_ >= numFrames()) --current_;
    show(std::clamp(current_, 0, numFrames() - 1));
}

void MovieClip::setFrameTexture(int index, Ref<Texture> t) {
    if (index < 0 || index >= numFrames()) return;
    frames_[index] = std::move(t);
    if (index == current_) show(index);
}

Ref<Texture> MovieClip::frameTexture(int index) const {
    return index >= 0 && index < numFrames() ? frames_[index] : nullptr;
}

void MovieClip::advanceTime(double seconds) {
    if (!playing_ || frames_.empty() || isDisposed() || seconds <= 0) return;
    // The margin absorbs rounding: at 12 fps, five steps of 1/60 s should fill a frame but may add
    // up slightly short.
    const double duration = 1 / fps_, eps = 1e-9;
    time_ += seconds;
    int frame = current_;
    bool complete = false;
    // A long step can pass several frames, yet only the final one is shown: at 12 fps, 0.2 s from
    // frame 0 leads to frame 2 with about 0.033 s left.
    while (time_ + eps >= duration) {
        if (frame == numFrames() - 1) {
            if (!loop_) {
                // The last frame is held for its full time first. Keeping the time at one duration
                // means that play() alone stops again on the next advance, without a second event.
                time_ = duration;
                playing_ = false;
                complete = !completed_;
                completed_ = true;
                break;
            }
            frame = 0;
        } else {
            ++frame;
        }
        time_ -= duration;
    }
    if (frame != current_) show(frame);
    // Raised last, when the clip's state is settled, so a listener may rewind and restart it.
    if (complete) dispatchEventWith("complete");
}

void MovieClip::dispose() {
    if (juggler()) juggler()->remove(this);
    Image::dispose();
}

}  // namespace eng
