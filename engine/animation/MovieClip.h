#pragma once
// A frame clip: an ordered, non-empty list of textures shown for 1/fps each.
// It moves only while on a juggler (not added by construction). A
// non-looping clip stops on its last frame and raises "complete" once.
#include <vector>

#include "engine/animation/Animatable.h"
#include "engine/display/Image.h"

namespace eng {

class MovieClip : public Image, public Animatable {
public:
    MovieClip(std::vector<Ref<Texture>> textures, double fps = 12);

    int numFrames() const { return int(frames_.size()); }
    int currentFrame() const { return current_; }
    // Shows that frame at once and restarts its time.
    void setCurrentFrame(int frame);
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    bool loop() const { return loop_; }
    void setLoop(bool l) { loop_ = l; }
    double fps() const { return fps_; }
    void setFps(double fps) { fps_ = fps > 0 ? fps : 1; }
    double totalTime() const { return numFrames() / fps_; }

    void addFrame(Ref<Texture> t) { addFrameAt(numFrames(), std::move(t)); }
    void addFrameAt(int index, Ref<Texture> t);
    void removeFrameAt(int index);
    void setFrameTexture(int index, Ref<Texture> t);
    Ref<Texture> frameTexture(int index) const;

    void advanceTime(double seconds) override;
    // Also leaves the juggler.
    void dispose() override;

private:
    void show(int frame);
    std::vector<Ref<Texture>> frames_;
    double fps_, time_ = 0;
    int current_ = 0;
    bool playing_ = true, loop_ = true, completed_ = false;
};

}  // namespace eng
