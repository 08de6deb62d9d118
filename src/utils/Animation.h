#pragma once
// A keyed set of frame clips on one target container; exactly one clip, the
// current one, is attached and playing (an enemy's "idle", "shake", "shoot").
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/display/Container.h"
#include "utils/TovraClip.h"

class Animation {
public:
    // The target owns the attached clip; the animation only borrows it.
    explicit Animation(eng::Container* target) : target_(target) {}

    // Replaces an earlier clip of the key; the clip is neither attached nor played.
    void add(const std::string& key, eng::Ref<TovraClip> clip);
    eng::Ref<TovraClip> getClip(const std::string& key) const;
    // The key's clip from its first frame, on top of the target's children;
    // the current key changes nothing.
    void play(const std::string& key);
    const std::string& currentKey() const { return current_; }

private:
    eng::Container* target_;
    std::map<std::string, eng::Ref<TovraClip>> clips_;
    std::string current_;
    bool hasCurrent_ = false;
};
