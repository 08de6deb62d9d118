#pragma once
// A frame clip with gotos counted from 1 and scripts attached to frames
// counted from 0. A script runs on every display frame while its frame
// shows and the clip is on the stage (visible or not), so a script either
// leaves its frame at once or counts on the repetition.
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/animation/MovieClip.h"
#include "engine/core/Ref.h"
#include "engine/events/Subscription.h"

class TovraClip : public eng::MovieClip {
public:
    using Script = std::function<void()>;

    // Built stopped on frame 0. Use create() (or call onCreated() after
    // make<Derived>) so the clip joins the shared animation clock.
    TovraClip(const std::vector<eng::Ref<eng::Texture>>& textures, std::uint32_t fps = 25);

    static eng::Ref<TovraClip> create(const std::vector<eng::Ref<eng::Texture>>& textures, std::uint32_t fps = 25);
    // Registers with the animation clock; idempotent.
    void onCreated();

    const std::uint32_t totalFrames;

    // Frame counted from 1; a frame outside 1..totalFrames is refused with a
    // log line and the clip plays on from where it stands.
    void playAtFrame(std::uint32_t frame);
    // Frame counted from 1; 0 and 1 both stand on the first frame.
    void stopAtFrame(std::uint32_t frame);

    // Frame counted from 0; replaces that frame's script.
    void addFrameScript(std::uint32_t frame, Script fn);
    void addEndCallback(Script fn) { addFrameScript(totalFrames - 1, std::move(fn)); }
    // Play once and stand on the last frame.
    void stopAtEnd();

    void dispose() override;

private:
    void runScript();

    std::map<std::uint32_t, Script> scripts_;
    eng::Subscription enterFrame_;
};
